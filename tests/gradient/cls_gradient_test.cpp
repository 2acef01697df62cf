// clsGradient on the software surface: the lines it draws for the small
// surfaces worked out by hand, the order of its calls, system colours, too
// small surfaces, and the errors it traps.

#include "vektext/gradient/cls_gradient.h"

#include <gtest/gtest.h>

#include "recording_graphics.h"
#include "vektext/platform/system_colours.h"

namespace vektext::testing {
namespace {

// Takes the low byte of a colour, the channel these tests call red; every expected line below is
// compared on that byte alone.
std::int32_t red(std::int32_t colour) {
  return colour & 0xFF;
}

struct Line {
  std::int32_t x0, y0, x1, y1, red;
};

// One hand-worked surface: its size, angle and both colours, and every LineTo expected, in order,
// with its red byte.
struct EveryLineCase {
  const char* name;
  std::int32_t W, H;
  float angle;
  std::int32_t color1, color2;
  std::vector<Line> lines;
};

class EveryLine : public ::testing::TestWithParam<EveryLineCase> {};

TEST_P(EveryLine, DrawsTheseLinesInThisOrder) {
  const EveryLineCase& c = GetParam();
  PaintFixture f;
  f.makeWindow(c.W, c.H);
  clsGradient g(f.graphics, f.messages);
  g.setAngle(c.angle);
  g.setColor1(c.color1);
  g.setColor2(c.color2);
  auto picture = f.picture();
  const auto outcome = g.DrawCounted(picture);
  EXPECT_TRUE(outcome.drawn);
  // DrawCounted reports two list entries per line drawn, so the count is twice the table's length.
  EXPECT_EQ(outcome.count, static_cast<std::int32_t>(2 * c.lines.size()));
  // ASSERT rather than EXPECT, because the loop below indexes both lists by the same k.
  ASSERT_EQ(f.graphics.lines.size(), c.lines.size());
  for (std::size_t k = 0; k < c.lines.size(); ++k) {
    const DrawnLine& got = f.graphics.lines[k];
    const Line& want = c.lines[k];
    EXPECT_EQ((std::vector<std::int32_t>{got.from.X, got.from.Y, got.to.X, got.to.Y, red(got.colour)}),
              (std::vector<std::int32_t>{want.x0, want.y0, want.x1, want.y1, want.red}))
        << "line " << k;
  }
  EXPECT_TRUE(f.messages.shown.empty());
}

INSTANTIATE_TEST_SUITE_P(
    SmallSurfaces, EveryLine,
    ::testing::Values(
        EveryLineCase{"ThreeByTwoAt0",
                      3,
                      2,
                      0,
                      255,
                      0,
                      {{0, 4, 0, -2, 191}, {1, 4, 1, -2, 127}, {2, 4, 2, -2, 64}, {3, 4, 3, -2, 0}}},
        EveryLineCase{"HalfStepGoesToEven",
                      3,
                      2,
                      0,
                      0,
                      2,
                      {{0, 4, 0, -2, 0}, {1, 4, 1, -2, 1}, {2, 4, 2, -2, 2}, {3, 4, 3, -2, 2}}},
        EveryLineCase{"ThreeByTwoAt180",
                      3,
                      2,
                      180,
                      255,
                      0,
                      {{3, -2, 3, 4, 191}, {2, -2, 2, 4, 127}, {1, -2, 1, 4, 64}, {0, -2, 0, 4, 0}}},
        EveryLineCase{
            "ThreeByTwoAt270", 3, 2, 270, 255, 0, {{-2, 0, 4, 0, 170}, {-2, 1, 4, 1, 85}, {-2, 2, 4, 2, 0}}},
        EveryLineCase{"Stored360DrawsLike0",
                      3,
                      2,
                      360,
                      255,
                      0,
                      {{0, 4, 0, -2, 191}, {1, 4, 1, -2, 127}, {2, 4, 2, -2, 64}, {3, 4, 3, -2, 0}}},
        EveryLineCase{"EqualColours",
                      3,
                      2,
                      0,
                      0x336699,
                      0x336699,
                      {{0, 4, 0, -2, 0x99}, {1, 4, 1, -2, 0x99}, {2, 4, 2, -2, 0x99}, {3, 4, 3, -2, 0x99}}}),
    [](const auto& row) { return std::string(row.param.name); });

// A larger surface, checked only at its first and last lines, with the line count and the
// DrawCounted count.
struct SweepCase {
  const char* name;
  float angle;
  std::size_t lines;
  Line first, last;
  std::int32_t count;
};

class HundredByFifty : public ::testing::TestWithParam<SweepCase> {};

TEST_P(HundredByFifty, SweepsFromEdgeToEdge) {
  const SweepCase& c = GetParam();
  PaintFixture f;
  f.makeWindow(100, 50);
  clsGradient g(f.graphics, f.messages);
  g.setAngle(c.angle);
  auto picture = f.picture();
  const auto outcome = g.DrawCounted(picture);
  EXPECT_TRUE(outcome.drawn);
  EXPECT_EQ(outcome.count, c.count);
  ASSERT_EQ(f.graphics.lines.size(), c.lines);
  auto asLine = [](const DrawnLine& d) {
    return std::vector<std::int32_t>{d.from.X, d.from.Y, d.to.X, d.to.Y, red(d.colour)};
  };
  auto want = [](const Line& l) { return std::vector<std::int32_t>{l.x0, l.y0, l.x1, l.y1, l.red}; };
  EXPECT_EQ(asLine(f.graphics.lines.front()), want(c.first));
  EXPECT_EQ(asLine(f.graphics.lines.back()), want(c.last));
  // Every line is the one before it moved by one pixel along the sweep.
  for (std::size_t k = 1; k < f.graphics.lines.size(); ++k) {
    const auto& a = f.graphics.lines[k - 1];
    const auto& b = f.graphics.lines[k];
    // The step between successive start points. The checks below need it to be exactly one pixel
    // in x or y, with the end point moved by the same step.
    const int dx = b.from.X - a.from.X, dy = b.from.Y - a.from.Y;
    EXPECT_EQ(std::abs(dx) + std::abs(dy), 1) << "line " << k;
    EXPECT_EQ(b.to.X - a.to.X, dx);
    EXPECT_EQ(b.to.Y - a.to.Y, dy);
  }
}

// At 0 the first red is 255 − 255/101 ≈ 252.5, which rounds to 252. At 90 there is one line per
// row from y 50 to y 0, and the first red is 255 − 255/51 = 250.
INSTANTIATE_TEST_SUITE_P(
    Angles, HundredByFifty,
    ::testing::Values(SweepCase{"At0", 0, 101, {0, 97, 0, -47, 252}, {100, 97, 100, -47, 0}, 202},
                      SweepCase{"At90", 90, 51, {122, 50, -22, 50, 250}, {122, 0, -22, 0, 0}, 102},
                      // 151 entries: the last has no partner, n is 76, so the last red is 3.
                      SweepCase{"At80", 80, 75, {121, 75, -21, 50, 252}, {121, 1, -21, -24, 3}, 150}),
    [](const auto& row) { return std::string(row.param.name); });

// Pins the exact call sequence on a 3×2 surface at 270, which draws three lines. First come the
// window, the lock, the client rect and the DC. Each line then moves, makes and selects a pen,
// draws, reselects and deletes the pen. The unlock comes last.
TEST(GradientDraw, CallsInOrderAndReleasesTheLock) {
  PaintFixture f;
  f.makeWindow(3, 2);
  clsGradient g(f.graphics, f.messages);
  g.setAngle(270);
  auto picture = f.picture();
  ASSERT_TRUE(g.Draw(picture));
  std::vector<std::string> want = {"hWnd", "LockWindowUpdate", "hWnd", "GetClientRect", "hDC"};
  for (int k = 0; k < 3; ++k)
    for (const char* call :
         {"MoveToEx", "CreatePen", "SelectObject", "LineTo", "SelectObject", "DeleteObject"})
      want.push_back(call);
  want.push_back("LockWindowUpdate 0");
  EXPECT_EQ(f.graphics.calls, want);
  // The window is locked once and unlocked by passing 0.
  EXPECT_EQ(f.graphics.locks, (std::vector<Handle>{f.window, 0}));
  EXPECT_EQ(f.software.lockedWindow(), 0);
  EXPECT_EQ(f.software.livePens(), 0u);  // no pen outlives its line
}

TEST(GradientDraw, DefaultIsRedTopLeftToBlackBottomRight) {
  PaintFixture f;
  f.makeWindow(64, 40);
  clsGradient g(f.graphics, f.messages);
  EXPECT_EQ(g.Angle(), 315.0f);
  auto picture = f.picture();
  ASSERT_TRUE(g.Draw(picture));
  // The ramp spans the whole sweep, which starts and ends outside the
  // surface, so the corners are near, not at, the two colours.
  const PixelSurface& s = f.surface();
  auto r = [&](int x, int y) { return s.pixel(x, y) & 0xFF; };
  EXPECT_EQ(s.pixel(0, 0) & 0xFFFF00, 0u);  // red only
  EXPECT_GT(r(0, 0), 200u);
  EXPECT_LT(r(63, 39), 50u);
  // Red falls both rightward and downward, as a 315 sweep from top left to bottom right needs.
  EXPECT_GT(r(0, 0), r(63, 0));
  EXPECT_GT(r(0, 0), r(0, 39));
  EXPECT_GT(r(63, 0), r(63, 39));
  EXPECT_GT(r(0, 39), r(63, 39));
}

// A 1×5 surface draws no line, yet the system colour is still resolved. The call log shows it
// reads pixel (0, 0), paints the system colour there, reads it back through the DC, and repaints
// the saved value.
TEST(GradientDraw, SystemColourIsResolvedAndPixelPutBack) {
  PaintFixture f;
  f.makeWindow(1, 5);  // too narrow to draw, so (0, 0) shows what SurfaceColor left there
  f.surface().setPixel(0, 0, 0x123456);
  clsGradient g(f.graphics, f.messages);
  g.setColor1(systemColour::ButtonFace);
  auto picture = f.picture();
  EXPECT_FALSE(g.Draw(picture));
  // Color1 now holds the resolved colour, not the system-colour code.
  EXPECT_EQ(g.Color1(), static_cast<std::int32_t>(resolveColour(systemColour::ButtonFace)));
  EXPECT_EQ(f.surface().pixel(0, 0), 0x123456u);
  const std::vector<std::string> want = {"Point", "PSet " + std::to_string(systemColour::ButtonFace), "hDC",
                                         "GetPixel", "PSet " + std::to_string(0x123456)};
  EXPECT_EQ(std::vector<std::string>(f.graphics.calls.begin(), f.graphics.calls.begin() + 5), want);
  EXPECT_TRUE(f.messages.shown.empty());
}

// With no pixel to paint on, the colour cannot be resolved, so the stored code is left as it was.
TEST(GradientDraw, SurfaceWithoutPixelsKeepsTheReference) {
  PaintFixture f;
  f.makeWindow(0, 0);
  clsGradient g(f.graphics, f.messages);
  g.setColor2(systemColour::WindowText);
  auto picture = f.picture();
  EXPECT_FALSE(g.Draw(picture));
  EXPECT_EQ(g.Color2(), systemColour::WindowText);  // not the "no colour" answer, -1
}

// A width or height of at most 1 gives no line, no count and no message, yet the window is still
// locked and unlocked.
TEST(GradientDraw, TooSmallSurfacesDrawNothingSilently) {
  for (auto [w, h] : {std::pair{1, 50}, std::pair{50, 1}, std::pair{0, 0}, std::pair{1, 1}}) {
    PaintFixture f;
    f.makeWindow(w, h);
    clsGradient g(f.graphics, f.messages);
    auto picture = f.picture();
    const auto outcome = g.DrawCounted(picture);
    EXPECT_FALSE(outcome.drawn) << w << "x" << h;
    EXPECT_EQ(outcome.count, 0);
    EXPECT_TRUE(f.messages.shown.empty());
    EXPECT_TRUE(f.graphics.lines.empty());
    EXPECT_EQ(f.graphics.locks, (std::vector<Handle>{f.window, 0}));
  }
}

// A PictureObject that overrides nothing, so its member reads fail with MemberNotSupported. One
// box is shown without a title, and the only graphics call is the unlock.
TEST(GradientDraw, PictureWithoutWindowShowsOneMessage) {
  PaintFixture f;
  PictureObject bare;  // has none of the members
  clsGradient g(f.graphics, f.messages);
  EXPECT_FALSE(g.Draw(bare));
  ASSERT_EQ(f.messages.shown.size(), 1u);
  EXPECT_EQ(f.messages.shown[0].prompt, Error(ErrorNumber::MemberNotSupported).description());
  EXPECT_EQ(f.messages.shown[0].style, 48);
  EXPECT_FALSE(f.messages.shown[0].title.has_value());
  // The unlock runs even though the lock was never taken.
  EXPECT_EQ(f.graphics.calls, (std::vector<std::string>{"LockWindowUpdate 0"}));
}

// An unrecognised system colour makes the resolving PSet fail. The error becomes one
// InvalidPropertyValue box, Color1 keeps the unresolved value, and the window is still unlocked.
TEST(GradientDraw, FailingPSetIsTrappedAndTheColourKept) {
  PaintFixture f;
  f.makeWindow(10, 10);
  clsGradient g(f.graphics, f.messages);
  const std::int32_t unknown = static_cast<std::int32_t>(0x80000100u);  // no such system colour
  g.setColor1(unknown);
  auto picture = f.picture();
  EXPECT_FALSE(g.Draw(picture));
  ASSERT_EQ(f.messages.shown.size(), 1u);
  EXPECT_EQ(f.messages.shown[0].prompt, Error(ErrorNumber::InvalidPropertyValue).description());
  EXPECT_EQ(g.Color1(), unknown);
  EXPECT_EQ(f.graphics.calls.back(), "LockWindowUpdate 0");
  EXPECT_EQ(f.software.lockedWindow(), 0);
}

// Graphics that report a client area far wider than any surface: the line's
// ends no longer fit 32 bits and the rendering fails with Overflow.
class HugeClient final : public WindowGraphics {
 public:
  // LockWindowUpdate arguments in order, to check the lock and unlock pair.
  std::vector<Handle> locks;
  // Counts LineTo calls; it must stay 0 because the failure comes before any drawing.
  int lines = 0;
  std::int32_t LockWindowUpdate(Handle h) override {
    locks.push_back(h);
    return 1;
  }
  // A client area INT32_MAX wide and 2 high. At 90 the lines span the width plus their overshoot
  // past both edges, and no 32-bit end can hold that.
  std::int32_t GetClientRect(Handle, Rect& rc) override {
    rc = Rect{0, 0, INT32_MAX, 2};
    return 1;
  }
  Handle CreatePen(std::int32_t, std::int32_t, std::int32_t) override { return 1; }
  Handle SelectObject(Handle, Handle) override { return 1; }
  std::int32_t MoveToEx(Handle, std::int32_t, std::int32_t, PointL*) override { return 1; }
  std::int32_t LineTo(Handle, std::int32_t, std::int32_t) override { return ++lines; }
  std::int32_t DeleteObject(Handle) override { return 1; }
  std::int32_t GetPixel(Handle, std::int32_t, std::int32_t) override { return 0; }
};

// A picture with fixed window and DC handles, so the test needs no software surface.
class Window final : public PictureObject {
 public:
  Handle hWnd() override { return 7; }
  Handle hDC() override { return 8; }
};

TEST(GradientDraw, RenderingErrorIsShownUnderItsTitle) {
  HugeClient graphics;
  RecordingMessages messages;
  clsGradient g(graphics, messages);
  g.setAngle(90);
  Window picture;
  const auto outcome = g.DrawCounted(picture);
  EXPECT_FALSE(outcome.drawn);
  EXPECT_EQ(outcome.count, 0);
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].prompt, Error(ErrorNumber::Overflow).description());
  // Rendering errors carry the title GradientRect, unlike the untitled member and property errors
  // above.
  EXPECT_EQ(messages.shown[0].title, std::optional<std::string>("GradientRect"));
  EXPECT_EQ(messages.shown[0].style, 48);
  EXPECT_EQ(graphics.lines, 0);
  // Locked with the window's handle 7 and released with 0 despite the failure.
  EXPECT_EQ(graphics.locks, (std::vector<Handle>{7, 0}));
}

}  // namespace
}  // namespace vektext::testing
