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

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "control/rules.h"
#include "runtime/arith16.h"
#include "vektext/control/vek_text.h"
#include "vektext/platform/key_codes.h"
#include "vektext/runtime/error.h"
#include "vektext/runtime/number_text.h"
#include "vektext/runtime/utf8.h"

namespace vektext {
namespace {

constexpr std::int16_t kFirstExamined = 32;

// A text with character positions (texts are UTF-8; positions count
// characters). A text known to be ASCII, as every number the control shows
// is, takes its positions as byte offsets without counting.
struct CharText {
  std::string& s;
  bool ascii;

  std::size_t length() const { return ascii ? s.size() : utf8::length(s); }
  std::size_t offset(std::size_t index) const {
    return ascii ? std::min(index, s.size()) : utf8::offsetOf(s, index);
  }
};

// The candidate cut in place, as Left, Right and Mid would cut it (counts in
// characters); a negative count or a start before the first character is an
// invalid argument.

// Left(s, n)
void keepLeft(CharText t, std::int32_t n) {
  if (n < 0) throw Error(ErrorNumber::InvalidCall);
  t.s.resize(t.offset(static_cast<std::size_t>(n)));
}

// Left(s, left) & Right(s, right)
void keepLeftAndRight(CharText t, std::int32_t left, std::int32_t right) {
  if (left < 0 || right < 0) throw Error(ErrorNumber::InvalidCall);
  const std::size_t length = t.length();
  const std::size_t l = t.offset(static_cast<std::size_t>(left));
  const std::size_t r = t.offset(length - std::min(length, static_cast<std::size_t>(right)));
  if (l <= r) {
    t.s.erase(l, r - l);  // the usual case: the middle goes
    return;
  }
  std::string tail = t.s.substr(r);  // the pieces overlap: the overlap comes twice
  t.s.resize(l);
  t.s += tail;
}

// Left(s, left) & Mid(s, start, n), start 1-based
void keepLeftAndMid(CharText t, std::int32_t left, std::int32_t start, std::int32_t n) {
  if (left < 0 || start < 1 || n < 0) throw Error(ErrorNumber::InvalidCall);
  const std::size_t l = t.offset(static_cast<std::size_t>(left));
  const std::size_t from = t.offset(static_cast<std::size_t>(start - 1));
  const std::size_t to =
      t.ascii ? std::min(from + static_cast<std::size_t>(n), t.s.size())
              : from + utf8::offsetOf(std::string_view(t.s).substr(from), static_cast<std::size_t>(n));
  if (from == l) {
    t.s.resize(to);  // the usual case: the piece follows on directly
    return;
  }
  std::string mid = t.s.substr(from, to - from);
  t.s.resize(l);
  t.s += mid;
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
  if (KeyAscii == keys::Enter) {
    KeyAscii = 0;
    return;
  }
  // Control codes such as Backspace pass to the text box. A negative code is
  // a character from U+8000 on, never a digit: swallowed with the rest.
  if (KeyAscii >= 0 && KeyAscii < kFirstExamined) return;
  if (!(KeyAscii >= '0' && KeyAscii <= '9') && KeyAscii != '.') {  // digits and the point only
    KeyAscii = 0;
    return;
  }
  const char key = static_cast<char>(KeyAscii);

  const std::int16_t arrivalCaret = position16(TxtBox.selStart());
  // LastText holds the text on arrival. A digit's candidate replaces it at
  // once (below), so the copy is made only where it stays: for the point, and
  // when measuring the point fails.
  const auto point = static_cast<std::size_t>(pointOnShow());
  if (key == '.' || point > static_cast<std::size_t>(INT16_MAX)) f_.LastText = TxtBox.text();
  f_.DotPos = position16(static_cast<std::int64_t>(point));

  if (key == '.') {
    // A point reaches the text box only while decimals are allowed and the
    // text has none; in front of an existing point it deletes up to it.
    if (f_.DecPlaces == 0 || f_.DotPos > 0) KeyAscii = 0;
    const std::int16_t s = position16(TxtBox.selStart());
    if (f_.DotPos > 0 && s < f_.DotPos) {
      std::string next = TxtBox.text();
      const CharText text{next, asciiOnShow() || utf8::isAscii(next)};
      keepLeftAndRight(text, s, static_cast<std::int32_t>(text.length()) - f_.DotPos + 1);
      TxtBox.setText(next);
      TxtBox.setSelStart(f_.DotPos);  // DotPos as the change processing re-measured it
    }
    return;
  }

  // A digit: the candidate is the text with the digit inserted at the caret,
  // or in place of a leading zero; it is built in LastText, where it is held
  // from here on.
  const std::int16_t s = position16(TxtBox.selStart());
  const std::string& text = TxtBox.text();  // not written before showValue below
  const bool ascii = asciiOnShow() || utf8::isAscii(text);
  const bool leadingZero = s == 0 && !text.empty() && text.front() == '0';
  // The text before the digit ends at `at`; after it, the text goes on from `resume`.
  const std::size_t at = leadingZero ? 0
                         : ascii     ? std::min<std::size_t>(static_cast<std::size_t>(s), text.size())
                                     : utf8::offsetOf(text, static_cast<std::size_t>(s));
  const std::size_t resume = leadingZero ? 1 : at;
  // The point stays where it was, or moves on by the digit inserted in
  // front of it.
  std::size_t candidatePoint = point;
  if (!leadingZero && point > 0 && static_cast<std::size_t>(s) < point) ++candidatePoint;
  f_.DotPos = position16(static_cast<std::int64_t>(candidatePoint));

  // The first `length` bytes of the candidate, into LastText.
  auto candidateStart = [&](std::size_t length) {
    f_.LastText.assign(text, 0, std::min(at, length));
    if (length > at) f_.LastText.append(1, key).append(text, resume, length - at - 1);
  };
  const std::size_t whole = text.size() - resume + at + 1;

  // Cut to the permitted digits: an integer part grown too long loses its
  // last digit, and so does a decimal part. The cuts but the first keep a
  // start of the candidate, whose length an ASCII text tells at once.
  std::size_t kept = whole;
  bool keepsStart = ascii;
  if (f_.DecPlaces == 0) {
    if (static_cast<std::int64_t>(whole) > f_.MaxLength) {
      keepsStart = keepsStart && f_.MaxLength >= 0;  // else Left refuses, the candidate built
      kept = static_cast<std::size_t>(std::max<std::int16_t>(f_.MaxLength, 0));
    }
  } else if (arrivalCaret < f_.DotPos && f_.DotPos > f_.IntDigits) {
    keepsStart = false;
  } else {
    kept = std::min(static_cast<std::size_t>(f_.DotPos) + static_cast<std::size_t>(f_.DecPlaces), whole);
  }

  // Its number. Of a long candidate only the first kReadAhead bytes after
  // the digit are built (apart, so that LastText keeps its room for the
  // formatted text); the rest of it is read where it stands in the text, as
  // far as the number needs it (a long run of decimals mostly not at all).
  // Should the reading fail, LastText holds the whole cut candidate, as it
  // would have.
  constexpr std::size_t kReadAhead = 1024;
  constexpr std::size_t kShortCandidate = 256;
  if (!keepsStart) {
    candidateStart(whole);
    const CharText candidate{f_.LastText, ascii};
    if (f_.DecPlaces == 0) {
      if (static_cast<std::int64_t>(candidate.length()) > f_.MaxLength) keepLeft(candidate, f_.MaxLength);
    } else if (arrivalCaret < f_.DotPos && f_.DotPos > f_.IntDigits) {
      keepLeftAndRight(candidate, f_.IntDigits, add16(f_.DecPlaces, 1));
    } else {
      keepLeftAndMid(candidate, f_.DotPos, f_.DotPos + 1, f_.DecPlaces);
    }
    f_.Value = LeadingNumber(f_.LastText);
  } else if (kept <= kShortCandidate) {
    // Read from a buffer at hand: a number of fewer than 309 characters
    // cannot be too large for a double, so the reading cannot fail, and
    // LastText is overwritten below before anything sees it.
    char buffer[kShortCandidate];
    const std::size_t before = std::min(at, kept);
    std::memcpy(buffer, text.data(), before);
    if (kept > at) {
      buffer[at] = key;
      std::memcpy(buffer + at + 1, text.data() + resume, kept - at - 1);
    }
    f_.Value = LeadingNumber(std::string_view(buffer, kept));
  } else if (kept <= at + 1 + kReadAhead) {
    candidateStart(kept);
    f_.Value = LeadingNumber(f_.LastText);
  } else {
    const std::size_t built = at + 1 + kReadAhead;
    candidateStart_.assign(text, 0, at).append(1, key).append(text, resume, kReadAhead);
    try {
      f_.Value = leadingNumberJoined(candidateStart_,
                                     std::string_view(text).substr(resume + kReadAhead, kept - built));
    } catch (...) {
      candidateStart(kept);
      throw;
    }
  }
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
