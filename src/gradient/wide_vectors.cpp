// The vector width in use and the fills (see wide_vectors.h).

#include "wide_vectors.h"

#include <algorithm>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace vektext::raster {
namespace {

VectorWidth processorWidth() {
#if defined(__x86_64__)
  if (__builtin_cpu_supports("avx512f")) return VectorWidth::Bits512;
  if (__builtin_cpu_supports("avx2")) return VectorWidth::Bits256;
#endif
  return VectorWidth::None;
}

VectorWidth limit = VectorWidth::Bits512;

#if defined(__x86_64__)
// The first address at or after p on a boundary of `bytes` bytes (a power
// of two); pixels lie on boundaries of 4.
std::uint32_t* alignedUp(std::uint32_t* p, std::uintptr_t bytes) {
  const auto address = reinterpret_cast<std::uintptr_t>(p);
  return p + ((bytes - address % bytes) % bytes) / sizeof(std::uint32_t);
}

// The fills below write the first vector and the last as they fall, and the
// ones between on the vector's own boundaries, four a turn: a store that
// straddles two cache lines costs about two. The ends overlap the middle
// (a pixel written twice gets the same value twice).
__attribute__((target("avx512f"))) void fill512(std::uint32_t* out, std::uint32_t colour, std::size_t count,
                                                bool stream) {
  const __m512i all = _mm512_set1_epi32(static_cast<std::int32_t>(colour));
  if (count < 16) {
    _mm512_mask_storeu_epi32(out, static_cast<__mmask16>((1u << count) - 1), all);
    return;
  }
  std::uint32_t* const end = out + count;
  _mm512_storeu_si512(out, all);
  std::uint32_t* p = alignedUp(out, 64);
  if (stream) {
    for (; p + 64 <= end; p += 64) {
      _mm512_stream_si512(reinterpret_cast<__m512i*>(p), all);
      _mm512_stream_si512(reinterpret_cast<__m512i*>(p + 16), all);
      _mm512_stream_si512(reinterpret_cast<__m512i*>(p + 32), all);
      _mm512_stream_si512(reinterpret_cast<__m512i*>(p + 48), all);
    }
    for (; p + 16 <= end; p += 16) _mm512_stream_si512(reinterpret_cast<__m512i*>(p), all);
    _mm_sfence();  // the streamed lines are in memory before anything after
  } else {
    for (; p + 64 <= end; p += 64) {
      _mm512_store_si512(p, all);
      _mm512_store_si512(p + 16, all);
      _mm512_store_si512(p + 32, all);
      _mm512_store_si512(p + 48, all);
    }
    for (; p + 16 <= end; p += 16) _mm512_store_si512(p, all);
  }
  if (p < end) _mm512_storeu_si512(end - 16, all);
}

__attribute__((target("avx2"))) void fill256(std::uint32_t* out, std::uint32_t colour, std::size_t count,
                                             bool stream) {
  const __m256i all = _mm256_set1_epi32(static_cast<std::int32_t>(colour));
  if (count < 8) {
    std::fill(out, out + count, colour);
    return;
  }
  std::uint32_t* const end = out + count;
  _mm256_storeu_si256(reinterpret_cast<__m256i*>(out), all);
  std::uint32_t* p = alignedUp(out, 32);
  if (stream) {
    for (; p + 8 <= end; p += 8) _mm256_stream_si256(reinterpret_cast<__m256i*>(p), all);
    _mm_sfence();
  } else {
    for (; p + 32 <= end; p += 32) {
      _mm256_store_si256(reinterpret_cast<__m256i*>(p), all);
      _mm256_store_si256(reinterpret_cast<__m256i*>(p + 8), all);
      _mm256_store_si256(reinterpret_cast<__m256i*>(p + 16), all);
      _mm256_store_si256(reinterpret_cast<__m256i*>(p + 24), all);
    }
    for (; p + 8 <= end; p += 8) _mm256_store_si256(reinterpret_cast<__m256i*>(p), all);
  }
  if (p < end) _mm256_storeu_si256(reinterpret_cast<__m256i*>(end - 8), all);
}
#endif

void fillAnyWay(std::uint32_t* out, std::uint32_t colour, std::size_t count, bool stream) {
#if defined(__x86_64__)
  switch (vectorWidth()) {
    case VectorWidth::Bits512: fill512(out, colour, count, stream); return;
    case VectorWidth::Bits256: fill256(out, colour, count, stream); return;
    case VectorWidth::None: break;
  }
#else
  (void)stream;
#endif
  std::fill(out, out + count, colour);
}

}  // namespace

VectorWidth vectorWidth() {
  static const VectorWidth own = processorWidth();
  return static_cast<int>(own) < static_cast<int>(limit) ? own : limit;
}

bool haveWideVectors() {
  return vectorWidth() != VectorWidth::None;
}

bool haveWiderVectors() {
  return vectorWidth() == VectorWidth::Bits512;
}

void limitVectorWidth(VectorWidth widest) {
  limit = widest;
}

void fillPixels(std::uint32_t* out, std::uint32_t colour, std::size_t count) {
  fillAnyWay(out, colour, count, false);
}

void streamPixels(std::uint32_t* out, std::uint32_t colour, std::size_t count) {
  fillAnyWay(out, colour, count, true);
}

}  // namespace vektext::raster
