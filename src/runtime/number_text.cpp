#include "vektext/runtime/number_text.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>

#include "runtime/arith16.h"
#include "vektext/runtime/error.h"

namespace vektext {
namespace {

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

}  // namespace

std::string generalText(double v) {
  return generalForm(v, 15);
}
std::string singleText(float v) {
  return generalForm(v, 7);
}

double intFloor(double v) {
  return std::floor(v);
}

std::int16_t intLength(double v) {
  return narrow16(static_cast<std::int64_t>(generalText(intFloor(v)).size()));
}

void formatFixedInto(std::string& out, double v, std::int16_t decPlaces) {
  const int places = decPlaces > 0 ? decPlaces : 0;
  // Room for the largest integer part of a double (309 digits), sign and point.
  out.resize(static_cast<std::size_t>(places) + 330);
  auto res = std::to_chars(out.data(), out.data() + out.size(), v, std::chars_format::fixed, places);
  out.resize(static_cast<std::size_t>(res.ptr - out.data()));
  // A negative number that rounds to zero shows no minus sign.
  if (out.front() == '-') {
    bool nonZero = false;
    for (char c : out) nonZero |= c >= '1' && c <= '9';  // no early exit: vector code
    if (!nonZero) out.erase(out.begin());
  }
}

std::optional<double> exactlyFormatted(double v, std::int16_t decPlaces) {
  if (!std::isfinite(v)) return std::nullopt;
  if (v == 0) return 0.0;
  // v = mantissa x 2^exponent, read off its IEEE 754 fields.
  const auto bits = std::bit_cast<std::uint64_t>(v);
  const auto field = static_cast<int>((bits >> 52) & 0x7FF);
  std::uint64_t mantissa = bits & ((std::uint64_t{1} << 52) - 1);
  int exponent = field == 0 ? -1074 : field - 1075;  // subnormals have no hidden bit
  if (field != 0) mantissa |= std::uint64_t{1} << 52;
  exponent += std::countr_zero(mantissa);                   // now v = odd x 2^exponent
  const int decimalsNeeded = exponent < 0 ? -exponent : 0;  // 2^-k needs exactly k decimals
  if (decimalsNeeded > std::max<int>(decPlaces, 0)) return std::nullopt;
  return v;
}

std::optional<double> formattedNumber(double v, std::int16_t decPlaces) {
  const int places = decPlaces > 0 ? decPlaces : 0;
  static constexpr double kPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                       1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
  const double scale = kPowers[std::min(places, 22)];  // exact
  const double hi = v * scale;                         // v × scale less its rounding error
  if (places > 22 || !(std::fabs(hi) < 0x1p52)) return exactlyFormatted(v, decPlaces);
  // Below 2^52 hi lies on a grid of at most 1/2, and the rounding error is
  // at most half its step: the fraction of hi alone tells which way the
  // exact product rounds, but for exactly 1/2, where the error (exact, from
  // a fused multiply-add) breaks the tie, or its absence sends it to the
  // even neighbour. (A value exactly on the decimals comes out as itself.)
  const auto truncated = static_cast<std::int64_t>(hi);
  const std::int64_t whole = truncated - (hi < static_cast<double>(truncated) ? 1 : 0);  // floor
  const double fraction = hi - static_cast<double>(whole);
  bool up = fraction > 0.5;
  if (fraction == 0.5) {
    const double error = std::fma(v, scale, -hi);
    up = error > 0 || (error == 0 && (whole & 1) != 0);
  }
  const std::int64_t rounded = whole + (up ? 1 : 0);
  if (rounded == 0) return 0.0;  // a negative number that rounds to zero shows no minus
  return static_cast<double>(rounded) / scale;
}

std::string formatFixed(double v, std::int16_t decPlaces) {
  std::string s;
  formatFixedInto(s, v, decPlaces);
  return s;
}

}  // namespace vektext
