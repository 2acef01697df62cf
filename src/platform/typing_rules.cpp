/*
 * Decides what a key press does once the KeyPress handler has had the chance to change its code.
 */
#include "vektext/platform/typing_rules.h"

#include "vektext/platform/key_codes.h"
#include "vektext/runtime/error.h"
#include "vektext/runtime/utf8.h"

namespace vektext::typing {

KeyPressEffect afterKeyPress(char32_t typed, std::int16_t carried, std::int16_t left) {
  using Kind = KeyPressEffect::Kind;
  // Zero cancels and Backspace deletes back. An unchanged code inserts the typed character itself,
  // while a changed code is read as unsigned 16 bits and ignored below 32.
  if (left == 0) return {};
  if (left == keys::Backspace) return {Kind::DeleteBack, {}};
  if (typed != 0 && left == carried) {
    if (typed < 32) return {};
    return {Kind::Insert, utf8::encode(typed)};
  }
  const auto code = static_cast<char32_t>(static_cast<std::uint16_t>(left));
  if (code < 32) return {};
  if (!utf8::isCharacter(code)) throw Error(ErrorNumber::InvalidCall);  // half a surrogate pair
  return {Kind::Insert, utf8::encode(code)};
}

}  // namespace vektext::typing
