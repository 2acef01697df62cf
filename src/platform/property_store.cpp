#include "vektext/platform/property_store.h"

namespace vektext {

Variant PropertyStore::readProperty(std::string_view name, const Variant& defaultValue) {
  const Variant* value = find(name);
  return value ? *value : defaultValue;
}

void PropertyStore::writeProperty(std::string_view name, const Variant& value,
                                  const std::optional<Variant>&) {
  if (onWrite) onWrite(name, value);
  set(name, value);
}

const Variant* PropertyStore::find(std::string_view name) const {
  auto at = index_.find(name);
  return at == index_.end() ? nullptr : &entries_[at->second].second;
}

void PropertyStore::set(std::string_view name, const Variant& value) {
  if (auto at = index_.find(name); at != index_.end()) {
    entries_[at->second].second = value;
    return;
  }
  // Indexed first: when the entry cannot be added, the index loses the key
  // again, and the two never disagree.
  auto at = index_.emplace(std::string(name), entries_.size()).first;
  try {
    entries_.emplace_back(at->first, value);
  } catch (...) {
    index_.erase(at);
    throw;
  }
}

void PropertyStore::clear() {
  entries_.clear();
  index_.clear();
}

}  // namespace vektext
