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
//   lineList        the end points of every line of the sweep
//   buildColorRamp  one colour per line, from Color1 (excluded) to Color2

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

// The line list: entries 2k and 2k + 1 are the ends of line k. It grows in
// chunks of 1000 entries and is cut once at the end; its size can be odd,
// in which case the last entry has no partner.
std::vector<PointL> lineList(const FirstLine& line, const SweepStart& start, std::int32_t W, std::int32_t H);

// n colours stepping from c1 towards c2; entry 0 is one step from c1 and
// entry n − 1 is c2. Returns n. The channels are read from the colours' hex
// digits, so of a value above 0xFFFFFF its first six digits count.
std::int32_t buildColorRamp(std::int32_t c1, std::int32_t c2, std::int32_t n,
                            std::vector<std::int32_t>& list);

}  // namespace vektext::gradient
