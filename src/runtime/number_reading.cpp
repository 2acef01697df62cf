// Text as numbers: the leading number, the strict reading and the reading of
// conversions (see number_text.h for what each accepts).
//
// A number's text may be as long as a text box holds: tens of thousands of
// digits, most of them the zeros that pad the decimals. Its double is decided
// by its first few hundred significant digits and by whether any non-zero
// digit follows them (a correctly rounded reading never needs more than 767
// significant digits), so every reading goes the same way:
//   1. find the digits: the integer part, the decimals, the exponent;
//   1a. nearly always the first 19 significant digits settle the double: it is
//      exact when only zeros follow them, and otherwise when the numbers from
//      those digits up to the same digits one higher in the last place all
//      round to one double (settledByLeadingDigits); steps 2 and 3 are for
//      the rest;
//   2. copy the first kKeptDigits significant digits into a short buffer as
//      0.ddd...e<exponent>, with one more "1" when a non-zero digit follows
//      them, so that rounding still sees that the number lies above the cut;
//   3. std::from_chars on that buffer.
// The leading number does not need to know where a long run of decimals
// ends, only whether a non-zero digit comes before its end; it finds the first
// character that is not "0" by comparing blocks with a block of zeros (memcmp,
// which the C library runs with the machine's widest vectors). The strict
// reading must see every character anyway.

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>
#include <system_error>

#include "vektext/runtime/error.h"
#include "vektext/runtime/number_text.h"
#include "vektext/runtime/utf8.h"

namespace vektext {
namespace {

constexpr std::size_t kKeptDigits = 800;
constexpr int kLeadingDigits = 19;      // as many as a 64-bit mantissa always holds
constexpr std::size_t kShortText = 64;  // read as it stands, without the condensed copy

bool isBlank(char c) {
  return c == ' ' || c == '\t';
}
bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

// Index of the first character at or after i that is not a digit. Blocks are
// tested without branching and with byte-wide flags, which the compiler
// turns into vector code.
std::size_t skipDigits(std::string_view t, std::size_t i) {
  // Most runs of digits are short (an integer part): the first few are
  // looked at one by one.
  for (const std::size_t near = std::min(t.size(), i + 16); i < near; ++i)
    if (!isDigit(t[i])) return i;
  constexpr std::size_t kBlock = 128;
  while (i + kBlock <= t.size()) {
    unsigned char notDigit = 0;
    for (std::size_t k = 0; k < kBlock; ++k)
      notDigit |= static_cast<unsigned char>(static_cast<unsigned char>(t[i + k]) - '0') > 9;
    if (notDigit) break;
    i += kBlock;
  }
  while (i < t.size() && isDigit(t[i])) ++i;
  return i;
}

// A block of zeros to compare runs of zeros with.
const std::array<char, 256>& zeroBlock() {
  static const std::array<char, 256> zeros = [] {
    std::array<char, 256> z{};
    z.fill('0');
    return z;
  }();
  return zeros;
}

// Index of the first character at or after i that is not "0".
std::size_t skipZeros(std::string_view t, std::size_t i) {
  if (i >= t.size() || t[i] != '0') return i;  // most numbers start with their digits
  const auto& zeros = zeroBlock();
  for (std::size_t block : {zeros.size(), std::size_t{16}}) {
    while (i + block <= t.size() && std::memcmp(t.data() + i, zeros.data(), block) == 0) i += block;
  }
  while (i < t.size() && t[i] == '0') ++i;
  return i;
}

// The length of `digits` without its trailing zeros.
std::size_t withoutTrailingZeros(const char* digits, std::size_t n) {
  constexpr std::size_t kStep = 32;
  const auto& zeros = zeroBlock();
  while (n >= kStep && std::memcmp(digits + n - kStep, zeros.data(), kStep) == 0) n -= kStep;
  while (n > 0 && digits[n - 1] == '0') --n;
  return n;
}

// Where the parts of a number stand in its text.
struct Scan {
  std::size_t end = 0;    // one past the number (meaningful when `complete`)
  bool complete = false;  // the decimals were scanned to their end
  bool negative = false;
  std::size_t intBegin = 0, intEnd = 0;  // the digits before the point
  std::size_t fracBegin = 0;             // the first digit behind the point (intEnd when no point)
  std::size_t fracEnd = 0;               // one past the decimals (meaningful when `complete`)
  std::int64_t exponent = 0;             // written after "E"; 0 when none
  bool hasDigits = false;
};

// Blanks, sign, digits, "." and digits; with `allowExponent` an exponent too.
// With `toTheEnd` false the decimals are left for valueOf to read as far as
// it needs (the leading number never needs their end).
Scan scanNumber(std::string_view t, bool allowExponent, bool toTheEnd) {
  Scan s;
  std::size_t i = 0;
  while (i < t.size() && isBlank(t[i])) ++i;
  if (i < t.size() && (t[i] == '+' || t[i] == '-')) s.negative = t[i++] == '-';
  s.intBegin = i;
  s.intEnd = i = skipDigits(t, i);
  s.fracBegin = s.fracEnd = i;
  s.complete = true;
  if (i < t.size() && t[i] == '.') {
    s.fracBegin = i + 1;
    if (toTheEnd || allowExponent || t.size() - i <= kShortText) {
      s.fracEnd = i = skipDigits(t, i + 1);
    } else {
      s.complete = false;
    }
  }
  // Without a point fracBegin is intEnd, where no digit stands.
  s.hasDigits = s.intEnd > s.intBegin || (s.fracBegin < t.size() && isDigit(t[s.fracBegin]));
  if (allowExponent && s.hasDigits && i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
    std::size_t k = i + 1;
    bool negativeExponent = false;
    if (k < t.size() && (t[k] == '+' || t[k] == '-')) negativeExponent = t[k++] == '-';
    const std::size_t expEnd = skipDigits(t, k);
    if (expEnd > k) {
      std::int64_t e = 0;
      for (std::size_t m = k; m < expEnd; ++m)
        e = std::min<std::int64_t>(e * 10 + (t[m] - '0'), 1'000'000'000);
      s.exponent = negativeExponent ? -e : e;
      i = expEnd;
    }
  }
  s.end = i;
  return s;
}

// True when a non-zero digit stands at or after i before the digits end.
bool nonZeroDigitFrom(std::string_view t, std::size_t i) {
  i = skipZeros(t, i);
  return i < t.size() && t[i] >= '1' && t[i] <= '9';
}

// The double of mantissa x 10^exponent into value; false outside the range
// of a double. (These readings answer with a flag beside the value rather
// than an optional, which the compiler passes through memory in a way that
// stalls the reads.)
bool scaled(std::uint64_t mantissa, std::int64_t exponent, double& value) {
  // A mantissa below 2^53 and a power of ten up to 10^22 are both exact
  // doubles, so one multiplication or division rounds their exact result
  // correctly. Trailing zeros make most mantissas small enough.
  while (mantissa % 10 == 0 && mantissa != 0) {
    mantissa /= 10;
    ++exponent;
  }
  static constexpr double kPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                       1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
  if (mantissa < (std::uint64_t{1} << 53) && exponent >= -22 && exponent <= 22) {
    const auto m = static_cast<double>(mantissa);
    value = exponent < 0 ? m / kPowers[-exponent] : m * kPowers[exponent];
    return true;
  }
  char buffer[48];
  char* end = std::to_chars(buffer, buffer + 24, mantissa).ptr;  // 20 digits at most
  *end++ = 'e';
  end = std::to_chars(end, buffer + sizeof buffer, exponent).ptr;  // 20 characters at most
  return std::from_chars(buffer, end, value, std::chars_format::general).ec == std::errc();
}

// The double that every number from mantissa x 10^exponent up to (mantissa +
// 1) x 10^exponent rounds to, found with the x87's 64-bit extended precision:
// both ends are exact there but for two roundings (the mantissa and a power
// of ten up to 10^27 are exact, the reciprocal of one is rounded once, and so
// is the product, a multiplication being far quicker than a division), and
// when both lie well inside the interval of numbers that round to the same
// double, that double is the answer. false when they do not, or where long
// double is no wider than double.
bool settledInExtendedPrecision(std::uint64_t mantissa, std::int64_t exponent, double& value) {
  if constexpr (std::numeric_limits<long double>::digits < 64) {
    return false;
  } else {
    if (exponent < -27 || exponent > 27) return false;
    static constexpr long double kPowers[] = {
        1e0L,  1e1L,  1e2L,  1e3L,  1e4L,  1e5L,  1e6L,  1e7L,  1e8L,  1e9L,  1e10L, 1e11L, 1e12L, 1e13L,
        1e14L, 1e15L, 1e16L, 1e17L, 1e18L, 1e19L, 1e20L, 1e21L, 1e22L, 1e23L, 1e24L, 1e25L, 1e26L, 1e27L};
    static constexpr long double kReciprocals[] = {1e-0L,  1e-1L,  1e-2L,  1e-3L,  1e-4L,  1e-5L,  1e-6L,
                                                   1e-7L,  1e-8L,  1e-9L,  1e-10L, 1e-11L, 1e-12L, 1e-13L,
                                                   1e-14L, 1e-15L, 1e-16L, 1e-17L, 1e-18L, 1e-19L, 1e-20L,
                                                   1e-21L, 1e-22L, 1e-23L, 1e-24L, 1e-25L, 1e-26L, 1e-27L};
    const long double factor = exponent < 0 ? kReciprocals[-exponent] : kPowers[exponent];
    const auto scale = [&](std::uint64_t m) { return static_cast<long double>(m) * factor; };
    const long double low = scale(mantissa);
    const long double high = scale(mantissa + 1);
    const auto nearest = static_cast<double>(low);
    // Halfway to the neighbours, exact in extended precision. The numbers
    // here are positive and normal (10^-27 to 10^46), so the neighbours are
    // one unit of the bit pattern away.
    const auto bits = std::bit_cast<std::uint64_t>(nearest);
    const long double below = (static_cast<long double>(nearest) + std::bit_cast<double>(bits - 1)) / 2;
    const long double above = (static_cast<long double>(nearest) + std::bit_cast<double>(bits + 1)) / 2;
    // A margin far wider than the roundings of the ends (2^-63 at most) and of
    // these products.
    constexpr long double kMargin = 0x1p-60L;
    value = nearest;
    return low * (1 - kMargin) > below && high * (1 + kMargin) < above;
  }
}

// Eight characters read as a little-endian 64-bit word: whether they are
// all digits, and the number they make.
bool eightDigits(std::uint64_t word) {
  return (word & 0xF0F0F0F0F0F0F0F0u) == 0x3030303030303030u &&
         ((word + 0x0606060606060606u) & 0xF0F0F0F0F0F0F0F0u) == 0x3030303030303030u;
}
std::uint64_t valueOfEightDigits(std::uint64_t word) {
  word -= 0x3030303030303030u;
  word = (word * 10) + (word >> 8);  // pairs of digits in every other byte
  word = (((word & 0x000000FF000000FFu) * 0x000F424000000064u) +
          (((word >> 16) & 0x000000FF000000FFu) * 0x0000271000000001u)) >>
         32;
  return word;
}

// The digits from t[i] on, eight at a time while eight more are wanted and
// eight digits stand there, onto mantissa (taken counts them).
void takeEightDigits(std::string_view t, std::size_t& i, std::size_t end, std::uint64_t& mantissa,
                     int& taken) {
  if constexpr (std::endian::native == std::endian::little) {
    for (std::uint64_t word = 0; taken + 8 <= kLeadingDigits && i + 8 <= end; i += 8, taken += 8) {
      std::memcpy(&word, t.data() + i, 8);
      if (!eightDigits(word)) return;
      mantissa = mantissa * 100000000 + valueOfEightDigits(word);
    }
  }
}

// The magnitude of a long number, when its first 19 significant digits settle
// it: the number lies between those digits and the same digits one higher in
// the last place, and rounding never goes down as the number goes up, so when
// both ends round to the same double, that double is the number's. Nearly
// every number does; false sends the rest to the full reading.
bool settledByLeadingDigits(std::string_view t, const Scan& s, double& value) {
  std::uint64_t mantissa = 0;
  int taken = 0;
  bool cut = false;  // digits follow the ones taken
  std::int64_t exponent = s.exponent;

  std::size_t i = skipZeros(t.substr(0, s.intEnd), s.intBegin);
  takeEightDigits(t, i, s.intEnd, mantissa, taken);
  for (; i < s.intEnd && taken < kLeadingDigits; ++i, ++taken)
    mantissa = mantissa * 10 + static_cast<unsigned>(t[i] - '0');
  if (i < s.intEnd) {
    exponent += static_cast<std::int64_t>(s.intEnd - i);
    cut = true;
  }
  const std::size_t fracLimit = s.complete ? s.fracEnd : t.size();
  std::size_t f = s.fracBegin;
  if (taken == 0) f = skipZeros(t.substr(0, fracLimit), f);
  if (!cut) {
    takeEightDigits(t, f, fracLimit, mantissa, taken);
    for (; f < fracLimit && taken < kLeadingDigits && isDigit(t[f]); ++f, ++taken)
      mantissa = mantissa * 10 + static_cast<unsigned>(t[f] - '0');
    exponent -= static_cast<std::int64_t>(f - s.fracBegin);
    // Padding zeros behind the digits taken cut nothing (a vectorised pass,
    // far cheaper than a second conversion).
    cut = f < fracLimit && isDigit(t[f]) && nonZeroDigitFrom(t.substr(0, fracLimit), f);
  }
  if (mantissa == 0) return false;
  if (!cut) return scaled(mantissa, exponent, value);
  if (settledInExtendedPrecision(mantissa, exponent, value)) return true;
  double high = 0.0;
  return scaled(mantissa, exponent, value) && scaled(mantissa + 1, exponent, high) && high == value;
}

// The value of a scanned number with at least one digit. Out of the range of a
// double: Overflow when its magnitude is large, 0 when it is tiny.
double valueOf(std::string_view t, const Scan& s) {
  // A short number is read as it stands.
  if (s.complete && s.end - s.intBegin <= kShortText) {
    double value = 0.0;
    const auto res =
        std::from_chars(t.data() + s.intBegin, t.data() + s.end, value, std::chars_format::general);
    if (res.ec == std::errc() && res.ptr == t.data() + s.end) return s.negative ? -value : value;
  }
  if (double settled = 0.0; settledByLeadingDigits(t, s, settled)) return s.negative ? -settled : settled;

  char buffer[kKeptDigits + 40];
  std::size_t n = 0;
  buffer[n++] = '0';
  buffer[n++] = '.';
  std::int64_t leadExponent = s.exponent;  // the number is 0.ddd x 10^leadExponent
  bool nonZeroRest = false;

  // Significant digits of the integer part.
  std::size_t i = skipZeros(t.substr(0, s.intEnd), s.intBegin);
  const std::size_t intSignificant = s.intEnd - i;
  leadExponent += static_cast<std::int64_t>(intSignificant);
  const std::size_t fromInt = std::min(intSignificant, kKeptDigits);
  std::memcpy(buffer + n, t.data() + i, fromInt);
  n += fromInt;
  if (fromInt < intSignificant) nonZeroRest = nonZeroDigitFrom(t.substr(0, s.intEnd), i + fromInt);

  // The decimals, as far as they matter.
  std::size_t f = s.fracBegin;
  const std::size_t fracLimit = s.complete ? s.fracEnd : t.size();
  if (intSignificant == 0) {
    const std::size_t firstNonZero = skipZeros(t.substr(0, fracLimit), f);
    if (firstNonZero >= fracLimit || !isDigit(t[firstNonZero])) return s.negative ? -0.0 : 0.0;
    leadExponent -= static_cast<std::int64_t>(firstNonZero - f);
    f = firstNonZero;
  }
  const std::size_t room = 2 + kKeptDigits - n;
  const std::string_view window = t.substr(f, std::min(room, fracLimit - f));
  const std::size_t kept = skipDigits(window, 0);
  std::memcpy(buffer + n, window.data(), kept);
  n += kept;
  if (!nonZeroRest && kept == window.size() && f + kept < fracLimit && isDigit(t[f + kept]))
    nonZeroRest = nonZeroDigitFrom(t.substr(0, fracLimit), f + kept);
  if (nonZeroRest) {
    buffer[n++] = '1';
  } else {
    // Trailing zeros change nothing, and would cost from_chars its fast path.
    n = 2 + withoutTrailingZeros(buffer + 2, n - 2);
  }

  leadExponent = std::clamp<std::int64_t>(leadExponent, -100'000, 100'000);
  buffer[n++] = 'e';
  const auto written = std::to_chars(buffer + n, buffer + sizeof buffer, leadExponent);
  n = static_cast<std::size_t>(written.ptr - buffer);

  double value = 0.0;
  const auto res = std::from_chars(buffer, buffer + n, value, std::chars_format::general);
  if (res.ec == std::errc::result_out_of_range) {
    if (leadExponent > 0) throw Error(ErrorNumber::Overflow);
    value = 0.0;
  }
  return s.negative ? -value : value;
}

// The short plain numbers that a number box mostly shows: an optional "-",
// at least one digit and at most kExactDigits, with at most one "." among
// or around them, up to the end of the text (whole) or to a character that
// cannot go on with them. Their digits make a whole number below 2^53 and
// the power of ten they are divided by is at most 10^15, both exact
// doubles, so one division rounds their value correctly: what the general
// reading gives, for far less. false for every other text.
bool shortPlainNumber(std::string_view t, bool whole, double& value) {
  constexpr int kExactDigits = 15;
  // A sign, the digits, a point and one character after them at most.
  if (t.size() > kExactDigits + 3) return false;
  static constexpr double kPowers[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                       1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
  const bool negative = !t.empty() && t.front() == '-';
  std::uint64_t digits = 0;
  int taken = 0, decimals = 0;
  bool point = false;
  std::size_t i = negative ? 1 : 0;
  for (; i < t.size(); ++i) {
    // Eight digits at a time where there are eight in a row (as a long run
    // of decimals has): they are checked and read as one 64-bit word.
    if (std::uint64_t eight = 0;
        std::endian::native == std::endian::little && taken + 8 <= kExactDigits && i + 8 <= t.size()) {
      std::memcpy(&eight, t.data() + i, 8);
      if (eightDigits(eight)) {
        digits = digits * 100000000 + valueOfEightDigits(eight);
        taken += 8;
        decimals += point ? 8 : 0;
        i += 7;
        continue;
      }
    }
    const char c = t[i];
    if (isDigit(c)) {
      if (++taken > kExactDigits) return false;
      digits = digits * 10 + static_cast<unsigned>(c - '0');
      decimals += point ? 1 : 0;
    } else if (c == '.' && !point) {
      point = true;
    } else {
      break;
    }
  }
  if (taken == 0 || (whole && i < t.size())) return false;
  const double magnitude = static_cast<double>(digits) / kPowers[decimals];
  value = negative ? -magnitude : magnitude;
  return true;
}

std::optional<double> wholeText(std::string_view text, bool allowExponent) {
  const Scan s = scanNumber(text, allowExponent, true);
  if (!s.hasDigits) return std::nullopt;
  std::size_t i = s.end;
  while (i < text.size() && isBlank(text[i])) ++i;
  if (i != text.size()) return std::nullopt;
  return valueOf(text, s);
}

}  // namespace

double leadingNumber(std::string_view text) {
  if (double plain = 0.0; shortPlainNumber(text, false, plain)) return plain;
  const Scan s = scanNumber(text, false, false);
  return s.hasDigits ? valueOf(text, s) : 0.0;
}

double leadingNumberJoined(std::string& start, std::string_view rest) {
  if (rest.empty()) return leadingNumber(start);
  const Scan s = scanNumber(start, false, false);
  // The number ends within start: rest does not count.
  if (s.complete && s.end < start.size()) return s.hasDigits ? valueOf(start, s) : 0.0;
  const std::string_view t = start;
  // It may run on into rest, its point in start: when start holds the
  // significant digits a reading takes (all it ever takes, kKeptDigits), rest
  // counts only for whether a non-zero digit comes behind them, and that
  // only where start has none there itself. The leading digits settle most
  // numbers with that known. (Should the number end within start after all,
  // the readings below stop there, as they would in the joined text.)
  if (s.fracBegin > s.intEnd) {
    const std::size_t intFirst = skipZeros(t.substr(0, s.intEnd), s.intBegin);
    const std::size_t first = intFirst < s.intEnd ? intFirst : skipZeros(t, s.fracBegin);
    // Where the significant digits go on after the first k of them.
    auto behind = [&](std::size_t k) {
      return first + k + (first < s.intEnd && first + k >= s.intEnd ? 1 : 0);
    };
    if (first < t.size() && behind(kKeptDigits) < t.size()) {
      if (nonZeroDigitFrom(t, behind(kLeadingDigits))) {
        if (double settled = 0.0; settledByLeadingDigits(t, s, settled))
          return s.negative ? -settled : settled;
        if (nonZeroDigitFrom(t, behind(kKeptDigits))) return leadingNumber(start);
      }
      if (nonZeroDigitFrom(rest, 0)) start.push_back('1');
      return leadingNumber(start);
    }
  }
  start.append(rest);
  return leadingNumber(start);
}

std::optional<double> strictNumber(std::string_view text) {
  if (double plain = 0.0; shortPlainNumber(text, true, plain)) return plain;
  try {
    return wholeText(text, false);
  } catch (const Error&) {
    return std::nullopt;  // too large for a double: not a number we can hold
  }
}

std::optional<double> numericText(std::string_view text) {
  return wholeText(text, true);
}

std::size_t pointPosition(std::string_view text) {
  const std::size_t p = text.find('.');
  return p == std::string_view::npos ? 0 : utf8::length(text.substr(0, p)) + 1;
}

}  // namespace vektext
