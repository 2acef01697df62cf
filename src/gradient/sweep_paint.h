#pragma once
// Painting a whole sweep at once: n lines, line k being line 0 moved k
// pixels along one axis, each drawn over the ones before it. The result is
// exactly that of drawing the lines one by one.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "vektext/gradient/graphics_api.h"
#include "wide_vectors.h"

namespace vektext::raster {

// Scratch lists of a sweep, kept from one sweep to the next so that painting
// the same size again allocates nothing. All but the colours depend only on
// the sweep's geometry, and are worked out again only when that changes: a
// frame like the last one copies its colours and writes its pixels.
struct SweepWork {
  // The geometry the lists were worked out for: the pixels (where they
  // start decides the groups' alignment), the picture's size, line 0, the
  // step, the number of lines and the vector width.
  struct Geometry {
    const std::uint32_t* pixels = nullptr;
    std::int32_t width = 0, height = 0;
    PointL from, to, step;
    std::size_t count = 0;  // 0: none yet
    VectorWidth vectors = VectorWidth::None;
    bool operator==(const Geometry& o) const {
      return pixels == o.pixels && width == o.width && height == o.height && from.X == o.from.X &&
             from.Y == o.from.Y && to.X == o.to.X && to.Y == o.to.Y && step.X == o.step.X &&
             step.Y == o.step.Y && count == o.count && vectors == o.vectors;
    }
  };
  Geometry made;
  std::int64_t plainFrom = 0, plainTo = 0;  // up and down: the plain rows [plainFrom, plainTo)
  bool grouped = false;                     // up and down: the plain rows go in groups of columns

  std::vector<std::int64_t> lo, hi;    // per row or column: line 0's first and last pixel across it
  std::vector<std::uint32_t> list;     // the colours in the order the pixels meet them, with room around
  std::vector<std::ptrdiff_t> offset;  // per column: pixel (x, y) shows list[y + offset[x]]
  // Groups of `group` neighbouring columns (8 or 16, as the vectors are
  // wide) from column `head` on, and then one more at each column in
  // `edges` (the row's first and last group, when the others leave columns
  // out there): each one's least offset, and each column's offset less
  // that (0 .. group − 1), a byte each. Kept small, so that a row's share
  // stays in the nearest cache beside the colours it reads.
  std::int32_t group = 8;
  std::int32_t head = 0;
  std::vector<std::int32_t> edges;
  std::vector<std::int32_t> bases;
  std::vector<std::uint8_t> lanes;
  // Long stretches of groups that need no shuffle: where line 0 steps a row
  // every column, the columns read neighbouring entries one after the
  // other, and are copied forwards from the list or backwards (from mirror,
  // the list backwards); where line 0 stays in one row, they read one
  // entry, and are filled with it.
  enum class Way { Forwards, Backwards, Flat };
  struct Slice {
    std::size_t first, last;  // groups [first, last)
    Way way;
  };
  std::vector<Slice> slices;
  std::vector<std::uint32_t> mirror;
  // A sideways sweep's rows, as they are painted: the pixels [copyAt,
  // copyAt + copyCount) of row y get the list's entries from sourceAt on,
  // [fillAt, fillAt + fillCount) the last colour, and the `repeat` rows
  // below are painted alike.
  struct Row {
    std::int32_t y, copyAt, copyCount, sourceAt, fillAt, fillCount, repeat;
  };
  std::vector<Row> rows;
  struct Span {
    std::int64_t begin, end, lo, hi;  // columns [begin, end) where line 0 holds rows lo..hi
  };
  std::vector<Span> spans;
};

void paintSweep(std::uint32_t* pixels, std::int32_t width, std::int32_t height, PointL from, PointL to,
                PointL step, const std::uint32_t* colours, std::size_t n, SweepWork& work);

}  // namespace vektext::raster
