// Initial values, loading and saving the twenty stored entries.

#include <limits>

#include "control/control_fixture.h"
#include "vektext/platform/system_colours.h"

namespace vektext::testing {
namespace {

// Every test of this file under its own name, so that ctest -R Persistence selects them.
class Persistence : public ControlFixture {};

// InitProperties makes a new instance a number box with 14 integer digits and shown text "0".
// These differ from the defaults that ReadProperties uses for missing keys.
TEST_F(Persistence, NewInstanceGetsItsInitialValues) {
  control.InitProperties();
  EXPECT_EQ(control.MaxLength(), 14);
  EXPECT_EQ(control.DecPlaces(), 0);
  EXPECT_EQ(control.Style(), AsNumBox);
  EXPECT_EQ(control.BorderStyle(), FixedSingle);
  EXPECT_EQ(control.Appearance(), 1);
  EXPECT_EQ(control.Increment(), 1.0f);
  EXPECT_EQ(control.Value(), 0.0);
  EXPECT_EQ(control.MaxValue(), 0.0);
  EXPECT_EQ(control.MinValue(), 0.0);
  EXPECT_FALSE(control.Wrap());
  EXPECT_EQ(fields().IntDigits, 14);
  EXPECT_EQ(fields().Max, 0);
  EXPECT_EQ(text(), "0");
}

TEST_F(Persistence, MissingKeysLoadTheirReadDefaults) {
  control.InitProperties();
  headless::MemoryPropertyBag empty;
  // With no keys at all, loading replaces the initial values with the read defaults. Style becomes
  // AsTextBox and BorderStyle None, the colours come from the system colours, and the font comes
  // from the container's ambient font.
  control.ReadProperties(empty);
  EXPECT_EQ(control.Style(), AsTextBox);
  EXPECT_EQ(control.BorderStyle(), None);
  EXPECT_EQ(control.Increment(), 1.0f);
  EXPECT_EQ(control.Alignment(), 1);
  EXPECT_EQ(control.BackColor(), systemColour::WindowBackground);
  EXPECT_EQ(control.ForeColor(), systemColour::WindowText);
  EXPECT_EQ(*control.Font(), *host.container().ambientFont());
}

// Fields go in as stored: no setter rule, no notification, no refresh.
TEST_F(Persistence, LoadPutsValuesStraightIntoFields) {
  control.InitProperties();
  trace.clear();
  headless::MemoryPropertyBag bag;
  bag.set("Style", std::int32_t{AsSpinner});
  bag.set("MinValue", 50.0);
  bag.set("MaxValue", 10.0);
  bag.set("MaxLength", std::int16_t{3});
  bag.set("DecPlaces", std::int16_t{9});
  bag.set("Max", std::int32_t{1234});
  // Because no setter rule runs, MinValue 50 stays above MaxValue 10 and DecPlaces 9 exceeds
  // MaxLength 3. The empty trace shows the host was told nothing.
  control.ReadProperties(bag);
  EXPECT_TRUE(trace.empty());
  EXPECT_EQ(control.MinValue(), 50.0);
  EXPECT_EQ(control.MaxValue(), 10.0);
  EXPECT_EQ(control.DecPlaces(), 9);
  EXPECT_EQ(fields().IntDigits, 14);  // from the initial values, not derived again
}

TEST_F(Persistence, TypeMismatchKeepsWhatWasReadBefore) {
  control.InitProperties();
  headless::MemoryPropertyBag bag;
  bag.set("Value", 7.0);
  bag.set("MaxLength", std::int16_t{9});
  // Style holds a string, so loading stops there with error 13. Value and MaxLength, read before
  // it, are kept, while Style and MaxValue, from it on, keep their initial values.
  bag.set("Style", "spinner");
  bag.set("MaxValue", 5.0);
  EXPECT_EQ(errorOf([&] { control.ReadProperties(bag); }), 13);
  EXPECT_EQ(fields().Value, 7.0);
  EXPECT_EQ(fields().MaxLength, 9);
  EXPECT_EQ(fields().Style, AsNumBox);  // the failing key and the rest keep their values
  EXPECT_EQ(fields().MaxValue, 0.0);
}

TEST_F(Persistence, SaveWritesTwentyEntriesInOrder) {
  control.InitProperties();
  headless::MemoryPropertyBag bag;
  std::vector<std::string> keys;
  // onWrite records each key as it is written, so the expectation checks the order and the
  // duplicate Enabled, not just the set of keys.
  bag.onWrite = [&](std::string_view key, const Variant&) { keys.emplace_back(key); };
  control.WriteProperties(bag);
  EXPECT_EQ(keys,
            (std::vector<std::string>{"Value",      "MaxLength", "DecPlaces",   "Text",    "Style",
                                      "Increment",  "MaxValue",  "MinValue",    "Wrap",    "Alignment",
                                      "Appearance", "BackColor", "BorderStyle", "Enabled", "Enabled",
                                      "Font",       "ForeColor", "Locked",      "Max",     "SelStart"}));
  // Each entry keeps its property's type: MaxLength is an Integer, Style a Long, Increment a
  // Single and Value a Double.
  EXPECT_EQ(bag.readProperty("MaxLength", Empty{}).type(), Variant::Type::Integer);
  EXPECT_EQ(bag.readProperty("Style", Empty{}).type(), Variant::Type::Long);
  EXPECT_EQ(bag.readProperty("Increment", Empty{}).type(), Variant::Type::Single);
  EXPECT_EQ(bag.readProperty("Value", Empty{}).type(), Variant::Type::Double);
}

TEST_F(Persistence, EnabledIsWrittenTwiceContainerFirst) {
  // Disabling only the text box shows which Enabled entry is which: the container's true comes
  // first and the box's false second.
  host.box().setEnabled(false);
  headless::MemoryPropertyBag bag;
  std::vector<bool> enabled;
  bag.onWrite = [&](std::string_view key, const Variant& v) {
    if (key == "Enabled") enabled.push_back(v.asBool());
  };
  control.WriteProperties(bag);
  EXPECT_EQ(enabled, (std::vector<bool>{true, false}));
}

TEST_F(Persistence, SaveAndLoadRoundTrip) {
  spinner(6, 2, 1, 500, "12.30");
  control.setIncrement(0.25f);
  control.setWrap(true);
  control.setAlignment(std::int16_t{2});
  control.setLocked(true);
  headless::MemoryPropertyBag bag;
  // The second control loads into its own host. Its box shows "12.30" only after Paint formats the
  // value with two decimals.
  control.WriteProperties(bag);

  headless::HeadlessHost otherHost;
  vekText other(otherHost);
  other.ReadProperties(bag);
  other.Paint();
  EXPECT_EQ(other.fields().Value, 12.3);
  EXPECT_EQ(other.MaxValue(), 500.0);
  EXPECT_EQ(other.MinValue(), 1.0);
  EXPECT_EQ(other.Increment(), 0.25f);
  EXPECT_TRUE(other.Wrap());
  EXPECT_TRUE(other.Locked());
  EXPECT_EQ(other.Alignment(), 2);
  EXPECT_EQ(other.Style(), AsSpinner);
  EXPECT_EQ(otherHost.box().text(), "12.30");
}

TEST_F(Persistence, MaxIsCarriedThrough) {
  headless::MemoryPropertyBag bag;
  // A loaded Max is written back as the same 32-bit integer Variant, with nothing derived from it
  // in between.
  bag.set("Max", std::int32_t{77});
  control.ReadProperties(bag);
  headless::MemoryPropertyBag saved;
  control.WriteProperties(saved);
  EXPECT_EQ(saved.readProperty("Max", Empty{}), Variant(std::int32_t{77}));
}

// A plain text box gets its saved text back; a number box shows its value.
TEST_F(Persistence, TextIsLoadedOnlyForThePlainTextBox) {
  headless::MemoryPropertyBag bag;
  bag.set("Text", "saved text");
  // After a load with no Style, the control is a plain text box, and the saved Text is shown at
  // once without a Paint.
  control.ReadProperties(bag);
  EXPECT_EQ(text(), "saved text");

  headless::HeadlessHost otherHost;
  vekText other(otherHost);
  bag.set("Style", std::int32_t{AsNumBox});
  bag.set("Value", 4.0);
  // With Style AsNumBox the Text entry is ignored: the box stays empty until Paint shows the
  // loaded Value as "4".
  other.ReadProperties(bag);
  EXPECT_EQ(otherHost.box().text(), "");
  other.Paint();
  EXPECT_EQ(otherHost.box().text(), "4");
}

TEST_F(Persistence, StoredNonFiniteNumberIsRefused) {
  headless::MemoryPropertyBag bag;
  // Loading checks stored numbers, so an infinite Value raises error 380.
  bag.set("Value", std::numeric_limits<double>::infinity());
  EXPECT_EQ(errorOf([&] { control.ReadProperties(bag); }), 380);
}

}  // namespace
}  // namespace vektext::testing
