#pragma once
// The host's event handlers that a play script sets up (`on EVENT ARG VALUE`):
// for each event, the by-reference arguments its handler sets and the values
// it sets them to. Every backend applies them when the event is raised, and
// records the event the same way: its trace line first, then the handler.

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vektext::headless {

// Where a host writes its trace lines; empty: nowhere.
using LineSink = std::function<void(const std::string& line)>;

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

  const std::map<std::string, Actions, std::less<>>& all() const { return handlers_; }  // by event

  // One raised event as every backend records it: "event NAME ARG=VALUE..."
  // with the arguments as they arrived, then the handler applied to them.
  void recordKey(const LineSink& sink, const char* event, std::int16_t& KeyCode, std::int16_t& Shift) const;
  void recordKeyPress(const LineSink& sink, std::int16_t& KeyAscii) const;
  void recordMouse(const LineSink& sink, const char* event, std::int16_t& Button, std::int16_t& Shift,
                   float& X, float& Y) const;

 private:
  const double* find(std::string_view event, std::string_view argument) const;

  std::map<std::string, Actions, std::less<>> handlers_;
};

}  // namespace vektext::headless
