#pragma once
// The gradient's geometry and colour ramp: plain computation on numbers with
// no drawing in it, so that each step can be checked on its own. Widths are
// deliberate: float where a value is kept as a 32-bit float, int32_t for
// 32-bit integers, int16_t for 16-bit ones; whole numbers come from
// rounding to nearest with ties to the even neighbour.
//
// In the order a rendering uses them:
//   reduceAngle     an angle in degrees into 0 up to 360
//   firstLine       a line through the centre, longer than the diagonal, rotated
//   sweepStart      which way the line is swept and where it starts
//   lineSweep       the line list: its first two entries, its step and its count
//   ColorRamp       one colour per line, from Color1 (excluded) to Color2
// lineList and buildColorRamp spell the list and the ramp out in full.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "vektext/gradient/graphics_api.h"

namespace vektext::gradient {

struct PointF {
  float X = 0.0f, Y = 0.0f;
};

// x − 360 × floor(x / 360) kept as a float, so that −45 gives 315 and a tiny
// negative angle rounds to exactly 360. Overflow when x is not finite.
float reduceAngle(double x);

// Turns point counter-clockwise on the screen (y grows downwards) by degrees
// about centre.
void rotatePoint(const PointF& centre, PointF& point, float degrees);

// 0 when b is 0, so that equal channels give a step of 0.
double safeDivide(double a, double b);

// text cut or padded on the left from pattern to pattern's length:
// ("FF", "000000") gives "0000FF", ("1234567", "000000") gives "123456".
std::string padLeft(std::string_view text, std::string_view pattern);

// Upper-case hexadecimal digits without leading zeros; a negative value
// shows its 32 bits ("80000005").
std::string hexText(std::int32_t value);

struct FirstLine {
  PointF P0, P1;  // the two ends
  PointF C;       // the centre of the surface, which the line runs through
};

// The line for a W x H surface, perpendicular to the direction `angle`
// (the stored angle; the line is turned by angle + 90).
FirstLine firstLine(std::int32_t W, std::int32_t H, float angle);

enum class Sweep { Rightward, Leftward, Upward, Downward };

struct SweepStart {
  Sweep sweep;
  float OX, OY;         // shift that puts the line just outside the surface
  std::int16_t dX, dY;  // step from one line to the next
};

SweepStart sweepStart(const FirstLine& line, float angle, std::int32_t W, std::int32_t H);

// The line list: entries 2k and 2k + 1 are the ends of line k. Every entry
// is entry 0 or 1 moved along the sweep (entry j is entry j mod 2 moved
// floor(j / 2) steps), so the list is kept as its first two entries and its
// count. The sweep goes on while either of the last two entries is still
// short of the far edge, so the count can be odd, in which case the last
// entry has no partner.
struct LineSweep {
  PointL end0, end1;   // entries 0 and 1: line 0
  PointL step;         // (dX, dY)
  std::int32_t count;  // entries in the list, c
  PointL entry(std::int32_t j) const {
    const std::int32_t k = j / 2;
    const PointL& e = j % 2 == 0 ? end0 : end1;
    return {e.X + k * step.X, e.Y + k * step.Y};
  }
};

// A list longer than this is refused as Out of memory, as a list that cannot
// grow would be: it holds 128 MiB of end points, far beyond any surface the
// painter draws on (a side of 65536 pixels sweeps about 160,000 lines).
inline constexpr std::int64_t kMaxListEntries = std::int64_t{1} << 24;

// Overflow when an end point does not fit 32 bits.
LineSweep lineSweep(const FirstLine& line, const SweepStart& start, std::int32_t W, std::int32_t H);

// The whole list, entry by entry.
std::vector<PointL> lineList(const FirstLine& line, const SweepStart& start, std::int32_t W, std::int32_t H);

// n colours stepping from c1 towards c2; colour(0) is one step from c1 and
// colour(n − 1) is c2. The channels are read from the colours' hex digits,
// so of a value above 0xFFFFFF its first six digits count. Each channel is
// start + nearest(i × step), i (from 1) as a 32-bit float and the product
// exact in 64 bits. The rounding is done in integers, with the three steps
// written as S / 2^shift over one shift, so that a line's colour is a few
// integer operations and does not depend on the floating-point rounding
// mode.
class ColorRamp {
 public:
  // Invalid procedure call for n below 1: a rendering always asks for one.
  // Out of memory above kMaxListEntries, as a list that cannot be sized.
  ColorRamp(std::int32_t c1, std::int32_t c2, std::int32_t n);
  std::int32_t size() const { return n_; }
  // All n colours into out[0] .. out[n − 1], four at a time where the
  // processor has 256-bit vectors.
  void fill(std::int32_t* out) const;
  std::int32_t colour(std::int32_t k) const {  // 0 <= k < size()
    const auto i = static_cast<std::int64_t>(static_cast<float>(k + 1));
    return channel(blue_, i) * 65536 + channel(green_, i) * 256 + channel(red_, i);
  }

 private:
  struct Channel {
    std::int32_t start = 0;
    std::int64_t S = 0;  // step × 2^shift, a whole number
  };
  // start + i × S / 2^shift to nearest, ties to the even neighbour (>> is
  // floor). With n <= 2^24, |i × step| <= 256 and 2^shift <= 2^49 keep every
  // term below 2^58; the sum stays within 0..255, the channel's bytes, so it
  // needs no overflow check.
  std::int32_t channel(const Channel& c, std::int64_t i) const {
    const std::int64_t v = i * c.S;
    return c.start + static_cast<std::int32_t>((v + bias_ + ((v >> shift_) & 1)) >> shift_);
  }

  std::int32_t fillWide(std::int32_t* out) const;

  std::int32_t n_;
  Channel blue_, green_, red_;
  int shift_ = 1;          // 1 .. 62
  std::int64_t bias_ = 0;  // 2^(shift − 1) − 1
};

// The ramp as a list of n colours. Returns n.
std::int32_t buildColorRamp(std::int32_t c1, std::int32_t c2, std::int32_t n,
                            std::vector<std::int32_t>& list);

}  // namespace vektext::gradient
