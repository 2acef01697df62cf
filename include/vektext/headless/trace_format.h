#pragma once
// How values appear in a play trace: integers plain, doubles in the general
// text form, singles with 7 significant digits, strings as quoted literals.

#include <string>
#include <string_view>

#include "vektext/runtime/variant.h"

namespace vektext::headless {

// A string literal: quoted, with \" \\ \n \r \t and \xHH for the other bytes
// below 32 and from 127 up.
std::string quote(std::string_view text);
std::string formatVariant(const Variant& v);
std::string formatFont(const Font& font);

}  // namespace vektext::headless
