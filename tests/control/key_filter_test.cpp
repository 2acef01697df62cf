// Typing into the numeric styles: the filter's table of texts, carets and keys.

#include "control/control_fixture.h"
#include "vektext/platform/key_codes.h"
#include "vektext/runtime/number_text.h"

namespace vektext::testing {
namespace {

// Every test of this file under its own name, so that ctest -R KeyFilter selects them.
class KeyFilter : public ControlFixture {};

struct TypingCase {
  const char* before;
  std::int32_t caret;
  std::int32_t selected;  // characters selected from the caret
  const char* key;
  const char* after;
  std::int32_t caretAfter;
};

class NumberBoxTyping : public ControlFixture, public ::testing::WithParamInterface<TypingCase> {};

// MaxLength 8 and DecPlaces 2, so five integer digits.
TEST_P(NumberBoxTyping, BuildsCutsAndPlacesTheCaret) {
  const TypingCase& c = GetParam();
  numberBox(8, 2, c.before);
  ASSERT_EQ(text(), c.before);
  host.select(c.caret, c.selected);
  host.type(c.key);
  EXPECT_EQ(text(), c.after);
  EXPECT_EQ(caret(), c.caretAfter);
  EXPECT_EQ(fields().LastText, c.after);
}

INSTANTIATE_TEST_SUITE_P(
    Table, NumberBoxTyping,
    ::testing::Values(TypingCase{"0.00", 0, 0, "7", "7.00", 1},          // replaces the leading zero
                      TypingCase{"7.00", 1, 0, "8", "78.00", 2},         // insertion
                      TypingCase{"0.00", 1, 0, "5", "5.00", 2},          // 05.00 reformatted
                      TypingCase{"12345.00", 5, 0, "6", "12345.00", 6},  // integer part full
                      TypingCase{"1.23", 2, 0, "5", "1.52", 3},          // last decimal drops out
                      TypingCase{"1.23", 4, 0, "9", "1.23", 4},          // caret 5 clamped to the end
                      TypingCase{"123.45", 1, 0, ".", "1.45", 2},        // deletes up to the point
                      TypingCase{"123.45", 0, 0, ".", "0.45", 2},        // zero put in front
                      TypingCase{"123.45", 3, 0, ".", "123.45", 4},      // jumps behind the point
                      TypingCase{"12.50", 0, 2, "3", "312.50", 1}));     // selection not replaced

// Digits typed into long texts, where the candidate's number is read partly
// where it stands in the text: the value must be that of the whole cut
// candidate, also when a digit thousands of places behind the caret alone
// decides the rounding (9007199254740993 lies halfway between two doubles),
// when leading zeros push the digits that count far out, and when the
// caret is near the end.
TEST_F(KeyFilter, LongTextsReadAsTheWholeCandidate) {
  struct Row {
    std::string text;
    std::int32_t caret;
    const char* key;
    const char* why;
  };
  const std::string zeros(4999, '0');
  const std::vector<Row> rows = {
      {"900719925474099." + zeros + "7", 15, "3", "halfway, a far digit above it: up"},
      {"900719925474099." + zeros + "0", 15, "3", "exactly halfway: to even"},
      {"900719925474099." + zeros + "7", 17, "0", "a zero behind the point"},
      {"0." + std::string(3000, '0') + "12345" + std::string(1995, '6'), 2, "0", "leading zeros"},
      {"1." + std::string(5000, '3'), 4990, "9", "caret near the end"},
      {"1." + std::string(5000, '3'), 3, "9", "every digit counts a little"},
  };
  for (const Row& r : rows) {
    numberBox(5018, 5000, r.text);
    ASSERT_EQ(text(), r.text) << r.why;
    // The whole candidate, cut behind DecPlaces decimals, as the filter's rule has it.
    std::string candidate = r.text;
    candidate.insert(static_cast<std::size_t>(r.caret), r.key);
    candidate.resize(candidate.find('.') + 1 + 5000);
    host.caret(r.caret);
    host.type(r.key);
    EXPECT_EQ(fields().Value, leadingNumber(candidate)) << r.why;
    EXPECT_EQ(text(), formatFixed(leadingNumber(candidate), 5000)) << r.why;
    EXPECT_EQ(fields().LastText, text()) << r.why;
  }
}

TEST_F(KeyFilter, TypedDigitRaisesKeyDownKeyPressChangeKeyUp) {
  numberBox(8, 2);
  host.caret(0);
  host.type("7");
  EXPECT_EQ(events(),
            (std::vector<std::string>{"event KeyDown KeyCode=55 Shift=0", "event KeyPress KeyAscii=55",
                                      "event Change", "event KeyUp KeyCode=55 Shift=0"}));
  EXPECT_EQ(fields().Value, 7.0);
}

TEST_F(KeyFilter, OnlyDigitsAndOnePointAreAdmitted) {
  numberBox(8, 2, "1.00");
  // Characters from U+8000 on carry a negative code: swallowed all the same.
  for (const char* key : {"-", "+", ",", "a", "E", "\r", "é", "€", "中", "\uFF10", "😀"}) {
    host.caret(1);
    trace.clear();
    host.type(key);
    EXPECT_EQ(text(), "1.00") << "key " << key;
    EXPECT_EQ(count("event Change"), 0) << "key " << key;
  }
}

TEST_F(KeyFilter, BackspacePassesToTheBox) {
  numberBox(8, 2, "1.25");
  host.caret(4);
  host.type("\b");
  EXPECT_EQ(text(), "1.20");
}

TEST_F(KeyFilter, WholeNumbersAreCutToMaxLength) {
  numberBox(3, 0, "123");
  host.caret(3);
  host.type("4");
  EXPECT_EQ(text(), "123");
  host.caret(1);
  host.type(".");
  EXPECT_EQ(text(), "123");  // a point is always swallowed without decimals
}

// A text without a point while decimals are allowed: stored settings loaded
// under a whole number leave "12" showing until the next refresh.
TEST_F(KeyFilter, PointPassesToTheBoxAndIsCompletedWithZeros) {
  numberBox(8, 0, "12");
  headless::MemoryPropertyBag bag;
  bag.set("Style", std::int32_t{AsNumBox});
  bag.set("MaxLength", std::int16_t{8});
  bag.set("DecPlaces", std::int16_t{2});
  control.ReadProperties(bag);
  ASSERT_EQ(text(), "12");
  host.caret(2);
  host.type(".");
  EXPECT_EQ(text(), "12.00");
  EXPECT_EQ(caret(), 3);
}

TEST_F(KeyFilter, SpinnerCapsTypingAtMaxValue) {
  spinner(3, 0, 0, 100, "50");
  host.caret(2);
  host.type("0");
  EXPECT_EQ(text(), "100");
  EXPECT_EQ(fields().Value, 100.0);

  numberBox(3, 0, "50");
  host.caret(2);
  host.type("0");
  EXPECT_EQ(text(), "500");
}

TEST_F(KeyFilter, TextBoxStyleHandsEveryKeyThrough) {
  control.setText("ab");
  trace.clear();
  host.caret(2);
  host.type("c\r-");
  EXPECT_EQ(text(), "abc-");
  EXPECT_EQ(count("event Change"), 2);
}

TEST_F(KeyFilter, HostCancelsAKeyWithKeyAsciiZero) {
  numberBox(8, 2, "1.00");
  host.container().setHandler("KeyPress", "KeyAscii", 0);
  host.caret(0);
  host.type("9");
  EXPECT_EQ(text(), "1.00");
  EXPECT_EQ(count("event Change"), 0);
}

// Locked: the user changes nothing in any style, every event is still raised.
TEST_F(KeyFilter, LockedControlTakesNoEdits) {
  for (std::int32_t style : {AsTextBox, AsNumBox, AsSpinner}) {
    numberBox(8, 2);
    control.setStyle(style);
    control.setText(style == AsTextBox ? "12" : "12.00");
    control.setLocked(true);
    const std::string before = text();
    trace.clear();
    host.caret(1);
    host.type("5.");
    host.key(keys::Backspace);
    host.key(keys::Delete);
    host.select(0, 2);
    host.paste("9");
    host.key(keys::Up);
    host.up();
    host.down();
    EXPECT_EQ(text(), before) << "style " << style;
    EXPECT_EQ(count("event Change"), 0) << "style " << style;
    EXPECT_EQ(count("event KeyPress KeyAscii=53"), 1) << "style " << style;
    control.setText(style == AsTextBox ? "34" : "34.00");  // the host's writes still work
    EXPECT_EQ(text(), style == AsTextBox ? "34" : "34.00");
  }
}

// Whatever code a handler leaves, a number box admits only digits and the point.
TEST_F(KeyFilter, CodesOtherThanDigitsLeftByAHandlerAreSwallowed) {
  for (int code : {300, -240, -10240, 127}) {
    numberBox(8, 2, "1.00");
    host.container().setHandler("KeyPress", "KeyAscii", code);
    host.caret(1);
    EXPECT_EQ(errorOf([&] { host.type("5"); }), 0) << code;
    EXPECT_EQ(text(), "1.00") << code;
  }
}

}  // namespace
}  // namespace vektext::testing
