#pragma once
// 16-bit signed arithmetic as the control's counts and lengths use it: every
// result outside -32768..32767 raises the Overflow error instead of wrapping.

#include <cstdint>

namespace vektext {

std::int16_t add16(std::int16_t a, std::int16_t b);
std::int16_t sub16(std::int16_t a, std::int16_t b);
// Narrows a wider whole number, raising Overflow when it does not fit.
std::int16_t narrow16(std::int64_t v);

}  // namespace vektext
