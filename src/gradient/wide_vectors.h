#pragma once
// How wide the vectors are that the painter may use: 256 bits (AVX2) for
// the colour ramp four colours at a time; the widest there are (AVX2 or
// AVX-512) for a sweep's fills, copies and shuffles of rows, and 512 bits
// for rows that repeat the row above. The widest the processor has are used
// unless limited: the tests limit them to compare the narrower paths with
// them.
//
// The fills here are the painter's own and the yardstick its benchmark
// measures it against: whatever a frame costs beyond filling its pixels
// with the widest stores the machine has is the painter's overhead.

#include <algorithm>
#include <cstddef>
#include <cstdint>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace vektext::raster {

enum class VectorWidth { None = 0, Bits256 = 256, Bits512 = 512 };

VectorWidth vectorWidth();  // the widest that may be used
bool haveWideVectors();     // at least 256 bits
bool haveWiderVectors();    // 512 bits
// At most `widest` from now on (the processor's own limit still holds).
void limitVectorWidth(VectorWidth widest);

// count pixels of one colour: stores of the widest vectors on their own
// boundaries (64 or 32 bytes), the ends as they fall.
void fillPixels(std::uint32_t* out, std::uint32_t colour, std::size_t count);
// The same with non-temporal stores, which write whole cache lines to
// memory without reading them first and leave the caches as they were:
// faster than fillPixels once the pixels are far larger than the caches.
void streamPixels(std::uint32_t* out, std::uint32_t colour, std::size_t count);

#if defined(__x86_64__)
// The fills at one width, for code of that width (which may inline them):
// the first vector and the last written as they fall, the ones between on
// the vector's own boundaries, four a turn, for a store that straddles two
// cache lines costs about two. The ends overlap the middle (a pixel written
// twice gets the same value twice).
__attribute__((target("avx512f"))) inline void fill512(std::uint32_t* out, std::uint32_t colour,
                                                       std::size_t count, bool stream = false) {
  const __m512i all = _mm512_set1_epi32(static_cast<std::int32_t>(colour));
  if (count < 16) {
    _mm512_mask_storeu_epi32(out, static_cast<__mmask16>((1u << count) - 1), all);
    return;
  }
  std::uint32_t* const end = out + count;
  _mm512_storeu_si512(out, all);
  std::uint32_t* p = out + (64 - reinterpret_cast<std::uintptr_t>(out) % 64) % 64 / 4;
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

__attribute__((target("avx2"))) inline void fill256(std::uint32_t* out, std::uint32_t colour,
                                                    std::size_t count, bool stream = false) {
  const __m256i all = _mm256_set1_epi32(static_cast<std::int32_t>(colour));
  if (count < 8) {
    std::fill(out, out + count, colour);
    return;
  }
  std::uint32_t* const end = out + count;
  _mm256_storeu_si256(reinterpret_cast<__m256i*>(out), all);
  std::uint32_t* p = out + (32 - reinterpret_cast<std::uintptr_t>(out) % 32) % 32 / 4;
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

}  // namespace vektext::raster
