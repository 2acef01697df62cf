/*
 * Turns runtime values into readable text: strings in double quotes with backslash escapes, fonts
 * as a Font(...) list of their properties, and other variants through toText. quote reads the text
 * one code point at a time through utf8::decode, so a multi-byte character yields one escape, not
 * one per byte.
 */
#include "vektext/runtime/value_text.h"

#include <cstdio>

#include "vektext/runtime/convert.h"
#include "vektext/runtime/number_text.h"
#include "vektext/runtime/utf8.h"

namespace vektext {

std::string quote(std::string_view text) {
  std::string out = "\"";
  for (std::size_t i = 0; i < text.size();) {
    const char32_t c = utf8::decode(text, i);
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default: {
        char buf[16];
        if (c >= 32 && c < 127) {
          out += static_cast<char>(c);
        } else if (c <= 0xFF) {
          std::snprintf(buf, sizeof buf, "\\x%02X", static_cast<unsigned>(c));
          out += buf;
        } else {
          std::snprintf(buf, sizeof buf, "\\u{%04X}", static_cast<unsigned>(c));
          out += buf;
        }
      }
    }
  }
  out += '"';
  return out;
}

std::string formatFont(const Font& font) {
  auto flag = [](bool b) { return b ? "True" : "False"; };
  return "Font(Name=" + quote(font.name) + " Size=" + generalText(font.size) + " Bold=" + flag(font.bold) +
         " Italic=" + flag(font.italic) + " Underline=" + flag(font.underline) +
         " Strikethrough=" + flag(font.strikethrough) + " Weight=" + std::to_string(font.weight) +
         " Charset=" + std::to_string(font.charset) + ")";
}

// Numbers and booleans print as the conversion to text writes them.
std::string formatVariant(const Variant& v) {
  switch (v.type()) {
    case Variant::Type::Empty: return "Empty";
    case Variant::Type::String: return quote(v.asString());
    // A Font variant holding a null reference prints as Nothing.
    case Variant::Type::Font: return v.asFont() ? formatFont(*v.asFont()) : "Nothing";
    default: return toText(v);
  }
}

}  // namespace vektext
