#include "vektext/runtime/number_text.h"

#include <charconv>
#include <cmath>
#include <system_error>

#include "vektext/runtime/arith16.h"
#include "vektext/runtime/error.h"

namespace vektext {
namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// %.Ng-style text through std::to_chars (locale-free), then our own spelling of
// the exponent ("E+15") and no minus on zero.
template <typename T>
std::string generalForm(T v, int significant) {
  if (v == 0) return "0";
  char buf[64];
  auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, significant);
  std::string s(buf, res.ptr);
  if (auto e = s.find('e'); e != std::string::npos) s[e] = 'E';
  return s;
}

// Reads "digits[.digits]" of an already validated mantissa (and an optional
// exponent) with from_chars. Out of range: Overflow when the magnitude is
// large, 0 when it is tiny.
double parseValidated(std::string_view body, bool negative) {
  double value = 0.0;
  auto res = std::from_chars(body.data(), body.data() + body.size(), value,
                             std::chars_format::general);
  if (res.ec == std::errc::result_out_of_range) {
    // from_chars reports both overflow and underflow; tell them apart by
    // reading the magnitude roughly with a generous exponent range.
    std::size_t firstNonZero = body.find_first_not_of("0.");
    bool tiny = firstNonZero == std::string_view::npos || body[firstNonZero] == 'e' ||
                body[firstNonZero] == 'E';
    if (!tiny) {
      std::size_t point = body.find('.');
      std::size_t intEnd = body.find_first_of(".eE");
      bool hasIntDigits = firstNonZero < (intEnd == std::string_view::npos ? body.size() : intEnd) &&
                          (point == std::string_view::npos || firstNonZero < point);
      std::size_t e = body.find_first_of("eE");
      bool negativeExponent = e != std::string_view::npos && e + 1 < body.size() && body[e + 1] == '-';
      tiny = negativeExponent || !hasIntDigits;
    }
    if (!tiny) throw Error(ErrorNumber::Overflow);
    value = 0.0;
  }
  return negative ? -value : value;
}

struct Scan {
  std::size_t end = 0;        // one past the last character of the number
  std::size_t bodyStart = 0;  // first character after the sign
  std::size_t digits = 0;     // mantissa digits seen
  bool negative = false;
};

// Scans blanks, sign, digits, "." digits from pos; optionally an exponent.
Scan scanNumber(std::string_view t, bool allowExponent) {
  Scan s;
  std::size_t i = 0;
  while (i < t.size() && isBlank(t[i])) ++i;
  if (i < t.size() && (t[i] == '+' || t[i] == '-')) {
    s.negative = t[i] == '-';
    ++i;
  }
  s.bodyStart = i;
  while (i < t.size() && isDigit(t[i])) ++i, ++s.digits;
  if (i < t.size() && t[i] == '.') {
    ++i;
    while (i < t.size() && isDigit(t[i])) ++i, ++s.digits;
  }
  if (allowExponent && s.digits > 0 && i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
    std::size_t j = i + 1;
    if (j < t.size() && (t[j] == '+' || t[j] == '-')) ++j;
    std::size_t expDigits = 0;
    while (j < t.size() && isDigit(t[j])) ++j, ++expDigits;
    if (expDigits > 0) i = j;
  }
  s.end = i;
  return s;
}

std::optional<double> wholeText(std::string_view text, bool allowExponent) {
  Scan s = scanNumber(text, allowExponent);
  if (s.digits == 0) return std::nullopt;
  std::size_t i = s.end;
  while (i < text.size() && isBlank(text[i])) ++i;
  if (i != text.size()) return std::nullopt;
  std::string body(text.substr(s.bodyStart, s.end - s.bodyStart));
  if (body.front() == '.') body.insert(body.begin(), '0');  // from_chars wants a digit first
  return parseValidated(body, s.negative);
}

}  // namespace

std::string generalText(double v) { return generalForm(v, 15); }
std::string singleText(float v) { return generalForm(v, 7); }

double intFloor(double v) { return std::floor(v); }

std::int16_t intLength(double v) {
  return narrow16(static_cast<std::int64_t>(generalText(intFloor(v)).size()));
}

std::string formatFixed(double v, std::int16_t decPlaces) {
  const int places = decPlaces > 0 ? decPlaces : 0;
  std::string s(static_cast<std::size_t>(places) + 330, '\0');
  auto res = std::to_chars(s.data(), s.data() + s.size(), v, std::chars_format::fixed, places);
  s.resize(static_cast<std::size_t>(res.ptr - s.data()));
  if (s.size() > 1 && s.front() == '-' && s.find_first_not_of("-0.") == std::string::npos)
    s.erase(s.begin());
  return s;
}

double leadingNumber(std::string_view text) {
  Scan s = scanNumber(text, false);
  if (s.digits == 0) return 0.0;
  std::string body(text.substr(s.bodyStart, s.end - s.bodyStart));
  if (body.front() == '.') body.insert(body.begin(), '0');
  if (body.back() == '.') body.pop_back();
  return parseValidated(body, s.negative);
}

std::optional<double> strictNumber(std::string_view text) {
  try {
    return wholeText(text, false);
  } catch (const Error&) {
    return std::nullopt;  // too large for a double: not a number we can hold
  }
}

std::optional<double> numericText(std::string_view text) { return wholeText(text, true); }

std::size_t pointPosition(std::string_view text) {
  std::size_t p = text.find('.');
  return p == std::string_view::npos ? 0 : p + 1;
}

}  // namespace vektext
