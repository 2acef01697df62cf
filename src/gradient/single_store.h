#pragma once
// Storing a computed double into a 32-bit float field: a value that does not
// fit (or is not a number) is an Overflow, as every float store of the
// gradient's arithmetic is.

#include <cmath>

#include "vektext/runtime/error.h"

namespace vektext::gradient {

inline float storeSingle(double v) {
  float f = static_cast<float>(v);
  if (!std::isfinite(f)) throw Error(ErrorNumber::Overflow);
  return f;
}

}  // namespace vektext::gradient
