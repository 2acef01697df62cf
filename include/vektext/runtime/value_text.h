#pragma once
// How values read as text wherever the system prints them for people: play
// traces, form files' refusals, the gradient command, the demo's event log.
// Integers plain, doubles in the general text form, singles with 7
// significant digits, booleans True and False, strings as quoted literals.

#include <string>
#include <string_view>

#include "vektext/runtime/variant.h"

namespace vektext {

// A string literal: quoted, printable ASCII as itself but for \" and \\,
// \n \r \t, every other character up to U+00FF as \xHH and beyond it as
// \u{HHHH} (at least four upper-case hex digits): "\u{0141}\xF3d\u{017A} \u{20AC}".
std::string quote(std::string_view text);
std::string formatVariant(const Variant& v);
std::string formatFont(const Font& font);

}  // namespace vektext
