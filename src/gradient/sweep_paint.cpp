// A sweep's lines all have the pixels of line 0 moved along the sweep, so a
// row (for a sideways sweep) or a column (for an up or down one) of line 0
// says everything: if line 0 holds the run lo..hi of that row, line k holds
// lo + k..hi + k, and a pixel shows the colour of the last line over it:
//   moving right: x in lo .. hi + n − 1 shows line min(x − lo, n − 1);
//   moving left:  x in lo − n + 1 .. hi shows line min(hi − x, n − 1);
// and the same along y for columns, moving down or up.
//
// Sideways sweeps are a copy of a slice of the colour list and a fill per
// row. For up and down sweeps, in the rows where every column is covered by
// a line and not past the last (all of them, but for rounding at the ends),
// pixel (x, y) is list[y + offset[x]], the list being the colours in the
// order the rows meet them. Line 0 takes at most one pixel per column there,
// so offset changes by at most one from a column to the next and eight
// neighbouring columns read eight neighbouring entries: one load and one
// shuffle give eight pixels, and where line 0 steps a row every column for
// a long stretch the entries are copied in order instead. Elsewhere a row
// is a fill per stretch of columns where line 0 holds the same rows. Line 0
// is rasterised once, only where its pixels can show; memory is written row
// by row, in order.
//
// In this file: findRuns and usefulStretch (line 0 per row or column), the
// row kernels (plainRow; with 256-bit vectors copyRowWide, eightColumns,
// plainRowsWide), paintSideways, groupColumns and paintVertical, and
// paintSweep, which picks the way.

#include "sweep_paint.h"

#include <algorithm>
#include <cstring>

#include "line_raster.h"

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace vektext::raster {
namespace {

// Beyond every coordinate: the start of an empty run.
constexpr std::int64_t kNoRun = std::int64_t{1} << 42;

bool wideAllowed = true;  // the 256-bit kernels may be used when the processor has them (tests turn them off)

// Line 0's first and last pixel across each of `count` rows (or columns),
// looking only at the stretch [near, far) along them: a pixel of line 0
// outside it is outside the surface for every line of the sweep, and
// leaving it out changes no visible pixel's line (that is min(x − lo, n − 1)
// or min(hi − x, n − 1), the same with lo and hi cut to the stretch). So a
// line that runs far beyond the surface costs what its useful part costs.
void findRuns(SweepWork& work, PointL from, PointL to, std::int32_t count, std::int64_t near,
              std::int64_t far, bool columns) {
  work.lo.assign(static_cast<std::size_t>(count), kNoRun);
  work.hi.assign(static_cast<std::size_t>(count), -kNoRun);
  std::int64_t* lo = work.lo.data();
  std::int64_t* hi = work.hi.data();
  auto add = [&](std::int64_t index, std::int64_t at) {
    const auto i = static_cast<std::size_t>(index);
    lo[i] = std::min(lo[i], at);
    hi[i] = std::max(hi[i], at);
  };
  if (columns) {
    walkLine(from.X, from.Y, to.X, to.Y, ClipBox{0, near, count, far},
             [&](std::int64_t x, std::int64_t y) { add(x, y); });
  } else {
    walkLine(from.X, from.Y, to.X, to.Y, ClipBox{near, 0, far, count},
             [&](std::int64_t x, std::int64_t y) { add(y, x); });
  }
}

// The stretch along the sweep where line 0's pixels can show: moving
// forward, from n − 1 before the surface to its far edge; moving back, from
// its near edge to n − 1 beyond it.
void usefulStretch(int dir, std::int64_t n, std::int32_t size, std::int64_t& near, std::int64_t& far) {
  near = dir > 0 ? -(n - 1) : 0;
  far = dir > 0 ? std::int64_t{size} : size + n - 1;
}

// One row of an up or down sweep where every pixel is list[y + offset[x]].
void plainRow(std::uint32_t* row, const std::uint32_t* base, const std::ptrdiff_t* offset,
              std::int32_t width) {
  for (std::int32_t x = 0; x < width; ++x) row[x] = base[offset[x]];
}

#if defined(__x86_64__)
bool haveWideVectors() {
  static const bool have = __builtin_cpu_supports("avx2");
  return wideAllowed && have;
}

// count pixels from source to out, 32 bytes a load and a store.
__attribute__((target("avx2"))) inline void copyRowWide(std::uint32_t* out, const std::uint32_t* source,
                                                        std::size_t count) {
  std::size_t i = 0;
  for (; i + 8 <= count; i += 8)
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + i),
                        _mm256_loadu_si256(reinterpret_cast<const __m256i*>(source + i)));
  for (; i < count; ++i) out[i] = source[i];
}

// Eight pixels of group g: the eight entries from its base, shuffled.
__attribute__((target("avx2"))) inline void eightColumns(const std::uint32_t* base, const std::int32_t* bases,
                                                         const std::uint8_t* lanes, std::size_t g,
                                                         std::uint32_t* out) {
  const __m256i entries = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(base + bases[g]));
  const __m256i lane = _mm256_cvtepu8_epi32(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(lanes + 8 * g)));
  _mm256_storeu_si256(reinterpret_cast<__m256i*>(out), _mm256_permutevar8x32_epi32(entries, lane));
}

// Groups [g, end) of a row, two at a time.
__attribute__((target("avx2"))) inline void shuffleGroups(const std::uint32_t* base,
                                                          const std::int32_t* bases,
                                                          const std::uint8_t* lanes, std::size_t g,
                                                          std::size_t end, std::uint32_t* groups) {
  for (; g + 2 <= end; g += 2) {
    eightColumns(base, bases, lanes, g, groups + 8 * g);
    eightColumns(base, bases, lanes, g + 1, groups + 8 * g + 8);
  }
  if (g < end) eightColumns(base, bases, lanes, g, groups + 8 * g);
}

// Rows [yFrom, yTo) as plainRow paints them: eight columns a load and a
// shuffle, and the slices copied.
__attribute__((target("avx2"))) void plainRowsWide(std::uint32_t* pixels, std::size_t stride,
                                                   std::int64_t yFrom, std::int64_t yTo,
                                                   const std::uint32_t* list, const SweepWork& work,
                                                   std::int32_t width) {
  const std::ptrdiff_t* offset = work.offset.data();
  const std::int32_t* bases = work.bases.data();
  const std::uint8_t* lanes = work.lanes.data();
  const std::size_t groupCount = work.bases.size();
  const std::int32_t head = work.head, done = head + static_cast<std::int32_t>(8 * groupCount);
  const auto lastEntry = static_cast<std::ptrdiff_t>(work.mirror.size()) - 1;
  for (std::int64_t y = yFrom; y < yTo; ++y) {
    std::uint32_t* row = pixels + static_cast<std::size_t>(y) * stride;
    const std::uint32_t* base = list + y;  // base[offset[x]] is pixel x
    plainRow(row, base, offset, head);
    std::uint32_t* groups = row + head;
    std::size_t g = 0;
    for (const SweepWork::Slice& slice : work.slices) {
      const std::size_t first = slice.first, last = slice.last;
      shuffleGroups(base, bases, lanes, g, first, groups);
      // Backwards, column t of the slice shows base[bases[first] + 7 − t].
      const std::uint32_t* from =
          slice.forwards ? base + bases[first] : work.mirror.data() + (lastEntry - y - bases[first] - 7);
      copyRowWide(groups + 8 * first, from, 8 * (last - first));
      g = last;
    }
    shuffleGroups(base, bases, lanes, g, groupCount, groups);
    plainRow(row + done, base, offset + done, width - done);
  }
}
#else
bool haveWideVectors() {
  return false;
}
void copyRowWide(std::uint32_t*, const std::uint32_t*, std::size_t) {}
#endif

// Rows this long (8 KiB) are copied with a loop of vector loads and stores:
// the C library copies them with a string instruction, which slows down
// when the source and the destination are aligned differently, as a sweep's
// shifting slices of the colour list mostly are.
constexpr std::size_t kLongRow = 2048;

void paintSideways(std::uint32_t* pixels, std::int32_t width, std::int32_t height, PointL from, PointL to,
                   int dir, const std::uint32_t* colours, std::size_t count, SweepWork& work) {
  const auto n = static_cast<std::int64_t>(count);
  std::int64_t near = 0, far = 0;
  usefulStretch(dir, n, width, near, far);
  findRuns(work, from, to, height, near, far, false);
  const std::uint32_t* source = colours;
  if (dir < 0) {
    work.list.assign(colours, colours + count);
    std::reverse(work.list.begin(), work.list.end());
    source = work.list.data();
  }
  const std::uint32_t lastColour = colours[count - 1];
  for (std::int32_t y = 0; y < height; ++y) {
    const auto row = static_cast<std::size_t>(y);
    const std::int64_t lo = work.lo[row], hi = work.hi[row];
    if (lo > hi) continue;  // line 0 never crosses this row
    std::uint32_t* line = pixels + row * static_cast<std::size_t>(width);
    // [copyFrom, copyTo) gets a slice of the list, [fillFrom, fillTo) the last colour.
    std::int64_t copyFrom, copyTo, fillFrom, fillTo;
    std::int64_t sourceStart;  // x whose colour is source[0]
    if (dir > 0) {
      copyFrom = lo, copyTo = lo + n, fillFrom = lo + n, fillTo = hi + n;
      sourceStart = lo;
    } else {
      fillFrom = lo - n + 1, fillTo = hi - n + 2, copyFrom = hi - n + 2, copyTo = hi + 1;
      sourceStart = hi - n + 1;
    }
    const std::int64_t a = std::max<std::int64_t>(copyFrom, 0), b = std::min<std::int64_t>(copyTo, width);
    if (a < b) {
      const auto copied = static_cast<std::size_t>(b - a);
      if (copied >= kLongRow && haveWideVectors()) {
        copyRowWide(line + a, source + (a - sourceStart), copied);
      } else {
        std::memcpy(line + a, source + (a - sourceStart), copied * sizeof(std::uint32_t));
      }
    }
    const std::int64_t c = std::max<std::int64_t>(fillFrom, 0), d = std::min<std::int64_t>(fillTo, width);
    if (c < d) std::fill(line + c, line + d, lastColour);
  }
}

// Groups of eight neighbouring columns whose offsets lie within eight
// entries; false when some group's do not (line 0 then takes several pixels
// of a column). The groups start where a row's stores line up with 32
// bytes, when every row starts at the same alignment.
// Slices shorter than this many groups are shuffled with their neighbours.
constexpr std::size_t kLongSlice = 8;

bool groupColumns(SweepWork& work, const std::uint32_t* pixels, std::int32_t width) {
  const auto misalignment = reinterpret_cast<std::uintptr_t>(pixels) % 32;
  const bool rowsAlike = width % 8 == 0 && misalignment % 4 == 0;
  work.head = rowsAlike ? std::min(width, static_cast<std::int32_t>((32 - misalignment) % 32 / 4)) : 0;
  const auto groups = static_cast<std::size_t>((width - work.head) / 8);
  work.bases.resize(groups);
  work.lanes.resize(8 * groups);
  work.slices.clear();
  // The stretch of groups reading entries one after the other that g is in.
  std::size_t runFirst = 0;
  int runWay = 0;  // +1 forwards, -1 backwards, 0 neither
  auto endRun = [&](std::size_t end) {
    if (runWay != 0 && end - runFirst >= kLongSlice) work.slices.push_back({runFirst, end, runWay > 0});
  };
  for (std::size_t g = 0; g < groups; ++g) {
    const std::ptrdiff_t* offset = work.offset.data() + work.head + 8 * g;
    const std::ptrdiff_t least = *std::min_element(offset, offset + 8);
    work.bases[g] = static_cast<std::int32_t>(least);
    bool forwards = true, backwards = true;
    for (std::size_t i = 0; i < 8; ++i) {
      const std::ptrdiff_t lane = offset[i] - least;
      if (lane > 7) return false;
      work.lanes[8 * g + i] = static_cast<std::uint8_t>(lane);
      forwards = forwards && lane == static_cast<std::ptrdiff_t>(i);
      backwards = backwards && lane == static_cast<std::ptrdiff_t>(7 - i);
    }
    const int way = forwards ? 1 : backwards ? -1 : 0;
    const bool goesOn = way != 0 && way == runWay && least == work.bases[g - 1] + 8 * way;
    if (!goesOn) {
      endRun(g);
      runFirst = g;
      runWay = way;
    }
  }
  endRun(groups);
  return true;
}

void paintVertical(std::uint32_t* pixels, std::int32_t width, std::int32_t height, PointL from, PointL to,
                   int dir, const std::uint32_t* colours, std::size_t count, SweepWork& work) {
  const auto n = static_cast<std::int64_t>(count);
  std::int64_t near = 0, far = 0;
  usefulStretch(dir, n, height, near, far);
  findRuns(work, from, to, width, near, far, true);
  const auto stride = static_cast<std::size_t>(width);

  // The plain rows, where every column shows line y − lo (moving down) or
  // hi − y (moving up) with 0 <= that < n. Eight spare entries let the last
  // load of a row read past the list's end.
  work.list.resize(count + 8);
  if (dir > 0) {
    std::copy(colours, colours + count, work.list.begin());
  } else {
    std::reverse_copy(colours, colours + count, work.list.begin());
  }
  work.offset.resize(stride);
  std::int64_t plainFrom = 0, plainTo = height;  // rows [plainFrom, plainTo)
  for (std::size_t i = 0; i < stride; ++i) {
    if (work.lo[i] > work.hi[i]) {  // a column line 0 never reaches: no row is plain
      plainTo = 0;
      break;
    }
    const std::int64_t edge = dir > 0 ? work.lo[i] : work.hi[i];
    plainFrom = std::max(plainFrom, dir > 0 ? edge : edge - n + 1);
    plainTo = std::min(plainTo, dir > 0 ? edge + n : edge + 1);
    work.offset[i] = dir > 0 ? -edge : n - 1 - edge;
  }
  if (plainFrom < plainTo) {
    const std::uint32_t* list = work.list.data();
    if (haveWideVectors() && groupColumns(work, pixels, width)) {
      work.mirror.resize(work.list.size());
      if (!work.slices.empty()) std::reverse_copy(work.list.begin(), work.list.end(), work.mirror.begin());
#if defined(__x86_64__)
      plainRowsWide(pixels, stride, plainFrom, plainTo, list, work, width);
#endif
    } else {
      for (std::int64_t y = plainFrom; y < plainTo; ++y)
        plainRow(pixels + static_cast<std::size_t>(y) * stride, list + y, work.offset.data(), width);
    }
  } else {
    plainFrom = plainTo = 0;
  }
  if (plainFrom == 0 && plainTo == height) return;

  // The other rows: a fill per stretch of columns where line 0 holds the
  // same rows, which therefore show the same line in every row.
  work.spans.clear();
  for (std::int32_t x = 0; x < width; ++x) {
    const auto i = static_cast<std::size_t>(x);
    if (work.lo[i] > work.hi[i]) continue;  // columns line 0 never reaches stay as they are
    if (!work.spans.empty() && work.spans.back().end == x && work.spans.back().lo == work.lo[i] &&
        work.spans.back().hi == work.hi[i]) {
      ++work.spans.back().end;
    } else {
      work.spans.push_back({x, x + 1, work.lo[i], work.hi[i]});
    }
  }
  for (std::int32_t y = 0; y < height; ++y) {
    if (y >= plainFrom && y < plainTo) continue;
    std::uint32_t* line = pixels + static_cast<std::size_t>(y) * stride;
    for (const SweepWork::Span& span : work.spans) {
      // t: lines from the first one over this row; beyond: how far past the last.
      const std::int64_t t = dir > 0 ? y - span.lo : span.hi - y;
      const std::int64_t beyond = dir > 0 ? y - span.hi : span.lo - y;
      if (t < 0 || beyond >= n) continue;
      std::fill(line + span.begin, line + span.end, colours[static_cast<std::size_t>(std::min(t, n - 1))]);
    }
  }
}

}  // namespace

void paintSweep(std::uint32_t* pixels, std::int32_t width, std::int32_t height, PointL from, PointL to,
                PointL step, const std::uint32_t* colours, std::size_t n, SweepWork& work) {
  if (n == 0 || width <= 0 || height <= 0) return;
  if (step.Y == 0) {
    paintSideways(pixels, width, height, from, to, step.X, colours, n, work);
  } else {
    paintVertical(pixels, width, height, from, to, step.Y, colours, n, work);
  }
}

void useWideVectors(bool on) {
  wideAllowed = on;
}

}  // namespace vektext::raster
