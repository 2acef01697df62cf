// The vector width in use and the fills (see wide_vectors.h).

#include "wide_vectors.h"

#include <algorithm>

namespace vektext::raster {
namespace {

// Asks the processor at run time which widest vectors it has, AVX-512 first; any build not for
// x86-64 always answers None.
VectorWidth processorWidth() {
#if defined(__x86_64__)
  if (__builtin_cpu_supports("avx512f")) return VectorWidth::Bits512;
  if (__builtin_cpu_supports("avx2")) return VectorWidth::Bits256;
#endif
  return VectorWidth::None;
}

// Starts at the widest, so until limitVectorWidth is called vectorWidth gives the processor's own
// width.
VectorWidth limit = VectorWidth::Bits512;

// Picks the fill for the width allowed now; with no wide vectors, or off x86-64, it falls back to
// std::fill, which writes ordinary stores whatever stream says.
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
  // The processor is asked once, on the first call; the result is the narrower of it and the
  // limit. For example, own Bits512 with limit Bits256 gives 256, and own Bits256 with limit
  // Bits512 gives 256.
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
