// The colour ramp: one colour per line, channel by channel, with the
// channels read from the colours' hexadecimal digits.

#include <algorithm>
#include <charconv>
#include <cmath>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

#include "gradient_geometry.h"
#include "single_store.h"
#include "vektext/runtime/convert.h"
#include "wide_vectors.h"

namespace vektext::gradient {
namespace {

struct Channels {
  std::int16_t blue, green, red;
};

// Digits 1-2 of the hex text padded to six are blue, 3-4 green, 5-6 red.
// Up to 0xFFFFFF those are the colour's three bytes; of a longer text the
// first six digits count, which are the value less its last four bits for
// every digit beyond six.
Channels splitColour(std::int32_t colour) {
  auto digits = static_cast<std::uint32_t>(colour);
  while (digits > 0xFFFFFFu) digits >>= 4;
  auto byteAt = [&](int shift) { return static_cast<std::int16_t>((digits >> shift) & 0xFFu); };
  return {byteAt(16), byteAt(8), byteAt(0)};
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

void ColorRamp::fill(std::int32_t* out) const {
  std::int32_t k = 0;
#if defined(__x86_64__)
  if (raster::haveWideVectors()) k = fillWide(out);
#endif
  for (; k < n_; ++k) out[k] = colour(k);
}

#if defined(__x86_64__)
namespace {

// t / 2^shift to nearest, ties to the even neighbour, in each 64-bit lane
// (t >= 0; bias is 2^(shift − 1) − 1).
__attribute__((target("avx2"))) inline __m256i nearestShifted(__m256i t, __m128i shift, __m256i bias) {
  const __m256i odd = _mm256_and_si256(_mm256_srl_epi64(t, shift), _mm256_set1_epi64x(1));
  return _mm256_srl_epi64(_mm256_add_epi64(_mm256_add_epi64(t, bias), odd), shift);
}

}  // namespace

// Four neighbouring i in the four 64-bit lanes. Adding 512 × 2^shift makes
// every i × S positive, so that the shifts may be logical (vectors shift
// 64-bit lanes only that way), and, 512 being even, leaves the rounding as
// it was; the 512s come off again with the starts. Returns how many colours
// it wrote, a multiple of four.
__attribute__((target("avx2"))) std::int32_t ColorRamp::fillWide(std::int32_t* out) const {
  const std::int64_t lift = std::int64_t{512} << shift_;
  const __m128i shift = _mm_cvtsi32_si128(shift_);
  const __m256i bias = _mm256_set1_epi64x(bias_);
  const __m256i starts = _mm256_set1_epi64x((std::int64_t{blue_.start} - 512) * 65536 +
                                            (std::int64_t{green_.start} - 512) * 256 + (red_.start - 512));
  const __m256i lowHalves = _mm256_setr_epi32(0, 2, 4, 6, 0, 2, 4, 6);
  // i × S + lift for the first four i, and what four more add.
  __m256i tBlue =
      _mm256_setr_epi64x(blue_.S + lift, 2 * blue_.S + lift, 3 * blue_.S + lift, 4 * blue_.S + lift);
  __m256i tGreen =
      _mm256_setr_epi64x(green_.S + lift, 2 * green_.S + lift, 3 * green_.S + lift, 4 * green_.S + lift);
  __m256i tRed = _mm256_setr_epi64x(red_.S + lift, 2 * red_.S + lift, 3 * red_.S + lift, 4 * red_.S + lift);
  const __m256i dBlue = _mm256_set1_epi64x(4 * blue_.S), dGreen = _mm256_set1_epi64x(4 * green_.S),
                dRed = _mm256_set1_epi64x(4 * red_.S);
  std::int32_t k = 0;
  for (; k + 4 <= n_; k += 4) {
    const __m256i c =
        _mm256_add_epi64(_mm256_add_epi64(_mm256_slli_epi64(nearestShifted(tBlue, shift, bias), 16),
                                          _mm256_slli_epi64(nearestShifted(tGreen, shift, bias), 8)),
                         _mm256_add_epi64(nearestShifted(tRed, shift, bias), starts));
    // The low 32 bits of each lane, side by side.
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + k),
                     _mm256_castsi256_si128(_mm256_permutevar8x32_epi32(c, lowHalves)));
    tBlue = _mm256_add_epi64(tBlue, dBlue);
    tGreen = _mm256_add_epi64(tGreen, dGreen);
    tRed = _mm256_add_epi64(tRed, dRed);
  }
  return k;
}
#endif

std::int32_t buildColorRamp(std::int32_t c1, std::int32_t c2, std::int32_t n,
                            std::vector<std::int32_t>& list) {
  const ColorRamp ramp(c1, c2, n);
  list.resize(static_cast<std::size_t>(n));
  ramp.fill(list.data());
  return n;
}

}  // namespace vektext::gradient
