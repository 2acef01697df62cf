#pragma once
// A property bag kept in memory: its entries in the order they were first
// stored, each value with the type it was written with. Every value written
// is kept, defaults included, so what a store holds is explicit. The headless
// host's bag and a form file's controls are such stores.
//
// A key is found through a hash index beside the entries, so a store of any
// size reads and writes a key in constant time: a script or a file with n
// keys costs time in proportion to n, not n².

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "vektext/platform/widgets.h"

namespace vektext {

class PropertyStore : public PropertyBag {
 public:
  Variant readProperty(std::string_view name, const Variant& defaultValue) override;
  void writeProperty(std::string_view name, const Variant& value,
                     const std::optional<Variant>& defaultValue) override;

  // The value stored under `name`, or nullptr when there is none. The
  // pointer is good until the store next changes.
  const Variant* find(std::string_view name) const;
  // Stores a value: an existing key keeps its place, a new one goes last.
  void set(std::string_view name, const Variant& value);
  void clear();
  const std::vector<std::pair<std::string, Variant>>& entries() const { return entries_; }

  // Called for every writeProperty, before the value is stored.
  std::function<void(std::string_view name, const Variant& value)> onWrite;

 private:
  // Hashes a std::string and a std::string_view alike, so that a look-up
  // by view makes no string.
  struct KeyHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view key) const noexcept { return std::hash<std::string_view>{}(key); }
  };

  std::vector<std::pair<std::string, Variant>> entries_;                          // in first-stored order
  std::unordered_map<std::string, std::size_t, KeyHash, std::equal_to<>> index_;  // key -> place in entries_
};

}  // namespace vektext
