#include "wide_vectors.h"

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

}  // namespace vektext::raster
