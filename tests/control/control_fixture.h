#pragma once
// A control on the headless host, with the trace of what the host observed.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "vektext/control/vek_text.h"
#include "vektext/headless/headless_host.h"
#include "vektext/runtime/error.h"

namespace vektext::testing {

class ControlFixture : public ::testing::Test {
 protected:
  std::vector<std::string> trace;
  headless::HeadlessHost host{[this](const std::string& line) { trace.push_back(line); }};
  vekText control{host};

  // A number box placed anew, then given its limits and a text.
  void numberBox(std::int16_t maxLength, std::int16_t decPlaces, const std::string& text = {}) {
    control.InitProperties();
    control.setMaxLength(maxLength);
    control.setDecPlaces(decPlaces);
    if (!text.empty()) control.setText(text);
    trace.clear();
  }

  // A spinner with the given limits, refreshed, showing `text`. The bounds
  // are set before the style, while the number box stores them unchanged.
  void spinner(std::int16_t maxLength, std::int16_t decPlaces, double minValue, double maxValue,
               const std::string& text) {
    control.InitProperties();
    control.setMaxLength(maxLength);
    control.setDecPlaces(decPlaces);
    control.setMaxValue(maxValue);
    control.setMinValue(minValue);
    control.setStyle(std::int32_t{AsSpinner});
    control.setText(text);
    trace.clear();
  }

  std::string text() const { return host.box().text(); }
  std::int32_t caret() const { return host.box().selStart(); }
  const vekTextFields& fields() const { return control.fields(); }

  long count(const std::string& line) const { return std::count(trace.begin(), trace.end(), line); }
  std::vector<std::string> events() const {
    std::vector<std::string> out;
    for (const auto& l : trace)
      if (l.rfind("event ", 0) == 0) out.push_back(l);
    return out;
  }
};

// Runs `f` and gives the number of the vektext::Error it raised (0 for none).
template <typename F>
std::int32_t errorOf(F&& f) {
  try {
    f();
  } catch (const Error& e) {
    return e.number();
  }
  return 0;
}

}  // namespace vektext::testing
