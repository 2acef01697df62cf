// Form files: typed round trips, several controls, unknown keys, and files
// that are malformed, truncated, of the wrong types or too large.

#include "vektext/formfile/form_file.h"
#include "vektext/formfile/load_control.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "control/control_fixture.h"
#include "vektext/runtime/error.h"

namespace vektext::formfile {
namespace {

std::filesystem::path fixture(const char* name) {
  return std::filesystem::path(VEKTEXT_TEST_DATA) / "formfile" / "fixtures" / name;
}

class TempDir : public ::testing::Test {
 protected:
  std::filesystem::path dir = std::filesystem::temp_directory_path() /
                              ("vektext-formfile-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                               "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
  void SetUp() override { std::filesystem::create_directories(dir); }
  void TearDown() override { std::filesystem::remove_all(dir); }
};

TEST_F(TempDir, EveryTypeComesBackWithItsType) {
  FormFile form;
  StoredControl& c = form.add("vekText1");
  auto font = std::make_shared<Font>();
  font->name = "Serif \xE9";  // Latin-1 text survives the UTF-8 file
  font->italic = true;
  const std::vector<std::pair<std::string, Variant>> values = {
      {"Empty", Variant()},
      {"Bool", true},
      {"Integer", std::int16_t{-32768}},
      {"Long", std::int32_t{-2147483643}},
      {"Single", 0.1f},
      {"Double", 0.1 + 0.2},
      {"String", std::string("quote \" backslash \\ newline \n byte \xFF")},
      {"Font", font}};
  for (const auto& [k, v] : values) c.set(k, v);
  writeFormFile(dir / "form.json", form);
  FormFile back = readFormFile(dir / "form.json");
  ASSERT_EQ(back.controls.size(), 1u);
  EXPECT_EQ(back.controls[0].entries(), c.entries());
}

TEST(FormFile, HoldsSeveralControlsAndKeepsUnknownKeys) {
  FormFile form = readFormFile(fixture("two_controls.json"));
  ASSERT_EQ(form.controls.size(), 2u);
  StoredControl* price = form.find("txtPrice");
  ASSERT_NE(price, nullptr);
  EXPECT_EQ(price->readProperty("Increment", Empty{}), Variant(0.1f));
  EXPECT_EQ(price->readProperty("Font", Empty{}).asFont()->name, "Caf\xE9 Sans");

  // The control writes its entries over the stored ones; "Tag" stays.
  headless::HeadlessHost host;
  vekText control(host);
  control.ReadProperties(*price);
  control.Paint();
  EXPECT_EQ(host.box().text(), "12.50");
  control.WriteProperties(*price);
  EXPECT_EQ(price->readProperty("Tag", Empty{}), Variant("kept by the file"));
  EXPECT_EQ(fromJson(toJson(form), "again").controls[1].entries(), form.controls[1].entries());
}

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
    FAIL() << "accepted " << b.name;
  } catch (const Error& e) {
    EXPECT_EQ(e.number(), b.error) << e.description();
    EXPECT_NE(e.description().find(b.name), std::string::npos) << e.description();
    EXPECT_NE(e.description().find(b.mentions), std::string::npos) << e.description();
  }
}

INSTANTIATE_TEST_SUITE_P(Fixtures, BadFiles,
                         ::testing::Values(BadFile{"malformed.json", 321, "not valid JSON"},
                                           BadFile{"truncated.json", 321, "not valid JSON"},
                                           BadFile{"not_a_form.json", 321, "format"},
                                           BadFile{"wrong_type.json", 13, "key \"MaxLength\""},
                                           BadFile{"missing.json", 53, "no such file"}));

TEST(FormFile, ErrorNamesTheControl) {
  try {
    fromJson(R"({"format":"vektext-form","version":1,"controls":[{"name":"txtA","properties":[
      {"key":"Wrap","type":"boolean","value":"yes"}]}]})",
             "inline.json");
    FAIL();
  } catch (const Error& e) {
    EXPECT_EQ(e.number(), 13);
    EXPECT_NE(e.description().find("control \"txtA\", key \"Wrap\""), std::string::npos) << e.description();
  }
}

TEST(FormFile, RefusesHugeAndDeeplyNestedInput) {
  std::string deep(100000, '[');
  EXPECT_THROW(fromJson(deep, "deep.json"), Error);
  std::string huge(kMaxFileBytes + 1, ' ');
  EXPECT_THROW(fromJson(huge, "huge.json"), Error);
}

// A stored value of the wrong kind for its key: the error says where, and
// the keys before it stay loaded.
TEST(FormFile, LoadingAControlNamesTheKeyThatFailed) {
  FormFile form;
  StoredControl& stored = form.add("txtAmount");
  stored.set("MaxLength", std::int16_t{9});
  stored.set("Style", "spinner");
  headless::HeadlessHost host;
  vekText control(host);
  try {
    loadControl(control, stored, "form.json");
    FAIL();
  } catch (const Error& e) {
    EXPECT_EQ(e.number(), 13);
    EXPECT_EQ(e.description(), "Type mismatch: form.json: control \"txtAmount\", key \"Style\"");
  }
  EXPECT_EQ(control.fields().MaxLength, 9);
}

TEST_F(TempDir, FailedSaveLeavesTheOldFile) {
  FormFile form;
  form.add("vekText1").set("Value", 1.0);
  writeFormFile(dir / "form.json", form);
  std::filesystem::create_directory(dir / "form.json.tmp");  // the temporary cannot be written
  form.controls[0].set("Value", 2.0);
  EXPECT_THROW(writeFormFile(dir / "form.json", form), Error);
  EXPECT_EQ(readFormFile(dir / "form.json").controls[0].readProperty("Value", Empty{}), Variant(1.0));
}

}  // namespace
}  // namespace vektext::formfile
