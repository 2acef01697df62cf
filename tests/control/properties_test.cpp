// The property setters: conversions, the fit, maximum and minimum rules,
// what the host is told, and the errors.

#include <cmath>
#include <limits>

#include "control/control_fixture.h"

namespace vektext::testing {
namespace {

// Every test of this file under its own name, so that ctest -R Properties selects them.
class Properties : public ControlFixture {};

struct FitCase {
  std::int16_t maxLength;
  std::int16_t decPlaces;
  double assigned;
  double stored;
};

class FitRule : public ControlFixture, public ::testing::WithParamInterface<FitCase> {};

// In a plain text box the refresh leaves the text alone, so the stored value
// is what the rule made of it (a number box would round it for display).
TEST_P(FitRule, ValueTooLongBecomesZero) {
  const FitCase& c = GetParam();
  numberBox(c.maxLength, c.decPlaces);
  control.setStyle(std::int32_t{AsTextBox});
  control.setValue(c.assigned);
  EXPECT_EQ(control.Value(), c.stored);
}

INSTANTIATE_TEST_SUITE_P(Table, FitRule,
                         ::testing::Values(FitCase{5, 2, 123.456, 0}, FitCase{5, 2, 99.99, 99.99},
                                           FitCase{2, 0, -5, -5}, FitCase{2, 0, -15, 0},
                                           FitCase{3, 0, 999.5, 999.5}, FitCase{3, 0, -0.5, -0.5}));

TEST_F(Properties, SetterNotifiesThenRefreshes) {
  numberBox(8, 2);
  control.setValue(3.14159);
  EXPECT_EQ(trace, (std::vector<std::string>{"changed Value", "event Change"}));
  EXPECT_EQ(text(), "3.14");
  EXPECT_EQ(control.Value(), 3.14);  // the shown number, through the change processing
}

TEST_F(Properties, SpinnerMaximumAndMinimumRules) {
  spinner(4, 1, 0, 50, "1.0");
  ASSERT_EQ(fields().IntDigits, 2);
  control.setMaxValue(1000.0);
  EXPECT_EQ(control.MaxValue(), 99.0);
  control.setMaxValue(50.0);
  EXPECT_EQ(control.MaxValue(), 50.0);
  control.setMinValue(60.0);
  EXPECT_EQ(control.MinValue(), 0.0);
  control.setMinValue(5.0);
  control.setMaxValue(5.0);  // not above MinValue: 0, which the refresh turns into no bound
  EXPECT_EQ(control.MaxValue(), 99999999999999.0);
}

TEST_F(Properties, NumberBoxStoresBoundsUnchanged) {
  numberBox(4, 1);
  control.setMaxValue(1000.0);
  control.setMinValue(2000.0);
  EXPECT_EQ(control.MaxValue(), 1000.0);
  EXPECT_EQ(control.MinValue(), 2000.0);
}

TEST_F(Properties, StyleOutsideTheEnumerationIsKept) {
  control.setStyle(7);
  EXPECT_EQ(control.Style(), 7);
}

TEST_F(Properties, WrapTellsTheHostNothing) {
  control.setWrap(true);
  EXPECT_TRUE(control.Wrap());
  EXPECT_TRUE(trace.empty());
}

TEST_F(Properties, EnabledReachesContainerAndTextBox) {
  control.setEnabled(false);
  EXPECT_FALSE(host.container().enabled());
  EXPECT_FALSE(host.box().enabled());
  EXPECT_FALSE(control.Enabled());
  EXPECT_EQ(trace, (std::vector<std::string>{"changed Enabled"}));
}

TEST_F(Properties, ReadingMaxLengthResetsTheBoxLimit) {
  numberBox(8, 2);
  host.box().setMaxLength(3);
  EXPECT_EQ(control.MaxLength(), 8);
  EXPECT_EQ(host.box().maxLength(), 8);
}

TEST_F(Properties, FontIsSharedByReference) {
  FontRef font = control.Font();
  font->bold = true;
  EXPECT_TRUE(host.box().font()->bold);
  auto other = std::make_shared<Font>();
  other->name = "Serif";
  control.setFont(other);
  EXPECT_EQ(host.box().font(), other);
}

struct ErrorCase {
  const char* property;
  Variant value;
  std::int32_t error;
};

class SetterErrors : public ControlFixture, public ::testing::WithParamInterface<ErrorCase> {};

// Nothing is stored and the host is not told when the setter fails.
TEST_P(SetterErrors, RaiseTypedErrorAndChangeNothing) {
  const ErrorCase& c = GetParam();
  numberBox(8, 2, "1.50");
  const vekText::PropertyInfo* p = vekText::findProperty(c.property);
  ASSERT_NE(p, nullptr);
  Variant before = p->get(control);
  trace.clear();
  EXPECT_EQ(errorOf([&] { p->set(control, c.value); }), c.error);
  EXPECT_TRUE(trace.empty()) << trace.front();
  EXPECT_EQ(p->get(control), before);
}

const double kInf = std::numeric_limits<double>::infinity();
const double kNaN = std::numeric_limits<double>::quiet_NaN();

INSTANTIATE_TEST_SUITE_P(
    Table, SetterErrors,
    ::testing::Values(ErrorCase{"MaxLength", "abc", 13}, ErrorCase{"DecPlaces", "", 13},
                      ErrorCase{"MaxLength", 40000, 6}, ErrorCase{"DecPlaces", -32768.6, 6},
                      ErrorCase{"Alignment", 3, 380}, ErrorCase{"Appearance", 2, 380},
                      ErrorCase{"BorderStyle", 70000, 6}, ErrorCase{"BorderStyle", 2, 380},
                      ErrorCase{"BackColor", 0x1000000, 380}, ErrorCase{"SelStart", -1, 380},
                      ErrorCase{"Value", kNaN, 380}, ErrorCase{"Value", kInf, 380},
                      ErrorCase{"MaxValue", -kInf, 380}, ErrorCase{"MinValue", kNaN, 380},
                      ErrorCase{"Increment", kInf, 380}, ErrorCase{"Increment", 1e300, 6},
                      ErrorCase{"Value", "1e400", 6}, ErrorCase{"Style", "x", 13}, ErrorCase{"Font", 1, 13},
                      ErrorCase{"HideSelection", true, 383}, ErrorCase{"MultiLine", true, 383}));

TEST_F(Properties, NumericTextConvertsLikeItsNumber) {
  numberBox(8, 2);
  control.setMaxLength("10.5");  // halves go to the even neighbour
  EXPECT_EQ(control.MaxLength(), 10);
  control.setMaxLength(" 11.5 ");
  EXPECT_EQ(control.MaxLength(), 12);
}

TEST_F(Properties, DecPlacesAtTheLimitOverflowsInTheFitRule) {
  numberBox(8, 2);
  EXPECT_EQ(errorOf([&] { control.setDecPlaces(std::int16_t{32767}); }), 6);
  EXPECT_EQ(control.DecPlaces(), 32767);  // stored before the refresh failed
  EXPECT_EQ(errorOf([&] { control.setValue(1.0); }), 6);
}

}  // namespace
}  // namespace vektext::testing
