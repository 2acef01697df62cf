/*
 * Gives the key code and shift state that would type a character on a US keyboard. Digits and
 * letters use the upper case ASCII code, a shifted digit uses its digit's code, a few control
 * characters use the named keys, and punctuation uses the table. Anything else, non-ASCII
 * included, gives code 0.
 */
#include "vektext/platform/key_codes.h"

#include <string_view>

namespace vektext::keys {
namespace {

struct Punctuation {
  char plain;
  char shifted;
  std::int16_t code;
};

// The punctuation keys of a US keyboard: unshifted and shifted character.
constexpr Punctuation kPunctuation[] = {
    {';', ':', 186}, {'=', '+', 187}, {',', '<', 188},  {'-', '_', 189}, {'.', '>', 190},  {'/', '?', 191},
    {'`', '~', 192}, {'[', '{', 219}, {'\\', '|', 220}, {']', '}', 221}, {'\'', '"', 222},
};

constexpr std::string_view kShiftedDigits = ")!@#$%^&*(";

}  // namespace

// Upper case letters add ShiftMask, and lower case ones share their code without it. '@' stands at
// index 2 of kShiftedDigits, so it gives '2' with ShiftMask. '\r' and '\n' both give Enter.
TypedKey keyForCharacter(char32_t c) {
  if (c > 127) return {0, 0};
  if (c >= '0' && c <= '9') return {static_cast<std::int16_t>(c), 0};
  if (c >= 'a' && c <= 'z') return {static_cast<std::int16_t>(c - 'a' + 'A'), 0};
  if (c >= 'A' && c <= 'Z') return {static_cast<std::int16_t>(c), ShiftMask};
  if (auto i = kShiftedDigits.find(static_cast<char>(c)); i != std::string_view::npos)
    return {static_cast<std::int16_t>('0' + i), ShiftMask};
  switch (c) {
    case ' ': return {Space, 0};
    case '\b': return {Backspace, 0};
    case '\t': return {Tab, 0};
    case '\r':
    case '\n': return {Enter, 0};
    case 27: return {Escape, 0};
    default: break;
  }
  for (const auto& p : kPunctuation) {
    if (c == static_cast<char32_t>(p.plain)) return {p.code, 0};
    if (c == static_cast<char32_t>(p.shifted)) return {p.code, ShiftMask};
  }
  return {0, 0};
}

}  // namespace vektext::keys
