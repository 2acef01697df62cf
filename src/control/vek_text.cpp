// vekText: construction and the twenty properties, in interface order. Every
// setter works in one order: convert the argument, store or forward it, tell
// the host which stored property changed, then refresh the display where the
// property calls for it.

#include "vektext/control/vek_text.h"

#include <string>

#include "control/rules.h"
#include "runtime/arith16.h"
#include "vektext/runtime/convert.h"
#include "vektext/runtime/error.h"

namespace vektext {

vekText::vekText(ControlSite& site)
    : site_(site),
      TxtBox(site.txtBox()),
      Text2(site.text2()),
      UpDown1(site.upDown1()),
      UserControl(site.userControl()) {
  TxtBox.setListener(this);
  UpDown1.setListener(this);
}

vekText::~vekText() {
  TxtBox.setListener(nullptr);
  UpDown1.setListener(nullptr);
}

// 1. MaxLength: reading it also hands the stored length to TxtBox.
std::int16_t vekText::MaxLength() {
  TxtBox.setMaxLength(f_.MaxLength);
  return f_.MaxLength;
}

void vekText::setMaxLength(const Variant& v) {
  f_.MaxLength = toInteger(v);
  UserControl.propertyChanged("MaxLength");
  RefreshDisplay();
}

// 2. DecPlaces
std::int16_t vekText::DecPlaces() const {
  return f_.DecPlaces;
}

void vekText::setDecPlaces(const Variant& v) {
  f_.DecPlaces = toInteger(v);
  UserControl.propertyChanged("DecPlaces");
  RefreshDisplay();
}

// 3. Value: a number too long for MaxLength becomes 0 (the fit rule).
double vekText::Value() const {
  return f_.Value;
}

void vekText::setValue(const Variant& v) {
  double value = finiteDouble(v);
  std::int16_t need = add16(intLength(value), decimalsWidth(f_.DecPlaces));
  if (need > f_.MaxLength) value = 0.0;
  f_.Value = value;
  UserControl.propertyChanged("Value");
  RefreshDisplay();
}

// 4. Text: forwarded to TxtBox, whose change notification does the rest.
std::string vekText::Text() const {
  return TxtBox.text();
}

void vekText::setText(const Variant& v) {
  TxtBox.setText(toText(v));
}

// 5. Style: any value is kept.
std::int32_t vekText::Style() const {
  return f_.Style;
}

void vekText::setStyle(const Variant& v) {
  f_.Style = toLong(v);
  UserControl.propertyChanged("Style");
  RefreshDisplay();
}

// 6. Increment
float vekText::Increment() const {
  return f_.Increment;
}

void vekText::setIncrement(const Variant& v) {
  f_.Increment = finiteSingle(v);
  UserControl.propertyChanged("Increment");
}

// 7. MaxValue: in a spinner, a bound not above MinValue becomes 0 and one too
// long for MaxLength becomes IntDigits nines.
double vekText::MaxValue() const {
  return f_.MaxValue;
}

void vekText::setMaxValue(const Variant& v) {
  double value = finiteDouble(v);
  if (f_.Style == AsSpinner) {
    if (value <= f_.MinValue) value = 0.0;
    std::int16_t need = add16(add16(intLength(value), f_.DecPlaces), f_.DecPlaces > 0 ? 1 : 0);
    if (need > f_.MaxLength) value = allNines(f_.IntDigits);
  }
  f_.MaxValue = value;
  UserControl.propertyChanged("MaxValue");
  RefreshDisplay();
}

// 8. MinValue: in a spinner, a bound not below MaxValue becomes 0.
double vekText::MinValue() const {
  return f_.MinValue;
}

void vekText::setMinValue(const Variant& v) {
  double value = finiteDouble(v);
  if (f_.Style == AsSpinner && value >= f_.MaxValue) value = 0.0;
  f_.MinValue = value;
  UserControl.propertyChanged("MinValue");
}

// 9. Wrap: stored without telling the host.
bool vekText::Wrap() const {
  return f_.Wrap;
}

void vekText::setWrap(const Variant& v) {
  f_.Wrap = toBool(v);
}

// 10. Alignment
std::int16_t vekText::Alignment() const {
  return TxtBox.alignment();
}

void vekText::setAlignment(const Variant& v) {
  TxtBox.setAlignment(toInteger(v));
  UserControl.propertyChanged("Alignment");
}

// 11. Appearance
std::int16_t vekText::Appearance() const {
  return UserControl.appearance();
}

void vekText::setAppearance(const Variant& v) {
  UserControl.setAppearance(toInteger(v));
  UserControl.propertyChanged("Appearance");
}

// 12. BackColor
std::int32_t vekText::BackColor() const {
  return TxtBox.backColor();
}

void vekText::setBackColor(const Variant& v) {
  TxtBox.setBackColor(toColour(v));
  UserControl.propertyChanged("BackColor");
}

// 13. BorderStyle: taken into account at the next Resize or Paint.
std::int16_t vekText::BorderStyle() const {
  return UserControl.borderStyle();
}

void vekText::setBorderStyle(const Variant& v) {
  UserControl.setBorderStyle(toInteger(v));
  UserControl.propertyChanged("BorderStyle");
}

// 14. Enabled: the container first, then TxtBox.
bool vekText::Enabled() const {
  return UserControl.enabled();
}

void vekText::setEnabled(const Variant& v) {
  bool enabled = toBool(v);
  UserControl.setEnabled(enabled);
  TxtBox.setEnabled(enabled);
  UserControl.propertyChanged("Enabled");
}

// 15. Font: TxtBox's font object itself, shared by reference.
FontRef vekText::Font() const {
  return TxtBox.font();
}

void vekText::setFont(const Variant& v) {
  TxtBox.setFont(toFont(v));
  UserControl.propertyChanged("Font");
}

// 16. ForeColor
std::int32_t vekText::ForeColor() const {
  return TxtBox.foreColor();
}

void vekText::setForeColor(const Variant& v) {
  TxtBox.setForeColor(toColour(v));
  UserControl.propertyChanged("ForeColor");
}

// 17. HideSelection (read-only)
bool vekText::HideSelection() const {
  return TxtBox.hideSelection();
}

// 18. Locked
bool vekText::Locked() const {
  return TxtBox.locked();
}

void vekText::setLocked(const Variant& v) {
  TxtBox.setLocked(toBool(v));
  UserControl.propertyChanged("Locked");
}

// 19. MultiLine (read-only)
bool vekText::MultiLine() const {
  return TxtBox.multiLine();
}

// 20. ShowAboutBox: see about_box.cpp.

// 21. SelStart
std::int32_t vekText::SelStart() const {
  return TxtBox.selStart();
}

void vekText::setSelStart(const Variant& v) {
  TxtBox.setSelStart(toLong(v));
  UserControl.propertyChanged("SelStart");
}

}  // namespace vektext
