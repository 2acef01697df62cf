// The control's properties by name, in interface order, for play scripts and
// toolkit adapters that address them dynamically.

#include <algorithm>

#include "vektext/control/vek_text.h"
#include "vektext/runtime/error.h"

namespace vektext {
namespace {

using P = vekText::PropertyInfo;

[[noreturn]] void readOnly(vekText&, const Variant&) { throw Error(ErrorNumber::ReadOnlyProperty); }

}  // namespace

const std::vector<vekText::PropertyInfo>& vekText::properties() {
  static const std::vector<PropertyInfo> table = {
      {"MaxLength", [](vekText& c) { return Variant(c.MaxLength()); },
       [](vekText& c, const Variant& v) { c.setMaxLength(v); }},
      {"DecPlaces", [](vekText& c) { return Variant(c.DecPlaces()); },
       [](vekText& c, const Variant& v) { c.setDecPlaces(v); }},
      {"Value", [](vekText& c) { return Variant(c.Value()); },
       [](vekText& c, const Variant& v) { c.setValue(v); }},
      {"Text", [](vekText& c) { return Variant(c.Text()); },
       [](vekText& c, const Variant& v) { c.setText(v); }},
      {"Style", [](vekText& c) { return Variant(c.Style()); },
       [](vekText& c, const Variant& v) { c.setStyle(v); }},
      {"Increment", [](vekText& c) { return Variant(c.Increment()); },
       [](vekText& c, const Variant& v) { c.setIncrement(v); }},
      {"MaxValue", [](vekText& c) { return Variant(c.MaxValue()); },
       [](vekText& c, const Variant& v) { c.setMaxValue(v); }},
      {"MinValue", [](vekText& c) { return Variant(c.MinValue()); },
       [](vekText& c, const Variant& v) { c.setMinValue(v); }},
      {"Wrap", [](vekText& c) { return Variant(c.Wrap()); },
       [](vekText& c, const Variant& v) { c.setWrap(v); }},
      {"Alignment", [](vekText& c) { return Variant(c.Alignment()); },
       [](vekText& c, const Variant& v) { c.setAlignment(v); }},
      {"Appearance", [](vekText& c) { return Variant(c.Appearance()); },
       [](vekText& c, const Variant& v) { c.setAppearance(v); }},
      {"BackColor", [](vekText& c) { return Variant(c.BackColor()); },
       [](vekText& c, const Variant& v) { c.setBackColor(v); }},
      {"BorderStyle", [](vekText& c) { return Variant(c.BorderStyle()); },
       [](vekText& c, const Variant& v) { c.setBorderStyle(v); }},
      {"Enabled", [](vekText& c) { return Variant(c.Enabled()); },
       [](vekText& c, const Variant& v) { c.setEnabled(v); }},
      {"Font", [](vekText& c) { return Variant(c.Font()); },
       [](vekText& c, const Variant& v) { c.setFont(v); }},
      {"ForeColor", [](vekText& c) { return Variant(c.ForeColor()); },
       [](vekText& c, const Variant& v) { c.setForeColor(v); }},
      {"HideSelection", [](vekText& c) { return Variant(c.HideSelection()); }, readOnly},
      {"Locked", [](vekText& c) { return Variant(c.Locked()); },
       [](vekText& c, const Variant& v) { c.setLocked(v); }},
      {"MultiLine", [](vekText& c) { return Variant(c.MultiLine()); }, readOnly},
      {"SelStart", [](vekText& c) { return Variant(c.SelStart()); },
       [](vekText& c, const Variant& v) { c.setSelStart(v); }},
  };
  return table;
}

const vekText::PropertyInfo* vekText::findProperty(std::string_view name) {
  const auto& table = properties();
  auto it = std::find_if(table.begin(), table.end(), [&](const PropertyInfo& p) { return name == p.name; });
  return it == table.end() ? nullptr : &*it;
}

}  // namespace vektext
