/*
 * Clamps MinValue to the upper bound in use, which is the largest double when MaxValue is zero or
 * negative.
 */
#include "accessible_range.h"

#include <limits>

namespace vektext::qt {

AccessibleRange accessibleRange(double minValue, double maxValue) {
  const double maximum = maxValue > 0 ? maxValue : std::numeric_limits<double>::max();
  return {minValue <= maximum ? minValue : maximum, maximum};
}

}  // namespace vektext::qt
