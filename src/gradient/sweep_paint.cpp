// A sweep's lines all have the pixels of line 0 moved along the sweep, so a
// row (for a sideways sweep) or a column (for an up or down one) of line 0
// says everything: if line 0 holds the run lo..hi of that row, line k holds
// lo + k..hi + k, and a pixel shows the colour of the last line over it:
//   moving right: x in lo .. hi + n − 1 shows line min(x − lo, n − 1);
//   moving left:  x in lo − n + 1 .. hi shows line min(hi − x, n − 1);
// and the same along y for columns. Sideways sweeps become a copy of the
// colour list and a fill per row. Vertical ones are painted in bands of
// rows where every pixel is plainly covered (a column of the band is
// neighbouring colours of the list), and elsewhere with a fill per stretch
// of equal columns. Line 0 is rasterised once, clipped to the surface's rows (or
// columns); memory is written row by row, in order.

#include "sweep_paint.h"

#include <algorithm>
#include <cstring>

#include "line_raster.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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
  std::vector<std::uint32_t> reversed;
  if (dir < 0) reversed.assign(colours.rbegin(), colours.rend());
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
      std::memcpy(line + a, source + (a - sourceStart),
                  static_cast<std::size_t>(b - a) * sizeof(std::uint32_t));
    const std::int64_t c = std::max<std::int64_t>(fillFrom, 0), d = std::min<std::int64_t>(fillTo, width);
    if (c < d) std::fill(line + c, line + d, lastColour);
  }
}

// Rows y .. y + kBandRows − 1 where every pixel is plainly covered: pixel
// (x, y + r) is list[y + r + offset[x]], so a column of the band is
// neighbouring entries of the list and each 4 x 4 tile is four loads turned
// into four rows. Eight rows share each column's lookup between two tiles.
constexpr std::int32_t kBandRows = 8;

void paintBand(std::uint32_t* pixels, std::size_t stride, std::int32_t width, std::int32_t y,
               const std::uint32_t* list, const std::vector<std::ptrdiff_t>& offset) {
  constexpr auto rows = static_cast<std::size_t>(kBandRows);
  std::uint32_t* row[rows];
  for (std::size_t r = 0; r < rows; ++r) row[r] = pixels + (static_cast<std::size_t>(y) + r) * stride;
  const std::uint32_t* base = list + y;
  std::int32_t x = 0;
#if defined(__SSE2__)
  auto load = [](const std::uint32_t* at) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(at)); };
  auto store = [](std::uint32_t* at, __m128i v) { _mm_storeu_si128(reinterpret_cast<__m128i*>(at), v); };
  // Four columns of four rows, turned into four rows of four columns.
  auto tile = [&](const std::uint32_t* const column[4], std::size_t top) {
    const __m128i c0 = load(column[0] + top), c1 = load(column[1] + top);
    const __m128i c2 = load(column[2] + top), c3 = load(column[3] + top);
    const __m128i t0 = _mm_unpacklo_epi32(c0, c1), t1 = _mm_unpacklo_epi32(c2, c3);
    const __m128i t2 = _mm_unpackhi_epi32(c0, c1), t3 = _mm_unpackhi_epi32(c2, c3);
    store(row[top] + x, _mm_unpacklo_epi64(t0, t1));
    store(row[top + 1] + x, _mm_unpackhi_epi64(t0, t1));
    store(row[top + 2] + x, _mm_unpacklo_epi64(t2, t3));
    store(row[top + 3] + x, _mm_unpackhi_epi64(t2, t3));
  };
  for (; x + 4 <= width; x += 4) {
    const auto i = static_cast<std::size_t>(x);
    const std::uint32_t* const column[4] = {base + offset[i], base + offset[i + 1], base + offset[i + 2],
                                            base + offset[i + 3]};
    for (std::size_t top = 0; top < rows; top += 4) tile(column, top);
  }
#endif
  for (; x < width; ++x) {
    const std::uint32_t* column = base + offset[static_cast<std::size_t>(x)];
    for (std::size_t r = 0; r < rows; ++r) row[r][x] = column[r];
  }
}

void paintVertical(std::uint32_t* pixels, std::int32_t width, std::int32_t height, PointL from, PointL to,
                   int dir, const std::vector<std::uint32_t>& colours) {
  Runs runs(static_cast<std::size_t>(width));
  walkLine(from.X, from.Y, to.X, to.Y, ClipBox{0, -kFar, width, kFar},
           [&](std::int64_t x, std::int64_t y) { runs.add(x, y); });
  // Neighbouring columns whose runs are equal show the same line in every
  // row: a row is then one fill per stretch of such columns.
  struct Span {
    std::int64_t begin, end, lo, hi;  // columns [begin, end) where line 0 holds lo..hi
  };
  std::vector<Span> spans;
  bool everyColumn = true;
  for (std::int32_t x = 0; x < width; ++x) {
    const auto i = static_cast<std::size_t>(x);
    if (runs.empty(i)) {  // columns line 0 never reaches stay as they are
      everyColumn = false;
      continue;
    }
    if (!spans.empty() && spans.back().end == x && spans.back().lo == runs.lo[i] &&
        spans.back().hi == runs.hi[i]) {
      ++spans.back().end;
    } else {
      spans.push_back({x, x + 1, runs.lo[i], runs.hi[i]});
    }
  }
  const auto n = static_cast<std::int64_t>(colours.size());
  const auto stride = static_cast<std::size_t>(width);

  // Rows where every column shows line t = y − lo (moving down) or hi − y
  // (moving up) with 0 <= t < n: there pixel (x, y) is list[y + offset[x]],
  // list being the colours in the order the rows meet them.
  std::int64_t plainFrom = 0, plainTo = -1;  // rows, inclusive
  std::vector<std::ptrdiff_t> offset(stride);
  const std::vector<std::uint32_t> reversed =
      dir > 0 ? std::vector<std::uint32_t>{} : std::vector<std::uint32_t>(colours.rbegin(), colours.rend());
  const std::uint32_t* list = dir > 0 ? colours.data() : reversed.data();
  // Stretches of eight columns or more fill faster than bands copy.
  const bool shortSpans = spans.size() * 8 > stride;
  if (everyColumn && shortSpans) {
    plainFrom = 0, plainTo = height - 1;
    for (std::size_t i = 0; i < stride; ++i) {
      const std::int64_t edge = dir > 0 ? runs.lo[i] : runs.hi[i];
      plainFrom = std::max(plainFrom, dir > 0 ? edge : edge - n + 1);
      plainTo = std::min(plainTo, dir > 0 ? edge + n - 1 : edge);
      offset[i] = dir > 0 ? -edge : n - 1 - edge;
    }
  }

  for (std::int32_t y = 0; y < height;) {
    if (y >= plainFrom && y + kBandRows - 1 <= plainTo) {
      paintBand(pixels, stride, width, y, list, offset);
      y += kBandRows;
      continue;
    }
    std::uint32_t* line = pixels + static_cast<std::size_t>(y) * stride;
    for (const Span& span : spans) {
      // t: lines from the first one over this row; beyond: how far past the last.
      const std::int64_t t = dir > 0 ? y - span.lo : span.hi - y;
      const std::int64_t beyond = dir > 0 ? y - span.hi : span.lo - y;
      if (t < 0 || beyond >= n) continue;
      std::fill(line + span.begin, line + span.end, colours[static_cast<std::size_t>(std::min(t, n - 1))]);
    }
    ++y;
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
