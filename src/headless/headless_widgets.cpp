// The in-memory widgets: placement, stacking, and a single-line text box that
// behaves like the platform's (see the header for its rules).

#include <algorithm>
#include <string>
#include <string_view>

#include "vektext/headless/headless_host.h"
#include "vektext/platform/key_codes.h"
#include "vektext/platform/system_colours.h"
#include "vektext/platform/typing_rules.h"
#include "vektext/runtime/error.h"
#include "vektext/runtime/utf8.h"

namespace vektext::headless {

void Stacking::toFront(const std::string& name) {
  auto it = std::find(order_.begin(), order_.end(), name);
  if (it != order_.end()) std::rotate(order_.begin(), it, it + 1);
}

HeadlessWidget::HeadlessWidget(std::string name, Stacking& stacking, const created::Place& created)
    : name_(std::move(name)),
      stacking_(stacking),
      left_(created.left),
      top_(created.top),
      width_(created.width),
      height_(created.height) {}

void HeadlessWidget::setWidth(std::int32_t twips) {
  if (twips < 0) throw Error(ErrorNumber::InvalidPropertyValue);
  width_ = twips;
}

void HeadlessWidget::setHeight(std::int32_t twips) {
  if (twips < 0) throw Error(ErrorNumber::InvalidPropertyValue);
  height_ = twips;
}

namespace {

void checkColour(std::int32_t colour) {
  if (!isColourValue(colour)) throw Error(ErrorNumber::InvalidPropertyValue);
}

}  // namespace

HeadlessTextBox::HeadlessTextBox(std::string name, Stacking& stacking, const created::Place& created,
                                 FontRef font)
    : HeadlessWidget(std::move(name), stacking, created), font_(std::move(font)) {}

void HeadlessTextBox::setText(const std::string& text) {
  if (text == text_) return;
  replaceText(text);  // the control writes only valid UTF-8 (its setters refuse the rest)
  selStart_ = 0;
  selLength_ = 0;
  if (listener_) listener_->onChange();
}

void HeadlessTextBox::replaceText(std::string_view text) {
  text_.assign(text);
  length_ = -1;
}

std::int32_t HeadlessTextBox::length() const {
  if (length_ < 0) length_ = static_cast<std::int32_t>(utf8::length(text_));
  return length_;
}

std::size_t HeadlessTextBox::offset(std::int32_t index) const {
  if (length() == static_cast<std::int32_t>(text_.size()))  // all ASCII
    return std::min(static_cast<std::size_t>(index), text_.size());
  return utf8::offsetOf(text_, static_cast<std::size_t>(index));
}

std::int32_t HeadlessTextBox::clampToText(std::int32_t position) const {
  // A text of n bytes holds at least n / 4 characters: a position up to that
  // needs no counting (the control puts the caret near the start of long
  // texts at every keystroke).
  if (position <= static_cast<std::int32_t>(text_.size() / 4)) return std::max(position, 0);
  return std::clamp(position, 0, length());
}

void HeadlessTextBox::setSelStart(std::int32_t caret) {
  if (caret < 0) throw Error(ErrorNumber::InvalidPropertyValue);
  selStart_ = clampToText(caret);
  selLength_ = 0;
}

void HeadlessTextBox::setMaxLength(std::int32_t length) {
  if (length < 0) throw Error(ErrorNumber::InvalidPropertyValue);
  maxLength_ = length;
}

void HeadlessTextBox::setAlignment(std::int16_t alignment) {
  if (alignment < 0 || alignment > 2) throw Error(ErrorNumber::InvalidPropertyValue);
  alignment_ = alignment;
}

void HeadlessTextBox::setBackColor(std::int32_t colour) {
  checkColour(colour);
  backColor_ = colour;
}

void HeadlessTextBox::setForeColor(std::int32_t colour) {
  checkColour(colour);
  foreColor_ = colour;
}

void HeadlessTextBox::setFont(FontRef font) {
  if (!font) throw Error(ErrorNumber::InvalidPropertyValue);
  font_ = std::move(font);
}

// ---- the user at the box ----

void HeadlessTextBox::userEdit(std::string newText, std::int32_t caret, std::int32_t newLength) {
  if (newText == text_) {
    selStart_ = caret;
    selLength_ = 0;
    return;
  }
  text_ = std::move(newText);
  length_ = newLength;
  selStart_ = caret;
  selLength_ = 0;
  if (listener_) listener_->onChange();
}

void HeadlessTextBox::userReplaceSelection(std::string_view insert, bool typed) {
  if (locked_) return;
  const auto wanted = static_cast<std::int64_t>(utf8::length(insert));
  // The text's bytes bound its characters from above: when the insertion fits
  // that bound, the characters need no counting.
  const auto bound = static_cast<std::int64_t>(text_.size());
  const bool fitsTheBound = typing::pastedCharacters(maxLength_, bound, selLength_, wanted) == wanted;
  const std::int64_t len = fitsTheBound ? bound : length();
  if (typed && !typing::typedCharacterFits(maxLength_, len, selLength_)) return;
  const auto fits = typing::pastedCharacters(maxLength_, len, selLength_, wanted);
  const std::string_view piece = insert.substr(0, utf8::offsetOf(insert, static_cast<std::size_t>(fits)));
  const std::size_t from = offset(selStart_);
  const std::size_t to = offset(selStart_ + selLength_);
  std::string next;
  next.reserve(text_.size() - (to - from) + piece.size());
  next.append(text_, 0, from);
  next.append(piece);
  next.append(text_, to);
  // The length follows from the old one when that was counted.
  const std::int32_t newLength = length_ < 0 ? -1 : length_ - selLength_ + static_cast<std::int32_t>(fits);
  userEdit(std::move(next), selStart_ + static_cast<std::int32_t>(fits), newLength);
}

void HeadlessTextBox::userDelete(bool forward) {
  if (locked_) return;
  std::int32_t from = selStart_;
  std::int32_t count = selLength_;
  if (count == 0) {
    if (forward) {
      if (from >= length()) return;
    } else {
      if (from == 0) return;
      --from;
    }
    count = 1;
  }
  const std::size_t begin = offset(from);
  std::string next = text_;
  next.erase(begin, offset(from + count) - begin);
  userEdit(std::move(next), from, length_ < 0 ? -1 : length_ - count);
}

void HeadlessTextBox::applyKeyPress(char32_t typed, std::int16_t carried, std::int16_t left) {
  const typing::KeyPressEffect effect = typing::afterKeyPress(typed, carried, left);
  switch (effect.kind) {
    case typing::KeyPressEffect::Kind::DeleteBack: userDelete(false); break;
    case typing::KeyPressEffect::Kind::Insert: userReplaceSelection(effect.text, true); break;
    case typing::KeyPressEffect::Kind::Nothing: break;
  }
}

void HeadlessTextBox::keyDownUp(std::int16_t keyCode, std::int16_t shift, bool withPress,
                                std::int16_t keyAscii, char32_t typed) {
  std::int16_t downCode = keyCode;
  std::int16_t downShift = shift;
  if (listener_) listener_->onKeyDown(downCode, downShift);
  // A key-down handler that clears the key code stops the box's own handling
  // of that key; the character of the key is still delivered.
  if (downCode != 0) {
    switch (keyCode) {
      case keys::Delete: userDelete(true); break;
      case keys::Left:
        selStart_ = selLength_ > 0 ? selStart_ : std::max(0, selStart_ - 1);
        selLength_ = 0;
        break;
      case keys::Right:
        selStart_ = selLength_ > 0 ? selStart_ + selLength_ : std::min(length(), selStart_ + 1);
        selLength_ = 0;
        break;
      case keys::Home: selStart_ = 0, selLength_ = 0; break;
      case keys::End: selStart_ = length(), selLength_ = 0; break;
      default: break;
    }
  }
  if (withPress) {
    std::int16_t ascii = keyAscii;
    if (listener_) listener_->onKeyPress(ascii);
    applyKeyPress(typed, keyAscii, ascii);
  }
  std::int16_t upCode = keyCode;
  std::int16_t upShift = shift;
  if (listener_) listener_->onKeyUp(upCode, upShift);
}

void HeadlessTextBox::typeCharacter(char32_t c) {
  const keys::TypedKey k = keys::keyForCharacter(c);
  keyDownUp(k.keyCode, k.shift, true, typing::keyAsciiOf(c), c);
}

void HeadlessTextBox::pressKey(std::int16_t keyCode) {
  bool producesCharacter = keyCode == keys::Backspace || keyCode == keys::Enter;
  keyDownUp(keyCode, 0, producesCharacter, keyCode, 0);
}

void HeadlessTextBox::putCaret(std::int32_t caret) {
  selStart_ = clampToText(caret);
  selLength_ = 0;
}

void HeadlessTextBox::select(std::int32_t start, std::int32_t length) {
  selStart_ = clampToText(start);
  selLength_ = std::max(0, clampToText(selStart_ + std::max(0, length)) - selStart_);
}

void HeadlessTextBox::paste(const std::string& text) {
  if (!utf8::isValid(text)) throw Error(ErrorNumber::InvalidCall);
  userReplaceSelection(text, false);
}

void HeadlessTextBox::click() {
  if (listener_) listener_->onClick();
}

void HeadlessTextBox::dblClick() {
  if (listener_) listener_->onDblClick();
}

void HeadlessTextBox::mouse(Mouse what, std::int16_t button, std::int16_t shift, float x, float y) {
  if (!listener_) return;
  switch (what) {
    case Mouse::Down: listener_->onMouseDown(button, shift, x, y); break;
    case Mouse::Move: listener_->onMouseMove(button, shift, x, y); break;
    case Mouse::Up: listener_->onMouseUp(button, shift, x, y); break;
  }
}

void HeadlessUpDown::clickUp() {
  if (listener_) listener_->onUpClick();
}

void HeadlessUpDown::clickDown() {
  if (listener_) listener_->onDownClick();
}

}  // namespace vektext::headless
