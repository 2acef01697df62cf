#pragma once
// Numbers as text and text as numbers, always with "." as the decimal point and
// independent of the C locale (a Qt application sets the user's locale).
//
// The general text form, used for a double shown to the user or the host:
//   15 significant digits, rounded to nearest with ties to even; plain
//   decimals with "." and no trailing zeros or bare trailing point; a leading
//   "-" when negative; negative zero prints as 0.
//   Numbers whose decimal exponent is below -4 or at least 15 (so 0.0001 and
//   999999999999999 stay plain, 0.00001 and 1e15 do not) use the scientific
//   form: the significant digits with a point after the first, "E", a sign
//   and at least two exponent digits: 1E+15, 1.5E-07, -2.5E+300.
// A single-precision value uses the same rules with 7 significant digits.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vektext {

// The general text form of a double, and of a single.
std::string generalText(double v);
std::string singleText(float v);

// Int(v): the greatest whole number not above v.
double intFloor(double v);
// Characters of the general text form of Int(v), a minus sign included
// (0 gives 1, 999.5 gives 3, -2.5 gives 2, 1e15 gives 5 as "1E+15").
std::int16_t intLength(double v);

// The display format of the numeric styles: v rounded to decPlaces decimals
// (ties to even on the exact binary value; a whole number when decPlaces <= 0),
// the integer part never cut and never grouped, exactly decPlaces decimals.
// A negative number that rounds to zero loses its minus sign: -0.001 with two
// decimals shows 0.00, which reads back as the zero it shows.
std::string formatFixed(double v, std::int16_t decPlaces);
// The same into `out`, whose storage is reused (no allocation once it is large enough).
void formatFixedInto(std::string& out, double v, std::int16_t decPlaces);
// The number formatFixed(v, decPlaces) denotes, when that is v itself: when
// v's exact binary value needs no more than decPlaces decimals (1.5 with one
// decimal, 0.1 with 60), the text is that value padded with zeros. Nothing
// when the text shows v rounded (0.1 with two decimals, 2.5 with none).
// Zero is given as +0, as its text reads.
std::optional<double> exactlyFormatted(double v, std::int16_t decPlaces);
// The number formatFixed(v, decPlaces) denotes, worked out without writing
// or reading the text: for up to 22 decimals and v × 10^decPlaces below 2^52
// in magnitude, the whole number M that v × 10^decPlaces rounds to (ties to
// even, on the exact product) over 10^decPlaces, one correctly rounded
// division (1/3 with two decimals gives 0.33, 0.125 gives 0.12, -0.001
// gives 0); beyond those bounds exactlyFormatted's answer.
std::optional<double> formattedNumber(double v, std::int16_t decPlaces);

// The number at the start of a text: leading blanks, an optional sign, digits,
// at most one "." with the digits behind it; reading stops at the first
// character that cannot continue the number. No number gives 0. Exponents and
// radix prefixes are not read. A number too large for a double raises Overflow;
// one too small becomes 0.
double leadingNumber(std::string_view text);

// leadingNumber(start + rest), for a text held in two pieces, `start` being
// the caller's own (it may be changed): when the number runs on from start
// into rest, with its point and more significant digits than a reading ever
// needs already in start, rest counts only for whether a non-zero digit
// comes before the number ends (a "1" appended to start stands for one);
// otherwise rest is appended to start and read with it.
double leadingNumberJoined(std::string& start, std::string_view rest);

// The strict reading of a whole text: blanks around, an optional sign, digits
// with at most one ".", at least one digit, nothing else. Gives nothing when
// the text is not such a number or is too large for a double.
std::optional<double> strictNumber(std::string_view text);

// The reading used by conversions from text: as strictNumber, plus an optional
// exponent (1E3, 2.5e-2). Gives nothing for text that is not a number; raises
// Overflow for a number too large for a double.
std::optional<double> numericText(std::string_view text);

// Position (1-based, in characters) of the first "." in text, 0 when there is none.
std::size_t pointPosition(std::string_view text);

}  // namespace vektext
