// Stepping a spinner: clamping, wrapping, rounding and the arrow keys.

#include "control/control_fixture.h"
#include "vektext/platform/key_codes.h"

namespace vektext::testing {
namespace {

// Every test of this file under its own name, so that ctest -R Spinner selects them.
class Spinner : public ControlFixture {};

struct StepCase {
  const char* text;
  bool up;
  const char* clamped;  // Wrap false
  const char* wrapped;  // Wrap true
};

class Stepping : public ControlFixture, public ::testing::WithParamInterface<StepCase> {};

// Whole numbers, MinValue 0, MaxValue 10, Increment 1.
TEST_P(Stepping, ClampsOrWraps) {
  const StepCase& c = GetParam();
  for (bool wrap : {false, true}) {
    spinner(2, 0, 0, 10, c.text);
    control.setWrap(wrap);
    c.up ? host.up() : host.down();
    EXPECT_EQ(text(), wrap ? c.wrapped : c.clamped) << "wrap " << wrap;
    EXPECT_EQ(fields().LastText, text());
  }
}

INSTANTIATE_TEST_SUITE_P(Table, Stepping,
                         ::testing::Values(StepCase{"9", true, "10", "10"}, StepCase{"10", true, "10", "0"},
                                           StepCase{"1", false, "0", "0"}, StepCase{"0", false, "0", "10"}));

TEST_F(Spinner, WrapGoesToTheBoundItselfNotTheOvershoot) {
  spinner(2, 0, 0, 10, "9");
  control.setIncrement(3.0f);
  host.up();
  EXPECT_EQ(text(), "10");
  control.setText("9");
  control.setWrap(true);
  host.up();
  EXPECT_EQ(text(), "0");
}

TEST_F(Spinner, StepsWithDecimals) {
  spinner(5, 1, 0, 100, "1.0");
  control.setIncrement(2.5f);
  host.up();
  EXPECT_EQ(text(), "3.5");
  EXPECT_EQ(fields().Value, 3.5);
}

TEST_F(Spinner, NoUpperBoundWhileMaxValueIsNotPositive) {
  spinner(6, 0, -5, -1, "-1");
  control.setMaxValue(-1.0);
  host.up();
  host.up();
  EXPECT_EQ(text(), "1");
  control.setText("-4");
  host.down();
  host.down();
  EXPECT_EQ(text(), "-5");
}

TEST_F(Spinner, StepAtTheBoundRaisesNoChange) {
  spinner(2, 0, 0, 10, "10");
  host.up();
  EXPECT_EQ(count("event Change"), 0);
}

// The shown number is the value, also when rounding left the text unchanged.
TEST_F(Spinner, ValueEqualsTheShownNumberAfterAStep) {
  spinner(2, 0, 0, 10, "1");
  control.setIncrement(0.4f);
  host.up();
  EXPECT_EQ(text(), "1");
  EXPECT_EQ(fields().Value, 1.0);
  host.up();  // 1.4 again
  EXPECT_EQ(fields().Value, 1.0);
}

TEST_F(Spinner, ArrowKeysStepASpinner) {
  spinner(2, 0, 0, 10, "5");
  host.caret(1);
  host.key(keys::Up);
  EXPECT_EQ(text(), "6");
  host.caret(1);
  host.key(keys::Down);
  EXPECT_EQ(text(), "5");
  EXPECT_EQ(caret(), 0);  // Down puts the caret at the start before its step
}

TEST_F(Spinner, ArrowKeysOnlyRaiseKeyDownOutsideTheSpinner) {
  numberBox(8, 0, "5");
  host.key(keys::Up);
  host.key(keys::Down);
  EXPECT_EQ(text(), "5");
  EXPECT_EQ(events(),
            (std::vector<std::string>{"event KeyDown KeyCode=38 Shift=0", "event KeyUp KeyCode=38 Shift=0",
                                      "event KeyDown KeyCode=40 Shift=0", "event KeyUp KeyCode=40 Shift=0"}));
}

TEST_F(Spinner, HostCancelsAStepWithKeyCodeZero) {
  spinner(2, 0, 0, 10, "5");
  host.container().setHandler("KeyDown", "KeyCode", 0);
  host.key(keys::Up);
  EXPECT_EQ(text(), "5");
  EXPECT_EQ(count("event KeyDown KeyCode=38 Shift=0"), 1);
}

TEST_F(Spinner, HiddenButtonCannotBeClicked) {
  numberBox(8, 0, "5");
  host.up();
  EXPECT_EQ(text(), "5");
  EXPECT_TRUE(trace.empty());
}

// One gate for the user's steps, which hosts ask for the ways they add (a
// wheel): a spinner, enabled, not locked; the button halves need no spinner.
TEST_F(Spinner, OneGateForEveryStep) {
  struct Row {
    std::int32_t style;
    bool enabled, locked;
    bool gate;            // StepEnabled
    const char* byKey;    // the text after the Up arrow
    const char* byClick;  // the text after a click on the button's upper half
  };
  // clang-format off
  const Row rows[] = {
      {AsSpinner, true,  false, true,  "6", "7"},
      {AsSpinner, true,  true,  false, "5", "5"},
      {AsSpinner, false, false, false, "5", "5"},
      {AsNumBox,  true,  false, false, "5", "6"},  // a button left visible still steps
  };
  // clang-format on
  for (const Row& r : rows) {
    SCOPED_TRACE(::testing::Message()
                 << "style " << r.style << " enabled " << r.enabled << " locked " << r.locked);
    spinner(2, 0, 0, 10, "5");
    control.setStyle(r.style);
    control.setText("5");
    host.button().setVisible(true);
    control.setLocked(r.locked);
    control.setEnabled(r.enabled);
    EXPECT_EQ(control.StepEnabled(), r.gate);
    host.box().pressKey(keys::Up);  // past the host's own check of Enabled: the control decides
    EXPECT_EQ(text(), r.byKey);
    host.button().clickUp();
    EXPECT_EQ(text(), r.byClick);
  }
}

}  // namespace
}  // namespace vektext::testing
