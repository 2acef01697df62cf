// The first line, its rotation, the sweep and the line list.

#include "gradient_geometry.h"

#include <algorithm>
#include <cmath>

#include "single_store.h"
#include "vektext/runtime/convert.h"

namespace vektext::gradient {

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
    case Sweep::Rightward: return {sweep, storeSingle(-maxX), 0.0f, 1, 0};
    case Sweep::Leftward: return {sweep, storeSingle(W - minX), 0.0f, -1, 0};
    case Sweep::Upward: return {sweep, 0.0f, storeSingle(H - minY), 0, -1};
    case Sweep::Downward: break;
  }
  return {sweep, 0.0f, storeSingle(-maxY), 0, 1};
}

LineSweep lineSweep(const FirstLine& line, const SweepStart& start, std::int32_t W, std::int32_t H) {
  const double OX = start.OX, OY = start.OY;
  LineSweep sweep;
  sweep.end0 = {nearestLong(OX + line.P0.X), nearestLong(OY + line.P0.Y)};
  sweep.end1 = {nearestLong(OX + line.P1.X), nearestLong(OY + line.P1.Y)};
  sweep.step = {start.dX, start.dY};
  // Entries are appended while the last two are not both at or past the far
  // edge. Along the sweep, as a coordinate v that grows by one per step and
  // stops at `edge`, entry j is a + j / 2 (j even) or b + j / 2 (j odd), so
  // the list stops at the first even count 2m + 2 with min(a, b) + m >= edge
  // or odd count 2m + 3 with min(b, a + 1) + m >= edge.
  std::int64_t a = 0, b = 0, edge = 0;
  switch (start.sweep) {
    case Sweep::Rightward: a = sweep.end0.X, b = sweep.end1.X, edge = W; break;
    case Sweep::Leftward: a = -std::int64_t{sweep.end0.X}, b = -std::int64_t{sweep.end1.X}, edge = 0; break;
    case Sweep::Downward: a = sweep.end0.Y, b = sweep.end1.Y, edge = H; break;
    case Sweep::Upward: a = -std::int64_t{sweep.end0.Y}, b = -std::int64_t{sweep.end1.Y}, edge = 0; break;
  }
  const std::int64_t even = 2 * std::max<std::int64_t>(0, edge - std::min(a, b)) + 2;
  const std::int64_t odd = 2 * std::max<std::int64_t>(0, edge - std::min(b, a + 1)) + 3;
  const std::int64_t count = std::min(even, odd);
  if (count > kMaxListEntries) throw Error(ErrorNumber::OutOfMemory);
  // The last entry of each end lies farthest along the sweep: when both fit
  // 32 bits, every entry does.
  for (std::int64_t j : {count - 1, count - 2}) {
    if (j < 2) continue;
    const PointL& e = j % 2 == 0 ? sweep.end0 : sweep.end1;
    const std::int64_t x = e.X + j / 2 * std::int64_t{start.dX}, y = e.Y + j / 2 * std::int64_t{start.dY};
    if (x < INT32_MIN || x > INT32_MAX || y < INT32_MIN || y > INT32_MAX) throw Error(ErrorNumber::Overflow);
  }
  sweep.count = static_cast<std::int32_t>(count);
  return sweep;
}

std::vector<PointL> lineList(const FirstLine& line, const SweepStart& start, std::int32_t W, std::int32_t H) {
  const LineSweep sweep = lineSweep(line, start, W, H);
  std::vector<PointL> list(static_cast<std::size_t>(sweep.count));
  for (std::int32_t j = 0; j < sweep.count; ++j) list[static_cast<std::size_t>(j)] = sweep.entry(j);
  return list;
}

}  // namespace vektext::gradient
