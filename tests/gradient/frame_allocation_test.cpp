// What a frame costs in memory, counted in-process: every operator new of
// this test program goes through the counter below, so a frame that asks
// for memory is seen, however small.
//  - A second frame of the same picture allocates nothing: the painter's
//    and the surface's lists keep their room.
//  - A picture that draws no line allocates nothing in proportion to its
//    size: its pixels are never made.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <new>

#include "recording_graphics.h"
#include "vektext/gradient/cls_gradient.h"

namespace {

std::size_t allocations = 0;  // the tests run on one thread
std::size_t largest = 0;      // the largest block asked for

void* counted(std::size_t size) {
  ++allocations;
  largest = std::max(largest, size);
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}

}  // namespace

void* operator new(std::size_t size) {
  return counted(size);
}
void* operator new[](std::size_t size) {
  return counted(size);
}
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete[](void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
  std::free(p);
}

namespace vektext::testing {
namespace {

// Allocations between its making and count().
class Counter {
 public:
  Counter() : start_(allocations) { largest = 0; }
  std::size_t count() const { return allocations - start_; }

 private:
  std::size_t start_;
};

struct Painter {
  SoftwareGraphics graphics;
  RecordingMessages messages;
  Handle window;
  SoftwarePicture picture;
  clsGradient gradient{graphics, messages};
  Painter(std::int32_t w, std::int32_t h, float angle)
      : window(graphics.createWindow(w, h, 0xFFFFFF)), picture(graphics, window) {
    gradient.setAngle(angle);
    gradient.setColor1(0x10E0F0);
    gradient.setColor2(0x200A00);
  }
  bool frame() {
    const bool drawn = gradient.Draw(picture);
    graphics.surface(window)->pixels();  // the collected sweep painted
    return drawn;
  }
};

TEST(FrameAllocation, SecondFrameOfTheSamePictureAllocatesNothing) {
  // Sideways and up-and-down sweeps, both directions, the about box's size,
  // an odd width, and a picture big enough for the lists to grow.
  const struct {
    std::int32_t w, h;
    float angle;
  } rows[] = {{296, 195, 315},  {296, 195, 90},   {320, 200, 0},    {320, 200, 135}, {97, 61, 200},
              {97, 61, 272.5f}, {1920, 1080, 45}, {1920, 1080, 80}, {2, 2, 30}};
  for (const auto& r : rows) {
    Painter painter(r.w, r.h, r.angle);
    ASSERT_TRUE(painter.frame());
    const Counter counter;
    ASSERT_TRUE(painter.frame());
    EXPECT_EQ(counter.count(), 0u) << r.w << "x" << r.h << " at " << r.angle;
  }
}

TEST(FrameAllocation, PictureThatDrawsNoLineMakesNoPixels) {
  const std::pair<std::int32_t, std::int32_t> sizes[] = {
      {PixelSurface::kMaxSide, 1}, {1, PixelSurface::kMaxSide}, {0, 4096}, {1, 1}};
  for (auto [w, h] : sizes) {
    const Counter counter;
    Painter painter(w, h, 315);
    EXPECT_FALSE(painter.gradient.Draw(painter.picture));
    EXPECT_LT(largest, 4096u) << w << "x" << h;  // nothing the size of the picture
    EXPECT_EQ(painter.graphics.surface(painter.window)->pixel(0, 0), 0xFFFFFFu);
  }
}

}  // namespace
}  // namespace vektext::testing
