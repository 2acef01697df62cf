// Texts beyond ASCII: typed, pasted and written by the program, counted in
// characters everywhere, and what a key press does with a character's code.

#include <string>
#include <vector>

#include "control/control_fixture.h"
#include "vektext/platform/key_codes.h"
#include "vektext/platform/typing_rules.h"
#include "vektext/runtime/utf8.h"

namespace vektext::testing {
namespace {

// Every test of this file under its own name, so that ctest -R UnicodeNumberBox selects them.
class UnicodeNumberBox : public ControlFixture {};

using typing::KeyPressEffect;
using Kind = KeyPressEffect::Kind;

TEST(KeyAscii, OfATypedCharacter) {
  struct Row {
    char32_t typed;
    std::int16_t code;
  };
  for (const Row& r : {Row{U'7', 55}, Row{U'é', 233}, Row{U'€', 8364}, Row{U'中', 20013}, Row{0x7FFF, 32767},
                       Row{0x8000, -32768}, Row{0xFF10, -240}, Row{0xFFFF, -1}, Row{U'😀', -10179},
                       Row{0x10000, -10240}, Row{0x10FFFF, -9217}}) {
    EXPECT_EQ(typing::keyAsciiOf(r.typed), r.code) << std::hex << static_cast<unsigned>(r.typed);
  }
}

TEST(KeyAscii, WhatTheBoxDoesWithTheCodeLeft) {
  struct Row {
    const char* why;
    char32_t typed;  // 0: a named key
    std::int16_t left;
    Kind kind;
    const char* inserted;
  };
  const std::vector<Row> rows = {
      {"unchanged: the character itself", U'€', 8364, Kind::Insert, "€"},
      {"unchanged beyond U+FFFF: the whole pair", U'😀', -10179, Kind::Insert, "😀"},
      {"cancelled", U'a', 0, Kind::Nothing, ""},
      {"made Backspace", U'a', 8, Kind::DeleteBack, ""},
      {"another code", U'a', 300, Kind::Insert, "Ĭ"},
      {"a negative code is read unsigned", U'a', -240, Kind::Insert, "\uFF10"},
      {"a typed control character", U'\t', 9, Kind::Nothing, ""},
      {"Enter, a named key", 0, 13, Kind::Nothing, ""},
      {"a control code left by a handler", U'a', 5, Kind::Nothing, ""},
  };
  for (const Row& r : rows) {
    const std::int16_t carried = r.typed ? typing::keyAsciiOf(r.typed) : r.left;
    const KeyPressEffect e = typing::afterKeyPress(r.typed, carried, r.left);
    EXPECT_EQ(e.kind, r.kind) << r.why;
    EXPECT_EQ(e.text, r.inserted) << r.why;
  }
  // Half a surrogate pair is no character.
  EXPECT_EQ(errorOf([] { typing::afterKeyPress(U'a', 97, -10240); }), 5);
}

// A plain text box, its text counted in characters.
class UnicodeTextBox : public ControlFixture {
 protected:
  void SetUp() override {
    control.InitProperties();
    control.setStyle(std::int32_t{AsTextBox});
    control.setText("");  // the number box's "0" stays through the change of style
    trace.clear();
  }
};

TEST_F(UnicodeTextBox, TypedPastedAndWrittenTextsKeepEveryCharacter) {
  struct Row {
    const char* how;
    const char* text;
  };
  for (const Row& r :
       {Row{"typed", "Łódź € 中 😀"}, Row{"pasted", "Łódź € 中 😀"}, Row{"written", "Łódź € 中 😀"}}) {
    control.setText("");
    host.caret(0);
    const std::string how = r.how;
    if (how == "typed") host.type(r.text);
    if (how == "pasted") host.paste(r.text);
    if (how == "written") control.setText(r.text);
    EXPECT_EQ(control.Text(), r.text) << how;
    EXPECT_EQ(caret(), how == "written" ? 0 : 10) << how;  // ten characters
  }
  EXPECT_EQ(count("event KeyPress KeyAscii=8364"), 1);
  EXPECT_EQ(count("event KeyPress KeyAscii=20013"), 1);
  EXPECT_EQ(count("event KeyPress KeyAscii=-10179"), 1);
}

TEST_F(UnicodeTextBox, CaretAndSelectionCountCharacters) {
  control.setText("Łódź € 中 😀");
  control.setSelStart(std::int32_t{9});
  EXPECT_EQ(control.SelStart(), 9);  // in front of the emoji
  host.key(keys::Delete);
  EXPECT_EQ(control.Text(), "Łódź € 中 ");
  host.select(1, 3);  // "ódź"
  host.type("x");
  EXPECT_EQ(control.Text(), "Łx € 中 ");
  EXPECT_EQ(caret(), 2);
  host.key(keys::End);
  host.key(keys::Backspace);
  host.key(keys::Backspace);
  EXPECT_EQ(control.Text(), "Łx € ");
  host.caret(100);
  EXPECT_EQ(caret(), 5);
}

TEST_F(UnicodeTextBox, MaxLengthCountsCharacters) {
  control.setMaxLength(std::int16_t{3});
  control.setText("");
  host.type("€中😀ab");
  EXPECT_EQ(control.Text(), "€中😀");  // three characters, eleven bytes
  host.select(1, 1);
  host.paste("äöü");
  EXPECT_EQ(control.Text(), "€ä😀");  // the paste takes what fits
}

TEST_F(UnicodeTextBox, AHandlerChangesOrCancelsACharacter) {
  host.container().setHandler("KeyPress", "KeyAscii", 8364);
  host.type("a中");
  EXPECT_EQ(control.Text(), "€€");
  host.container().setHandler("KeyPress", "KeyAscii", 0);
  host.type("😀");
  EXPECT_EQ(control.Text(), "€€");
  host.container().setHandler("KeyPress", "KeyAscii", -10240);  // half a pair
  EXPECT_EQ(errorOf([&] { host.type("b"); }), 5);
  EXPECT_EQ(control.Text(), "€€");
}

TEST_F(UnicodeTextBox, InvalidUtf8IsRefusedAndStoresNothing) {
  control.setText("kept");
  for (const char* bad : {"\xC3(", "\xED\xA0\x80", "\xF8\x88\x80\x80\x80", "\xC0\xAF", "ab\xE2\x82"}) {
    EXPECT_EQ(errorOf([&] { control.setText(std::string(bad)); }), 5);
    EXPECT_EQ(control.Text(), "kept");
  }
  EXPECT_EQ(errorOf([&] { control.setValue(std::string("\xFF")); }), 5);
}

// The numeric styles keep their rules: a text that is no number is rejected
// whatever its characters, and positions still count characters.
TEST_F(UnicodeNumberBox, NumberBoxRejectsForeignCharactersByCharacter) {
  numberBox(8, 2, "12.50");
  control.setText("1€.50");
  EXPECT_EQ(text(), "12.50");
  host.paste("中");
  EXPECT_EQ(text(), "12.50");
  EXPECT_EQ(fields().Value, 12.5);
}

TEST(Utf8, PositionsAndValidity) {
  const std::string t = "aé€😀";  // 1 + 2 + 3 + 4 bytes
  EXPECT_EQ(utf8::length(t), 4u);
  // Every split of the counting into blocks, words and single bytes.
  std::string many;
  for (std::size_t n = 1; n <= 120; ++n) {
    many += n % 3 == 0 ? "a" : n % 3 == 1 ? "é" : "😀";
    ASSERT_EQ(utf8::length(many), n) << many.size() << " bytes";
  }
  EXPECT_EQ(utf8::offsetOf(t, 0), 0u);
  EXPECT_EQ(utf8::offsetOf(t, 2), 3u);
  EXPECT_EQ(utf8::offsetOf(t, 3), 6u);
  EXPECT_EQ(utf8::offsetOf(t, 9), t.size());
  EXPECT_EQ(utf8::indexOf(t, 6), 3u);
  EXPECT_TRUE(utf8::isValid(t));
  EXPECT_FALSE(utf8::isAscii(t));
  EXPECT_TRUE(utf8::isAscii(std::string(200, 'x')));
  EXPECT_FALSE(utf8::isAscii(std::string(150, 'x') + "é"));
  for (const char* bad : {"\x80", "\xC3", "\xE0\x80\x80", "\xF4\x90\x80\x80", "\xED\xBF\xBF"})
    EXPECT_FALSE(utf8::isValid(bad)) << bad;
}

}  // namespace
}  // namespace vektext::testing
