#pragma once
// How values appear in a play trace: integers plain, doubles in the general
// text form, singles with 7 significant digits, strings as quoted literals.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "vektext/runtime/variant.h"

namespace vektext::headless {

// A string literal: quoted, printable ASCII as itself but for \" and \\,
// \n \r \t, every other character up to U+00FF as \xHH and beyond it as
// \u{HHHH} (at least four upper-case hex digits): "\u{0141}\xF3d\u{017A} \u{20AC}".
std::string quote(std::string_view text);
std::string formatVariant(const Variant& v);
std::string formatFont(const Font& font);

// The about dialog's lines: the gradient it painted, and a message box.
std::string aboutLine(float angle, std::int32_t color1, std::int32_t color2, bool drawn);
std::string msgboxLine(const std::string& prompt, std::int32_t style,
                       const std::optional<std::string>& title);

}  // namespace vektext::headless
