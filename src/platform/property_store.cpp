#include "vektext/platform/property_store.h"

namespace vektext {

Variant PropertyStore::readProperty(std::string_view name, const Variant& defaultValue) {
  for (const auto& [key, value] : entries_)
    if (key == name) return value;
  return defaultValue;
}

const Variant* PropertyStore::find(std::string_view name) const {
  for (const auto& [key, value] : entries_)
    if (key == name) return &value;
  return nullptr;
}

void PropertyStore::writeProperty(std::string_view name, const Variant& value, const std::optional<Variant>&) {
  if (onWrite) onWrite(name, value);
  set(name, value);
}

void PropertyStore::set(std::string_view name, const Variant& value) {
  for (auto& [key, stored] : entries_) {
    if (key == name) {
      stored = value;
      return;
    }
  }
  entries_.emplace_back(std::string(name), value);
}

}  // namespace vektext
