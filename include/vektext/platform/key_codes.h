#pragma once
// Key codes of the keys the control and its hosts talk about, and the key a
// character is typed with on a US keyboard (for hosts that synthesise typing).

#include <cstdint>

namespace vektext::keys {

// The key codes, by the keys' names.
constexpr std::int16_t Backspace = 8;
constexpr std::int16_t Tab = 9;
constexpr std::int16_t Enter = 13;
constexpr std::int16_t ShiftKey = 16;
constexpr std::int16_t Escape = 27;
constexpr std::int16_t Space = 32;
constexpr std::int16_t End = 35;
constexpr std::int16_t Home = 36;
constexpr std::int16_t Left = 37;
constexpr std::int16_t Up = 38;
constexpr std::int16_t Right = 39;
constexpr std::int16_t Down = 40;
constexpr std::int16_t Delete = 46;
constexpr std::int16_t Point = 190;

// Shift-state bits of key and mouse notifications.
constexpr std::int16_t ShiftMask = 1;
constexpr std::int16_t CtrlMask = 2;
constexpr std::int16_t AltMask = 4;

// Mouse buttons.
constexpr std::int16_t LeftButton = 1;
constexpr std::int16_t RightButton = 2;
constexpr std::int16_t MiddleButton = 4;

struct TypedKey {
  std::int16_t keyCode;  // 0 when no key of the keyboard produces the character
  std::int16_t shift;    // ShiftMask when the character needs Shift
};

// The key that types `c` on a US keyboard: digits 48-57, letters 65-90
// (Shift for capitals), the point 190, the other punctuation on its OEM key;
// 0 for a character no key of that keyboard types (é, €, 中).
TypedKey keyForCharacter(char32_t c);

}  // namespace vektext::keys
