// The keystroke filter: what a character typed into TxtBox does.
//
// In a plain text box the key only reaches the host as KeyPress. In the
// numeric styles Enter is swallowed, control codes (Backspace) pass to the
// text box, and only digits and one point are admitted. A digit is never
// inserted by the text box itself: the filter builds the new text, cuts it to
// the permitted integer and decimal digits, reads and reformats it, writes it
// and moves the caret one place on. A point typed in front of the existing
// point removes what lies between and puts the caret behind the point.
// A locked control takes no character at all (events are still raised).

#include <string>
#include <string_view>

#include "control/rules.h"
#include "vektext/control/vek_text.h"
#include "vektext/runtime/arith16.h"
#include "vektext/runtime/error.h"
#include "vektext/runtime/number_text.h"

namespace vektext {
namespace {

constexpr std::int16_t kCarriageReturn = 13;
constexpr std::int16_t kFirstExamined = 32;
constexpr std::string_view kAdmitted = "0123456789.";

// The text's first n characters; a negative count is an invalid argument.
std::string leftOf(const std::string& s, std::int32_t n) {
  if (n < 0) throw Error(ErrorNumber::InvalidCall);
  return s.substr(0, static_cast<std::size_t>(n));
}

// The text's last n characters.
std::string rightOf(const std::string& s, std::int32_t n) {
  if (n < 0) throw Error(ErrorNumber::InvalidCall);
  std::size_t count = std::min(s.size(), static_cast<std::size_t>(n));
  return s.substr(s.size() - count);
}

// Up to n characters from the 1-based position start.
std::string midOf(const std::string& s, std::int32_t start, std::int32_t n) {
  if (start < 1 || n < 0) throw Error(ErrorNumber::InvalidCall);
  if (static_cast<std::size_t>(start) > s.size()) return {};
  return s.substr(static_cast<std::size_t>(start - 1), static_cast<std::size_t>(n));
}

}  // namespace

void vekText::onKeyPress(std::int16_t& KeyAscii) {
  UserControl.raiseKeyPress(KeyAscii);
  if (TxtBox.locked()) {
    KeyAscii = 0;
    return;
  }
  filterKey(KeyAscii);
}

void vekText::filterKey(std::int16_t& KeyAscii) {
  if (f_.Style == AsTextBox) return;
  if (KeyAscii == kCarriageReturn) {
    KeyAscii = 0;
    return;
  }
  if (KeyAscii < kFirstExamined) return;
  if (KeyAscii > 255) throw Error(ErrorNumber::InvalidCall);  // no such character
  const char key = static_cast<char>(KeyAscii);
  if (kAdmitted.find(key) == std::string_view::npos) {
    KeyAscii = 0;
    return;
  }

  const std::int16_t arrivalCaret = position16(TxtBox.selStart());
  f_.LastText = TxtBox.text();
  f_.DotPos = position16(static_cast<std::int64_t>(pointPosition(f_.LastText)));

  if (key == '.') {
    // A point reaches the text box only while decimals are allowed and the
    // text has none; in front of an existing point it deletes up to it.
    if (f_.DecPlaces == 0 || f_.DotPos > 0) KeyAscii = 0;
    const std::int16_t s = position16(TxtBox.selStart());
    if (f_.DotPos > 0 && s < f_.DotPos) {
      const std::string text = TxtBox.text();
      TxtBox.setText(leftOf(text, s) + rightOf(text, static_cast<std::int32_t>(text.size()) - f_.DotPos + 1));
      TxtBox.setSelStart(f_.DotPos);  // DotPos as the change processing re-measured it
    }
    return;
  }

  // A digit: insert it at the caret, or let it replace a leading zero.
  const std::int16_t s = position16(TxtBox.selStart());
  const std::string text = TxtBox.text();
  std::string candidate;
  if (s == 0 && !text.empty() && text.front() == '0') {
    candidate = key + text.substr(1);
  } else {
    candidate = leftOf(text, s) + key + text.substr(std::min<std::size_t>(static_cast<std::size_t>(s), text.size()));
  }
  f_.LastText = candidate;
  f_.DotPos = position16(static_cast<std::int64_t>(pointPosition(candidate)));

  // Cut to the permitted digits: an integer part grown too long loses its
  // last digit, and so does a decimal part.
  if (f_.DecPlaces == 0) {
    if (static_cast<std::int64_t>(candidate.size()) > f_.MaxLength) candidate = leftOf(candidate, f_.MaxLength);
  } else if (arrivalCaret < f_.DotPos && f_.DotPos > f_.IntDigits) {
    candidate = leftOf(candidate, f_.IntDigits) + rightOf(candidate, add16(f_.DecPlaces, 1));
  } else {
    candidate = leftOf(candidate, f_.DotPos) + midOf(candidate, f_.DotPos + 1, f_.DecPlaces);
  }
  f_.LastText = candidate;

  f_.Value = LeadingNumber(candidate);
  if (f_.MaxValue > 0 && f_.Style == AsSpinner && f_.Value > f_.MaxValue) f_.Value = f_.MaxValue;

  f_.LastText = FormatValue(f_.Value);
  // An unchanged text is not written (no change processing, no Change); Value
  // is the number on show either way, also when a value cut back to MaxValue
  // rounds to the text already there.
  showValue(f_.LastText);
  TxtBox.setSelStart(add16(arrivalCaret, 1));
  KeyAscii = 0;
}

}  // namespace vektext
