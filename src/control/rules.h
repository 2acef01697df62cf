#pragma once
// Small pieces of arithmetic that several of the control's procedures share.

#include <cmath>
#include <cstdint>
#include <string>

#include "runtime/arith16.h"
#include "vektext/runtime/convert.h"
#include "vektext/runtime/error.h"
#include "vektext/runtime/number_text.h"

namespace vektext {

// Characters the decimals take: the point and DecPlaces digits, or nothing
// for whole numbers. DecPlaces + 1 is 16-bit arithmetic (32767 overflows).
inline std::int16_t decimalsWidth(std::int16_t decPlaces) {
  return decPlaces > 0 ? add16(decPlaces, 1) : std::int16_t{0};
}

// The number written as `digits` nines (3 gives 999, 0 or less gives 0);
// Overflow when it is too large for a double.
inline double allNines(std::int16_t digits) {
  if (digits <= 0) return 0.0;
  auto n = numericText(std::string(static_cast<std::size_t>(digits), '9'));
  return n ? *n : 0.0;
}

// Value, MaxValue, MinValue and Increment, set or stored, refuse what cannot
// be shown or stepped: NaN and the infinities (Invalid property value).
inline double finiteDouble(const Variant& v) {
  const double d = toDouble(v);
  if (!std::isfinite(d)) throw Error(ErrorNumber::InvalidPropertyValue);
  return d;
}

inline float finiteSingle(const Variant& v) {
  const float f = toSingle(v);
  if (!std::isfinite(f)) throw Error(ErrorNumber::InvalidPropertyValue);
  return f;
}

// A caret or a 1-based position held as a 16-bit integer, as the numeric
// styles do: a text longer than 32767 characters overflows.
inline std::int16_t position16(std::int64_t position) {
  return narrow16(position);
}

}  // namespace vektext
