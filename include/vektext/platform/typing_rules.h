#pragma once
// The rules a text box follows for the user's typing and pasting, written once
// for every host (the headless box and each toolkit's line edit use these).
//
// The maximum length limits what the user produces, never what a program
// writes, so a box may hold more than its maximum. Counts are characters.
//
//   maximum 2, text "123", "3" selected:  typing inserts nothing,
//                                         a paste of "9" replaces "3" by nothing: "12"
//   maximum 4, text "12",  nothing selected: a paste of "345" takes "34"

#include <algorithm>
#include <cstdint>
#include <string>

namespace vektext::typing {

// How many characters of an insertion fit in place of the selection: a box
// holding `length` characters, `selected` of them selected, with maximum
// length `maxLength` (0 = no limit). Never negative; `wanted` when there is
// no limit.
constexpr std::int64_t fittingCharacters(std::int64_t maxLength, std::int64_t length, std::int64_t selected,
                                         std::int64_t wanted) {
  if (maxLength <= 0) return wanted;
  return std::clamp<std::int64_t>(maxLength - (length - selected), 0, wanted);
}

// A typed character goes in only when it fits whole; a full box takes nothing
// and keeps its selection.
constexpr bool typedCharacterFits(std::int64_t maxLength, std::int64_t length, std::int64_t selected) {
  return fittingCharacters(maxLength, length, selected, 1) == 1;
}

// A paste replaces the selection by as much of the pasted text as fits, which
// may be nothing: the selection is still replaced.
constexpr std::int64_t pastedCharacters(std::int64_t maxLength, std::int64_t length, std::int64_t selected,
                                        std::int64_t pasted) {
  return fittingCharacters(maxLength, length, selected, pasted);
}

// ---- what a typed character does ----
//
// KeyAscii, the 16-bit code a key press carries, of a typed character: its
// code point below 32768; the code point minus 65536 for U+8000 to U+FFFF;
// beyond U+FFFF the first half of its UTF-16 form minus 65536.
//   "7" 55   "é" 233   "€" U+20AC 8364   "中" U+4E2D 20013   U+FF10 -240
//   "😀" U+1F600 (UTF-16 D83D DE00) -10179
constexpr std::int16_t keyAsciiOf(char32_t typed) {
  const char32_t unit = typed > 0xFFFF ? 0xD800 + ((typed - 0x10000) >> 10) : typed;
  return static_cast<std::int16_t>(unit < 0x8000 ? static_cast<std::int32_t>(unit)
                                                 : static_cast<std::int32_t>(unit) - 65536);
}

// What the box does once the key press is over, given the character typed
// (0 for a named key), the code it carried and the code the handlers left:
//   0                      nothing (the key was cancelled)
//   8 (Backspace)          deletes the selection or the character before the caret
//   left unchanged         the typed character itself, whole (beyond U+FFFF too);
//                          a typed character below 32 inserts nothing
//   any other code         the character of that code read as an unsigned 16-bit
//                          number; below 32 nothing; a surrogate half alone is
//                          invalid (error 5)
struct KeyPressEffect {
  enum class Kind { Nothing, DeleteBack, Insert };  // what the box does
  Kind kind = Kind::Nothing;                        // what the box does
  std::string text;                                 // for Insert: the character, as UTF-8
};
// The effect of a key press, by the table above.
KeyPressEffect afterKeyPress(char32_t typed, std::int16_t carried, std::int16_t left);

}  // namespace vektext::typing
