#pragma once
// The conversions that property setters and the property bag apply to a
// variant. Numbers convert to whole numbers by rounding to nearest, halves to
// the even neighbour; text that reads as a number (numericText) converts like
// that number; text that does not, and a font, raise Type mismatch; a value
// outside the target's range raises Overflow. Strings are UTF-8: one that is
// not is refused with Invalid procedure call (5) before anything else.

#include <cstdint>
#include <string>

#include "vektext/runtime/variant.h"

namespace vektext {

// Nearest whole number, ties to the even neighbour.
double roundHalfEven(double v);

// The value as each type, or the error above.
double toDouble(const Variant& v);
float toSingle(const Variant& v);          // Overflow beyond the single range (non-finite passes)
std::int16_t toInteger(const Variant& v);  // Overflow beyond -32768 to 32767
std::int32_t toLong(const Variant& v);     // Overflow beyond 32 bits
bool toBool(const Variant& v);             // numbers: non-zero is True; text "True"/"False" or a number
std::string toText(const Variant& v);      // numbers in their general text form; True/False; empty ""
FontRef toFont(const Variant& v);          // only a font object converts
// A 32-bit colour value: whole numbers from -2147483648 up to 4294967295 keep
// their 32 bits (0x80000005 may be given as 2147483653); beyond is Overflow.
std::int32_t toColour(const Variant& v);

// Nearest 32-bit integer of a double, ties to even; Overflow when out of range.
std::int32_t nearestLong(double v);
std::int16_t nearestInteger(double v);

}  // namespace vektext
