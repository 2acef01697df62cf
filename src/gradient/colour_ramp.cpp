// The colour ramp: one colour per line, channel by channel, with the
// channels read from the colours' hexadecimal digits.

#include <charconv>
#include <cstdlib>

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

std::int16_t add16(std::int16_t a, std::int16_t b) {
  const int sum = a + b;
  if (sum < INT16_MIN || sum > INT16_MAX) throw Error(ErrorNumber::Overflow);
  return static_cast<std::int16_t>(sum);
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

std::int32_t buildColorRamp(std::int32_t c1, std::int32_t c2, std::int32_t n,
                            std::vector<std::int32_t>& list) {
  // A rendering always asks for at least one colour; fewer has no list to size.
  if (n < 1) throw Error(ErrorNumber::InvalidCall);
  const Channels from = splitColour(c1), to = splitColour(c2);
  const float stepBlue = channelStep(from.blue, to.blue, n);
  const float stepGreen = channelStep(from.green, to.green, n);
  const float stepRed = channelStep(from.red, to.red, n);
  list.assign(static_cast<std::size_t>(n), 0);
  for (std::int32_t i = 1; i <= n; ++i) {
    const double fi = static_cast<float>(i);
    const std::int16_t blue = add16(from.blue, nearestInteger(fi * stepBlue));
    const std::int16_t green = add16(from.green, nearestInteger(fi * stepGreen));
    const std::int16_t red = add16(from.red, nearestInteger(fi * stepRed));
    // The channels stay within 0..255, where reading the three two-digit hex
    // texts as one number is the same as this arithmetic.
    list[static_cast<std::size_t>(i - 1)] = (blue * 256 + green) * 256 + red;
  }
  return n;
}

}  // namespace vektext::gradient
