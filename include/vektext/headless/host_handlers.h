#pragma once
// The host's event handlers that a play script sets up (`on EVENT ARG VALUE`):
// for each event, the by-reference arguments its handler sets and the values
// it sets them to. Every backend applies them when the event is raised.

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vektext::headless {

class HostHandlers {
 public:
  using Actions = std::vector<std::pair<std::string, double>>;  // argument, value

  // From now on the handler of `event` sets `argument` to `value`.
  void set(const std::string& event, const std::string& argument, double value);
  // The handler of `event` does nothing again.
  void clear(const std::string& event) { handlers_.erase(event); }

  // Apply the handler of `event` to one argument, if it sets that argument.
  void apply(std::string_view event, std::string_view argument, std::int16_t& value) const;
  void apply(std::string_view event, std::string_view argument, float& value) const;

  const std::map<std::string, Actions, std::less<>>& all() const { return handlers_; }

 private:
  const double* find(std::string_view event, std::string_view argument) const;

  std::map<std::string, Actions, std::less<>> handlers_;
};

}  // namespace vektext::headless
