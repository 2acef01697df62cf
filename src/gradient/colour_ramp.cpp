// The colour ramp: one colour per line, channel by channel, with the
// channels read from the colours' hexadecimal digits.

#include <algorithm>
#include <charconv>
#include <cmath>

#include "gradient_geometry.h"
#include "single_store.h"
#include "vektext/runtime/convert.h"

namespace vektext::gradient {
namespace {

struct Channels {
  std::int16_t blue, green, red;
};

// Digits 1-2 of the padded hex text are blue, 3-4 green, 5-6 red.
Channels splitColour(std::int32_t colour) {
  const std::string digits = padLeft(hexText(colour), "000000");
  auto byteAt = [&](std::size_t pos) {
    int value = 0;
    std::from_chars(digits.data() + pos, digits.data() + pos + 2, value, 16);
    return static_cast<std::int16_t>(value);
  };
  return {byteAt(0), byteAt(2), byteAt(4)};
}

float channelStep(std::int16_t start, std::int16_t end, std::int32_t n) {
  const std::int16_t difference = static_cast<std::int16_t>(end - start);  // channels are bytes
  return storeSingle(safeDivide(difference, static_cast<float>(n)));
}

}  // namespace

double safeDivide(double a, double b) {
  return b == 0.0 ? 0.0 : a / b;
}

std::string padLeft(std::string_view text, std::string_view pattern) {
  if (text.size() >= pattern.size()) return std::string(text.substr(0, pattern.size()));
  return std::string(pattern.substr(0, pattern.size() - text.size())) + std::string(text);
}

std::string hexText(std::int32_t value) {
  char buffer[8];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, static_cast<std::uint32_t>(value), 16);
  std::string text(buffer, result.ptr);
  for (char& ch : text)
    if (ch >= 'a' && ch <= 'f') ch = static_cast<char>(ch - 'a' + 'A');
  return text;
}

ColorRamp::ColorRamp(std::int32_t c1, std::int32_t c2, std::int32_t n) : n_(n) {
  if (n < 1) throw Error(ErrorNumber::InvalidCall);
  if (n > kMaxListEntries) throw Error(ErrorNumber::OutOfMemory);
  const Channels from = splitColour(c1), to = splitColour(c2);
  const float steps[3] = {channelStep(from.blue, to.blue, n), channelStep(from.green, to.green, n),
                          channelStep(from.red, to.red, n)};
  // Each step is f × 2^e with 0.5 <= |f| < 1, so f × 2^24 is a whole number
  // and step = that × 2^(e − 24). One shift serves all three: the largest
  // 24 − e, the others' whole numbers scaled up to it. The steps are all
  // differences of bytes over the same n, so their exponents lie within 8 of
  // each other and the scaled numbers stay below 2^32.
  int exponent[3] = {0, 0, 0};
  double fraction[3];
  int shift = 1;
  for (int c = 0; c < 3; ++c) {
    fraction[c] = std::frexp(static_cast<double>(steps[c]), &exponent[c]);
    if (steps[c] != 0.0f) shift = std::max(shift, 24 - exponent[c]);
  }
  shift = std::min(shift, 62);  // a step this small rounds to 0 for every i
  std::int64_t S[3];
  for (int c = 0; c < 3; ++c)
    S[c] = steps[c] == 0.0f || 24 - exponent[c] > shift
               ? 0
               : static_cast<std::int64_t>(std::ldexp(fraction[c], 24 - (24 - exponent[c]) + shift));
  shift_ = shift;
  bias_ = (std::int64_t{1} << (shift - 1)) - 1;
  blue_ = {from.blue, S[0]};
  green_ = {from.green, S[1]};
  red_ = {from.red, S[2]};
}

std::int32_t buildColorRamp(std::int32_t c1, std::int32_t c2, std::int32_t n,
                            std::vector<std::int32_t>& list) {
  const ColorRamp ramp(c1, c2, n);
  list.resize(static_cast<std::size_t>(n));
  for (std::int32_t k = 0; k < n; ++k) list[static_cast<std::size_t>(k)] = ramp.colour(k);
  return n;
}

}  // namespace vektext::gradient
