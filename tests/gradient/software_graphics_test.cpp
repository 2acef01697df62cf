// The software drawing functions: handles of the wrong kind, pens in use,
// the one-window lock, pixels outside the surface, the size limits.

#include "vektext/gradient/software_graphics.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "vektext/platform/system_colours.h"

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

// A device context held for a run of calls must answer every call as
// SoftwareGraphics does and leave the same state behind: the same handles
// come back (pen slots are taken again in the same order), the same pens
// live, and the same pixels are drawn. Two equal graphics get the same
// random calls, one directly and one through a held device context: on
// the held one and on another window, with pens of every kind (its own,
// the stock pen, pens made by the other window's calls, deleted ones,
// handles of other kinds), pens refused for their style or width, pens
// still selected when the held context ends, and sweeps of lines drawn at
// once against their six calls a line.
TEST(SoftwareGraphics, HeldDeviceContextActsAsTheCallsDo) {
  for (unsigned seed = 1; seed <= 400; ++seed) {
    SoftwareGraphics plain, held;
    std::vector<Handle> dcs, windows;
    for (SoftwareGraphics* g : {&plain, &held}) {
      const Handle a = g->createWindow(9, 7, 0xFFFFFF), b = g->createWindow(5, 5, 0x808080);
      if (g == &plain) {
        windows = {a, b};
        dcs = {g->deviceContext(a), g->deviceContext(b)};
      }
    }
    std::mt19937 rng(seed);
    auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); };
    std::vector<Handle> handles = {0, windows[0], dcs[1]};  // what the calls may name
    auto anyDc = [&] { return pick(8) == 0 ? windows[0] : dcs[static_cast<std::size_t>(pick(3) == 0)]; };
    // Mostly the pen made or given back last, as a painter names them.
    auto anyHandle = [&] {
      const int n = static_cast<int>(handles.size());
      return handles[static_cast<std::size_t>(pick(3) ? n - 1 - pick(std::min(n, 2)) : pick(n))];
    };
    std::string trace;
    {
      SoftwareGraphics::DeviceContext dc(held, dcs[0]);
      for (int step = 0; step < 80; ++step) {
        std::int32_t want = 0, got = 0;
        switch (pick(6)) {
          case 0: {
            const Handle hDC = anyDc();
            const std::int32_t x = pick(13) - 2, y = pick(11) - 2;
            const bool previous = pick(2);
            PointL before{-1, -1}, after{-1, -1};
            want = plain.MoveToEx(hDC, x, y, previous ? &before : nullptr);
            got = dc.MoveToEx(hDC, x, y, previous ? &after : nullptr);
            trace += " move";
            ASSERT_TRUE(after.X == before.X && after.Y == before.Y) << "seed " << seed << ":" << trace;
            break;
          }
          case 1: {
            const std::int32_t style = pick(6) == 0, width = pick(6) == 0 ? 2 : 1;
            const std::int32_t colour = static_cast<std::int32_t>(rng());
            want = plain.CreatePen(style, width, colour);
            got = dc.CreatePen(style, width, colour);
            trace += " create";
            break;
          }
          case 2: {
            const Handle hDC = anyDc(), pen = anyHandle();
            want = plain.SelectObject(hDC, pen);
            got = dc.SelectObject(hDC, pen);
            trace += " select";
            break;
          }
          case 3: {
            const Handle hDC = anyDc();
            const std::int32_t x = pick(13) - 2, y = pick(11) - 2;
            want = plain.LineTo(hDC, x, y);
            got = dc.LineTo(hDC, x, y);
            trace += " line";
            break;
          }
          case 4: {
            const Handle hDC = anyDc();
            const PointL from{pick(13) - 2, pick(11) - 2}, to{pick(13) - 2, pick(11) - 2};
            const PointL steps[] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
            const PointL along = steps[pick(4)];
            std::vector<std::int32_t> colours(static_cast<std::size_t>(pick(6)));
            for (std::int32_t& c : colours)
              c = pick(8) == 0 ? static_cast<std::int32_t>(rng()) : pick(0x1000000);
            const auto lines = static_cast<std::int32_t>(colours.size());
            for (std::int32_t k = 0; k < lines; ++k) {
              plain.MoveToEx(hDC, from.X + k * along.X, from.Y + k * along.Y, nullptr);
              const Handle pen = plain.CreatePen(0, 1, colours[static_cast<std::size_t>(k)]);
              const Handle previous = plain.SelectObject(hDC, pen);
              plain.LineTo(hDC, to.X + k * along.X, to.Y + k * along.Y);
              plain.SelectObject(hDC, previous);
              plain.DeleteObject(pen);
            }
            dc.drawSweep(hDC, from, to, along, colours.data(), lines);
            trace += " sweep";
            break;
          }
          default: {
            const Handle object = anyHandle();
            want = plain.DeleteObject(object);
            got = dc.DeleteObject(object);
            trace += " delete";
            break;
          }
        }
        ASSERT_EQ(got, want) << "seed " << seed << ":" << trace;
        if (want != 0 && want != 1) handles.push_back(want);
      }
    }
    // The state left behind: live pens, the pen slots taken next, pixels.
    EXPECT_EQ(held.livePens(), plain.livePens()) << "seed " << seed;
    EXPECT_EQ(held.CreatePen(0, 1, 5), plain.CreatePen(0, 1, 5)) << "seed " << seed;
    for (const Handle w : windows) {
      const Handle hDC = plain.deviceContext(w);
      EXPECT_EQ(held.LineTo(hDC, 3, 3), plain.LineTo(hDC, 3, 3));
      EXPECT_EQ(held.surface(w)->pixels(), plain.surface(w)->pixels()) << "seed " << seed << ":" << trace;
    }
  }
}

}  // namespace
}  // namespace vektext
