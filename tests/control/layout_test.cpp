// The display refresh: derived limits and pattern, the text it shows, and
// the arrangement of the three constituents.

#include "control/control_fixture.h"
#include "vektext/control/vek_text_internals.h"

namespace vektext::testing {
namespace {

// Every test of this file under its own name, so that ctest -R Layout selects them.
class Layout : public ControlFixture {};

struct LimitCase {
  std::int32_t style;
  std::int16_t maxLength;
  std::int16_t decPlaces;
  double maxValue;
  // after one refresh
  std::int16_t maxLengthAfter;
  std::int16_t decPlacesAfter;
  std::int16_t intDigits;
  const char* pattern;
  std::int32_t boxMaxLength;
};

class Limits : public ControlFixture, public ::testing::WithParamInterface<LimitCase> {};

TEST_P(Limits, AreDerivedByOneRefresh) {
  const LimitCase& c = GetParam();
  headless::MemoryPropertyBag bag;  // loaded fields, no refresh yet
  bag.set("Style", c.style);
  bag.set("MaxLength", c.maxLength);
  bag.set("DecPlaces", c.decPlaces);
  bag.set("MaxValue", c.maxValue);
  // ReadProperties stores the loaded values without deriving anything from them, so this single
  // Paint is what the expectations below measure.
  control.ReadProperties(bag);
  control.Paint();
  EXPECT_EQ(fields().MaxLength, c.maxLengthAfter);
  EXPECT_EQ(fields().DecPlaces, c.decPlacesAfter);
  EXPECT_EQ(fields().IntDigits, c.intDigits);
  EXPECT_EQ(vekTextInternals::DisplayPattern(control), c.pattern);
  EXPECT_EQ(host.box().maxLength(), c.boxMaxLength);
}

// In the spinner row with MaxValue 1000, the bound takes over: four integer digits, one point and
// one decimal give MaxLength 6, although 10 was loaded. A MaxLength of 0 becomes 14 integer
// digits, plus the point and the decimals when DecPlaces is above zero, as in 17 = 14 + 1 + 2.
INSTANTIATE_TEST_SUITE_P(Table, Limits,
                         ::testing::Values(LimitCase{AsNumBox, 0, 0, 0, 14, 0, 14, "#############0", 14},
                                           LimitCase{AsNumBox, 0, 2, 0, 17, 2, 14, "#############0.00", 17},
                                           LimitCase{AsNumBox, 10, 2, 0, 10, 2, 7, "######0.00", 10},
                                           LimitCase{AsNumBox, 4, 3, 0, 4, 2, 1, "0.00", 4},
                                           LimitCase{AsNumBox, 1, 0, 0, 1, 0, 2, "#0", 1},
                                           LimitCase{AsNumBox, 10, -3, 0, 10, 0, 13, "############0", 10},
                                           LimitCase{AsTextBox, 0, 0, 0, 14, 0, 14, "#############0", 14},
                                           LimitCase{AsSpinner, 10, 1, 1000, 6, 1, 4, "###0.0", 6},
                                           LimitCase{AsSpinner, 0, 0, 0, 14, 0, 14, "#############0", 14},
                                           LimitCase{AsSpinner, 10, 0, 0, 1, 0, 2, "#0", 1}));

// The derivation lags one refresh behind the bound. The first Paint replaces the unset MaxValue
// with fourteen nines while MaxValueLen still reads 1, and only the second Paint measures 14 and
// widens MaxLength to match.
TEST_F(Layout, UnsetSpinnerBoundBecomesFourteenNines) {
  headless::MemoryPropertyBag bag;
  bag.set("Style", std::int32_t{AsSpinner});
  control.ReadProperties(bag);
  control.Paint();
  EXPECT_EQ(fields().MaxValueLen, 1);
  EXPECT_EQ(fields().MaxValue, 99999999999999.0);
  control.Paint();
  EXPECT_EQ(fields().MaxValueLen, 14);
  EXPECT_EQ(fields().MaxLength, 14);
}

TEST_F(Layout, NumberBoxShowsTheRoundedValue) {
  numberBox(10, 2);
  control.setText("1.00");
  trace.clear();
  control.setValue(3.14159);
  EXPECT_EQ(text(), "3.14");
  EXPECT_EQ(fields().Value, 3.14);
}

// A plain text box keeps what was typed or written through every refresh.
TEST_F(Layout, TextBoxKeepsItsTextThroughRefreshes) {
  control.setText("hello");
  trace.clear();
  control.Paint();
  // Paint, setValue and setMaxLength each refresh, but none of them rewrites the text of a plain
  // text box or raises Change.
  control.setValue(5.0);
  control.setMaxLength(std::int16_t{20});
  EXPECT_EQ(text(), "hello");
  EXPECT_EQ(count("event Change"), 0);
}

TEST_F(Layout, StyleOutsideTheEnumerationShowsTheFormattedValue) {
  numberBox(8, 2);
  control.setValue(2.5);
  // Style 5 gets a number box's formatted text, while the spinner button stays hidden.
  control.setStyle(5);
  EXPECT_EQ(text(), "2.50");
  EXPECT_FALSE(host.button().visible());
}

// Expected geometry of one constituent in twips, and whether it is shown.
struct Placement {
  std::int32_t left, top, width, height;
  bool visible;
};

struct ArrangementCase {
  std::int32_t style;
  std::int16_t border;
  Placement txtBox, upDown, text2;
};

class Arrangement : public ControlFixture, public ::testing::WithParamInterface<ArrangementCase> {};

// Each expectation streams the widget's name, so a failure says which constituent was misplaced.
void expectPlacement(const headless::HeadlessWidget& w, const Placement& p) {
  EXPECT_EQ(w.left(), p.left) << w.name();
  EXPECT_EQ(w.top(), p.top) << w.name();
  EXPECT_EQ(w.width(), p.width) << w.name();
  EXPECT_EQ(w.height(), p.height) << w.name();
  EXPECT_EQ(w.visible(), p.visible) << w.name();
}

// A control 2000 twips wide and 400 high after a refresh.
TEST_P(Arrangement, PlacesTheConstituents) {
  const ArrangementCase& c = GetParam();
  numberBox(8, 0);
  host.container().setSize(2000, 400);
  control.setBorderStyle(c.border);
  // Style is set last, after size and border, so its refresh arranges the constituents with both
  // already in place.
  control.setStyle(c.style);
  expectPlacement(host.box(), c.txtBox);
  expectPlacement(host.button(), c.upDown);
  expectPlacement(host.frame(), c.text2);
  // The stacking order is the same in every row, whether or not the button and Text2 are visible.
  EXPECT_EQ(host.stacking().frontToBack(), (std::vector<std::string>{"UpDown1", "Text2", "TxtBox"}));
}

// A spinner's box gives up 255 twips (2000 - 255 = 1745). Without a border the button moves to
// 1780 = 2000 - 220 and 30 down. A number box takes 1940 with a border and 1990 without, and its
// hidden button and Text2 keep their spinner positions.
INSTANTIATE_TEST_SUITE_P(
    Table, Arrangement,
    ::testing::Values(
        ArrangementCase{
            AsSpinner, 1, {0, 0, 1745, 400, true}, {1745, 0, 195, 345, true}, {1740, 0, 225, 400, true}},
        ArrangementCase{
            AsSpinner, 0, {0, 0, 1745, 400, true}, {1780, 30, 195, 345, true}, {1740, 0, 225, 400, true}},
        ArrangementCase{
            AsNumBox, 1, {0, 0, 1940, 400, true}, {1745, 0, 195, 345, false}, {1740, 0, 225, 400, false}},
        ArrangementCase{
            AsNumBox, 0, {0, 0, 1990, 400, true}, {1745, 0, 195, 345, false}, {1740, 0, 225, 400, false}}));

TEST_F(Layout, ResizeRearrangesWidthsOnly) {
  numberBox(8, 0);
  control.setBorderStyle(std::int16_t{0});
  control.setStyle(std::int32_t{AsSpinner});
  // Resize recomputes only widths and left edges from the new container size; heights and Text2's
  // top wait for the next Paint.
  host.container().setSize(3000, 600);
  control.Resize();
  EXPECT_EQ(host.box().width(), 3000 - 255);
  EXPECT_EQ(host.box().height(), 495);  // as the last refresh left it
  EXPECT_EQ(host.button().left(), 3000 - 220);
  EXPECT_EQ(host.frame().top(), 30);  // copied from the button until the next refresh
  control.Paint();
  EXPECT_EQ(host.frame().top(), 0);
}

TEST_F(Layout, ControlTooNarrowStopsTheArrangement) {
  numberBox(8, 0);
  // A container 5 twips wide leaves no room for the arrangement, and Resize raises error 380.
  host.container().setSize(5, 400);
  EXPECT_EQ(errorOf([&] { control.Resize(); }), 380);
}

TEST_F(Layout, NegativeMaxLengthIsRefusedByTheBox) {
  numberBox(8, 0);
  // The field takes -5 before the box refuses it, so MaxLength still holds the refused value after
  // the error.
  EXPECT_EQ(errorOf([&] { control.setMaxLength(std::int16_t{-5}); }), 380);
  EXPECT_EQ(fields().MaxLength, -5);
}

}  // namespace
}  // namespace vektext::testing
