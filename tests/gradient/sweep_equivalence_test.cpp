// The collected sweep against the plain way: painting a sweep at once must
// give exactly the pixels of drawing its lines one by one in order, on every
// path the painting takes (sideways rows, up and down rows with and without
// the wide shuffles, in bands of rows, with the row's edges as groups of
// their own, long stretches copied or filled, the fills of rows not every
// line covers, a first line straight across the rows, a sweep that outgrows
// its room or runs to the edge of 32-bit coordinates). The plain way also
// makes every drawing call through the interface, where the painter's own
// way on the software surface holds the device context.

#include <gtest/gtest.h>

#include <cstdint>
#include <random>

#include "gradient/sweep_paint.h"
#include "recording_graphics.h"
#include "vektext/gradient/cls_gradient.h"

namespace vektext::testing {
namespace {

// The ways a surface can be painted; the first is the reference. Batched
// uses the widest vectors the processor has.
enum class Way { Plain, Batched, Batched256, BatchedPortable };
constexpr Way kFastWays[] = {Way::Batched, Way::Batched256, Way::BatchedPortable};

const char* name(Way way) {
  switch (way) {
    case Way::Plain: return "plain";
    case Way::Batched: return "batched";
    case Way::Batched256: return "batched, vectors of 256 bits at most";
    case Way::BatchedPortable: break;
  }
  return "batched, without wide vectors";
}

// Sets up the way for one surface and puts the vectors back afterwards.
class WayGuard {
 public:
  WayGuard(PixelSurface& surface, Way way) {
    surface.setSweepBatching(way != Way::Plain);
    raster::limitVectorWidth(way == Way::BatchedPortable ? raster::VectorWidth::None
                             : way == Way::Batched256    ? raster::VectorWidth::Bits256
                                                         : raster::VectorWidth::Bits512);
  }
  ~WayGuard() { raster::limitVectorWidth(raster::VectorWidth::Bits512); }
  WayGuard(const WayGuard&) = delete;
  WayGuard& operator=(const WayGuard&) = delete;
};

std::vector<std::uint32_t> paint(std::int32_t w, std::int32_t h, float angle, Way way) {
  SoftwareGraphics g;
  RecordingGraphics throughInterface(g);
  RecordingMessages messages;
  const Handle window = g.createWindow(w, h, 0x808080);
  WayGuard guard(*g.surface(window), way);
  clsGradient gradient(way == Way::Plain ? static_cast<WindowGraphics&>(throughInterface) : g, messages);
  gradient.setAngle(angle);
  gradient.setColor1(0x10E0F0);
  gradient.setColor2(0x200A00);
  SoftwarePicture picture(g, window);
  gradient.Draw(picture);
  return g.surface(window)->pixels();
}

void expectSamePictures(const std::vector<std::pair<int, int>>& sizes, const std::vector<float>& angles) {
  for (auto [w, h] : sizes) {
    for (float angle : angles) {
      const std::vector<std::uint32_t> want = paint(w, h, angle, Way::Plain);
      for (Way way : kFastWays)
        ASSERT_EQ(paint(w, h, angle, way), want) << w << "x" << h << " at " << angle << ", " << name(way);
    }
  }
}

TEST(SweepEquivalence, GradientOverManySizesAndAngles) {
  // Odd widths and widths that are not a multiple of eight leave columns
  // outside the groups of eight; one-pixel pictures draw nothing.
  const std::vector<std::pair<int, int>> sizes = {
      {1, 1},   {1, 9},   {9, 1},    {2, 2},    {3, 2},   {2, 3},    {5, 5},    {7, 3},     {3, 11},  {16, 9},
      {31, 17}, {64, 64}, {100, 50}, {50, 100}, {97, 61}, {257, 13}, {13, 257}, {296, 195}, {33, 200}};
  std::vector<float> angles = {0, 45, 80, 90, 135, 180, 225, 270, 315, 360, 0.001f, 44.99f, 45.01f, 359.999f};
  for (int a = 0; a < 360; a += 7) angles.push_back(static_cast<float>(a) + 0.37f);
  expectSamePictures(sizes, angles);
}

// Widths around a group of eight columns and its alignment (the groups at
// the row's edges overlap the others, or are all there is), heights around
// a band of eight rows, and angles whose first line stays in one row for
// long stretches (filled) or for a few columns (shuffled).
TEST(SweepEquivalence, GroupsBandsAndFlatStretches) {
  const std::vector<std::pair<int, int>> sizes = {{8, 8},   {8, 3},   {9, 9},    {12, 7},  {15, 16},
                                                  {17, 25}, {24, 1},  {24, 2},   {40, 33}, {63, 8},
                                                  {64, 9},  {65, 64}, {129, 23}, {200, 3}, {1, 200}};
  expectSamePictures(sizes, {0.0f, 88.0f, 89.5f, 90.0f, 90.5f, 93.0f, 180.0f, 267.0f, 269.8f, 270.0f, 271.0f,
                             30.0f, 135.0f, 200.0f, 315.0f});
  expectSamePictures({{296, 195}, {320, 200}, {257, 13}}, {89.5f, 90.5f, 269.8f, 270.3f, 91.9f, 268.1f});
}

TEST(SweepEquivalence, LargeSurfaces) {
  // Thousands of lines: the collected colours outgrow their first room.
  expectSamePictures({{640, 400}}, {0.0f, 30.0f, 45.0f, 80.0f, 90.0f, 200.0f, 315.0f});
  expectSamePictures({{1920, 1080}}, {45.0f, 80.0f, 100.0f, 272.58f});
  // Rows of 8 KiB and more are copied their own way; long diagonal
  // stretches of up and down sweeps too.
  expectSamePictures({{2500, 40}, {2053, 17}}, {0.0f, 30.0f, 135.0f, 180.0f, 200.0f, 315.0f, 44.0f, 136.0f});
}

// Any run of lines, each line 0 moved k pixels along an axis, including
// lines mostly outside the surface and lines whose main axis runs along
// the step (so that lines overlap and the later ones must win).
TEST(SweepEquivalence, ArbitrarySweeps) {
  std::mt19937 rng(11);
  std::uniform_int_distribution<int> coord(-40, 60), dim(1, 30), count(1, 40), pick(0, 3);
  for (int n = 0; n < 3000; ++n) {
    const int w = dim(rng), h = dim(rng);
    const PointL steps[] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    const PointL step = steps[pick(rng)];
    const PointL a{coord(rng), coord(rng)}, b{coord(rng), coord(rng)};
    const int lines = count(rng);
    auto draw = [&](Way way) {
      PixelSurface s(w, h, 0xABCDEF);
      WayGuard guard(s, way);
      for (int k = 0; k < lines; ++k) {
        const PointL from{a.X + k * step.X, a.Y + k * step.Y}, to{b.X + k * step.X, b.Y + k * step.Y};
        s.drawLine(from, to, static_cast<std::uint32_t>(k * 0x10101 + 1));
      }
      // An unrelated line afterwards ends the sweep and is drawn over it.
      s.drawLine({0, 0}, {w, h}, 0x777777);
      return s.pixels();
    };
    const std::vector<std::uint32_t> want = draw(Way::Plain);
    for (Way way : kFastWays)
      ASSERT_EQ(draw(way), want) << n << ": " << a.X << "," << a.Y << " to " << b.X << "," << b.Y << " step "
                                 << step.X << "," << step.Y << ", " << name(way);
  }
}

// Sweeps whose lines reach the ends of 32-bit coordinates: the collected
// sweep stops short of a line whose ends would not fit, and the lines after
// it start a new one.
TEST(SweepEquivalence, SweepsAtTheEdgesOfThirtyTwoBits) {
  // Each line crosses the surface; the far ends step up to the limit.
  const struct {
    PointL a, b, step;
    int lines;
  } rows[] = {
      {{2, 0}, {INT32_MAX - 4, 7}, {1, 0}, 5},     {{5, 0}, {INT32_MIN + 4, 7}, {-1, 0}, 5},
      {{0, 3}, {7, INT32_MAX - 3}, {0, 1}, 4},     {{7, 4}, {0, INT32_MIN + 3}, {0, -1}, 4},
      {{0, INT32_MIN}, {7, INT32_MAX}, {1, 0}, 3},  // both ends at the limits
  };
  for (const auto& r : rows) {
    auto draw = [&](Way way) {
      PixelSurface s(8, 8, 0);
      WayGuard guard(s, way);
      for (int k = 0; k < r.lines; ++k)
        s.drawLine({r.a.X + k * r.step.X, r.a.Y + k * r.step.Y}, {r.b.X + k * r.step.X, r.b.Y + k * r.step.Y},
                   static_cast<std::uint32_t>(k + 1));
      s.drawLine({0, 7}, {8, 7}, 0xFF);  // and a line of its own after them
      return s.pixels();
    };
    const std::vector<std::uint32_t> want = draw(Way::Plain);
    for (Way way : kFastWays) EXPECT_EQ(draw(way), want) << r.a.X << "," << r.a.Y << ", " << name(way);
  }
}

TEST(SweepEquivalence, ReadingAPixelPaintsWhatWasCollected) {
  PixelSurface s(4, 4, 0);
  s.drawLine({0, 0}, {0, 4}, 1);
  s.drawLine({1, 0}, {1, 4}, 2);
  EXPECT_EQ(s.pixel(1, 3), 2u);
  s.drawLine({2, 0}, {2, 4}, 3);  // a new sweep after the read
  s.setPixel(2, 0, 9);
  EXPECT_EQ(s.pixel(2, 0), 9u);
  EXPECT_EQ(s.pixel(2, 1), 3u);
}

}  // namespace
}  // namespace vektext::testing
