/*
 * Formats the host's own trace lines. The gradient line carries the angle through singleText and
 * the colours as decimal integers. The message-box line carries the style, then the quoted prompt
 * and the quoted title.
 */
#include "vektext/headless/trace_format.h"

#include "vektext/runtime/number_text.h"
#include "vektext/runtime/value_text.h"

namespace vektext::headless {

std::string aboutLine(float angle, std::int32_t color1, std::int32_t color2, bool drawn) {
  return "about angle=" + singleText(angle) + " color1=" + std::to_string(color1) +
         " color2=" + std::to_string(color2) + " draw=" + (drawn ? "True" : "False");
}

std::string msgboxLine(const std::string& prompt, std::int32_t style,
                       const std::optional<std::string>& title) {
  // A missing title is quoted as an empty string, so it traces exactly like an explicit empty
  // title.
  return "msgbox " + std::to_string(style) + " " + quote(prompt) + " " + quote(title.value_or(""));
}

}  // namespace vektext::headless
