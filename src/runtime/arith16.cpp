/*
 * Each operation widens to 64 bits, where no 16-bit sum or difference can overflow, and then
 * narrows with a check; add16(32767, 1) gives 32768 there and throws Overflow.
 */
#include "runtime/arith16.h"

#include <limits>

#include "vektext/runtime/error.h"

namespace vektext {

std::int16_t narrow16(std::int64_t v) {
  if (v < std::numeric_limits<std::int16_t>::min() || v > std::numeric_limits<std::int16_t>::max())
    throw Error(ErrorNumber::Overflow);
  return static_cast<std::int16_t>(v);
}

std::int16_t add16(std::int16_t a, std::int16_t b) {
  return narrow16(std::int64_t{a} + std::int64_t{b});
}

std::int16_t sub16(std::int16_t a, std::int16_t b) {
  return narrow16(std::int64_t{a} - std::int64_t{b});
}

}  // namespace vektext
