// What follows a change of the text: repair in the numeric styles, the nested
// Change events of the writes, the caret, and the commit on leaving a spinner.

#include <functional>

#include "control/control_fixture.h"
#include "vektext/platform/key_codes.h"

namespace vektext::testing {
namespace {

// Every test of this file under its own name, so that ctest -R ChangeProcessing selects them.
class ChangeProcessing : public ControlFixture {};

// One edit of a number box with MaxLength 8: the text set beforehand, the edit, and what the text,
// caret, Value and Change count must then be.
struct EditCase {
  const char* name;
  std::int16_t decPlaces;
  const char* before;
  std::function<void(headless::HeadlessHost&, vekText&)> edit;
  const char* after;
  std::int32_t caretAfter;
  double value;
  long changes;  // Change events the edit raised
};

class Repair : public ControlFixture, public ::testing::WithParamInterface<EditCase> {};

// numberBox clears trace, so changes counts only the Change events the edit itself raised.
TEST_P(Repair, RestoresTheFormat) {
  const EditCase& c = GetParam();
  numberBox(8, c.decPlaces, c.before);
  ASSERT_EQ(text(), c.before);
  c.edit(host, control);
  EXPECT_EQ(text(), c.after);
  EXPECT_EQ(caret(), c.caretAfter);
  EXPECT_EQ(fields().Value, c.value);
  EXPECT_EQ(fields().LastText, c.after);
  EXPECT_EQ(count("event Change"), c.changes);
}

// Each helper returns an edit that captures its arguments by value. hostWrites keeps a pointer to
// a string literal, which lives for the whole program.
auto backspaceAt(std::int32_t caret) {
  return [caret](headless::HeadlessHost& h, vekText&) {
    h.caret(caret);
    h.key(keys::Backspace);
  };
}
auto deleteAt(std::int32_t caret) {
  return [caret](headless::HeadlessHost& h, vekText&) {
    h.caret(caret);
    h.key(keys::Delete);
  };
}
auto hostWrites(const char* text) {
  return [text](headless::HeadlessHost&, vekText& c) { c.setText(text); };
}
auto pasteOver(std::int32_t start, std::int32_t length, const char* text) {
  return [=](headless::HeadlessHost& h, vekText&) {
    h.select(start, length);
    h.paste(text);
  };
}

// Most rows count two Changes, the edit and its repair. For example, Backspace on "1.25" at 4
// gives "1.2", which is repaired to "1.20". A host write without a point restores the old text.
// "42" written under DecPlaces 0 needs no repair, so it raises one Change, while the rejected
// second point raises three.
INSTANTIATE_TEST_SUITE_P(
    Table, Repair,
    ::testing::Values(
        EditCase{"BackspaceAtTheEnd", 2, "1.25", backspaceAt(4), "1.20", 3, 1.2, 2},
        EditCase{"BackspaceBehindThePoint", 2, "12.50", backspaceAt(3), "12.50", 2, 12.5, 2},
        EditCase{"DeleteTheOnlyIntegerDigit", 2, "1.50", deleteAt(0), "0.50", 0, 0.5, 2},
        EditCase{"DeleteEverything", 2, "12.50", pasteOver(0, 5, ""), "12.50", 0, 12.5, 2},
        EditCase{"HostWritesNoPoint", 2, "12.50", hostWrites("7"), "12.50", 0, 12.5, 2},
        EditCase{"HostWritesMissingDecimal", 2, "12.50", hostWrites("7.5"), "7.50", 0, 7.5, 2},
        EditCase{"PastedDecimalsAreCut", 2, "1.00", pasteOver(0, 4, "1.234"), "1.23", 4, 1.23, 2},
        EditCase{"PastedLettersAreRejected", 2, "1.00", pasteOver(0, 4, "ab.cd"), "1.00", 4, 1.0, 2},
        EditCase{"PastedSecondPointIsRejected", 2, "1.00", pasteOver(1, 0, "."), "1.00", 2, 1.0, 3},
        EditCase{"WholeNumberEmptied", 0, "42", pasteOver(0, 2, ""), "0", 0, 0.0, 2},
        EditCase{"WholeNumberWritten", 0, "7", hostWrites("42"), "42", 0, 42.0, 1},
        EditCase{"WholeNumberLosesPastedDecimals", 0, "7", pasteOver(0, 1, "12.7"), "12", 2, 12.0, 2},
        EditCase{"MinusSignAloneIsRejected", 0, "7", pasteOver(0, 1, "-"), "7", 1, 7.0, 2}),
    [](const auto& p) { return std::string(p.param.name); });

// Unlike the WholeNumberEmptied row, which shows "0", an emptied whole number shows MinValue once
// MinValue is set, here -3.
TEST_F(ChangeProcessing, EmptiedWholeNumberShowsMinValue) {
  numberBox(8, 0, "42");
  control.setMinValue(-3.0);
  host.select(0, 2);
  host.paste("");
  EXPECT_EQ(text(), "-3");
  EXPECT_EQ(fields().Value, -3.0);
}

// Inner passes raise their Change first; the outer one last.
TEST_F(ChangeProcessing, NestedWritesRaiseOneChangeEach) {
  numberBox(8, 2, "1.50");
  host.caret(0);
  host.key(keys::Delete);  // ".50" -> "0.50": the edit and the repair
  EXPECT_EQ(events(), (std::vector<std::string>{"event KeyDown KeyCode=46 Shift=0", "event Change",
                                                "event Change", "event KeyUp KeyCode=46 Shift=0"}));
}

// In text box style the write raises Change alone, leaving LastText empty and Value at 0.
TEST_F(ChangeProcessing, TextBoxStyleOnlyRaisesChange) {
  control.setText("x");
  EXPECT_EQ(trace, (std::vector<std::string>{"event Change"}));
  EXPECT_EQ(fields().LastText, "");
  EXPECT_EQ(fields().Value, 0.0);
}

// A text too long for the 16-bit caret of the numeric styles overflows.
TEST_F(ChangeProcessing, HugeTextInNumericStyleOverflows) {
  numberBox(8, 0, "1");
  host.box().setMaxLength(0);  // as if the host lifted the limit
  host.select(0, 1);
  EXPECT_EQ(errorOf([&] { host.paste(std::string(40000, '1')); }), 6);
}

struct ExitCase {
  const char* text;
  bool wrap;
  const char* after;
  double value;
};

class FocusExit : public ControlFixture, public ::testing::WithParamInterface<ExitCase> {};

// MinValue 1, MaxValue 10, whole numbers, two integer digits.
TEST_P(FocusExit, BringsTheValueIntoRange) {
  const ExitCase& c = GetParam();
  spinner(2, 0, 1, 10, c.text);
  control.setWrap(c.wrap);
  ASSERT_EQ(text(), c.text);
  control.ExitFocus();
  EXPECT_EQ(text(), c.after);
  EXPECT_EQ(fields().Value, c.value);
}

INSTANTIATE_TEST_SUITE_P(Table, FocusExit,
                         ::testing::Values(ExitCase{"15", false, "10", 10}, ExitCase{"15", true, "1", 1},
                                           ExitCase{"0", false, "1", 1}, ExitCase{"0", true, "10", 10},
                                           ExitCase{"10", false, "10", 10}, ExitCase{"10", true, "10", 10},
                                           ExitCase{"1", false, "1", 1}, ExitCase{"1", true, "1", 1}));

// MaxValue -1 lifts only the upper bound, so 9999 stays. MinValue 5 still lifts "3" to "5".
TEST_F(ChangeProcessing, FocusExitWithoutUpperBound) {
  spinner(4, 0, 5, -1, "9999");
  control.ExitFocus();
  EXPECT_EQ(text(), "9999");  // a MaxValue below 1 sets no upper bound
  control.setText("3");
  control.ExitFocus();
  EXPECT_EQ(text(), "5");
}

// With MaxValue 10, leaving a number box that shows 15 changes nothing and adds no trace line at
// all.
TEST_F(ChangeProcessing, FocusExitLeavesNumberBoxAlone) {
  numberBox(8, 0, "15");
  control.setMaxValue(10.0);
  trace.clear();
  control.ExitFocus();
  EXPECT_EQ(text(), "15");
  EXPECT_TRUE(trace.empty());
}

}  // namespace
}  // namespace vektext::testing
