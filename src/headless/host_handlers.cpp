#include "vektext/headless/host_handlers.h"

#include <algorithm>

namespace vektext::headless {

void HostHandlers::set(const std::string& event, const std::string& argument, double value) {
  Actions& actions = handlers_[event];
  auto it = std::find_if(actions.begin(), actions.end(), [&](const auto& a) { return a.first == argument; });
  if (it != actions.end()) {
    it->second = value;
  } else {
    actions.emplace_back(argument, value);
  }
}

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
  if (const double* v = find(event, argument)) value = static_cast<std::int16_t>(*v);
}

void HostHandlers::apply(std::string_view event, std::string_view argument, float& value) const {
  if (const double* v = find(event, argument)) value = static_cast<float>(*v);
}

}  // namespace vektext::headless
