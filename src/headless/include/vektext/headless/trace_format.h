#pragma once
// The lines of a play trace that are the host's own: the about dialog's
// painting and its message boxes. Values in them read as value_text.h says.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "vektext/runtime/value_text.h"

namespace vektext::headless {

// The about dialog's lines: the gradient it painted, and a message box.
std::string aboutLine(float angle, std::int32_t color1, std::int32_t color2, bool drawn);
std::string msgboxLine(const std::string& prompt, std::int32_t style,
                       const std::optional<std::string>& title);

}  // namespace vektext::headless
