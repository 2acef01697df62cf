// A sweep's lines all have the pixels of line 0 moved along the sweep, so a
// row (for a sideways sweep) or a column (for an up or down one) of line 0
// says everything: if line 0 holds the run lo..hi of that row, line k holds
// lo + k..hi + k, and a pixel shows the colour of the last line over it:
//   moving right: x in lo .. hi + n − 1 shows line min(x − lo, n − 1);
//   moving left:  x in lo − n + 1 .. hi shows line min(hi − x, n − 1);
// and the same along y for columns, moving down or up.
//
// Sideways sweeps are a copy of a slice of the colour list and a fill per
// row; rows that line 0 crosses alike repeat the first of them. For up and
// down sweeps, in the rows where every column is covered by a line and not
// past the last (all of them, but for rounding at the ends), pixel (x, y) is
// list[y + offset[x]], the list being the colours in the order the rows
// meet them. Line 0 takes at most one pixel per column there, so offset
// changes by at most one from a column to the next and eight neighbouring
// columns read eight neighbouring entries: one load and one shuffle give
// eight pixels, and where line 0 steps a row every column (or stays in one
// row) for a long stretch the entries are copied in order (or one is
// filled) instead. Elsewhere a row is a fill per stretch of columns where
// line 0 holds the same rows. Line 0 is rasterised once, only where its
// pixels can show.
//
// In this file: findRuns and usefulStretch (line 0 per row or column), the
// row kernels (plainRow; with 256-bit vectors copyRowWide, fillRowWide,
// eightColumns, shuffleBand and plainRowsWide; with 512-bit ones
// repeatRow512), paintSideways, groupColumns and paintVertical, and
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
  // A line straight across the rows (columns) has one pixel in each row
  // (column) it crosses, all at the same place.
  const std::int64_t across0 = columns ? from.X : from.Y, across1 = columns ? to.X : to.Y;
  const std::int64_t at = columns ? from.Y : from.X;
  if ((columns ? from.Y == to.Y : from.X == to.X) && across0 != across1) {
    if (at < near || at >= far) return;
    // The end pixel is not drawn: rows [across0, across1) or (across1, across0].
    const std::int64_t first = std::max<std::int64_t>(across0 < across1 ? across0 : across1 + 1, 0);
    const std::int64_t last = std::min<std::int64_t>(across0 < across1 ? across1 - 1 : across0, count - 1);
    for (std::int64_t i = first; i <= last; ++i) lo[i] = hi[i] = at;
    return;
  }
  // A line whose longer extent runs across the rows (columns) has one
  // pixel in each, and that pixel is the run.
  const std::int64_t dx = std::int64_t{to.X} - from.X, dy = std::int64_t{to.Y} - from.Y;
  const std::int64_t extentAcross = columns ? dx : dy, extentAlong = columns ? dy : dx;
  if ((extentAcross < 0 ? -extentAcross : extentAcross) >= (extentAlong < 0 ? -extentAlong : extentAlong)) {
    if (columns) {
      walkLine(from.X, from.Y, to.X, to.Y, ClipBox{0, near, count, far},
               [&](std::int64_t x, std::int64_t y) { lo[x] = hi[x] = y; });
    } else {
      walkLine(from.X, from.Y, to.X, to.Y, ClipBox{near, 0, far, count},
               [&](std::int64_t x, std::int64_t y) { lo[y] = hi[y] = x; });
    }
    return;
  }
  auto add = [&](std::int64_t index, std::int64_t where) {
    const auto i = static_cast<std::size_t>(index);
    lo[i] = std::min(lo[i], where);
    hi[i] = std::max(hi[i], where);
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
// count pixels from source to out, 32 bytes a load and a store, four of
// them a turn. The loads are lined up with 32 bytes and the stores left as
// they fall: a load that straddles two cache lines costs about twice what
// one within a line does, a store that straddles them much less. The first
// eight pixels and the last eight are copied as they fall, overlapping the
// others (a pixel copied twice gets the same value twice).
__attribute__((target("avx2"))) inline void copyRowWide(std::uint32_t* out, const std::uint32_t* source,
                                                        std::size_t count) {
  if (count < 8) {
    for (std::size_t i = 0; i < count; ++i) out[i] = source[i];
    return;
  }
  auto copy8 = [](std::uint32_t * to, const std::uint32_t* from) __attribute__((target("avx2"))) {
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(to),
                        _mm256_loadu_si256(reinterpret_cast<const __m256i*>(from)));
  };
  auto copyLined8 = [](std::uint32_t * to, const std::uint32_t* from) __attribute__((target("avx2"))) {
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(to),
                        _mm256_load_si256(reinterpret_cast<const __m256i*>(from)));
  };
  copy8(out, source);
  // From i on, source + i lies on a 32-byte boundary (a pixel is 4 bytes).
  std::size_t i = (32 - reinterpret_cast<std::uintptr_t>(source) % 32) % 32 / 4;
  for (; i + 32 <= count; i += 32) {
    copyLined8(out + i, source + i);
    copyLined8(out + i + 8, source + i + 8);
    copyLined8(out + i + 16, source + i + 16);
    copyLined8(out + i + 24, source + i + 24);
  }
  for (; i + 8 <= count; i += 8) copyLined8(out + i, source + i);
  if (i < count) copy8(out + count - 8, source + count - 8);
}

// count pixels of one colour, 32 bytes a store, four of them a turn.
__attribute__((target("avx2"))) inline void fillRowWide(std::uint32_t* out, std::uint32_t colour,
                                                        std::size_t count) {
  const __m256i all = _mm256_set1_epi32(static_cast<std::int32_t>(colour));
  auto* to = reinterpret_cast<__m256i*>(out);
  std::size_t i = 0;
  for (; i + 32 <= count; i += 32, to += 4) {
    _mm256_storeu_si256(to, all);
    _mm256_storeu_si256(to + 1, all);
    _mm256_storeu_si256(to + 2, all);
    _mm256_storeu_si256(to + 3, all);
  }
  for (; i + 8 <= count; i += 8) _mm256_storeu_si256(to++, all);
  for (; i < count; ++i) out[i] = colour;
}

// Eight pixels of group g: the eight entries from base + bases[g],
// shuffled by the group's lanes.
__attribute__((target("avx2"))) inline void eightColumns(const std::uint32_t* base, const std::int32_t* bases,
                                                         const std::uint8_t* lanes, std::size_t g,
                                                         std::uint32_t* out) {
  const __m256i entries = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(base + bases[g]));
  const __m256i lane = _mm256_cvtepu8_epi32(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(lanes + 8 * g)));
  _mm256_storeu_si256(reinterpret_cast<__m256i*>(out), _mm256_permutevar8x32_epi32(entries, lane));
}

// Rows painted together in up and down sweeps of a picture up to this size
// (see plainRowsWide).
constexpr std::int64_t kBandRows = 8;
constexpr std::int64_t kBandedPixels = std::int64_t{1} << 22;

// Group g of eight columns in a whole band of rows from the first (row
// stride apart): row r's eight pixels are the eight entries from base + r +
// bases[g], shuffled by the group's lanes, which are loaded once.
__attribute__((target("avx2"))) inline void shuffleBand(const std::uint32_t* base, const std::int32_t* bases,
                                                        const std::uint8_t* lanes, std::size_t g,
                                                        std::uint32_t* out, std::size_t stride) {
  const __m256i lane = _mm256_cvtepu8_epi32(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(lanes + 8 * g)));
  const std::uint32_t* entries = base + bases[g];
  for (std::int64_t r = 0; r < kBandRows; ++r, out += stride)  // unrolled
    _mm256_storeu_si256(
        reinterpret_cast<__m256i*>(out),
        _mm256_permutevar8x32_epi32(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(entries + r)), lane));
}

// Rows [yFrom, yTo) as plainRow paints them: eight columns a load and a
// shuffle, the slices copied or filled. In a picture of up to kBandedPixels
// the rows go in bands of kBandRows, a band taking each group of columns
// through all its rows in turn: so a group's lanes are loaded once a band,
// not once a row, and the band's rows are written side by side, few enough
// that they stay in the nearest cache. A larger picture goes row by row,
// in the order of its memory, which is what counts once it is larger than
// the caches. Rows left over from the bands go row by row too.
__attribute__((target("avx2"))) void plainRowsWide(std::uint32_t* pixels, std::size_t stride,
                                                   std::int64_t yFrom, std::int64_t yTo,
                                                   const std::uint32_t* list, const SweepWork& work,
                                                   bool banded) {
  const std::int32_t* bases = work.bases.data();
  const std::uint8_t* lanes = work.lanes.data();
  const std::size_t groupCount = work.bases.size() - work.edges.size();
  const std::int32_t head = work.head;
  const auto lastEntry = static_cast<std::ptrdiff_t>(work.mirror.size()) - 1;
  // Rows [y0, y0 + rows) of the stretches between shuffled groups.
  auto slices = [&](std::int64_t y0, std::int64_t rows, auto&& shuffle) __attribute__((target("avx2"))) {
    std::uint32_t* band = pixels + static_cast<std::size_t>(y0) * stride;
    const std::uint32_t* base = list + y0;  // base[r + offset[x]] is pixel x of row y0 + r
    std::size_t g = 0;
    for (const SweepWork::Slice& slice : work.slices) {
      const std::size_t first = slice.first, count = 8 * (slice.last - first);
      shuffle(g, first);
      std::uint32_t* out = band + head + 8 * first;
      const std::int32_t at = bases[first];
      switch (slice.way) {
        case SweepWork::Way::Forwards:
          for (std::int64_t r = 0; r < rows; ++r, out += stride) copyRowWide(out, base + r + at, count);
          break;
        case SweepWork::Way::Backwards:
          // Column t of the slice in row y shows list[y + at + 7 − t].
          for (std::int64_t r = 0; r < rows; ++r, out += stride)
            copyRowWide(out, work.mirror.data() + (lastEntry - (y0 + r) - at - 7), count);
          break;
        case SweepWork::Way::Flat:
          for (std::int64_t r = 0; r < rows; ++r, out += stride) fillRowWide(out, base[r + at], count);
          break;
      }
      g = slice.last;
    }
    shuffle(g, groupCount);
  };
  std::int64_t y = yFrom;
  if (banded) {
    for (; y + kBandRows <= yTo; y += kBandRows) {
      std::uint32_t* band = pixels + static_cast<std::size_t>(y) * stride;
      const std::uint32_t* base = list + y;
      auto shuffle = [&](std::size_t g, std::size_t end) __attribute__((target("avx2"))) {
        for (; g < end; ++g) shuffleBand(base, bases, lanes, g, band + head + 8 * g, stride);
      };
      for (std::size_t e = 0; e < work.edges.size(); ++e)
        shuffleBand(base, bases, lanes, groupCount + e, band + work.edges[e], stride);
      slices(y, kBandRows, shuffle);
    }
  }
  for (; y < yTo; ++y) {
    std::uint32_t* row = pixels + static_cast<std::size_t>(y) * stride;
    const std::uint32_t* base = list + y;
    auto shuffle = [&](std::size_t g, std::size_t end) __attribute__((target("avx2"))) {
      for (; g + 2 <= end; g += 2) {
        eightColumns(base, bases, lanes, g, row + head + 8 * g);
        eightColumns(base, bases, lanes, g + 1, row + head + 8 * g + 8);
      }
      if (g < end) eightColumns(base, bases, lanes, g, row + head + 8 * g);
    };
    for (std::size_t e = 0; e < work.edges.size(); ++e)
      eightColumns(base, bases, lanes, groupCount + e, row + work.edges[e]);
    slices(y, 1, shuffle);
  }
}

// The pixels [from, from + count) of row 0 repeated in rows 1 to `rows`
// (row stride apart), 64 bytes a store: the stretch (at most 512 pixels) is
// loaded into registers once and stored into every row from there, so that
// the stores go at the rate of a fill. Row 0 is left as it is.
__attribute__((target("avx512f"))) void repeatRow512(std::uint32_t* row0, std::size_t stride,
                                                     std::int64_t rows, std::size_t from, std::size_t count) {
  const std::size_t whole = count / 16;
  __m512i held[32];
  for (std::size_t i = 0; i < whole; ++i) held[i] = _mm512_loadu_si512(row0 + from + 16 * i);
  const auto rest = static_cast<__mmask16>((1u << (count % 16)) - 1);
  const __m512i last = _mm512_maskz_loadu_epi32(rest, row0 + from + 16 * whole);
  std::uint32_t* out = row0 + from;
  for (std::int64_t r = 0; r < rows; ++r) {
    out += stride;
    for (std::size_t i = 0; i < whole; ++i) _mm512_storeu_si512(out + 16 * i, held[i]);
    if (rest != 0) _mm512_mask_storeu_epi32(out + 16 * whole, rest, last);
  }
}
#else
void copyRowWide(std::uint32_t*, const std::uint32_t*, std::size_t) {}
#endif

// Rows this long (8 KiB) are copied with a loop of vector loads and stores:
// the C library copies them with a string instruction, which slows down
// when the source and the destination are aligned differently, as a sweep's
// shifting slices of the colour list mostly are. Shorter rows it copies
// faster than that loop does.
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
  const bool wide = haveWideVectors(), wider = haveWiderVectors();
  constexpr std::int64_t kHeldPixels = 512;  // 32 registers
  constexpr std::int32_t kRepeatedRows = 4;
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
    const std::int64_t c = std::max<std::int64_t>(fillFrom, 0), d = std::min<std::int64_t>(fillTo, width);
    if (a < b) {
      const auto copied = static_cast<std::size_t>(b - a);
      if (wide && copied >= kLongRow) {
        copyRowWide(line + a, source + (a - sourceStart), copied);
      } else {
        std::memcpy(line + a, source + (a - sourceStart), copied * sizeof(std::uint32_t));
      }
    }
    if (c < d) std::fill(line + c, line + d, lastColour);
#if defined(__x86_64__)
    // Rows where line 0 holds the same run are painted alike (all of them,
    // when it runs straight across). With 512-bit vectors, a stretch short
    // enough to be held in registers is repeated from there in the rows
    // below, when there are enough of them to pay for loading it. (A longer
    // one would be repeated a part at a time, down the picture and up
    // again, which in a picture larger than the caches is slower than
    // copying row after row.)
    const std::int64_t first = std::min(a < b ? a : width, c < d ? c : width);  // the copied and filled
    const std::int64_t last = std::max(a < b ? b : 0, c < d ? d : 0);           // parts meet
    if (wider && first < last && last - first <= kHeldPixels) {
      std::int32_t alike = 0;
      while (y + alike + 1 < height && work.lo[row + static_cast<std::size_t>(alike) + 1] == lo &&
             work.hi[row + static_cast<std::size_t>(alike) + 1] == hi)
        ++alike;
      if (alike >= kRepeatedRows) {
        repeatRow512(line, static_cast<std::size_t>(width), alike, static_cast<std::size_t>(first),
                     static_cast<std::size_t>(last - first));
        y += alike;
      }
    }
#endif
  }
}

// Groups of eight neighbouring columns whose offsets lie within eight
// entries; false when some group's do not (line 0 then takes several pixels
// of a column) or the row is narrower than a group. The groups start where
// a row's stores line up with 32 bytes, when every row starts at the same
// alignment; the columns before the first group and after the last are
// taken by two more groups, one at each edge of the row, which overlap
// their neighbours (a pixel written twice gets the same value twice).
// Runs of groups shorter than this are shuffled with their neighbours
// rather than copied or filled: starting a copy costs about what a few
// shuffles do.
constexpr std::size_t kLongSlice = 8;

bool groupColumns(SweepWork& work, const std::uint32_t* pixels, std::int32_t width) {
  if (width < 8) return false;
  const auto misalignment = reinterpret_cast<std::uintptr_t>(pixels) % 32;
  const bool rowsAlike = width % 8 == 0 && misalignment % 4 == 0;
  work.head = rowsAlike ? static_cast<std::int32_t>((32 - misalignment) % 32 / 4) : 0;
  const auto groups = static_cast<std::size_t>((width - work.head) / 8);
  const std::int32_t done = work.head + static_cast<std::int32_t>(8 * groups);
  work.edges.clear();
  if (work.head > 0) work.edges.push_back(0);
  if (done < width) work.edges.push_back(width - 8);
  work.bases.resize(groups + work.edges.size());
  work.lanes.resize(8 * work.bases.size());
  work.slices.clear();
  // Group g, at column x: its base and lanes, and how it reads the list:
  // entries one after the other forwards (+8 from its base to the next
  // group's) or backwards (-8), or all one entry (0); `none` otherwise.
  constexpr int none = 1;
  bool fits = true;
  // Line 0 is straight, so the offsets across a group rise or fall from one
  // end to the other, and the least is at an end; a lane outside 0..7
  // (unsigned) shows when they do not, or take more than eight entries.
  auto group = [&](std::size_t g, std::int32_t x) {
    const std::ptrdiff_t* offset = work.offset.data() + x;
    const std::ptrdiff_t least = std::min(offset[0], offset[7]);
    work.bases[g] = static_cast<std::int32_t>(least);
    std::uint8_t* lanes = work.lanes.data() + 8 * g;
    unsigned forwards = 1, backwards = 1, flat = 1, inside = 1;
    for (std::uint32_t i = 0; i < 8; ++i) {
      const auto lane = static_cast<std::uint32_t>(offset[i] - least);
      lanes[i] = static_cast<std::uint8_t>(lane);
      inside &= lane <= 7;
      forwards &= lane == i;
      backwards &= lane == 7 - i;
      flat &= lane == 0;
    }
    fits = fits && inside;
    return forwards ? 8 : backwards ? -8 : flat ? 0 : none;
  };
  for (std::size_t e = 0; e < work.edges.size(); ++e) group(groups + e, work.edges[e]);
  // The run of groups that g is in, and what it is.
  std::size_t runFirst = 0;
  int runStep = none;
  auto endRun = [&](std::size_t end) {
    if (runStep == none || end - runFirst < kLongSlice) return;
    const SweepWork::Way way = runStep > 0   ? SweepWork::Way::Forwards
                               : runStep < 0 ? SweepWork::Way::Backwards
                                             : SweepWork::Way::Flat;
    work.slices.push_back({runFirst, end, way});
  };
  for (std::size_t g = 0; g < groups; ++g) {
    const int step = group(g, work.head + static_cast<std::int32_t>(8 * g));
    const bool goesOn = step != none && step == runStep && work.bases[g] == work.bases[g - 1] + step;
    if (!goesOn) {
      endRun(g);
      runFirst = g;
      runStep = step;
    }
  }
  endRun(groups);
  return fits;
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
      const bool backwards =
          std::any_of(work.slices.begin(), work.slices.end(),
                      [](const SweepWork::Slice& slice) { return slice.way == SweepWork::Way::Backwards; });
      if (backwards) std::reverse_copy(work.list.begin(), work.list.end(), work.mirror.begin());
#if defined(__x86_64__)
      plainRowsWide(pixels, stride, plainFrom, plainTo, list, work,
                    std::int64_t{width} * height <= kBandedPixels);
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

}  // namespace vektext::raster
