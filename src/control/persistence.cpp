// Storing the control with its form.
//
//   InitProperties   a control placed anew: initial values through the setters
//   ReadProperties   a stored control: values straight into fields and widgets
//   WriteProperties  twenty entries, in this order, with these defaults:
//
//   #  key          type     source                 write default
//   1  Value        double   Value                  -
//   2  MaxLength    integer  MaxLength              -
//   3  DecPlaces    integer  DecPlaces              -
//   4  Text         string   TxtBox's text          -      (a plain text box reads it back)
//   5  Style        long     Style                  -
//   6  Increment    single   Increment              -
//   7  MaxValue     double   MaxValue               -
//   8  MinValue     double   MinValue               -
//   9  Wrap         boolean  Wrap                   -
//  10  Alignment    integer  TxtBox                 1
//  11  Appearance   integer  container              1
//  12  BackColor    long     TxtBox                 0x80000005
//  13  BorderStyle  integer  container              0
//  14  Enabled      boolean  container              True
//  15  Enabled      boolean  TxtBox (same key)      True
//  16  Font         font     TxtBox                 the ambient font
//  17  ForeColor    long     TxtBox                 0x80000008
//  18  Locked       boolean  TxtBox                 False
//  19  Max          long     Max                    0
//  20  SelStart     long     TxtBox's caret         0

#include "control/rules.h"
#include "runtime/arith16.h"
#include "vektext/control/vek_text.h"
#include "vektext/platform/system_colours.h"
#include "vektext/runtime/convert.h"
#include "vektext/runtime/error.h"

namespace vektext {

using systemColour::WindowBackground;
using systemColour::WindowText;

void vekText::InitProperties() {
  setValue(0.0);
  setMaxLength(std::int16_t{0});
  setDecPlaces(std::int16_t{0});
  const std::int16_t maxLength = MaxLength();
  const std::int16_t decPlaces = DecPlaces();
  f_.IntDigits = sub16(sub16(maxLength, decPlaces), decPlaces > 0 ? 1 : 0);
  if (sub16(MaxLength(), DecPlaces()) < 2) setDecPlaces(sub16(MaxLength(), 2));
  if (DecPlaces() < 0) setDecPlaces(std::int16_t{0});
  setBorderStyle(std::int16_t{FixedSingle});
  setStyle(std::int32_t{AsNumBox});
  setAppearance(std::int16_t{1});
  setIncrement(1.0f);
  setMaxValue(0.0);
  setMinValue(0.0);
  setWrap(false);
  f_.Max = 0;
}

void vekText::ReadProperties(PropertyBag& bag) {
  f_.Value = finiteDouble(bag.readProperty("Value", 0.0));
  f_.MaxLength = toInteger(bag.readProperty("MaxLength", std::int16_t{0}));
  f_.DecPlaces = toInteger(bag.readProperty("DecPlaces", std::int16_t{0}));
  f_.Style = toLong(bag.readProperty("Style", std::int32_t{AsTextBox}));
  f_.Increment = finiteSingle(bag.readProperty("Increment", 1.0f));
  f_.MaxValue = finiteDouble(bag.readProperty("MaxValue", 0.0));
  f_.MinValue = finiteDouble(bag.readProperty("MinValue", 0.0));
  f_.Wrap = toBool(bag.readProperty("Wrap", false));
  TxtBox.setAlignment(toInteger(bag.readProperty("Alignment", std::int16_t{1})));
  UserControl.setAppearance(toInteger(bag.readProperty("Appearance", std::int16_t{1})));
  TxtBox.setBackColor(toColour(bag.readProperty("BackColor", WindowBackground)));
  UserControl.setBorderStyle(toInteger(bag.readProperty("BorderStyle", std::int16_t{0})));
  UserControl.setEnabled(toBool(bag.readProperty("Enabled", true)));
  TxtBox.setEnabled(toBool(bag.readProperty("Enabled", true)));
  TxtBox.setFont(toFont(bag.readProperty("Font", UserControl.ambientFont())));
  TxtBox.setForeColor(toColour(bag.readProperty("ForeColor", WindowText)));
  TxtBox.setLocked(toBool(bag.readProperty("Locked", false)));
  f_.Max = toLong(bag.readProperty("Max", std::int32_t{0}));
  TxtBox.setSelStart(toLong(bag.readProperty("SelStart", std::int32_t{0})));
  // A plain text box gets its saved text back; the numeric styles show Value.
  Variant text = bag.readProperty("Text", std::string());
  if (f_.Style == AsTextBox) TxtBox.setText(toText(text));
}

void vekText::WriteProperties(PropertyBag& bag) {
  bag.writeProperty("Value", f_.Value, std::nullopt);
  bag.writeProperty("MaxLength", f_.MaxLength, std::nullopt);
  bag.writeProperty("DecPlaces", f_.DecPlaces, std::nullopt);
  bag.writeProperty("Text", TxtBox.text(), std::nullopt);
  bag.writeProperty("Style", f_.Style, std::nullopt);
  bag.writeProperty("Increment", f_.Increment, std::nullopt);
  bag.writeProperty("MaxValue", f_.MaxValue, std::nullopt);
  bag.writeProperty("MinValue", f_.MinValue, std::nullopt);
  bag.writeProperty("Wrap", f_.Wrap, std::nullopt);
  bag.writeProperty("Alignment", TxtBox.alignment(), Variant(std::int16_t{1}));
  bag.writeProperty("Appearance", UserControl.appearance(), Variant(std::int16_t{1}));
  bag.writeProperty("BackColor", TxtBox.backColor(), Variant(WindowBackground));
  bag.writeProperty("BorderStyle", UserControl.borderStyle(), Variant(std::int16_t{0}));
  bag.writeProperty("Enabled", UserControl.enabled(), Variant(true));
  bag.writeProperty("Enabled", TxtBox.enabled(), Variant(true));
  bag.writeProperty("Font", TxtBox.font(), Variant(UserControl.ambientFont()));
  bag.writeProperty("ForeColor", TxtBox.foreColor(), Variant(WindowText));
  bag.writeProperty("Locked", TxtBox.locked(), Variant(false));
  bag.writeProperty("Max", f_.Max, Variant(std::int32_t{0}));
  bag.writeProperty("SelStart", TxtBox.selStart(), Variant(std::int32_t{0}));
}

}  // namespace vektext
