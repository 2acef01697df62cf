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

#include <cstdint>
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

// The candidate cut in place, as Left, Right and Mid would cut it; a negative
// count or a start before the first character is an invalid argument.

// Left(s, n)
void keepLeft(std::string& s, std::int32_t n) {
  if (n < 0) throw Error(ErrorNumber::InvalidCall);
  if (static_cast<std::size_t>(n) < s.size()) s.resize(static_cast<std::size_t>(n));
}

// Left(s, left) & Right(s, right)
void keepLeftAndRight(std::string& s, std::int32_t left, std::int32_t right) {
  if (left < 0 || right < 0) throw Error(ErrorNumber::InvalidCall);
  const std::size_t l = std::min(s.size(), static_cast<std::size_t>(left));
  const std::size_t r = std::min(s.size(), static_cast<std::size_t>(right));
  if (l + r <= s.size()) {
    s.erase(l, s.size() - r - l);  // the usual case: the middle goes
    return;
  }
  std::string tail = s.substr(s.size() - r);  // the pieces overlap: the overlap comes twice
  s.resize(l);
  s += tail;
}

// Left(s, left) & Mid(s, start, n), start 1-based
void keepLeftAndMid(std::string& s, std::int32_t left, std::int32_t start, std::int32_t n) {
  if (left < 0 || start < 1 || n < 0) throw Error(ErrorNumber::InvalidCall);
  const std::size_t l = std::min(s.size(), static_cast<std::size_t>(left));
  const std::size_t from = static_cast<std::size_t>(start - 1);
  if (from >= s.size() || n == 0) {
    s.resize(l);
    return;
  }
  const std::size_t count = std::min(s.size() - from, static_cast<std::size_t>(n));
  if (from == l) {
    s.resize(l + count);  // the usual case: the piece follows on directly
    return;
  }
  std::string mid = s.substr(from, count);
  s.resize(l);
  s += mid;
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
  // LastText holds the text on arrival. A digit's candidate replaces it at
  // once (below), so the copy is made only where it stays: for the point, and
  // when measuring the point fails.
  const std::size_t point = pointPosition(TxtBox.text());
  if (key == '.' || point > static_cast<std::size_t>(INT16_MAX)) f_.LastText = TxtBox.text();
  f_.DotPos = position16(static_cast<std::int64_t>(point));

  if (key == '.') {
    // A point reaches the text box only while decimals are allowed and the
    // text has none; in front of an existing point it deletes up to it.
    if (f_.DecPlaces == 0 || f_.DotPos > 0) KeyAscii = 0;
    const std::int16_t s = position16(TxtBox.selStart());
    if (f_.DotPos > 0 && s < f_.DotPos) {
      std::string next = TxtBox.text();
      keepLeftAndRight(next, s, static_cast<std::int32_t>(next.size()) - f_.DotPos + 1);
      TxtBox.setText(next);
      TxtBox.setSelStart(f_.DotPos);  // DotPos as the change processing re-measured it
    }
    return;
  }

  // A digit: the candidate is built in LastText, where it is held from here
  // on: the digit inserted at the caret, or in place of a leading zero.
  const std::int16_t s = position16(TxtBox.selStart());
  const std::string& text = TxtBox.text();  // not written before step 13
  std::string& candidate = f_.LastText;
  if (s == 0 && !text.empty() && text.front() == '0') {
    candidate.assign(1, key).append(text, 1);
  } else {
    const std::size_t at = std::min<std::size_t>(static_cast<std::size_t>(s), text.size());
    candidate.assign(text, 0, at).append(1, key).append(text, at);
  }
  f_.DotPos = position16(static_cast<std::int64_t>(pointPosition(candidate)));

  // Cut to the permitted digits: an integer part grown too long loses its
  // last digit, and so does a decimal part.
  if (f_.DecPlaces == 0) {
    if (static_cast<std::int64_t>(candidate.size()) > f_.MaxLength) keepLeft(candidate, f_.MaxLength);
  } else if (arrivalCaret < f_.DotPos && f_.DotPos > f_.IntDigits) {
    keepLeftAndRight(candidate, f_.IntDigits, add16(f_.DecPlaces, 1));
  } else {
    keepLeftAndMid(candidate, f_.DotPos, f_.DotPos + 1, f_.DecPlaces);
  }

  f_.Value = LeadingNumber(candidate);
  if (f_.MaxValue > 0 && f_.Style == AsSpinner && f_.Value > f_.MaxValue) f_.Value = f_.MaxValue;

  formatFixedInto(f_.LastText, f_.Value, f_.DecPlaces);  // FormatValue, into LastText's storage
  // An unchanged text is not written (no change processing, no Change); Value
  // is the number on show either way, also when a value cut back to MaxValue
  // rounds to the text already there.
  showValue(f_.LastText);
  TxtBox.setSelStart(add16(arrivalCaret, 1));
  KeyAscii = 0;
}

}  // namespace vektext
