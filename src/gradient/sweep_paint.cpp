// A sweep's lines all have the pixels of line 0 moved along the sweep, so a
// row (for a sideways sweep) or a column (for an up or down one) of line 0
// says everything: if line 0 holds the run lo..hi of that row, line k holds
// lo + k..hi + k, and a pixel shows the colour of the last line over it:
//   moving right: x in lo .. hi + n − 1 shows line min(x − lo, n − 1);
//   moving left:  x in lo − n + 1 .. hi shows line min(hi − x, n − 1);
// and the same along y for columns. Sideways sweeps become a copy of the
// colour list and a fill per row; vertical ones a lookup per pixel, still
// row by row so that memory is written in order. Line 0 is rasterised once,
// clipped to the rows (or columns) of the surface.

#include "sweep_paint.h"

#include <algorithm>
#include <cstring>

#include "vektext/gradient/line_raster.h"

namespace vektext::raster {
namespace {

// Far enough outside any 32-bit coordinate to stand for "unbounded".
constexpr std::int64_t kFar = std::int64_t{1} << 40;
constexpr std::int64_t kNoRun = kFar * 4;

struct Runs {  // per row or column: line 0's pixels lo..hi along the other axis
  std::vector<std::int64_t> lo, hi;
  explicit Runs(std::size_t count) : lo(count, kNoRun), hi(count, -kNoRun) {}
  void add(std::int64_t index, std::int64_t at) {
    auto i = static_cast<std::size_t>(index);
    lo[i] = std::min(lo[i], at);
    hi[i] = std::max(hi[i], at);
  }
  bool empty(std::size_t i) const { return lo[i] > hi[i]; }
};

void paintSideways(std::uint32_t* pixels, std::int32_t width, std::int32_t height, PointL from, PointL to,
                   int dir, const std::vector<std::uint32_t>& colours) {
  Runs runs(static_cast<std::size_t>(height));
  walkLine(from.X, from.Y, to.X, to.Y, ClipBox{-kFar, 0, kFar, height},
           [&](std::int64_t x, std::int64_t y) { runs.add(y, x); });
  const auto n = static_cast<std::int64_t>(colours.size());
  std::vector<std::uint32_t> reversed(colours.rbegin(), colours.rend());
  const std::uint32_t lastColour = colours.back();
  for (std::int32_t y = 0; y < height; ++y) {
    const auto row = static_cast<std::size_t>(y);
    if (runs.empty(row)) continue;
    std::uint32_t* line = pixels + row * static_cast<std::size_t>(width);
    const std::int64_t lo = runs.lo[row], hi = runs.hi[row];
    // [copyFrom, copyTo) gets a slice of the colour list, [fillFrom, fillTo) the last colour.
    std::int64_t copyFrom, copyTo, fillFrom, fillTo;
    const std::uint32_t* source;
    std::int64_t sourceStart;  // x whose colour is source[0]
    if (dir > 0) {
      copyFrom = lo, copyTo = lo + n, fillFrom = lo + n, fillTo = hi + n;
      source = colours.data(), sourceStart = lo;
    } else {
      fillFrom = lo - n + 1, fillTo = hi - n + 2, copyFrom = hi - n + 2, copyTo = hi + 1;
      source = reversed.data(), sourceStart = hi - n + 1;
    }
    const std::int64_t a = std::max<std::int64_t>(copyFrom, 0), b = std::min<std::int64_t>(copyTo, width);
    if (a < b)
      std::memcpy(line + a, source + (a - sourceStart), static_cast<std::size_t>(b - a) * sizeof(std::uint32_t));
    const std::int64_t c = std::max<std::int64_t>(fillFrom, 0), d = std::min<std::int64_t>(fillTo, width);
    if (c < d) std::fill(line + c, line + d, lastColour);
  }
}

void paintVertical(std::uint32_t* pixels, std::int32_t width, std::int32_t height, PointL from, PointL to,
                   int dir, const std::vector<std::uint32_t>& colours) {
  Runs runs(static_cast<std::size_t>(width));
  walkLine(from.X, from.Y, to.X, to.Y, ClipBox{0, -kFar, width, kFar},
           [&](std::int64_t x, std::int64_t y) { runs.add(x, y); });
  // Columns line 0 never reaches stay as they are; the others are lo..hi.
  std::int64_t firstColumn = width, lastColumn = -1;
  for (std::int32_t x = 0; x < width; ++x) {
    if (runs.empty(static_cast<std::size_t>(x))) continue;
    firstColumn = std::min<std::int64_t>(firstColumn, x);
    lastColumn = x;
  }
  const auto n = static_cast<std::int64_t>(colours.size());
  const std::uint32_t* colour = colours.data();
  for (std::int32_t y = 0; y < height; ++y) {
    std::uint32_t* line = pixels + static_cast<std::size_t>(y) * static_cast<std::size_t>(width);
    for (std::int64_t x = firstColumn; x <= lastColumn; ++x) {
      const auto i = static_cast<std::size_t>(x);
      // t: lines from the first one over this pixel; beyond: how far past the last.
      const std::int64_t t = dir > 0 ? y - runs.lo[i] : runs.hi[i] - y;
      const std::int64_t beyond = dir > 0 ? y - runs.hi[i] : runs.lo[i] - y;
      if (t >= 0 && beyond < n) line[x] = colour[std::min(t, n - 1)];
    }
  }
}

}  // namespace

void paintSweep(std::uint32_t* pixels, std::int32_t width, std::int32_t height, PointL from, PointL to,
                PointL step, const std::vector<std::uint32_t>& colours) {
  if (colours.empty() || width <= 0 || height <= 0) return;
  if (step.Y == 0) {
    paintSideways(pixels, width, height, from, to, step.X, colours);
  } else {
    paintVertical(pixels, width, height, from, to, step.Y, colours);
  }
}

}  // namespace vektext::raster
