#pragma once
// A property bag kept in memory: its entries in the order they were first
// stored, each value with the type it was written with. Every value written
// is kept, defaults included, so what a store holds is explicit. The headless
// host's bag and a form file's controls are such stores.

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "vektext/platform/widgets.h"

namespace vektext {

class PropertyStore : public PropertyBag {
 public:
  Variant readProperty(std::string_view name, const Variant& defaultValue) override;
  void writeProperty(std::string_view name, const Variant& value,
                     const std::optional<Variant>& defaultValue) override;

  // Stores a value: an existing key keeps its place, a new one goes last.
  void set(std::string_view name, const Variant& value);
  // The value stored under `name`; nullptr when there is none.
  const Variant* find(std::string_view name) const;
  void clear() { entries_.clear(); }
  const std::vector<std::pair<std::string, Variant>>& entries() const { return entries_; }

  // Called for every writeProperty, before the value is stored.
  std::function<void(std::string_view name, const Variant& value)> onWrite;

 private:
  std::vector<std::pair<std::string, Variant>> entries_;
};

}  // namespace vektext
