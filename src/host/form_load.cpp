#include "vektext/host/form_load.h"

#include <string>

namespace vektext::host {

void FormLoad::stage(std::string_view key, const Variant& value) {
  if (!values_) values_ = std::make_unique<PropertyStore>();
  values_->set(key, value);
}

const Variant* FormLoad::find(std::string_view key) const {
  return values_ ? values_->find(key) : nullptr;
}

Variant FormLoad::read(const vekText& control, const vekText::PropertyInfo& property, const FormLoad* load) {
  if (load) {
    if (const Variant* given = load->find(property.name)) return property.convert(*given);
  }
  return property.current(control);
}

void readStoredOver(vekText& control, const PropertyStore& values, TextOnLoad text) {
  PropertyStore bag;
  control.WriteProperties(bag);
  // "Enabled" is written twice, the container's flag first; the store keeps
  // the last, so the container's is put back: it rules the control.
  bag.set("Enabled", control.Enabled());
  if (text == TextOnLoad::Given) bag.set("Text", std::string());
  for (const auto& [key, value] : values.entries()) bag.set(key, value);
  control.ReadProperties(bag);
}

}  // namespace vektext::host
