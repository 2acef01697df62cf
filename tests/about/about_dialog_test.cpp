// ShowAboutBox on the headless host: what an opening paints and sounds,
// where the dialog stands, how it closes, and its picture as a PNG.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <set>

#include "about/frm_about.h"
#include "vektext/control/vek_text.h"
#include "vektext/headless/headless_host.h"
#include "vektext/pngio/png_file.h"

namespace vektext::testing {
namespace {

using headless::HeadlessAboutForm;

// Colour components as plain ints, so the tests can compare them and add them into a brightness
// sum.
struct Channels {
  int red, green, blue;
};
// Reads the low byte as red, the next byte as green and the third as blue, ignoring the top byte.
// For example, 0x00C86432 gives red 50, green 100 and blue 200.
Channels channels(std::uint32_t c) {
  return {static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF), static_cast<int>((c >> 16) & 0xFF)};
}

// Collects every line the host reports into trace and, through whileShown, records each dialog
// shown while modal. A test that assigns its own whileShown replaces this recording, so shown
// stays empty there.
class AboutFixture : public ::testing::Test {
 protected:
  std::vector<std::string> trace;
  // trace is declared before host because the callback pushes into it. control comes after host
  // because it is built on host.
  headless::HeadlessHost host{[this](const std::string& line) { trace.push_back(line); }};
  vekText control{host};
  // Only counted by the tests; none of them dereferences these pointers after ShowAboutBox
  // returns.
  std::vector<HeadlessAboutForm*> shown;  // each dialog seen while modal

  void SetUp() override {
    host.about().whileShown = [this](HeadlessAboutForm& form) { shown.push_back(&form); };
  }
};

// "about angle=D color1=N color2=N draw=B" split into its values.
struct AboutLine {
  double angle;
  std::int64_t color1, color2;
  std::string draw;
};
// Expects sscanf to fill all four fields, and reports the whole line if it does not. %7s stops at
// seven characters, leaving room for the terminator in the eight-byte draw buffer.
AboutLine parseAbout(const std::string& line) {
  AboutLine a{};
  char draw[8] = {};
  EXPECT_EQ(std::sscanf(line.c_str(), "about angle=%lf color1=%ld color2=%ld draw=%7s", &a.angle, &a.color1,
                        &a.color2, draw),
            4)
      << line;
  a.draw = draw;
  return a;
}

// Each opening adds exactly two trace lines, the about line and then the beep. Color1 keeps every
// channel in 100..225 with a zero top byte, and Color2 is 0. The 20 distinct lines show that the
// gradient changes from one opening to the next.
TEST_F(AboutFixture, EveryOpeningPaintsAPastelToBlackAndBeepsOnce) {
  std::set<std::string> distinct;
  for (int opening = 0; opening < 20; ++opening) {
    trace.clear();
    control.ShowAboutBox();
    ASSERT_EQ(trace.size(), 2u);
    EXPECT_EQ(trace[1], "beep");
    const AboutLine a = parseAbout(trace[0]);
    EXPECT_GE(a.angle, 0.0);
    EXPECT_LE(a.angle, 360.0);
    const Channels c = channels(static_cast<std::uint32_t>(a.color1));
    for (int v : {c.red, c.green, c.blue}) {
      EXPECT_GE(v, 100);
      EXPECT_LE(v, 225);
    }
    EXPECT_EQ(a.color1 >> 24, 0);
    EXPECT_EQ(a.color2, 0);
    EXPECT_EQ(a.draw, "True");
    distinct.insert(trace[0]);
  }
  EXPECT_EQ(distinct.size(), 20u);  // openings differ
  EXPECT_EQ(shown.size(), 20u);     // each one a dialog shown modally
}

// Each opening adds two lines, so trace[2] is the second opening's about line. Reseeding the
// shared generator with 42 must reproduce the first opening's line.
TEST_F(AboutFixture, ASeedRepeatsAnOpening) {
  auto random = std::make_shared<PseudoRandom>(42);
  host.about().useRandom(random);
  control.ShowAboutBox();
  const std::string first = trace[0];
  random->seed(42);
  control.ShowAboutBox();
  EXPECT_EQ(trace[2], first);
}

// The expected offset is half the free space computed in float, so an odd size such as 9601 leaves
// a half twip. The 4000 x 3000 screen makes the offset negative, so the dialog is not clamped onto
// the screen.
TEST_F(AboutFixture, CentredOnAnyScreen) {
  const std::pair<std::int32_t, std::int32_t> screens[] = {
      {28800, 16200}, {12000, 9000}, {4000, 3000} /* smaller than the dialog */, {9601, 7201}};
  for (auto [w, h] : screens) {
    host.about().setScreenSize(w, h);
    shown.clear();
    float left = 0, top = 0, width = 0, height = 0;
    // Captures by reference, so the position and size read while modal are checked after
    // ShowAboutBox returns.
    host.about().whileShown = [&](HeadlessAboutForm& form) {
      left = form.left(), top = form.top();
      width = static_cast<float>(form.width()), height = static_cast<float>(form.height());
    };
    control.ShowAboutBox();
    EXPECT_EQ(left, (static_cast<float>(w) - width) / 2) << w;
    EXPECT_EQ(top, (static_cast<float>(h) - height) / 2) << h;
    EXPECT_GT(width, 4680);  // the outer size includes the frame
  }
}

// Every expectation runs while the dialog is modal. clickOK must unload the form inside the
// callback, and trace still holding two lines afterwards shows that closing adds nothing.
TEST_F(AboutFixture, ShownPaintedAndClosedByOk) {
  bool sawIt = false;
  host.about().whileShown = [&](HeadlessAboutForm& form) {
    sawIt = true;
    EXPECT_TRUE(form.shownModally());
    EXPECT_EQ(form.picture().refreshes(), 1);
    EXPECT_EQ(form.picture().backColor(), static_cast<std::int32_t>(0x8000000F));
    EXPECT_EQ(trace.back(), "beep");  // loaded completely before it shows
    form.clickOK();
    EXPECT_FALSE(form.loaded());
  };
  control.ShowAboutBox();
  EXPECT_TRUE(sawIt);
  EXPECT_EQ(trace.size(), 2u);
}

// The PNG is written from the live surface while the dialog is shown, then read back and compared
// with the pixels captured at the same moment.
TEST_F(AboutFixture, PictureSavedAsPngShowsTheGradient) {
  const auto file = std::filesystem::temp_directory_path() / "vektext-about-test.png";
  float angle = 0;
  std::uint32_t color1 = 0;
  std::vector<std::uint32_t> pixels;
  host.about().whileShown = [&](HeadlessAboutForm& form) {
    pngio::writePng(file.string(), form.picture().surface());
    pixels = form.picture().surface().pixels();
  };
  control.ShowAboutBox();
  const AboutLine a = parseAbout(trace[0]);
  angle = static_cast<float>(a.angle);
  color1 = static_cast<std::uint32_t>(a.color1);

  const pngio::Picture png = pngio::readPng(file.string());
  std::filesystem::remove(file);
  // 2930 / 15 is 195.33, and the height comes out as the 195 whole pixels.
  EXPECT_EQ(png.width, 296);  // 4440 x 2930 twips at 15 twips a pixel
  EXPECT_EQ(png.height, 195);
  EXPECT_EQ(png.pixels, pixels);

  // The corner furthest against the gradient's direction (counter-clockwise
  // on the screen) is the brightest, near Color1; the opposite one is the darkest.
  const double rad = angle * 3.14159265358979 / 180.0;
  struct Corner {
    int x, y;
  };
  const Corner corners[] = {{0, 0}, {png.width - 1, 0}, {0, png.height - 1}, {png.width - 1, png.height - 1}};
  // Projects a corner onto (cos, -sin), negating y because screen y grows downward. At angle 0 the
  // projection is just x, so a left corner is the start and a right corner the end.
  auto along = [&](const Corner& c) { return c.x * std::cos(rad) - c.y * std::sin(rad); };
  auto brightness = [&](const Corner& c) {
    const Channels ch = channels(png.at(c.x, c.y));
    return ch.red + ch.green + ch.blue;
  };
  // Strict comparisons keep the earlier corner on a tie, so at angle 0 the start is (0,0) rather
  // than (0,height-1).
  const Corner* start = &corners[0];
  const Corner* end = &corners[0];
  for (const Corner& c : corners) {
    if (along(c) < along(*start)) start = &c;
    if (along(c) > along(*end)) end = &c;
  }
  for (const Corner& c : corners) {
    EXPECT_GE(brightness(*start), brightness(c));
    EXPECT_LE(brightness(*end), brightness(c));
  }
  // The brightest corner may not exceed Color1 in any channel, yet must keep more than half of
  // Color1's channel sum.
  const Channels s = channels(png.at(start->x, start->y)), c1 = channels(color1);
  EXPECT_LE(s.red, c1.red);
  EXPECT_LE(s.green, c1.green);
  EXPECT_LE(s.blue, c1.blue);
  EXPECT_GT(brightness(*start), (c1.red + c1.green + c1.blue) / 2);
}

// Checks the static design alone, with no host.
TEST(AboutDesign, AsBuilt) {
  const AboutFormDesign& d = frmAbout::design();
  EXPECT_EQ(d.caption, "About VEK Text Control");
  EXPECT_EQ(d.borderStyle, 3);
  EXPECT_FALSE(d.minButton || d.maxButton || d.showInTaskbar);
  EXPECT_EQ(d.clientWidth, 4680);
  EXPECT_EQ(d.clientHeight, 3195);
  EXPECT_EQ(d.okCaption, "&OK");
  std::vector<std::string> names;
  for (const LabelDesign& l : d.labels) {
    names.push_back(l.name);
    EXPECT_LE(l.place.left + l.place.width, d.picDraw.width) << l.name;
    // Label places are relative to the picture box, so the button's top is shifted by picDraw.top
    // before comparing.
    EXPECT_LE(l.place.top + l.place.height, d.cmdOK.top - d.picDraw.top) << l.name << " runs into the button";
  }
  EXPECT_EQ(names, (std::vector<std::string>{"Label1", "Label2", "Label3", "Label4", "Label5", "Label6",
                                             "Label7", "Label8", "Label20"}));
  EXPECT_EQ(d.labels[0].caption, "VEK Text/Number/Spinner Control");
  // The button lies within the picture box's area.
  EXPECT_GE(d.cmdOK.left, d.picDraw.left);
  EXPECT_LE(d.cmdOK.left + d.cmdOK.width, d.picDraw.left + d.picDraw.width);
  EXPECT_LE(d.cmdOK.top + d.cmdOK.height, d.picDraw.top + d.picDraw.height);
  ASSERT_EQ(d.icon.size(), 32u * 32u);
  // The 1024 icon pixels may use at most 16 distinct colour values.
  EXPECT_LE(std::set<std::uint32_t>(d.icon.begin(), d.icon.end()).size(), 16u);
}

}  // namespace
}  // namespace vektext::testing
