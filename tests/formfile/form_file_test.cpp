// Form files as text: typed round trips down to the last bit, several
// controls, unknown keys, files that are refused (with what the message must
// name), forms that cannot be written, and loading a stored control into a
// live one.

#include "vektext/formfile/form_file.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>

#include "control/control_fixture.h"
#include "formfile/temp_dir.h"
#include "vektext/formfile/load_control.h"
#include "vektext/runtime/error.h"

namespace vektext::formfile {
namespace {

// Builds the path of a named fixture under the test data root given by VEKTEXT_TEST_DATA. The file
// is not opened or checked here, so a name with no file behind it, as in the refused-file rows,
// still yields a path for readFormFile to fail on.
std::filesystem::path fixture(const char* name) {
  return std::filesystem::path(VEKTEXT_TEST_DATA) / "formfile" / "fixtures" / name;
}

// One control "vekText1" holding the given entries.
std::string oneControl(const std::string& entries) {
  return R"({"format":"vektext-form","version":1,"controls":[{"name":"vekText1","properties":[)" + entries +
         "]}]}";
}

// Writes every kind of Variant the writer handles to a real file in the fixture's temporary dir
// and reads it back. Comparing entries() of the read control with the written one checks keys,
// types and values in one assertion.
TEST_F(TempDir, EveryTypeComesBackWithItsType) {
  FormFile form;
  StoredControl& c = form.add("vekText1");
  auto font = std::make_shared<Font>();
  font->name = "Serif \xC3\xA9";  // UTF-8 text stays as it is
  font->italic = true;
  // The literal holds an embedded NUL, so the string is built with an explicit length (sizeof
  // minus the terminator). Building it from the pointer would stop at the NUL and lose " end".
  static constexpr char kEscapes[] = "quote \" backslash \\ newline \n nul \0 end";
  const std::vector<std::pair<std::string, Variant>> values = {
      {"Empty", Variant()},
      {"Bool", true},
      {"Integer", std::int16_t{-32768}},
      {"Long", std::int32_t{-2147483643}},
      {"Single", 0.1f},
      {"Double", 0.1 + 0.2},
      {"String", std::string(kEscapes, sizeof kEscapes - 1)},
      {"Unicode",
       "\xC5\x81\xC3\xB3"
       "d\xC5\xBA \xE2\x82\xAC \xE4\xB8\xAD \xF0\x9F\x98\x80"},  // Łódź € 中 😀
      {"Font", font}};
  // Each key is set once, so the written control holds exactly these eleven entries in this order.
  for (const auto& [k, v] : values) c.set(k, v);
  writeFormFile(dir / "form.json", form);
  FormFile back = readFormFile(dir / "form.json");
  // One control was written, so exactly one must come back before indexing [0].
  ASSERT_EQ(back.controls.size(), 1u);
  EXPECT_EQ(back.controls[0].entries(), c.entries());
}

// Numbers come back bit for bit, signed zeros included; a single is read
// from its own text, so a decimal that a double would round to the
// neighbouring single still gives the single that was written.
float singleFromBits(std::uint32_t bits) {
  // memcpy copies the bit pattern into a float without breaking aliasing rules. It lets a row name
  // a single by its exact bits rather than by a decimal literal.
  float f;
  std::memcpy(&f, &bits, sizeof f);
  return f;
}

// One row holds a value and, when the text is checked, the exact text it must appear as after
// "\"value\":". A nullptr skips the text check and keeps only the round trip.
struct Extreme {
  const char* what;
  Variant value;
  const char* written;  // how the value must appear in the file, or nullptr
};

class Extremes : public ::testing::TestWithParam<Extreme> {};

// Goes through toJson and fromJson in memory, with no file.
TEST_P(Extremes, ComeBackBitForBit) {
  const Extreme& x = GetParam();
  FormFile form;
  form.add("vekText1").set("Key", x.value);
  const std::string text = toJson(form);
  if (x.written) {
    // The search includes the closing brace, so the expected digits must be the whole value. For
    // example, "12.0" is not met by "12.00" or by "12.0e1".
    EXPECT_NE(text.find(std::string("\"value\":") + x.written + "}"), std::string::npos) << text;
  }
  // Empty{} is passed as the default to readProperty. The type assertion that follows is what
  // shows the stored kind survived.
  Variant back = fromJson(text, "x.json").controls.at(0).readProperty("Key", Empty{});
  ASSERT_EQ(back.type(), x.value.type()) << text;
  // Floating values are compared by their bytes because == treats -0.0 and 0.0 as equal and would
  // miss a lost sign. It would also miss a single that came back as a neighbouring value through
  // double rounding. Other kinds use Variant equality.
  if (x.value.type() == Variant::Type::Double) {
    double a = x.value.asDouble(), b = back.asDouble();
    EXPECT_EQ(std::memcmp(&a, &b, sizeof a), 0) << text;
  } else if (x.value.type() == Variant::Type::Single) {
    float a = x.value.asSingle(), b = back.asSingle();
    EXPECT_EQ(std::memcmp(&a, &b, sizeof a), 0) << text;
  } else {
    EXPECT_EQ(back, x.value) << text;
  }
}

using Dbl = std::numeric_limits<double>;
using Flt = std::numeric_limits<float>;
// Rows with a written form pin the exact text: 0.1 + 0.2 must appear as 0.30000000000000004, a
// whole double keeps its ".0" as "12.0", and 0.1f appears as "0.1". Rows with nullptr check only
// that the bits come back.
INSTANTIATE_TEST_SUITE_P(Values, Extremes,
                         ::testing::Values(Extreme{"largest double", Dbl::max(), "1.7976931348623157e+308"},
                                           Extreme{"most negative double", -Dbl::max(), nullptr},
                                           Extreme{"smallest normal double", Dbl::min(), nullptr},
                                           Extreme{"smallest double", Dbl::denorm_min(), "5e-324"},
                                           Extreme{"negative zero double", -0.0, "-0.0"},
                                           Extreme{"whole double", 12.0, "12.0"},
                                           Extreme{"sum that is not 0.3", 0.1 + 0.2, "0.30000000000000004"},
                                           Extreme{"largest single", Flt::max(), "3.4028235e+38"},
                                           Extreme{"most negative single", -Flt::max(), "-3.4028235e+38"},
                                           Extreme{"smallest normal single", Flt::min(), nullptr},
                                           Extreme{"smallest single", Flt::denorm_min(), "1e-45"},
                                           Extreme{"negative zero single", -0.0f, "-0.0"},
                                           Extreme{"single written shortest", 0.1f, "0.1"},
                                           Extreme{"single a double would round away",
                                                   singleFromBits(0x15AE43FDu), "7.038531e-26"},
                                           Extreme{"integer bounds", std::int16_t{-32768}, "-32768"},
                                           Extreme{"long bounds", std::int32_t{2147483647}, "2147483647"}),
                         [](const auto& row) {
                           // gtest parameter names may hold only letters, digits and underscores,
                           // so every other character becomes '_'. For example, "largest double"
                           // gives "largest_double".
                           std::string name = row.param.what;
                           for (char& ch : name)
                             if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                           return name;
                         });

// Text in every place a form file holds it (name, class, key, string, font
// name) comes back as the same UTF-8, and is written as itself, not escaped.
TEST(FormFile, UnicodeTextComesBackUnchanged) {
  // The cases cover UTF-8 characters of two, three and four bytes, U+10FFFF, and a byte order mark
  // at the start of a value. The byte order mark must survive as part of the text rather than be
  // taken for a file marker.
  const std::string texts[] = {
      "\xC5\x81\xC3\xB3"
      "d\xC5\xBA \xE2\x82\xAC \xE4\xB8\xAD \xF0\x9F\x98\x80",  // Łódź € 中 😀
      "\xC3\xA9",                                              // é alone
      "\xF4\x8F\xBF\xBF",                                      // the last code point
      "\xEF\xBB\xBF"
      "after a byte order mark",
  };
  for (const std::string& t : texts) {
    FormFile form;
    // The control is built with both a name and a class, so the text is carried in the class field
    // as well, next to the key, the string value and the font name.
    StoredControl& c = form.controls.emplace_back("n " + t, "class " + t);
    auto font = std::make_shared<Font>();
    font->name = "font " + t;
    c.set("key " + t, t);
    c.set("Font", font);
    const std::string json = toJson(form);
    EXPECT_NE(json.find("\"value\":\"" + t + "\""), std::string::npos) << json;
    FormFile back = fromJson(json, "unicode.json");
    ASSERT_EQ(back.controls.size(), 1u);
    EXPECT_EQ(back.controls[0].name(), "n " + t);
    EXPECT_EQ(back.controls[0].className(), "class " + t);
    // Entries cover the key, the string value and the font name together. Name and class are
    // checked separately above.
    EXPECT_EQ(back.controls[0].entries(), c.entries());
  }
}

TEST(FormFile, HoldsSeveralControlsAndKeepsUnknownKeys) {
  // The fixture holds two controls. Only txtPrice's keys are read by name; the control at index 1
  // is then compared whole after a rewrite.
  FormFile form = readFormFile(fixture("two_controls.json"));
  ASSERT_EQ(form.controls.size(), 2u);
  StoredControl* price = form.find("txtPrice");
  ASSERT_NE(price, nullptr);
  // Comparing with Variant(0.1f) also checks the kind: the stored Increment must come back as a
  // single, not a double.
  EXPECT_EQ(price->readProperty("Increment", Empty{}), Variant(0.1f));
  EXPECT_EQ(price->readProperty("Font", Empty{}).asFont()->name, "Caf\xC3\xA9 Sans");

  // The control writes its entries over the stored ones; "Tag" stays.
  headless::HeadlessHost host;
  vekText control(host);
  // ReadProperties takes the stored values into a live control. Paint then draws into the headless
  // host, so the box text shows what those values produce, here "12.50".
  control.ReadProperties(*price);
  control.Paint();
  EXPECT_EQ(host.box().text(), "12.50");
  // WriteProperties writes the control's own keys back into the same StoredControl it was read
  // from.
  control.WriteProperties(*price);
  // Tag is not one of the keys the control writes, yet it is still there afterwards, so writing
  // merges over the stored entries rather than replacing them.
  EXPECT_EQ(price->readProperty("Tag", Empty{}), Variant("kept by the file"));
  // After the merge, another trip through text must leave the second control's entries unchanged.
  EXPECT_EQ(fromJson(toJson(form), "again").controls[1].entries(), form.controls[1].entries());
  EXPECT_EQ(form.find("txtNote")->className(), "vekText");  // a control without a class is a vekText
}

// Each row names a fixture, the error number expected, and a piece of text the description must
// hold besides the file name.
struct BadFile {
  const char* name;
  std::int32_t error;
  const char* mentions;  // a part of the description that names where
};

class BadFiles : public ::testing::TestWithParam<BadFile> {};

TEST_P(BadFiles, AreRefusedWithATypedError) {
  const BadFile& b = GetParam();
  try {
    readFormFile(fixture(b.name));
    // Reaching this line means the file loaded, which is itself the failure.
    FAIL() << "accepted " << b.name;
  } catch (const Error& e) {
    EXPECT_EQ(e.number(), b.error) << e.description();
    // The description must name the file by its fixture name as well as the fault.
    EXPECT_NE(e.description().find(b.name), std::string::npos) << e.description();
    EXPECT_NE(e.description().find(b.mentions), std::string::npos) << e.description();
  }
}

// The missing file is refused through the same Error type as the malformed ones, with number 53
// and the system's "No such file or directory" text. The wrong-type fixture gives 13 and names the
// key.
INSTANTIATE_TEST_SUITE_P(Fixtures, BadFiles,
                         ::testing::Values(BadFile{"malformed.json", 321, "not valid JSON"},
                                           BadFile{"truncated.json", 321, "not valid JSON"},
                                           BadFile{"not_a_form.json", 321, "format"},
                                           BadFile{"wrong_type.json", 13, "key \"MaxLength\""},
                                           BadFile{"missing.json", 53, "No such file or directory"}));

// Inline texts: each is refused with its number, and the message says where
// the fault is and what was found there.
struct BadText {
  const char* why;
  // json and mentions are std::string because many rows build them with oneControl or string
  // concatenation.
  std::string json;
  std::int32_t error;
  std::string mentions;
};

class BadTexts : public ::testing::TestWithParam<BadText> {};

// Each message must read as "<standard description>: inline.json: <where and what>". Beyond the
// prefix, only the row's mention is checked, wherever it falls.
TEST_P(BadTexts, AreRefusedSayingWhereAndWhat) {
  const BadText& b = GetParam();
  try {
    fromJson(b.json, "inline.json");
    FAIL() << "accepted: " << b.why;
  } catch (const Error& e) {
    EXPECT_EQ(e.number(), b.error) << b.why << ": " << e.description();
    // rfind starting at position 0 can only match at index 0, so it returns 0 exactly when the
    // description begins with the standard text for the number, followed by ": inline.json: ".
    EXPECT_EQ(e.description().rfind(
                  std::string(standardDescription(static_cast<ErrorNumber>(b.error))) + ": inline.json: ", 0),
              0u)
        << e.description();
    EXPECT_NE(e.description().find(b.mentions), std::string::npos) << b.why << ": " << e.description();
    // The 300-byte cap checks that long found values are shown cut rather than copied whole into
    // the message.
    EXPECT_LT(e.description().size(), 300u) << b.why << ": what was found is shown cut";
  }
}

// A value that parses but does not fit its entry's type gives 13; faults in syntax, encoding,
// structure or field names give 321. UTF-8 faults give line, column and byte, counted from 1, plus
// the offending bytes in hex. The last row expects a 60-character value shown as its first 40
// characters, then the full count.
INSTANTIATE_TEST_SUITE_P(
    Texts, BadTexts,
    ::testing::Values(
        // Faults the JSON library itself finds.
        BadText{"empty", "", 321, "the file is empty"},
        BadText{"only white space", " \n\t\r\n", 321, "the file holds only white space"},
        BadText{"not an object", "[]", 321, "expected a JSON object, found a list"},
        BadText{"a number beyond a double", oneControl(R"({"key":"Value","type":"double","value":1e400})"),
                13,
                "line 1, column 122: control \"vekText1\", key \"Value\": expected a double from "
                "-1.7976931348623157e+308 to 1.7976931348623157e+308, found 1e400"},
        BadText{"text after the form", R"({"format":"vektext-form","version":1,"controls":[]} x)", 321,
                "expected end of input"},
        // Text that is not UTF-8: the place and the bytes.
        BadText{"a byte no character starts with",
                oneControl(R"({"key":"Text","type":"string","value":"caf)"
                           "\xFF"
                           R"("})"),
                321,
                "not valid UTF-8 (line 1, column 125, byte 125: a byte that no UTF-8 character starts with "
                "(FF))"},
        BadText{"a character cut short", "{\n\"x\xE2\x82\"", 321,
                "not valid UTF-8 (line 2, column 3, byte 5: a character cut short (E2 82))"},
        BadText{"an overlong form", "\xC0\xAF", 321, "byte 1: an overlong form (C0)"},
        BadText{"a surrogate half", "\"\xED\xA0\x80\"", 321,
                "byte 2: a surrogate half (U+D800 to U+DFFF) (ED A0)"},
        BadText{"beyond the last code point", "\"\xF4\x90\x80\x80\"", 321, "beyond U+10FFFF (F4 90)"},
        BadText{"a continuation alone", "\"\x80\"", 321,
                "a continuation byte without a character before it (80)"},
        // The document.
        BadText{"a format that is not a string", R"({"format":5,"version":1,"controls":[]})", 321,
                "\"format\": expected \"vektext-form\", found 5"},
        BadText{"another format", R"({"format":"other","version":1,"controls":[]})", 321, "found \"other\""},
        BadText{"a later version", R"({"format":"vektext-form","version":2,"controls":[]})", 321,
                "unsupported \"version\" 2 (this program reads version 1)"},
        BadText{"a version as text", R"({"format":"vektext-form","version":"1","controls":[]})", 321,
                "unsupported \"version\" \"1\""},
        BadText{"a field written twice",
                R"({"format":"vektext-form","format":"vektext-form","version":1,"controls":[]})", 321,
                "the form has the field \"format\" twice"},
        BadText{"an unknown field in the form",
                R"({"format":"vektext-form","version":1,"controls":[],"x":1})", 321,
                "the form has an unknown field \"x\""},
        BadText{"controls that are no list", R"({"format":"vektext-form","version":1,"controls":{}})", 321,
                "\"controls\": expected a list, found an object"},
        // Controls.
        BadText{
            "a control without a name",
            R"({"format":"vektext-form","version":1,"controls":[{"name":"a","properties":[]},{"properties":[]}]})",
            321, "control 2: the control has no \"name\""},
        BadText{
            "a misspelt class",
            R"({"format":"vektext-form","version":1,"controls":[{"name":"a","clas":"x","properties":[]}]})",
            321, "control \"a\": the control has an unknown field \"clas\""},
        BadText{
            "two controls of one name",
            R"({"format":"vektext-form","version":1,"controls":[{"name":"a","properties":[]},{"name":"a","properties":[]}]})",
            321, "control \"a\": a second control of that name"},
        BadText{
            "a name that needs escapes",
            R"({"format":"vektext-form","version":1,"controls":[{"name":"a\"b\n","properties":[{"key":"X","type":"string","value":12}]}]})",
            13, "control \"a\\\"b\\n\", key \"X\": expected a string, found 12"},
        // Entries.
        BadText{"an entry without a key", oneControl(R"({"type":"string","value":"x"})"), 321,
                "control \"vekText1\", property 1: the entry has no \"key\""},
        BadText{"a value written twice", oneControl(R"({"key":"Value","type":"double","value":1,"value":2})"),
                321, "property 1: the entry has the field \"value\" twice"},
        BadText{"a key listed twice",
                oneControl(
                    R"({"key":"Value","type":"double","value":1},{"key":"Value","type":"double","value":2})"),
                321, "the key \"Value\" is listed twice (properties 1 and 2)"},
        BadText{"a misspelt field", oneControl(R"({"key":"Value","type":"double","valeu":1})"), 321,
                "the entry has an unknown field \"valeu\" (known: \"key\", \"type\", \"value\")"},
        BadText{"a value under type empty", oneControl(R"({"key":"Value","type":"empty","value":5})"), 321,
                "key \"Value\": an entry of type \"empty\" has no value, found 5"},
        BadText{"an unknown type", oneControl(R"({"key":"Value","type":"decimal","value":5})"), 321,
                "unknown type \"decimal\""},
        BadText{"a type that is no name", oneControl(R"({"key":"Value","type":[],"value":5})"), 321,
                "\"type\": expected a type name, found a list"},
        BadText{"a typed entry without a value", oneControl(R"({"key":"Value","type":"double"})"), 321,
                "without a \"value\""},
        // Values that do not fit their type.
        BadText{"an integer out of range",
                oneControl(R"({"key":"MaxLength","type":"integer","value":40000})"), 13,
                "expected a 16-bit integer from -32768 to 32767, found 40000"},
        BadText{"an integer with decimals", oneControl(R"({"key":"MaxLength","type":"integer","value":1.5})"),
                13, "found 1.5"},
        BadText{"a long beyond every integer",
                oneControl(R"({"key":"Max","type":"long","value":123456789012345678901})"), 13,
                "found 123456789012345678901"},
        BadText{"a single beyond the largest",
                oneControl(R"({"key":"Increment","type":"single","value":3.5e38})"), 13,
                "expected a single from -3.4028235e+38 to 3.4028235e+38, found 3.5e38"},
        BadText{"a double as text", oneControl(R"({"key":"Value","type":"double","value":"1"})"), 13,
                "expected a double from -1.7976931348623157e+308 to 1.7976931348623157e+308, found \"1\""},
        BadText{"a font field unknown", oneControl(R"({"key":"Font","type":"font","value":{"siz":3}})"), 321,
                "the font has an unknown field \"siz\""},
        BadText{"a font too small", oneControl(R"({"key":"Font","type":"font","value":{"size":0.5}})"), 13,
                "expected a font size from 1 to 2160, found 0.5"},
        BadText{"a long text shown cut",
                oneControl(R"({"key":"X","type":"long","value":")" + std::string(60, 'z') + "\"}"), 13,
                "found \"" + std::string(40, 'z') + "\"... (60 characters)"}),
    [](const auto& row) {
      // Turns each row's why into a gtest name, as for the Extremes rows.
      std::string name = row.param.why;
      for (char& ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return name;
    });

// A string where a boolean is expected gives 13, and the message names both the control and the
// key as "control \"txtA\", key \"Wrap\"".
TEST(FormFile, ErrorNamesTheControl) {
  try {
    fromJson(R"({"format":"vektext-form","version":1,"controls":[{"name":"txtA","properties":[
      {"key":"Wrap","type":"boolean","value":"yes"}]}]})",
             "inline.json");
    FAIL();
  } catch (const Error& e) {
    EXPECT_EQ(e.number(), 13);
    // Only the control-and-key part is searched, so the line and column before it are not pinned
    // here.
    EXPECT_NE(e.description().find("control \"txtA\", key \"Wrap\""), std::string::npos) << e.description();
  }
}

// A number too long for any double: the library stops at it, and the
// message still names the control and the key, says what the entry's type
// holds, and shows only the number's start and length.
const std::string kDigits5000 = "12345" + std::string(4995, '7');

// A second instantiation runs the same BadTexts test on numbers beyond what any type holds.
// kDigits5000 starts with "12345", so the shown digits prove the cut keeps the number's start,
// with its length of 5000 after it. When the type is not yet known ("before its type"), or there
// is no entry at all, the refusal is 321 rather than 13. In the last row, column 36 is where the
// version's value starts, after the 35 characters of {"format":"vektext-form","version":.
INSTANTIATE_TEST_SUITE_P(
    TooLongNumbers, BadTexts,
    ::testing::Values(
        BadText{"an integer of 5000 digits",
                oneControl(R"({"key":"MaxLength","type":"integer","value":)" + kDigits5000 + "}"), 13,
                "line 1, column 127: control \"vekText1\", key \"MaxLength\": expected a 16-bit integer from "
                "-32768 to 32767, found 1234577777777777777777777777777777777777... (5000 characters)"},
        BadText{"a long of 400 nines",
                oneControl(R"({"key":"Max","type":"long","value":-)" + std::string(400, '9') + "}"), 13,
                "key \"Max\": expected a 32-bit integer from -2147483648 to 2147483647, found -999999999"},
        BadText{"a single", oneControl(R"({"key":"Increment","type":"single","value":1e5000})"), 13,
                "key \"Increment\": expected a single from -3.4028235e+38 to 3.4028235e+38, found 1e5000"},
        BadText{"a font's size",
                oneControl(R"({"key":"Font","type":"font","value":{"name":"Arial","size":2e999}})"), 13,
                "key \"Font\": expected a font size from 1 to 2160, found 2e999"},
        BadText{
            "before its type", oneControl(R"({"key":"X","value":1e999,"type":"double"})"), 321,
            "control \"vekText1\", key \"X\": a number beyond every type a form file holds (the widest, a "
            "double, goes to 1.7976931348623157e+308), found 1e999"},
        BadText{"outside any entry", R"({"format":"vektext-form","version":1e999,"controls":[]})", 321,
                "inline.json: line 1, column 36: a number beyond every type"}),
    [](const auto& row) {
      // Same name cleaning as the other parameter tables.
      std::string name = row.param.why;
      for (char& ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return name;
    });

// Every refusal of the file's structure says where: the line and column of
// the value or field at fault.
struct Misplaced {
  // No error number is held, because every structural refusal is expected as 321.
  const char* why;
  std::string json;
  std::string mentions;
};

class StructuralRefusals : public ::testing::TestWithParam<Misplaced> {};

// The position must come directly after "inline.json: ", so the line and column are the first
// thing said after the file name.
TEST_P(StructuralRefusals, GiveLineAndColumn) {
  const Misplaced& m = GetParam();
  try {
    fromJson(m.json, "inline.json");
    FAIL() << "accepted: " << m.why;
  } catch (const Error& e) {
    EXPECT_EQ(e.number(), 321) << m.why << ": " << e.description();
    EXPECT_NE(e.description().find("inline.json: " + m.mentions), std::string::npos)
        << m.why << ": " << e.description();
  }
}

// A form laid out as the writer lays it out, with `entry` on line 6.
std::string laidOut(const std::string& entry) {
  return "{\n  \"format\": \"vektext-form\",\n  \"version\": 1,\n  \"controls\": [\n"
         "    {\"name\": \"a\", \"properties\": [\n      " +
         entry + "\n    ]}\n  ]\n}\n";
}

INSTANTIATE_TEST_SUITE_P(
    Where, StructuralRefusals,
    ::testing::Values(
        Misplaced{"an entry without a key", laidOut(R"({"type": "string", "value": "x"})"),
                  "line 6, column 7: control \"a\", property 1: the entry has no \"key\""},
        Misplaced{"a misspelt field", laidOut(R"({"key": "K", "type": "string", "valeu": "x"})"),
                  "line 6, column 38: control \"a\", property 1: the entry has an unknown field \"valeu\""},
        Misplaced{"an unknown type", laidOut(R"({"key": "K", "type": "text", "value": "x"})"),
                  "line 6, column 28: control \"a\", key \"K\": unknown type \"text\""},
        Misplaced{
            "a key listed twice",
            laidOut("{\"key\": \"K\", \"type\": \"empty\"},\n      {\"key\": \"K\", \"type\": \"empty\"}"),
            "line 7, column 15: control \"a\", property 2: the key \"K\" is listed twice"},
        Misplaced{"controls that are no list",
                  "{\"format\":\"vektext-form\",\n\"version\":1,\n\"controls\": {}}",
                  "line 3, column 13: \"controls\": expected a list, found an object"},
        Misplaced{"a form without a version", "\n  {\"format\":\"vektext-form\",\"controls\":[]}",
                  "line 2, column 3: no \"version\""},
        Misplaced{"no object", "\n\n  [1]", "line 3, column 3: not a form file: expected a JSON object"},
        Misplaced{"nested too deep", std::string(8, '[') + "\n" + std::string(12, '['),
                  "not valid JSON (line 2, column 9: nested deeper than 16 levels"},
        Misplaced{"a syntax error", laidOut(R"({"key": "K" "type": "empty"})"),
                  "not valid JSON (parse error at line 6"}),
    [](const auto& row) {
      // Same name cleaning as the other parameter tables.
      std::string name = row.param.why;
      for (char& ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return name;
    });

TEST(FormFile, RefusesHugeAndDeeplyNestedInput) {
  std::string deep(100000, '[');
  // 100000 opening brackets are far past the 16 levels refused above. Only the type Error is
  // checked, not the number or message.
  EXPECT_THROW(fromJson(deep, "deep.json"), Error);
  std::string huge(kMaxFileBytes + 1, ' ');
  // One byte over kMaxFileBytes is refused, even though the text is only spaces.
  EXPECT_THROW(fromJson(huge, "huge.json"), Error);
}

// What a file cannot hold is refused when saving, naming the key, rather
// than written so that it cannot be read back.
struct Unstorable {
  // A value the writer must refuse, the expected number, and a piece the message must hold after
  // the control and key.
  const char* why;
  Variant value;
  std::int32_t error;
  const char* mentions;
};

class Unstorables : public ::testing::TestWithParam<Unstorable> {};

// Sets only size and weight; every other font field keeps the Font default.
FontRef fontWith(double size, std::int16_t weight) {
  auto f = std::make_shared<Font>();
  f->size = size;
  f->weight = weight;
  return f;
}

// Refusal happens in toJson, so nothing is written that the reader would then reject.
TEST_P(Unstorables, AreRefusedWhenSaving) {
  const Unstorable& u = GetParam();
  FormFile form;
  form.add("txtA").set("Key", u.value);
  try {
    toJson(form);
    FAIL() << "written: " << u.why;
  } catch (const Error& e) {
    EXPECT_EQ(e.number(), u.error) << e.description();
    // Every refusal names the control and key in the same "control \"txtA\", key \"Key\": " form
    // the reader uses.
    EXPECT_NE(e.description().find("control \"txtA\", key \"Key\": "), std::string::npos) << e.description();
    EXPECT_NE(e.description().find(u.mentions), std::string::npos) << e.description();
  }
}

// Byte positions count from 1: in "caf\xE9" the lone E9 byte is the fourth, reported as "at byte
// 4". Every row here gives 380; the font rows pin the allowed size and weight ranges.
INSTANTIATE_TEST_SUITE_P(
    Values, Unstorables,
    ::testing::Values(Unstorable{"infinite double", Dbl::infinity(), 380, "the double is inf"},
                      Unstorable{"NaN double", Dbl::quiet_NaN(), 380, "finite numbers only"},
                      Unstorable{"infinite single", -Flt::infinity(), 380, "the single is -inf"},
                      Unstorable{"text that is not UTF-8", "caf\xE9", 380,
                                 "the string is not valid UTF-8 and cannot be stored, at byte 4"},
                      Unstorable{"font too large", fontWith(5000, 400), 380, "font size from 1 to 2160"},
                      Unstorable{"font too heavy", fontWith(10, 1001), 380, "font weight from 0 to 1000"}));

// An empty name and two controls named "a" are both refused at write time, matching the reader's
// refusal of an unnamed control and of a second control of one name.
TEST(FormFile, ControlNamesThatCannotBeReadBackAreRefusedWhenSaving) {
  FormFile unnamed;
  unnamed.add("");
  // For the empty name only the type is checked.
  EXPECT_THROW(toJson(unnamed), Error);
  FormFile twice;
  twice.add("a");
  twice.add("a");
  try {
    toJson(twice);
    FAIL();
  } catch (const Error& e) {
    // The duplicate gives number 5, and the message names the control.
    EXPECT_EQ(e.number(), 5);
    EXPECT_NE(e.description().find("control \"a\""), std::string::npos) << e.description();
  }
}

// ---- loading a stored control into a live one ----

class LoadControl : public vektext::testing::ControlFixture {};

// A stored value of the wrong kind for its key: the error says where, what
// was found and how the key is read, and the keys before it stay loaded.
TEST_F(LoadControl, NamesTheKeyThatFailedAndWhatItHeld) {
  FormFile form;
  // MaxLength is stored before Style. Style holds a string while the control reads it as long, so
  // the load fails at Style.
  StoredControl& stored = form.add("txtAmount");
  stored.set("MaxLength", std::int16_t{9});
  stored.set("Style", "spinner");
  try {
    loadControl(control, stored, "form.json");
    FAIL();
  } catch (const Error& e) {
    EXPECT_EQ(e.number(), 13);
    // The whole description is fixed, word for word, including the "read as long" that says how
    // the key is taken.
    EXPECT_EQ(
        e.description(),
        "Type mismatch: form.json: control \"txtAmount\", key \"Style\": found \"spinner\", read as long");
  }
  // MaxLength holds 9 after the failure, so keys applied before the failing one are not undone.
  // The unshowable cases below differ: there the control keeps its earlier state.
  EXPECT_EQ(control.fields().MaxLength, 9);
}

TEST_F(LoadControl, TakesOnlyAVekText) {
  // The stored class is "Label", so loadControl refuses the control by its class, naming that
  // class.
  StoredControl stored("lblTitle", "Label");
  stored.set("MaxLength", std::int16_t{9});
  try {
    loadControl(control, stored, "form.json");
    FAIL();
  } catch (const Error& e) {
    EXPECT_EQ(e.number(), 13);
    EXPECT_EQ(
        e.description(),
        "Type mismatch: form.json: control \"lblTitle\": a stored \"Label\" cannot be loaded into a vekText");
  }
  // MaxLength is still 0 after the refusal, so the MaxLength stored with the Label was never
  // applied.
  EXPECT_EQ(control.fields().MaxLength, 0);
}

// Values that read but that the control cannot show: the load is refused
// naming the keys, and the live control keeps what it had.
struct Unshowable {
  const char* why;
  // The stored entries are set in vector order, so a row fixes which key comes first.
  std::vector<std::pair<std::string, Variant>> stored;
  std::int32_t error;
  const char* mentions;
};

// Adds WithParamInterface to ControlFixture, so the test gets both the fixture's control and host
// and a parameter row.
class UnshowableValues : public vektext::testing::ControlFixture,
                         public ::testing::WithParamInterface<Unshowable> {};

TEST_P(UnshowableValues, AreRefusedNamingTheKey) {
  const Unshowable& u = GetParam();
  // Sets a known starting state whose box text is "3.50". The test checks that text is still shown
  // after the refusal.
  numberBox(10, 2, "3.5");
  // The fields are copied before the load, so the later comparisons see the state from before it.
  const vekTextFields before = control.fields();
  StoredControl stored("txtAmount");
  for (const auto& [k, v] : u.stored) stored.set(k, v);
  try {
    loadControl(control, stored, "form.json");
    FAIL() << "loaded: " << u.why;
  } catch (const Error& e) {
    EXPECT_EQ(e.number(), u.error) << e.description();
    // The mention must follow ": form.json: control \"txtAmount\", " directly, so the key comes
    // right after the control's name.
    EXPECT_NE(e.description().find(std::string(": form.json: control \"txtAmount\", ") + u.mentions),
              std::string::npos)
        << e.description();
  }
  // DecPlaces, MaxLength and the shown text are all unchanged, so a refused load leaves the live
  // control as it was.
  EXPECT_EQ(control.fields().DecPlaces, before.DecPlaces);
  EXPECT_EQ(control.fields().MaxLength, before.MaxLength);
  EXPECT_EQ(host.box().text(), "3.50");
}

// Both rows store values of the right kind that the control cannot show: DecPlaces 32767 with a
// Style of 1 gives 6, and a MaxLength of -5 beside a Tag gives 380. In each case the message names
// the key and its value.
INSTANTIATE_TEST_SUITE_P(
    Stored, UnshowableValues,
    ::testing::Values(Unshowable{"decimals beyond the length",
                                 {{"Style", std::int32_t{1}}, {"DecPlaces", std::int16_t{32767}}},
                                 6,
                                 "key \"DecPlaces\" = 32767 loads, but the control cannot show it"},
                      Unshowable{"a negative length",
                                 {{"MaxLength", std::int16_t{-5}}, {"Tag", "kept"}},
                                 380,
                                 "key \"MaxLength\" = -5 loads, but the control cannot show it"}));

}  // namespace
}  // namespace vektext::formfile
