/*
 * Keeps, per event name, the values a script's handler assigns to that event's by-reference
 * arguments, and applies them when the event is raised. set adds or replaces one argument's value
 * and clear drops a whole event. The apply overloads look a value up with find and narrow the
 * stored double to the argument's type. Each record function first writes the event's trace line
 * with the arguments as they arrived, then applies the handler. The trace therefore shows the
 * values before the handler, and the caller gets the values after it.
 */
#include "vektext/headless/host_handlers.h"

#include <algorithm>
#include <string>

#include "vektext/runtime/number_text.h"

namespace vektext::headless {

// operator[] creates an empty list for a new event. An argument already set is overwritten in
// place, so setting KeyCode twice keeps one entry holding the last value. Entries keep the order
// in which they were first set.
void HostHandlers::set(const std::string& event, const std::string& argument, double value) {
  Actions& actions = handlers_[event];
  auto it = std::find_if(actions.begin(), actions.end(), [&](const auto& a) { return a.first == argument; });
  if (it != actions.end()) {
    it->second = value;
  } else {
    actions.emplace_back(argument, value);
  }
}

// Returns a pointer into the stored list, which stays valid until that event's handlers are set or
// cleared again.
const double* HostHandlers::find(std::string_view event, std::string_view argument) const {
  if (handlers_.empty()) return nullptr;  // the usual case: every event passes unchanged
  auto it = handlers_.find(event);
  if (it == handlers_.end()) return nullptr;
  for (const auto& [name, value] : it->second)
    if (name == argument) return &value;
  return nullptr;
}

// Values were checked against the argument's type when the handler was set.
void HostHandlers::apply(std::string_view event, std::string_view argument, std::int16_t& value) const {
  // The cast truncates toward zero, so a stored 65.9 becomes 65. Whether the value fits an int16_t
  // was checked when the handler was set, not here.
  if (const double* v = find(event, argument)) value = static_cast<std::int16_t>(*v);
}

void HostHandlers::apply(std::string_view event, std::string_view argument, float& value) const {
  if (const double* v = find(event, argument)) value = static_cast<float>(*v);
}

namespace {
// Each piece is " NAME=VALUE" with a leading space, so the pieces concatenate directly after the
// event name. Integers go through std::to_string and floats through singleText.
std::string arg(const char* name, std::int16_t v) {
  return std::string(" ") + name + "=" + std::to_string(v);
}
std::string arg(const char* name, float v) {
  return std::string(" ") + name + "=" + singleText(v);
}
}  // namespace

void HostHandlers::recordKey(const LineSink& sink, const char* event, std::int16_t& KeyCode,
                             std::int16_t& Shift) const {
  // The line is built only when a sink exists. For example, KeyDown with KeyCode 65 and Shift 1
  // traces "event KeyDown KeyCode=65 Shift=1", whatever the handler then writes back.
  if (sink) sink(std::string("event ") + event + arg("KeyCode", KeyCode) + arg("Shift", Shift));
  // With no handlers at all, this skips the lookups and leaves both arguments untouched.
  if (handlers_.empty()) return;
  apply(event, "KeyCode", KeyCode);
  apply(event, "Shift", Shift);
}

void HostHandlers::recordKeyPress(const LineSink& sink, std::int16_t& KeyAscii) const {
  if (sink) sink("event KeyPress" + arg("KeyAscii", KeyAscii));
  if (handlers_.empty()) return;
  apply("KeyPress", "KeyAscii", KeyAscii);
}

void HostHandlers::recordMouse(const LineSink& sink, const char* event, std::int16_t& Button,
                               std::int16_t& Shift, float& X, float& Y) const {
  if (sink)
    sink(std::string("event ") + event + arg("Button", Button) + arg("Shift", Shift) + arg("X", X) +
         arg("Y", Y));
  if (handlers_.empty()) return;
  // The arguments are applied one at a time, and each one the handler does not set keeps its
  // incoming value.
  apply(event, "Button", Button);
  apply(event, "Shift", Shift);
  apply(event, "X", X);
  apply(event, "Y", Y);
}

}  // namespace vektext::headless
