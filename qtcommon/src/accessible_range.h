#pragma once
// The bounds a numeric box shows to assistive tools, as a spin box shows
// its own: MaxValue 0 or less means the control has no upper bound (it
// keeps a value above MaxValue only when MaxValue is positive), and a
// MinValue above the top is shown as the top, so that the range a tool
// reads is never empty or reversed. Both Qt hosts describe the box with it.

namespace vektext::qt {

struct AccessibleRange {
  double minimum;
  double maximum;
};

AccessibleRange accessibleRange(double minValue, double maxValue);

}  // namespace vektext::qt
