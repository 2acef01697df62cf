#pragma once
// A form being loaded into a control, as every host stages it: property
// writes that arrive one by one while a form is made (Designer's, uic's,
// QUiLoader's, a QML declaration's) are kept as stored values, read back as
// the form's values while the load lasts, and go into the control in one
// ReadProperties when it ends, in whatever order the form listed them.
//
//   stage("Style", 2); stage("MaxValue", 150)   nothing reaches the control yet
//   read(control, MaxValue)                      150, as staged
//   finish(control)                              one load of both; the rest kept

#include <memory>
#include <string_view>

#include "vektext/control/vek_text.h"
#include "vektext/platform/property_store.h"
#include "vektext/runtime/variant.h"

namespace vektext::host {

class FormLoad {
 public:
  // Keeps a stored value for the load (a key given again replaces the first).
  void stage(std::string_view key, const Variant& value);
  bool staged() const { return values_ != nullptr; }
  // The value staged under `key`; nullptr when none.
  const Variant* find(std::string_view key) const;
  // The form's value of a property while the load lasts (the staged value,
  // read as a load reads it), else the control's own, without the side
  // effects of its getter.
  static Variant read(const vekText& control, const vekText::PropertyInfo& property, const FormLoad* load);
  // Takes the staged values, leaving none.
  std::unique_ptr<PropertyStore> take() { return std::move(values_); }

 private:
  std::unique_ptr<PropertyStore> values_;  // nullptr until something is staged
};

// How stored values go over a control that already holds values.
enum class TextOnLoad {
  Kept,   // a text box keeps its text unless the values give one
  Given,  // only the values give a text (a form load: the number a control
          // placed anew shows is no text of the form's)
};

// Reads `values` into the control as a form load does (ReadProperties, no
// setter rules), over what the control holds now: a property the values do
// not give keeps its value. Enabled, which the control stores twice, takes
// the container's flag.
void readStoredOver(vekText& control, const PropertyStore& values, TextOnLoad text = TextOnLoad::Kept);

}  // namespace vektext::host
