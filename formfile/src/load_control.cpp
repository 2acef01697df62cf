// Loading a stored control into a live one.
//
//   1. the stored control must be a vekText;
//   2. a trial: the stored values go into a scratch control on the headless
//      host, which then shows them as a live control does at its first
//      paint. When that fails, each stored key is left out in turn to find
//      the ones that cause it, and the load is refused naming them; the live
//      control is not touched.
//   3. the load itself, naming the key whose read failed and what it held.

#include "vektext/formfile/load_control.h"

#include <optional>
#include <set>
#include <vector>

#include "form_text.h"
#include "vektext/control/vek_text.h"
#include "vektext/headless/headless_host.h"
#include "vektext/runtime/error.h"
#include "vektext/runtime/value_text.h"

namespace vektext::formfile {
namespace {

// Passes reads through and remembers the last one.
class TrackingBag final : public PropertyBag {
 public:
  explicit TrackingBag(StoredControl& stored) : stored_(stored) {}
  Variant readProperty(std::string_view name, const Variant& defaultValue) override {
    lastKey = std::string(name);
    lastDefault = defaultValue;
    return stored_.readProperty(name, defaultValue);
  }
  void writeProperty(std::string_view name, const Variant& value,
                     const std::optional<Variant>& def) override {
    stored_.writeProperty(name, value, def);
  }
  std::string lastKey;
  Variant lastDefault;  // of the type the control reads the key as

 private:
  StoredControl& stored_;
};

// The stored values as the trial reads them: one key can be hidden (read as
// its default), and the keys read are noted.
class TrialBag final : public PropertyBag {
 public:
  TrialBag(StoredControl& stored, std::optional<std::string_view> hidden)
      : stored_(stored), hidden_(hidden) {}
  Variant readProperty(std::string_view name, const Variant& defaultValue) override {
    if (hidden_ && name == *hidden_) return defaultValue;
    keysRead.emplace_back(name);
    return stored_.readProperty(name, defaultValue);
  }
  void writeProperty(std::string_view, const Variant&, const std::optional<Variant>&) override {}
  std::vector<std::string> keysRead;

 private:
  StoredControl& stored_;
  std::optional<std::string_view> hidden_;
};

// The error of showing the stored values for the first time, if any, with
// `hidden` read as its default. A value that cannot even be read gives none
// here: the load itself reports it.
std::optional<Error> firstShowFails(StoredControl& stored,
                                    std::optional<std::string_view> hidden = std::nullopt,
                                    std::vector<std::string>* keysRead = nullptr) {
  TrialBag bag(stored, hidden);
  headless::HeadlessHost host;
  vekText control(host);
  try {
    control.ReadProperties(bag);
  } catch (const Error&) {
    return std::nullopt;
  }
  if (keysRead) *keysRead = bag.keysRead;
  try {
    control.Paint();
  } catch (const Error& e) {
    return e;
  }
  return std::nullopt;
}

std::string place(const StoredControl& stored) {
  return "control " + quote(stored.name());
}

}  // namespace

void requireVekText(const StoredControl& stored, const std::string& fileName) {
  if (stored.className() != kControlClass)
    throw Error(ErrorNumber::TypeMismatch, formMessage(ErrorNumber::TypeMismatch, fileName, place(stored),
                                                       "a stored " + quote(stored.className()) +
                                                           " cannot be loaded into a " + kControlClass));
}

void loadControl(vekText& control, StoredControl& stored, const std::string& fileName) {
  requireVekText(stored, fileName);

  std::vector<std::string> keysRead;
  if (std::optional<Error> failure = firstShowFails(stored, std::nullopt, &keysRead)) {
    std::string culprits;
    std::size_t count = 0;
    std::set<std::string> tried;
    for (const std::string& key : keysRead) {
      const Variant* value = stored.find(key);
      if (!value || !tried.insert(key).second) continue;  // absent, or "Enabled" read twice
      if (!firstShowFails(stored, key))
        culprits += (count++ ? " and " : "") + quote(key) + " = " + formatVariant(*value);
    }
    std::string detail = count == 0   ? "the stored values load, but the control cannot show them"
                         : count == 1 ? "key " + culprits + " loads, but the control cannot show it"
                                      : "keys " + culprits + " load, but the control cannot show them";
    throw Error(failure->number(),
                failure->description() + ": " + fileName + ": " + place(stored) + ", " + detail);
  }

  TrackingBag bag(stored);
  try {
    control.ReadProperties(bag);
  } catch (const Error& e) {
    std::string detail = "found " + formatVariant(stored.readProperty(bag.lastKey, Empty{}));
    if (!bag.lastDefault.isEmpty()) detail += std::string(", read as ") + typeName(bag.lastDefault.type());
    throw Error(e.number(), e.description() + ": " + fileName + ": " + place(stored) + ", key " +
                                quote(bag.lastKey) + ": " + detail);
  }
}

}  // namespace vektext::formfile
