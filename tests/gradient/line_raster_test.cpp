// The integer line algorithm and its clipping: clipping before rasterising
// must give exactly the pixels of the whole line that lie in the box.

#include "gradient/line_raster.h"

#include <gtest/gtest.h>

#include <random>
#include <utility>
#include <vector>

namespace vektext::raster {
namespace {

using Pixels = std::vector<std::pair<std::int64_t, std::int64_t>>;

constexpr std::int64_t kAll = std::int64_t{1} << 40;

Pixels walk(std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1, ClipBox box) {
  Pixels out;
  walkLine(x0, y0, x1, y1, box, [&](std::int64_t x, std::int64_t y) { out.emplace_back(x, y); });
  return out;
}

TEST(LineRaster, KnownPatterns) {
  const ClipBox all{-kAll, -kAll, kAll, kAll};
  const struct {
    std::int64_t x0, y0, x1, y1;
    Pixels want;
  } rows[] = {
      {0, 0, 4, 2, {{0, 0}, {1, 0}, {2, 1}, {3, 1}}},  // the half at step 1 stays on the start's row
      {4, 2, 0, 0, {{4, 2}, {3, 2}, {2, 1}, {1, 1}}},
      {0, 0, 0, 3, {{0, 0}, {0, 1}, {0, 2}}},  // the end pixel is not drawn
      {0, 0, -3, -3, {{0, 0}, {-1, -1}, {-2, -2}}},
      {0, 0, 1, 3, {{0, 0}, {0, 1}, {1, 2}}},
      {5, 5, 5, 5, {}},
  };
  for (const auto& r : rows) EXPECT_EQ(walk(r.x0, r.y0, r.x1, r.y1, all), r.want);
}

TEST(LineRaster, ClippedEqualsFilteredWhole) {
  std::mt19937 rng(7);
  std::uniform_int_distribution<int> coord(-60, 60), size(0, 30);
  for (int n = 0; n < 20000; ++n) {
    const std::int64_t x0 = coord(rng), y0 = coord(rng), x1 = coord(rng), y1 = coord(rng);
    const std::int64_t l = coord(rng) / 2, t = coord(rng) / 2;
    const ClipBox box{l, t, l + size(rng), t + size(rng)};
    Pixels want;
    for (const auto& p : walk(x0, y0, x1, y1, ClipBox{-kAll, -kAll, kAll, kAll}))
      if (p.first >= box.left && p.first < box.right && p.second >= box.top && p.second < box.bottom)
        want.push_back(p);
    ASSERT_EQ(walk(x0, y0, x1, y1, box), want) << x0 << "," << y0 << " to " << x1 << "," << y1;
  }
}

TEST(LineRaster, FarEndsCostOnlyTheVisiblePixels) {
  Pixels seen;
  walkLine(INT32_MIN, -5, INT32_MAX, 5, ClipBox{0, 0, 4, 4},
           [&](std::int64_t x, std::int64_t y) { seen.emplace_back(x, y); });
  EXPECT_EQ(seen, (Pixels{{0, 0}, {1, 0}, {2, 0}, {3, 0}}));  // four steps visited of four billion
  // Translating both ends moves the pixels by the same vector.
  const ClipBox all{-kAll, -kAll, kAll, kAll};
  Pixels a = walk(3, 1, 40, 17, all), b = walk(3 + 2000000000LL, 1 - 5, 40 + 2000000000LL, 17 - 5, all);
  ASSERT_EQ(a.size(), b.size());
  for (std::size_t i = 0; i < a.size(); ++i) {
    EXPECT_EQ(b[i].first - a[i].first, 2000000000LL);
    EXPECT_EQ(b[i].second - a[i].second, -5);
  }
}

}  // namespace
}  // namespace vektext::raster
