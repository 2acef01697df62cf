// The software drawing functions: handles of the wrong kind, pens in use,
// the one-window lock, pixels outside the surface, the size limits.

#include "vektext/gradient/software_graphics.h"

#include <gtest/gtest.h>

#include "vektext/gradient/system_colours.h"

namespace vektext {
namespace {

TEST(SoftwareGraphics, RefusesHandlesOfTheWrongKind) {
  SoftwareGraphics g;
  const Handle w = g.createWindow(4, 4, 0);
  const Handle dc = g.deviceContext(w);
  const Handle pen = g.CreatePen(0, 1, 0xFF);
  Rect rc;
  EXPECT_EQ(g.GetClientRect(dc, rc), 0);
  EXPECT_EQ(g.LineTo(w, 1, 1), 0);
  EXPECT_EQ(g.SelectObject(dc, w), 0);
  EXPECT_EQ(g.SelectObject(pen, pen), 0);
  EXPECT_EQ(g.DeleteObject(w), 0);
  EXPECT_EQ(g.CreatePen(1, 1, 0), 0);  // only solid pens one pixel wide
  EXPECT_EQ(g.GetClientRect(w, rc), 1);
  EXPECT_EQ(rc.right, 4);
  EXPECT_EQ(rc.bottom, 4);
}

TEST(SoftwareGraphics, PenInUseIsNotDeleted) {
  SoftwareGraphics g;
  const Handle dc = g.deviceContext(g.createWindow(4, 4, 0));
  const Handle pen = g.CreatePen(0, 1, 0x0000FF);
  const Handle stock = g.SelectObject(dc, pen);
  EXPECT_NE(stock, 0);
  EXPECT_EQ(g.DeleteObject(pen), 0);
  g.MoveToEx(dc, 0, 1, nullptr);
  g.LineTo(dc, 4, 1);
  EXPECT_EQ(g.GetPixel(dc, 3, 1), 0xFF);
  EXPECT_EQ(g.SelectObject(dc, stock), pen);
  EXPECT_EQ(g.DeleteObject(pen), 1);
  EXPECT_EQ(g.DeleteObject(pen), 0);  // stale now
  EXPECT_EQ(g.DeleteObject(stock), 0);
  EXPECT_EQ(g.livePens(), 0u);
}

TEST(SoftwareGraphics, OneWindowLockedAtATime) {
  SoftwareGraphics g;
  const Handle a = g.createWindow(2, 2, 0), b = g.createWindow(2, 2, 0);
  EXPECT_EQ(g.LockWindowUpdate(a), 1);
  EXPECT_EQ(g.LockWindowUpdate(b), 0);
  EXPECT_EQ(g.lockedWindow(), a);
  EXPECT_EQ(g.LockWindowUpdate(0), 1);
  EXPECT_EQ(g.LockWindowUpdate(b), 1);
  g.destroyWindow(b);
  EXPECT_EQ(g.lockedWindow(), 0);
  EXPECT_EQ(g.deviceContext(b), 0);
}

TEST(SoftwareGraphics, OutsideTheSurface) {
  SoftwareGraphics g;
  const Handle w = g.createWindow(3, 3, systemColour::ButtonFace);
  SoftwarePicture p(g, w);
  EXPECT_EQ(g.GetPixel(g.deviceContext(w), 3, 0), kInvalidColour);
  EXPECT_EQ(p.Point(-1, 0), -1);
  EXPECT_EQ(p.Point(0, 0), static_cast<std::int32_t>(resolveColour(systemColour::ButtonFace)));
  p.PSet(5, 5, 0xFF);  // nothing happens
  p.PSet(1.4f, 0.6f, 0xFF);
  EXPECT_EQ(p.Point(1, 1), 0xFF);
  EXPECT_THROW(p.PSet(0, 0, static_cast<std::int32_t>(0x80000100u)), Error);
}

// A picture holds at most 2^16 pixels on a side and 2^28 in all; a larger
// one is refused before anything is allocated, naming the limits.
TEST(SoftwareGraphics, SizesWithinTheLimitsOnly) {
  constexpr std::int32_t side = PixelSurface::kMaxSide;
  const struct {
    std::int32_t w, h;
    int error;  // 0: made
  } rows[] = {
      {side, 4096, 0},     {4096, side, 0},           {16384, 16384, 0}, {0, 0, 0},
      {side + 1, 1, 7},    {1, side + 1, 7},          {16385, 16384, 7}, {268435456, 1, 7},
      {100000, 100000, 7}, {INT32_MAX, INT32_MAX, 7}, {-1, 5, 5},        {5, -1, 5},
  };
  for (const auto& r : rows) {
    SoftwareGraphics g;
    try {
      const Handle w = g.createWindow(r.w, r.h, 0);
      EXPECT_EQ(r.error, 0) << r.w << "x" << r.h;
      Rect rc;
      g.GetClientRect(w, rc);
      EXPECT_EQ(rc.right, r.w);
      EXPECT_EQ(rc.bottom, r.h);
    } catch (const Error& e) {
      EXPECT_EQ(e.number(), r.error) << r.w << "x" << r.h;
      if (r.error == 7) {
        EXPECT_NE(e.description().find("at most 65536 on a side"), std::string::npos);
      }
    }
  }
}

}  // namespace
}  // namespace vektext
