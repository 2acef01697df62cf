#pragma once
// The control's texts are UTF-8 in std::string, and every position, length
// and count in them is a count of characters, that is of Unicode code points
// (a caret at 2 in "Łódź" stands before "d", at byte 3). These helpers turn
// one into the other for the control and for every host.
//
// All but isValid expect valid UTF-8; the setters refuse anything else, so
// no invalid text ever reaches the control's fields or its text box.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace vektext::utf8 {

// Well-formed UTF-8: shortest forms only, no surrogates, nothing above U+10FFFF.
bool isValid(std::string_view text);

// True when every character is ASCII (then bytes and characters coincide).
bool isAscii(std::string_view text);

// Characters in the text.
std::size_t length(std::string_view text);

// The byte offset of character `index`; the text's size when the index lies
// at or beyond its end.
std::size_t offsetOf(std::string_view text, std::size_t index);

// The character index of a byte offset that starts a character (or is the size).
std::size_t indexOf(std::string_view text, std::size_t offset);

// The character that starts at byte `offset`, and the offset after it.
char32_t decode(std::string_view text, std::size_t& offset);

// Appends one character (a code point that is not a surrogate, up to U+10FFFF).
void append(std::string& text, char32_t c);
std::string encode(char32_t c);

// A code point that can stand in a text: up to U+10FFFF and not a surrogate half.
constexpr bool isCharacter(char32_t c) {
  return c <= 0x10FFFF && (c < 0xD800 || c > 0xDFFF);
}

// The number of UTF-16 code units the character takes (1 or 2), for hosts whose
// toolkit counts in UTF-16.
constexpr std::size_t utf16Units(char32_t c) {
  return c > 0xFFFF ? 2 : 1;
}

}  // namespace vektext::utf8
