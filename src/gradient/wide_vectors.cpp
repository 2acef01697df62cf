#include "wide_vectors.h"

namespace vektext::raster {
namespace {

bool wideAllowed = true;

}  // namespace

bool haveWideVectors() {
#if defined(__x86_64__)
  static const bool have = __builtin_cpu_supports("avx2");
  return wideAllowed && have;
#else
  return false;
#endif
}

void useWideVectors(bool on) {
  wideAllowed = on;
}

}  // namespace vektext::raster
