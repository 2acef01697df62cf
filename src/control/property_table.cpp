// The control's properties by name, in interface order: for play scripts,
// toolkit hosts and designers that address them dynamically. Each row says
// once what a property is: its type, whether it is a colour and is stored,
// its getter and setter, its value read without side effects, how a stored
// value of it is read (the conversion ReadProperties applies), and the value
// a load gives when the form does not store it.

#include <algorithm>

#include "control/rules.h"
#include "vektext/control/vek_text.h"
#include "vektext/platform/system_colours.h"
#include "vektext/runtime/convert.h"
#include "vektext/runtime/error.h"

namespace vektext {
namespace {

using T = Variant::Type;

// Fills the setter slot of the two rows not stored (HideSelection and MultiLine). Any set through
// the table raises the read-only property error, and a caller gets no partial change. Being
// [[noreturn]], it still fits the setter's (vekText&, const Variant&) shape.
[[noreturn]] void readOnly(vekText&, const Variant&) {
  throw Error(ErrorNumber::ReadOnlyProperty);
}

// The conversions a load applies, as variants of the property's type.
Variant asInteger(const Variant& v) {
  // Each as* function runs the conversion ReadProperties applies and wraps the result back into a
  // Variant. That lets every row's load conversion share one signature whatever the property's
  // type.
  return toInteger(v);
}
Variant asLong(const Variant& v) {
  return toLong(v);
}
// Rejects NaN and the infinities with Invalid property value through finiteDouble. A table-driven
// load of Value, MaxValue or MinValue therefore refuses exactly what a setter or ReadProperties
// refuses.
Variant asFiniteDouble(const Variant& v) {
  return finiteDouble(v);
}
// Used by Increment only; the same finiteness check as asFiniteDouble, applied to a float.
Variant asFiniteSingle(const Variant& v) {
  return finiteSingle(v);
}
Variant asBool(const Variant& v) {
  return toBool(v);
}
Variant asText(const Variant& v) {
  return toText(v);
}
// Used by BackColor and ForeColor, the two rows whose colour flag is true.
Variant asColour(const Variant& v) {
  return toColour(v);
}
// Used by the Font row, whose load default is the container's ambient font rather than a constant.
Variant asFont(const Variant& v) {
  return toFont(v);
}

// Defaults (no floating-point template arguments: not every compiler takes them).
template <auto value>
Variant constant(const vekText&) {
  // Each instantiation returns its non-type template argument as a Variant of that argument's own
  // type. For example, constant<std::int16_t{1}> gives an Integer 1 for Alignment and Appearance,
  // and constant<false> gives a Boolean false for Wrap, Locked and MultiLine.
  return value;
}
// Load default for Value, MaxValue and MinValue; a double cannot be a template argument here.
Variant zeroDouble(const vekText&) {
  return 0.0;
}
// Load default for Increment, the same 1.0f that ReadProperties falls back to.
Variant oneSingle(const vekText&) {
  return 1.0f;
}

}  // namespace

// The vector is a function-local static, built on the first call and kept for the rest of the
// program. Pointers from findProperty therefore stay valid across calls. Its 20 rows have distinct
// names. Each side-effect-free reader avoids any getter that does more than read, which is why
// MaxLength reads the field directly.
const std::vector<vekText::PropertyInfo>& vekText::properties() {
  // clang-format off
  static const std::vector<PropertyInfo> table = {
      {"MaxLength", T::Integer, false, true,
       [](vekText& c) { return Variant(c.MaxLength()); },
       [](vekText& c, const Variant& v) { c.setMaxLength(v); },
       [](const vekText& c) { return Variant(c.f_.MaxLength); },  // the getter also hands it to TxtBox
       asInteger, constant<std::int16_t{0}>},
      {"DecPlaces", T::Integer, false, true,
       [](vekText& c) { return Variant(c.DecPlaces()); },
       [](vekText& c, const Variant& v) { c.setDecPlaces(v); },
       [](const vekText& c) { return Variant(c.DecPlaces()); },
       asInteger, constant<std::int16_t{0}>},
      {"Value", T::Double, false, true,
       [](vekText& c) { return Variant(c.Value()); },
       [](vekText& c, const Variant& v) { c.setValue(v); },
       [](const vekText& c) { return Variant(c.Value()); },
       asFiniteDouble, zeroDouble},
      {"Text", T::String, false, true,
       [](vekText& c) { return Variant(c.Text()); },
       [](vekText& c, const Variant& v) { c.setText(v); },
       [](const vekText& c) { return Variant(c.Text()); },
       asText, [](const vekText&) { return Variant(std::string()); }},
      {"Style", T::Long, false, true,
       [](vekText& c) { return Variant(c.Style()); },
       [](vekText& c, const Variant& v) { c.setStyle(v); },
       [](const vekText& c) { return Variant(c.Style()); },
       asLong, constant<std::int32_t{AsTextBox}>},
      {"Increment", T::Single, false, true,
       [](vekText& c) { return Variant(c.Increment()); },
       [](vekText& c, const Variant& v) { c.setIncrement(v); },
       [](const vekText& c) { return Variant(c.Increment()); },
       asFiniteSingle, oneSingle},
      {"MaxValue", T::Double, false, true,
       [](vekText& c) { return Variant(c.MaxValue()); },
       [](vekText& c, const Variant& v) { c.setMaxValue(v); },
       [](const vekText& c) { return Variant(c.MaxValue()); },
       asFiniteDouble, zeroDouble},
      {"MinValue", T::Double, false, true,
       [](vekText& c) { return Variant(c.MinValue()); },
       [](vekText& c, const Variant& v) { c.setMinValue(v); },
       [](const vekText& c) { return Variant(c.MinValue()); },
       asFiniteDouble, zeroDouble},
      {"Wrap", T::Boolean, false, true,
       [](vekText& c) { return Variant(c.Wrap()); },
       [](vekText& c, const Variant& v) { c.setWrap(v); },
       [](const vekText& c) { return Variant(c.Wrap()); },
       asBool, constant<false>},
      {"Alignment", T::Integer, false, true,
       [](vekText& c) { return Variant(c.Alignment()); },
       [](vekText& c, const Variant& v) { c.setAlignment(v); },
       [](const vekText& c) { return Variant(c.Alignment()); },
       asInteger, constant<std::int16_t{1}>},
      {"Appearance", T::Integer, false, true,
       [](vekText& c) { return Variant(c.Appearance()); },
       [](vekText& c, const Variant& v) { c.setAppearance(v); },
       [](const vekText& c) { return Variant(c.Appearance()); },
       asInteger, constant<std::int16_t{1}>},
      {"BackColor", T::Long, true, true,
       [](vekText& c) { return Variant(c.BackColor()); },
       [](vekText& c, const Variant& v) { c.setBackColor(v); },
       [](const vekText& c) { return Variant(c.BackColor()); },
       asColour, constant<systemColour::WindowBackground>},
      {"BorderStyle", T::Integer, false, true,
       [](vekText& c) { return Variant(c.BorderStyle()); },
       [](vekText& c, const Variant& v) { c.setBorderStyle(v); },
       [](const vekText& c) { return Variant(c.BorderStyle()); },
       asInteger, constant<std::int16_t{None}>},
      {"Enabled", T::Boolean, false, true,
       [](vekText& c) { return Variant(c.Enabled()); },
       [](vekText& c, const Variant& v) { c.setEnabled(v); },
       [](const vekText& c) { return Variant(c.Enabled()); },
       asBool, constant<true>},
      {"Font", T::Font, false, true,
       [](vekText& c) { return Variant(c.Font()); },
       [](vekText& c, const Variant& v) { c.setFont(v); },
       [](const vekText& c) { return Variant(c.Font()); },
       asFont, [](const vekText& c) { return Variant(c.UserControl.ambientFont()); }},
      {"ForeColor", T::Long, true, true,
       [](vekText& c) { return Variant(c.ForeColor()); },
       [](vekText& c, const Variant& v) { c.setForeColor(v); },
       [](const vekText& c) { return Variant(c.ForeColor()); },
       asColour, constant<systemColour::WindowText>},
      {"HideSelection", T::Boolean, false, false,
       [](vekText& c) { return Variant(c.HideSelection()); }, readOnly,
       [](const vekText& c) { return Variant(c.HideSelection()); },
       asBool, constant<true>},
      {"Locked", T::Boolean, false, true,
       [](vekText& c) { return Variant(c.Locked()); },
       [](vekText& c, const Variant& v) { c.setLocked(v); },
       [](const vekText& c) { return Variant(c.Locked()); },
       asBool, constant<false>},
      {"MultiLine", T::Boolean, false, false,
       [](vekText& c) { return Variant(c.MultiLine()); }, readOnly,
       [](const vekText& c) { return Variant(c.MultiLine()); },
       asBool, constant<false>},
      {"SelStart", T::Long, false, true,
       [](vekText& c) { return Variant(c.SelStart()); },
       [](vekText& c, const Variant& v) { c.setSelStart(v); },
       [](const vekText& c) { return Variant(c.SelStart()); },
       asLong, constant<std::int32_t{0}>},
  };
  // clang-format on
  return table;
}

// Looks a property up by name and returns its row, or nullptr when no row has that name.
const vekText::PropertyInfo* vekText::findProperty(std::string_view name) {
  // Calling properties() here also builds the table when this is the first lookup.
  const auto& table = properties();
  // Compares the whole name exactly and with case, through string_view equality. For example,
  // "Wrap" finds the ninth row, while "wrap" or "Wra" finds nothing. The names are distinct, so
  // the first match is the only one.
  auto it = std::find_if(table.begin(), table.end(), [&](const PropertyInfo& p) { return name == p.name; });
  // The address points into the static table, which is never changed after it is built, so a
  // caller may keep it.
  return it == table.end() ? nullptr : &*it;
}

}  // namespace vektext
