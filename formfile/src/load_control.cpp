#include "vektext/formfile/load_control.h"

#include "vektext/control/vek_text.h"
#include "vektext/runtime/error.h"

namespace vektext::formfile {
namespace {

// Passes reads through and remembers the key of the last one.
class TrackingBag final : public PropertyBag {
 public:
  explicit TrackingBag(StoredControl& stored) : stored_(stored) {}
  Variant readProperty(std::string_view name, const Variant& defaultValue) override {
    lastKey = std::string(name);
    return stored_.readProperty(name, defaultValue);
  }
  void writeProperty(std::string_view name, const Variant& value, const std::optional<Variant>& def) override {
    stored_.writeProperty(name, value, def);
  }
  std::string lastKey;

 private:
  StoredControl& stored_;
};

}  // namespace

void loadControl(vekText& control, StoredControl& stored, const std::string& fileName) {
  TrackingBag bag(stored);
  try {
    control.ReadProperties(bag);
  } catch (const Error& e) {
    throw Error(e.number(), e.description() + ": " + fileName + ": control \"" + stored.name() + "\", key \"" +
                                bag.lastKey + "\"");
  }
}

}  // namespace vektext::formfile
