// The collected sweep against the plain way: painting a sweep at once must
// give exactly the pixels of drawing its lines one by one in order.

#include <gtest/gtest.h>

#include <random>

#include "recording_graphics.h"
#include "vektext/gradient/cls_gradient.h"

namespace vektext::testing {
namespace {

std::vector<std::uint32_t> paint(std::int32_t w, std::int32_t h, float angle, bool batching) {
  SoftwareGraphics g;
  RecordingMessages messages;
  const Handle window = g.createWindow(w, h, 0x808080);
  g.surface(window)->setSweepBatching(batching);
  clsGradient gradient(g, messages);
  gradient.setAngle(angle);
  gradient.setColor1(0x10E0F0);
  gradient.setColor2(0x200A00);
  SoftwarePicture picture(g, window);
  gradient.Draw(picture);
  return g.surface(window)->pixels();
}

TEST(SweepEquivalence, GradientOverManySizesAndAngles) {
  const std::pair<int, int> sizes[] = {{2, 2},   {3, 2},   {2, 3},    {5, 5},    {7, 3},   {3, 11},  {16, 9},
                                       {31, 17}, {64, 64}, {100, 50}, {50, 100}, {97, 61}, {257, 13}};
  std::vector<float> angles = {0, 45, 80, 90, 135, 180, 225, 270, 315, 360, 0.001f, 44.99f, 45.01f, 359.999f};
  for (int a = 0; a < 360; a += 7) angles.push_back(static_cast<float>(a) + 0.37f);
  for (auto [w, h] : sizes)
    for (float angle : angles)
      ASSERT_EQ(paint(w, h, angle, true), paint(w, h, angle, false)) << w << "x" << h << " at " << angle;
}

TEST(SweepEquivalence, LargeSurfaces) {
  for (float angle : {0.0f, 30.0f, 45.0f, 80.0f, 90.0f, 200.0f, 315.0f})
    ASSERT_EQ(paint(640, 400, angle, true), paint(640, 400, angle, false)) << angle;
  for (float angle : {45.0f, 80.0f, 100.0f})
    ASSERT_EQ(paint(1920, 1080, angle, true), paint(1920, 1080, angle, false)) << angle;
}

// Any run of lines, each line 0 moved k pixels along an axis, including
// lines mostly outside the surface and lines whose main axis runs along
// the step (so that lines overlap and the later ones must win).
TEST(SweepEquivalence, ArbitrarySweeps) {
  std::mt19937 rng(11);
  std::uniform_int_distribution<int> coord(-40, 60), dim(1, 30), count(1, 40), pick(0, 3);
  for (int n = 0; n < 3000; ++n) {
    const int w = dim(rng), h = dim(rng);
    PixelSurface batched(w, h, 0xABCDEF), plain(w, h, 0xABCDEF);
    plain.setSweepBatching(false);
    const PointL steps[] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    const PointL step = steps[pick(rng)];
    const PointL a{coord(rng), coord(rng)}, b{coord(rng), coord(rng)};
    const int lines = count(rng);
    for (int k = 0; k < lines; ++k) {
      const PointL from{a.X + k * step.X, a.Y + k * step.Y}, to{b.X + k * step.X, b.Y + k * step.Y};
      const auto colour = static_cast<std::uint32_t>(k * 0x10101 + 1);
      batched.drawLine(from, to, colour);
      plain.drawLine(from, to, colour);
    }
    // An unrelated line afterwards ends the sweep and is drawn over it.
    batched.drawLine({0, 0}, {w, h}, 0x777777);
    plain.drawLine({0, 0}, {w, h}, 0x777777);
    ASSERT_EQ(batched.pixels(), plain.pixels()) << n << ": " << a.X << "," << a.Y << " to " << b.X << ","
                                                << b.Y << " step " << step.X << "," << step.Y;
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
