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
// changes by at most one from a column to the next and a group of
// neighbouring columns (8 with 256-bit vectors, 16 with 512-bit ones) reads
// as many neighbouring entries: one load and one shuffle give the group's
// pixels, and where line 0 steps a row every column (or stays in one row)
// for a long stretch the entries are copied in order (or one is filled)
// instead. Elsewhere a row is a fill per stretch of columns where line 0
// holds the same rows. Line 0 is rasterised once, only where its pixels can
// show.
//
// All that depends on the geometry alone (line 0's runs, the rows' plans,
// the offsets, the groups and their lanes) is worked out once and kept in
// SweepWork for as long as sweeps of the same geometry come: a frame like
// the last one copies its colours and writes its pixels.
//
// In this file: findRuns and usefulStretch (line 0 per row or column); the
// row kernels (plainRow; Kernels256 and Kernels512, each with copies,
// fills, shuffles of groups and the planned sideways rows; plainRowsWith,
// which drives them over the plain rows); setUpSideways and paintSideways;
// groupColumns, setUpVertical and paintVertical; and paintSweep, which
// picks the way.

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

// Room around the lists the row kernels copy from: they load whole vectors,
// which may reach up to a vector's entries (and, shuffled, one more) beyond
// either end of the entries they use.
constexpr std::size_t kMargin = 32;

// `count` entries in `storage`, with kMargin entries of room on either
// side; where they start.
std::uint32_t* withMargins(std::vector<std::uint32_t>& storage, std::size_t count) {
  storage.resize(count + 2 * kMargin);
  return storage.data() + kMargin;
}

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
// Rows painted together in up and down sweeps (see plainRowsWith), when
// they fit the nearest cache together: rows up to kBandedWidth pixels.
constexpr std::int64_t kBandRows = 8;
constexpr std::int64_t kBandedWidth = 1024;

// The row kernels at one vector width: groups of kGroup columns, each a
// load of kGroup neighbouring entries and a shuffle; copies and fills of
// rows, several rows a call; and the rows of a sideways sweep as planned.
// plainRowsWith drives the first ones.
//
// 256 bits, groups of eight. Copies load from 32-byte boundaries of their
// source and store as the pixels fall: on processors of this width a load
// that straddles two cache lines costs about twice what one within a line
// does, a store that straddles them much less.
struct Kernels256 {
  static constexpr std::size_t kGroup = 8;

  // count pixels from source to out, four vectors a turn; the first eight
  // pixels and the last eight copied as they fall, overlapping the others
  // (a pixel copied twice gets the same value twice).
  __attribute__((target("avx2"))) static void copy(std::uint32_t* out, const std::uint32_t* source,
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

  // Row r (stride apart from out) gets count pixels from source + r × step.
  __attribute__((target("avx2"))) static void copyRows(std::uint32_t* out, std::size_t stride,
                                                       std::int64_t rows, const std::uint32_t* source,
                                                       std::ptrdiff_t step, std::size_t count) {
    for (std::int64_t r = 0; r < rows; ++r, out += stride, source += step) copy(out, source, count);
  }

  // Row r (stride apart from out) gets count pixels of colour colours[r × step].
  __attribute__((target("avx2"))) static void fillRows(std::uint32_t* out, std::size_t stride,
                                                       std::int64_t rows, const std::uint32_t* colours,
                                                       std::ptrdiff_t step, std::size_t count) {
    for (std::int64_t r = 0; r < rows; ++r, out += stride, colours += step) fill256(out, *colours, count);
  }

  // Groups [g, end) in one row, side by side from out: group g is the
  // entries from base + bases[g] shuffled by the group's lanes.
  __attribute__((target("avx2"))) static void row(const std::uint32_t* base, const std::int32_t* bases,
                                                  const std::uint8_t* lanes, std::size_t g, std::size_t end,
                                                  std::uint32_t* out) {
    for (; g < end; ++g, out += 8) {
      const __m256i entries = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(base + bases[g]));
      const __m256i lane =
          _mm256_cvtepu8_epi32(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(lanes + 8 * g)));
      _mm256_storeu_si256(reinterpret_cast<__m256i*>(out), _mm256_permutevar8x32_epi32(entries, lane));
    }
  }

  // Groups [g, end) through a whole band of rows from out (row stride
  // apart): row r's pixels of a group are the entries from base + r +
  // bases[g], shuffled by the group's lanes, which are loaded once.
  __attribute__((target("avx2"))) static void band(const std::uint32_t* base, const std::int32_t* bases,
                                                   const std::uint8_t* lanes, std::size_t g, std::size_t end,
                                                   std::uint32_t* out, std::size_t stride) {
    for (; g < end; ++g, out += 8) {
      const __m256i lane =
          _mm256_cvtepu8_epi32(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(lanes + 8 * g)));
      const std::uint32_t* entries = base + bases[g];
      std::uint32_t* to = out;
      for (std::int64_t r = 0; r < kBandRows; ++r, to += stride)  // unrolled
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(to),
                            _mm256_permutevar8x32_epi32(
                                _mm256_loadu_si256(reinterpret_cast<const __m256i*>(entries + r)), lane));
    }
  }

  // The rows of a sideways sweep as planned. The C library copies a row
  // shorter than kLongRow faster than the loop above does; a longer one it
  // copies with a string instruction, which slows down when the source and
  // the destination are aligned differently, as the shifting slices of the
  // list mostly are.
  static constexpr std::size_t kLongRow = 2048;
  __attribute__((target("avx2"))) static void planned(std::uint32_t* pixels, std::size_t stride,
                                                      const std::vector<SweepWork::Row>& rows,
                                                      const std::uint32_t* source, std::uint32_t lastColour) {
    for (const SweepWork::Row& row : rows) {
      std::uint32_t* line = pixels + static_cast<std::size_t>(row.y) * stride;
      const auto copied = static_cast<std::size_t>(row.copyCount);
      if (copied >= kLongRow) {
        copy(line + row.copyAt, source + row.sourceAt, copied);
      } else {
        std::memcpy(line + row.copyAt, source + row.sourceAt, copied * sizeof(std::uint32_t));
      }
      fill256(line + row.fillAt, lastColour, static_cast<std::size_t>(row.fillCount));
    }
  }
};

// 512 bits, groups of sixteen. Copies store on 64-byte boundaries of their
// destination and load the source's lines on their boundaries, shuffling
// two into one vector: then neither straddles two cache lines.
struct Kernels512 {
  static constexpr std::size_t kGroup = 16;

  // A group's sixteen lanes, and sixteen entries shuffled by them. (The
  // forms with a mask of all lanes: the plain ones start from a register
  // the compiler takes for uninitialised.)
  __attribute__((target("avx512f"))) static __m512i lanesOf(const std::uint8_t* lanes) {
    return _mm512_maskz_cvtepu8_epi32(0xFFFF, _mm_loadu_si128(reinterpret_cast<const __m128i*>(lanes)));
  }
  __attribute__((target("avx512f"))) static __m512i shuffled(__m512i lane, __m512i entries) {
    return _mm512_maskz_permutexvar_epi32(0xFFFF, lane, entries);
  }

  // count pixels from source to out. The first sixteen are copied as they
  // fall, the rest from out's first 64-byte boundary on, each vector made
  // of the two 64-byte lines of the source it straddles (loaded on their
  // boundaries) by one shuffle, the last sixteen as they fall again,
  // overlapping (a pixel copied twice gets the same value twice). The
  // source must have kMargin entries of room on either side: a line loaded
  // may reach beyond the entries used.
  __attribute__((target("avx512f"))) static void copy(std::uint32_t* out, const std::uint32_t* source,
                                                      std::size_t count) {
    if (count <= 16) {
      const auto some = static_cast<__mmask16>((1u << count) - 1);
      _mm512_mask_storeu_epi32(out, some, _mm512_maskz_loadu_epi32(some, source));
      return;
    }
    _mm512_storeu_si512(out, _mm512_loadu_si512(source));
    // From i on, out + i lies on a 64-byte boundary; source + i lies
    // `shift` entries past one.
    std::size_t i = (64 - reinterpret_cast<std::uintptr_t>(out) % 64) % 64 / 4;
    const auto shift = static_cast<std::int32_t>(reinterpret_cast<std::uintptr_t>(source + i) % 64 / 4);
    const std::uint32_t* lined = source + i - shift;
    if (shift == 0) {
      for (; i + 16 <= count; i += 16, lined += 16) _mm512_store_si512(out + i, _mm512_load_si512(lined));
    } else {
      const __m512i picks = _mm512_add_epi32(
          _mm512_set_epi32(15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0), _mm512_set1_epi32(shift));
      __m512i before = _mm512_load_si512(lined);
      for (; i + 16 <= count; i += 16, lined += 16) {
        const __m512i after = _mm512_load_si512(lined + 16);
        _mm512_store_si512(out + i, _mm512_permutex2var_epi32(before, picks, after));
        before = after;
      }
    }
    if (i < count) _mm512_storeu_si512(out + count - 16, _mm512_loadu_si512(source + count - 16));
  }

  __attribute__((target("avx512f"))) static void copyRows(std::uint32_t* out, std::size_t stride,
                                                          std::int64_t rows, const std::uint32_t* source,
                                                          std::ptrdiff_t step, std::size_t count) {
    for (std::int64_t r = 0; r < rows; ++r, out += stride, source += step) copy(out, source, count);
  }

  __attribute__((target("avx512f"))) static void fillRows(std::uint32_t* out, std::size_t stride,
                                                          std::int64_t rows, const std::uint32_t* colours,
                                                          std::ptrdiff_t step, std::size_t count) {
    for (std::int64_t r = 0; r < rows; ++r, out += stride, colours += step) fill512(out, *colours, count);
  }

  __attribute__((target("avx512f"))) static void row(const std::uint32_t* base, const std::int32_t* bases,
                                                     const std::uint8_t* lanes, std::size_t g,
                                                     std::size_t end, std::uint32_t* out) {
    for (; g < end; ++g, out += 16) {
      const __m512i lane = lanesOf(lanes + 16 * g);
      _mm512_storeu_si512(out, shuffled(lane, _mm512_loadu_si512(base + bases[g])));
    }
  }

  // A band's rows of a group read the entries from base + bases[g] + r on,
  // for r = 0 .. 7: 23 entries in all, which lie within three 64-byte
  // lines of the list. Those are loaded once, on their boundaries, and
  // each row's pixels shuffled out of two of them: one load for eight
  // stores, none straddling two lines. (The list has kMargin entries of
  // room on either side for the lines' ends.)
  __attribute__((target("avx512f"))) static void band(const std::uint32_t* base, const std::int32_t* bases,
                                                      const std::uint8_t* lanes, std::size_t g,
                                                      std::size_t end, std::uint32_t* out,
                                                      std::size_t stride) {
    const __m512i one = _mm512_set1_epi32(1), sixteen = _mm512_set1_epi32(16);
    for (; g < end; ++g, out += 16) {
      const std::uint32_t* entries = base + bases[g];
      const auto past = static_cast<std::int32_t>(reinterpret_cast<std::uintptr_t>(entries) % 64 / 4);
      const std::uint32_t* lined = entries - past;
      const __m512i first = _mm512_load_si512(lined), second = _mm512_load_si512(lined + 16),
                    third = _mm512_load_si512(lined + 32);
      // Row r's lanes are the group's plus past + r: within the first two
      // lines while past + r <= 16, within the last two after.
      __m512i picks = _mm512_add_epi32(lanesOf(lanes + 16 * g), _mm512_set1_epi32(past));
      const std::int64_t split = std::clamp<std::int64_t>(17 - past, 0, kBandRows);
      std::uint32_t* to = out;
      std::int64_t r = 0;
      for (; r < split; ++r, to += stride, picks = _mm512_add_epi32(picks, one))
        _mm512_storeu_si512(to, _mm512_permutex2var_epi32(first, picks, second));
      picks = _mm512_sub_epi32(picks, sixteen);
      for (; r < kBandRows; ++r, to += stride, picks = _mm512_add_epi32(picks, one))
        _mm512_storeu_si512(to, _mm512_permutex2var_epi32(second, picks, third));
    }
  }

  // The pixels [from, from + count) of row 0 repeated in rows 1 to `rows`
  // (row stride apart), 64 bytes a store: the stretch (at most kHeld
  // pixels) is loaded into registers once and stored into every row from
  // there, so that the stores go at the rate of a fill. Row 0 is left as
  // it is.
  static constexpr std::int32_t kHeld = 512;  // 32 registers
  __attribute__((target("avx512f"))) static void repeat(std::uint32_t* row0, std::size_t stride,
                                                        std::int64_t rows, std::size_t from,
                                                        std::size_t count) {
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

  __attribute__((target("avx512f"))) static void planned(std::uint32_t* pixels, std::size_t stride,
                                                         const std::vector<SweepWork::Row>& rows,
                                                         const std::uint32_t* source,
                                                         std::uint32_t lastColour) {
    for (const SweepWork::Row& row : rows) {
      std::uint32_t* line = pixels + static_cast<std::size_t>(row.y) * stride;
      if (row.copyCount > 0)
        copy(line + row.copyAt, source + row.sourceAt, static_cast<std::size_t>(row.copyCount));
      if (row.fillCount > 0) fill512(line + row.fillAt, lastColour, static_cast<std::size_t>(row.fillCount));
      if (row.repeat > 0) {
        const std::int32_t first =
            row.copyCount > 0 && (row.fillCount == 0 || row.copyAt < row.fillAt) ? row.copyAt : row.fillAt;
        repeat(line, stride, row.repeat, static_cast<std::size_t>(first),
               static_cast<std::size_t>(row.copyCount + row.fillCount));
      }
    }
  }
};

// Rows [yFrom, yTo) as plainRow paints them: a group of columns a load and
// a shuffle, the slices copied or filled. With `banded` the rows go in
// bands of kBandRows, a band taking each group of columns through all its
// rows in turn: so a group's lanes and lines of the list are loaded once a
// band, not once a row, and the band's rows are written side by side, few
// enough that they stay in the nearest cache. Otherwise (longer rows) the
// rows go one by one, in the order of their memory, which stores prefer:
// written across several rows, a band's stores take up to half as long
// again as in order, which short rows make up for and long ones do not.
// Rows left over from the bands go row by row too. mirror is the list
// backwards: mirror[j] is list[entries − 1 − j].
template <class Kernels>
void plainRowsWith(std::uint32_t* pixels, std::size_t stride, std::int64_t yFrom, std::int64_t yTo,
                   const std::uint32_t* list, const std::uint32_t* mirror, std::size_t entries,
                   const SweepWork& work, bool banded) {
  constexpr std::size_t kGroup = Kernels::kGroup;
  constexpr auto kLanes = static_cast<std::ptrdiff_t>(kGroup);
  const std::int32_t* bases = work.bases.data();
  const std::uint8_t* lanes = work.lanes.data();
  const std::size_t groupCount = work.bases.size() - work.edges.size();
  const std::int32_t head = work.head;
  const auto lastEntry = static_cast<std::ptrdiff_t>(entries) - 1;
  // Rows [y0, y0 + rows) of the stretches between shuffled groups.
  auto slices = [&](std::int64_t y0, std::int64_t rows, auto&& shuffle) {
    std::uint32_t* band = pixels + static_cast<std::size_t>(y0) * stride;
    const std::uint32_t* base = list + y0;  // base[r + offset[x]] is pixel x of row y0 + r
    std::size_t g = 0;
    for (const SweepWork::Slice& slice : work.slices) {
      const std::size_t first = slice.first, count = kGroup * (slice.last - first);
      shuffle(g, first);
      std::uint32_t* out = band + head + kGroup * first;
      const std::int32_t at = bases[first];
      switch (slice.way) {
        case SweepWork::Way::Forwards: Kernels::copyRows(out, stride, rows, base + at, 1, count); break;
        case SweepWork::Way::Backwards:
          // Column t of the slice in row y shows list[y + at + kLanes − 1 − t].
          Kernels::copyRows(out, stride, rows, mirror + (lastEntry - y0 - at - (kLanes - 1)), -1, count);
          break;
        case SweepWork::Way::Flat: Kernels::fillRows(out, stride, rows, base + at, 1, count); break;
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
      auto shuffle = [&](std::size_t g, std::size_t end) {
        if (g < end) Kernels::band(base, bases, lanes, g, end, band + head + kGroup * g, stride);
      };
      for (std::size_t e = 0; e < work.edges.size(); ++e)
        Kernels::band(base, bases, lanes, groupCount + e, groupCount + e + 1, band + work.edges[e], stride);
      slices(y, kBandRows, shuffle);
    }
  }
  for (; y < yTo; ++y) {
    std::uint32_t* row = pixels + static_cast<std::size_t>(y) * stride;
    const std::uint32_t* base = list + y;
    auto shuffle = [&](std::size_t g, std::size_t end) {
      if (g < end) Kernels::row(base, bases, lanes, g, end, row + head + kGroup * g);
    };
    for (std::size_t e = 0; e < work.edges.size(); ++e)
      Kernels::row(base, bases, lanes, groupCount + e, groupCount + e + 1, row + work.edges[e]);
    slices(y, 1, shuffle);
  }
}
#endif

// The rows of a sideways sweep as planned, without wide vectors.
void plannedRows(std::uint32_t* pixels, std::size_t stride, const std::vector<SweepWork::Row>& rows,
                 const std::uint32_t* source, std::uint32_t lastColour) {
  for (const SweepWork::Row& row : rows) {
    std::uint32_t* line = pixels + static_cast<std::size_t>(row.y) * stride;
    std::copy(source + row.sourceAt, source + row.sourceAt + row.copyCount, line + row.copyAt);
    std::fill(line + row.fillAt, line + row.fillAt + row.fillCount, lastColour);
  }
}

// A sideways sweep's plan: per row that line 0 crosses, the stretch that
// gets a slice of the list and the stretch that gets the last colour, and,
// with 512-bit vectors, how many rows below it are painted alike from
// registers: rows where line 0 holds the same run are alike (all of them,
// when it runs straight across), and a stretch short enough to be held in
// registers is repeated when enough rows follow to pay for loading it. (A
// longer one would be repeated a part at a time, down the picture and up
// again, which in a picture larger than the caches is slower than copying
// row after row.)
void setUpSideways(const SweepWork::Geometry& geometry, SweepWork& work) {
  const std::int32_t width = geometry.width, height = geometry.height;
  const int dir = geometry.step.X;
  const auto n = static_cast<std::int64_t>(geometry.count);
  std::int64_t near = 0, far = 0;
  usefulStretch(dir, n, width, near, far);
  findRuns(work, geometry.from, geometry.to, height, near, far, false);
  constexpr std::int32_t kRepeatedRows = 4;
  const bool repeats = geometry.vectors == VectorWidth::Bits512;
  work.rows.clear();
  for (std::int32_t y = 0; y < height; ++y) {
    const auto row = static_cast<std::size_t>(y);
    const std::int64_t lo = work.lo[row], hi = work.hi[row];
    if (lo > hi) continue;  // line 0 never crosses this row
    // [copyFrom, copyTo) gets a slice of the list, [fillFrom, fillTo) the last colour.
    std::int64_t copyFrom, copyTo, fillFrom, fillTo;
    std::int64_t sourceStart;  // x whose colour is the list's first
    if (dir > 0) {
      copyFrom = lo, copyTo = lo + n, fillFrom = lo + n, fillTo = hi + n;
      sourceStart = lo;
    } else {
      fillFrom = lo - n + 1, fillTo = hi - n + 2, copyFrom = hi - n + 2, copyTo = hi + 1;
      sourceStart = hi - n + 1;
    }
    const std::int64_t a = std::max<std::int64_t>(copyFrom, 0), b = std::min<std::int64_t>(copyTo, width);
    const std::int64_t c = std::max<std::int64_t>(fillFrom, 0), d = std::min<std::int64_t>(fillTo, width);
    SweepWork::Row plan{y, 0, 0, 0, 0, 0, 0};
    if (a < b) {
      plan.copyAt = static_cast<std::int32_t>(a);
      plan.copyCount = static_cast<std::int32_t>(b - a);
      plan.sourceAt = static_cast<std::int32_t>(a - sourceStart);
    }
    if (c < d) {
      plan.fillAt = static_cast<std::int32_t>(c);
      plan.fillCount = static_cast<std::int32_t>(d - c);
    }
#if defined(__x86_64__)
    if (repeats && plan.copyCount + plan.fillCount > 0 &&
        plan.copyCount + plan.fillCount <= Kernels512::kHeld) {
      std::int32_t alike = 0;
      while (y + alike + 1 < height && work.lo[row + static_cast<std::size_t>(alike) + 1] == lo &&
             work.hi[row + static_cast<std::size_t>(alike) + 1] == hi)
        ++alike;
      if (alike >= kRepeatedRows) {
        plan.repeat = alike;
        y += alike;
      }
    }
#endif
    work.rows.push_back(plan);
  }
}

void paintSideways(std::uint32_t* pixels, const SweepWork::Geometry& geometry, const std::uint32_t* colours,
                   SweepWork& work) {
  if (!(work.made == geometry)) {
    work.made = {};  // until the plan is complete
    setUpSideways(geometry, work);
    work.made = geometry;
  }
  // The colours in the order a row meets them.
  const std::size_t count = geometry.count;
  std::uint32_t* source = withMargins(work.list, count);
  if (geometry.step.X > 0) {
    std::copy(colours, colours + count, source);
  } else {
    std::reverse_copy(colours, colours + count, source);
  }
  const auto stride = static_cast<std::size_t>(geometry.width);
  const std::uint32_t lastColour = colours[count - 1];
  switch (geometry.vectors) {
#if defined(__x86_64__)
    case VectorWidth::Bits512: Kernels512::planned(pixels, stride, work.rows, source, lastColour); return;
    case VectorWidth::Bits256: Kernels256::planned(pixels, stride, work.rows, source, lastColour); return;
#endif
    default: plannedRows(pixels, stride, work.rows, source, lastColour); return;
  }
}

// Groups of `size` neighbouring columns (8 or 16, a vector's pixels) whose
// offsets lie within `size` entries; false when some group's do not (line
// 0 then takes several pixels of a column) or the row is narrower than a
// group. The groups start where a row's stores line up with a vector, when
// every row starts at the same alignment; the columns before the first
// group and after the last are taken by two more groups, one at each edge
// of the row, which overlap their neighbours (a pixel written twice gets
// the same value twice). Runs of groups over fewer columns than this are
// shuffled with their neighbours rather than copied or filled: starting a
// copy costs about what a few shuffles do.
constexpr std::size_t kLongSliceColumns = 64;

bool groupColumns(SweepWork& work, const std::uint32_t* pixels, std::int32_t width, std::int32_t size) {
  if (width < size) return false;
  const auto vectorBytes = static_cast<std::uintptr_t>(4 * size);
  const auto misalignment = reinterpret_cast<std::uintptr_t>(pixels) % vectorBytes;
  const bool rowsAlike = width % size == 0 && misalignment % 4 == 0;
  work.group = size;
  work.head = rowsAlike ? static_cast<std::int32_t>((vectorBytes - misalignment) % vectorBytes / 4) : 0;
  const auto groups = static_cast<std::size_t>((width - work.head) / size);
  const std::int32_t done = work.head + static_cast<std::int32_t>(groups) * size;
  work.edges.clear();
  if (work.head > 0) work.edges.push_back(0);
  if (done < width) work.edges.push_back(width - size);
  const auto n = static_cast<std::size_t>(size);
  work.bases.resize(groups + work.edges.size());
  work.lanes.resize(n * work.bases.size());
  work.slices.clear();
  // Group g, at column x: its base and lanes, and how it reads the list:
  // entries one after the other forwards (+size from its base to the next
  // group's) or backwards (-size), or all one entry (0); `none` otherwise.
  constexpr int none = 1;
  bool fits = true;
  // Line 0 is straight, so the offsets across a group rise or fall from one
  // end to the other, and the least is at an end; a lane outside the group
  // (unsigned) shows when they do not, or take more than `size` entries.
  auto group = [&](std::size_t g, std::int32_t x) {
    const std::ptrdiff_t* offset = work.offset.data() + x;
    const std::ptrdiff_t least = std::min(offset[0], offset[n - 1]);
    work.bases[g] = static_cast<std::int32_t>(least);
    std::uint8_t* lanes = work.lanes.data() + n * g;
    unsigned forwards = 1, backwards = 1, flat = 1, inside = 1;
    for (std::uint32_t i = 0; i < n; ++i) {
      const auto lane = static_cast<std::uint32_t>(offset[i] - least);
      lanes[i] = static_cast<std::uint8_t>(lane);
      inside &= lane < n;
      forwards &= lane == i;
      backwards &= lane == n - 1 - i;
      flat &= lane == 0;
    }
    fits = fits && inside;
    return forwards ? size : backwards ? -size : flat ? 0 : none;
  };
  for (std::size_t e = 0; e < work.edges.size(); ++e) group(groups + e, work.edges[e]);
  // The run of groups that g is in, and what it is.
  std::size_t runFirst = 0;
  int runStep = none;
  auto endRun = [&](std::size_t end) {
    if (runStep == none || n * (end - runFirst) < kLongSliceColumns) return;
    const SweepWork::Way way = runStep > 0   ? SweepWork::Way::Forwards
                               : runStep < 0 ? SweepWork::Way::Backwards
                                             : SweepWork::Way::Flat;
    work.slices.push_back({runFirst, end, way});
  };
  for (std::size_t g = 0; g < groups; ++g) {
    const int step = group(g, work.head + static_cast<std::int32_t>(g) * size);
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

// The lists of an up or down sweep that depend on its geometry alone.
void setUpVertical(std::uint32_t* pixels, const SweepWork::Geometry& geometry, SweepWork& work) {
  const std::int32_t width = geometry.width, height = geometry.height;
  const int dir = geometry.step.Y;
  const auto n = static_cast<std::int64_t>(geometry.count);
  std::int64_t near = 0, far = 0;
  usefulStretch(dir, n, height, near, far);
  findRuns(work, geometry.from, geometry.to, width, near, far, true);

  // The plain rows, where every column shows line y − lo (moving down) or
  // hi − y (moving up) with 0 <= that < n.
  const auto stride = static_cast<std::size_t>(width);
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
  if (plainFrom >= plainTo) plainFrom = plainTo = 0;
  work.plainFrom = plainFrom;
  work.plainTo = plainTo;
  // Groups of sixteen columns with 512-bit vectors, else of eight.
  work.grouped = plainFrom < plainTo &&
                 ((geometry.vectors == VectorWidth::Bits512 && groupColumns(work, pixels, width, 16)) ||
                  (geometry.vectors != VectorWidth::None && groupColumns(work, pixels, width, 8)));

  // The other rows: a fill per stretch of columns where line 0 holds the
  // same rows, which therefore show the same line in every row.
  work.spans.clear();
  if (plainFrom == 0 && plainTo == height) return;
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
}

void paintVertical(std::uint32_t* pixels, const SweepWork::Geometry& geometry, const std::uint32_t* colours,
                   SweepWork& work) {
  const std::int32_t width = geometry.width, height = geometry.height;
  const int dir = geometry.step.Y;
  const std::size_t count = geometry.count;
  const auto n = static_cast<std::int64_t>(count);
  if (!(work.made == geometry)) {
    work.made = {};  // until the lists are complete
    setUpVertical(pixels, geometry, work);
    work.made = geometry;
  }
  const auto stride = static_cast<std::size_t>(width);
  const std::int64_t plainFrom = work.plainFrom, plainTo = work.plainTo;

  // The colours in the order the rows meet them, and sixteen spare entries
  // after them: a row's last load may reach past the colours.
  constexpr std::size_t kSpare = 16;
  std::uint32_t* list = withMargins(work.list, count + kSpare);
  if (dir > 0) {
    std::copy(colours, colours + count, list);
  } else {
    std::reverse_copy(colours, colours + count, list);
  }
  std::fill(list + count, list + count + kSpare, 0u);
  if (plainFrom < plainTo) {
    if (work.grouped) {
      const bool backwards =
          std::any_of(work.slices.begin(), work.slices.end(),
                      [](const SweepWork::Slice& slice) { return slice.way == SweepWork::Way::Backwards; });
      std::uint32_t* mirror = withMargins(work.mirror, count + kSpare);  // the list backwards
      if (backwards) std::reverse_copy(list, list + count + kSpare, mirror);
#if defined(__x86_64__)
      const bool banded = width <= kBandedWidth;
      if (work.group == 16) {
        plainRowsWith<Kernels512>(pixels, stride, plainFrom, plainTo, list, mirror, count + kSpare, work,
                                  banded);
      } else {
        plainRowsWith<Kernels256>(pixels, stride, plainFrom, plainTo, list, mirror, count + kSpare, work,
                                  banded);
      }
#endif
    } else {
      for (std::int64_t y = plainFrom; y < plainTo; ++y)
        plainRow(pixels + static_cast<std::size_t>(y) * stride, list + y, work.offset.data(), width);
    }
  }
  if (plainFrom == 0 && plainTo == height) return;

  for (std::int32_t y = 0; y < height; ++y) {
    if (y >= plainFrom && y < plainTo) continue;
    std::uint32_t* line = pixels + static_cast<std::size_t>(y) * stride;
    for (const SweepWork::Span& span : work.spans) {
      // t: lines from the first one over this row; beyond: how far past the last.
      const std::int64_t t = dir > 0 ? y - span.lo : span.hi - y;
      const std::int64_t beyond = dir > 0 ? y - span.hi : span.lo - y;
      if (t < 0 || beyond >= n) continue;
      fillPixels(line + span.begin, colours[static_cast<std::size_t>(std::min(t, n - 1))],
                 static_cast<std::size_t>(span.end - span.begin));
    }
  }
}

}  // namespace

void paintSweep(std::uint32_t* pixels, std::int32_t width, std::int32_t height, PointL from, PointL to,
                PointL step, const std::uint32_t* colours, std::size_t n, SweepWork& work) {
  if (n == 0 || width <= 0 || height <= 0) return;
  const SweepWork::Geometry geometry{pixels, width, height, from, to, step, n, vectorWidth()};
  if (step.Y == 0) {
    paintSideways(pixels, geometry, colours, work);
  } else {
    paintVertical(pixels, geometry, colours, work);
  }
}

}  // namespace vektext::raster
