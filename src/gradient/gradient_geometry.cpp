// The first line, its rotation, the sweep and the line list.

#include "gradient_geometry.h"

#include <algorithm>
#include <cmath>

#include "single_store.h"
#include "vektext/runtime/convert.h"

namespace vektext::gradient {
namespace {

std::int32_t checkedAdd(std::int32_t a, std::int32_t b) {
  std::int32_t sum = 0;
  if (__builtin_add_overflow(a, b, &sum)) throw Error(ErrorNumber::Overflow);
  return sum;
}

// Appends line after line while `goesOn` holds for the last two entries,
// whichever lines they belong to; returns the count. The list gets room for
// another chunk each time the count reaches a multiple of it.
template <class GoesOn>
std::size_t sweep(std::vector<PointL>& list, std::size_t chunk, std::int32_t dX, std::int32_t dY,
                  GoesOn goesOn) {
  std::size_t c = 2;
  while (goesOn(list[c - 1]) || goesOn(list[c - 2])) {
    list[c] = {checkedAdd(list[c - 2].X, dX), checkedAdd(list[c - 2].Y, dY)};
    ++c;
    if (c % chunk == 0) list.resize(c + chunk);
  }
  return c;
}

constexpr std::size_t kListChunk = 1000;

}  // namespace

float reduceAngle(double x) {
  if (!std::isfinite(x)) throw Error(ErrorNumber::Overflow);
  double r = x - 360.0 * std::floor(x / 360.0);
  // Beyond about 4e17 the product above is no longer exact and the formula
  // can leave the range (−64 for 4.06e17); the exact remainder keeps the
  // promise that the angle lies within 0 up to 360.
  if (r < 0.0 || r > 360.0) {
    r = std::fmod(x, 360.0);
    if (r < 0.0) r += 360.0;
  }
  return storeSingle(r);
}

void rotatePoint(const PointF& centre, PointF& point, float degrees) {
  const float t = storeSingle(static_cast<double>(degrees) * 0.017453292519943278);
  const float dx = point.X - centre.X;
  const float dy = point.Y - centre.Y;
  const double s = std::sin(static_cast<double>(t));
  const double c = std::cos(static_cast<double>(t));
  point.X = storeSingle(dy * s + dx * c + centre.X);
  point.Y = storeSingle(dy * c - dx * s + centre.Y);
}

FirstLine firstLine(std::int32_t W, std::int32_t H, float angle) {
  FirstLine line;
  line.C = {static_cast<float>(std::floor(W / 2.0)), static_cast<float>(std::floor(H / 2.0))};
  const double L = W > H ? W : H;
  // Half the diagonal of an L x L square plus one pixel.
  const float R = storeSingle((std::sqrt(L * L + L * L) + 2.0) / 2.0);
  line.P0 = {line.C.X - R, line.C.Y};
  line.P1 = {R + line.C.X, line.C.Y};
  const float A = reduceAngle(static_cast<double>(angle + 90.0f));
  rotatePoint(line.C, line.P0, A);
  rotatePoint(line.C, line.P1, A);
  return line;
}

SweepStart sweepStart(const FirstLine& line, float angle, std::int32_t W, std::int32_t H) {
  const float ex = std::fabs(line.P0.X - line.P1.X);
  const float ey = std::fabs(line.P0.Y - line.P1.Y);
  const bool flat = ey < ex;  // equal extents count as not flat
  Sweep sweep;
  if (angle <= 90.0f) {
    sweep = flat ? Sweep::Upward : Sweep::Rightward;
  } else if (angle <= 180.0f) {
    sweep = flat ? Sweep::Upward : Sweep::Leftward;
  } else if (angle <= 270.0f) {
    sweep = flat ? Sweep::Downward : Sweep::Leftward;
  } else {
    sweep = flat ? Sweep::Downward : Sweep::Rightward;
  }
  const double maxX = std::max(line.P0.X, line.P1.X), minX = std::min(line.P0.X, line.P1.X);
  const double maxY = std::max(line.P0.Y, line.P1.Y), minY = std::min(line.P0.Y, line.P1.Y);
  switch (sweep) {
    case Sweep::Rightward:
      return {sweep, storeSingle(-maxX), 0.0f, 1, 0};
    case Sweep::Leftward:
      return {sweep, storeSingle(W - minX), 0.0f, -1, 0};
    case Sweep::Upward:
      return {sweep, 0.0f, storeSingle(H - minY), 0, -1};
    case Sweep::Downward:
      break;
  }
  return {sweep, 0.0f, storeSingle(-maxY), 0, 1};
}

std::vector<PointL> lineList(const FirstLine& line, const SweepStart& start, std::int32_t W, std::int32_t H) {
  const double OX = start.OX, OY = start.OY;
  std::vector<PointL> list(kListChunk);
  list[0] = {nearestLong(OX + line.P0.X), nearestLong(OY + line.P0.Y)};
  list[1] = {nearestLong(OX + line.P1.X), nearestLong(OY + line.P1.Y)};
  std::size_t c = 0;
  switch (start.sweep) {
    case Sweep::Rightward:
      c = sweep(list, kListChunk, start.dX, start.dY, [W](const PointL& e) { return e.X < W; });
      break;
    case Sweep::Leftward:
      c = sweep(list, kListChunk, start.dX, start.dY, [](const PointL& e) { return e.X > 0; });
      break;
    case Sweep::Downward:
      c = sweep(list, kListChunk, start.dX, start.dY, [H](const PointL& e) { return e.Y < H; });
      break;
    case Sweep::Upward:
      c = sweep(list, kListChunk, start.dX, start.dY, [](const PointL& e) { return e.Y > 0; });
      break;
  }
  // The count is a 32-bit integer: a sweep longer than that is an overflow.
  if (c > static_cast<std::size_t>(INT32_MAX)) throw Error(ErrorNumber::Overflow);
  list.resize(c);  // cut once, to exactly c entries
  return list;
}

}  // namespace vektext::gradient
