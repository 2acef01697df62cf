// The in-memory widgets: placement, stacking, and a single-line text box that
// behaves like the platform's (see the header for its rules).

#include <algorithm>
#include <string>
#include <string_view>

#include "vektext/headless/headless_host.h"
#include "vektext/platform/key_codes.h"
#include "vektext/platform/typing_rules.h"
#include "vektext/runtime/error.h"

namespace vektext::headless {

void Stacking::toFront(const std::string& name) {
  auto it = std::find(order_.begin(), order_.end(), name);
  if (it != order_.end()) std::rotate(order_.begin(), it, it + 1);
}

HeadlessWidget::HeadlessWidget(std::string name, Stacking& stacking, std::int32_t left,
                               std::int32_t top, std::int32_t width, std::int32_t height)
    : name_(std::move(name)), stacking_(stacking), left_(left), top_(top), width_(width), height_(height) {}

void HeadlessWidget::setWidth(std::int32_t twips) {
  if (twips < 0) throw Error(ErrorNumber::InvalidPropertyValue);
  width_ = twips;
}

void HeadlessWidget::setHeight(std::int32_t twips) {
  if (twips < 0) throw Error(ErrorNumber::InvalidPropertyValue);
  height_ = twips;
}

namespace {

// The colours a text box accepts: plain 24-bit colours and references to the
// platform's system colours (0x80000000 to 0x80000018).
void checkColour(std::int32_t colour) {
  auto bits = static_cast<std::uint32_t>(colour);
  bool plain = bits <= 0xFFFFFFu;
  bool system = bits >= 0x80000000u && bits <= 0x80000018u;
  if (!plain && !system) throw Error(ErrorNumber::InvalidPropertyValue);
}

}  // namespace

HeadlessTextBox::HeadlessTextBox(std::string name, Stacking& stacking, std::int32_t left,
                                 std::int32_t top, std::int32_t width, std::int32_t height,
                                 FontRef font)
    : HeadlessWidget(std::move(name), stacking, left, top, width, height), font_(std::move(font)) {}

void HeadlessTextBox::setText(const std::string& text) {
  if (text == text_) return;
  text_ = text;
  selStart_ = 0;
  selLength_ = 0;
  if (listener_) listener_->onChange();
}

void HeadlessTextBox::setSelStart(std::int32_t caret) {
  if (caret < 0) throw Error(ErrorNumber::InvalidPropertyValue);
  selStart_ = std::min<std::int32_t>(caret, static_cast<std::int32_t>(text_.size()));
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

void HeadlessTextBox::userEdit(std::string newText, std::int32_t caret) {
  if (newText == text_) {
    selStart_ = caret;
    selLength_ = 0;
    return;
  }
  text_ = std::move(newText);
  selStart_ = caret;
  selLength_ = 0;
  if (listener_) listener_->onChange();
}

void HeadlessTextBox::userReplaceSelection(const std::string& insert, bool typed) {
  if (locked_) return;
  const auto len = static_cast<std::int64_t>(text_.size());
  if (typed && !typing::typedCharacterFits(maxLength_, len, selLength_)) return;
  const auto fits = static_cast<std::size_t>(
      typing::pastedCharacters(maxLength_, len, selLength_, static_cast<std::int64_t>(insert.size())));
  const std::string_view piece = std::string_view(insert).substr(0, fits);
  std::string next;
  next.reserve(text_.size() - static_cast<std::size_t>(selLength_) + piece.size());
  next.append(text_, 0, static_cast<std::size_t>(selStart_));
  next.append(piece);
  next.append(text_, static_cast<std::size_t>(selStart_ + selLength_));
  userEdit(std::move(next), selStart_ + static_cast<std::int32_t>(piece.size()));
}

void HeadlessTextBox::userDelete(bool forward) {
  if (locked_) return;
  std::int32_t from = selStart_;
  std::int32_t count = selLength_;
  if (count == 0) {
    if (forward) {
      if (from >= static_cast<std::int32_t>(text_.size())) return;
    } else {
      if (from == 0) return;
      --from;
    }
    count = 1;
  }
  std::string next = text_;
  next.erase(static_cast<std::size_t>(from), static_cast<std::size_t>(count));
  userEdit(std::move(next), from);
}

void HeadlessTextBox::applyCharacter(std::int16_t keyAscii) {
  if (keyAscii == keys::Backspace) {
    userDelete(false);
  } else if (keyAscii >= 32 && keyAscii <= 255) {
    userReplaceSelection(std::string(1, static_cast<char>(keyAscii)), true);
  }
  // 0 (cancelled), Enter and the other control codes insert nothing.
}

void HeadlessTextBox::keyDownUp(std::int16_t keyCode, std::int16_t shift, bool withPress,
                                std::int16_t keyAscii) {
  std::int16_t downCode = keyCode;
  std::int16_t downShift = shift;
  if (listener_) listener_->onKeyDown(downCode, downShift);
  // A key-down handler that clears the key code stops the box's own handling
  // of that key; the character of the key is still delivered.
  if (downCode != 0) {
    const auto len = static_cast<std::int32_t>(text_.size());
    switch (keyCode) {
      case keys::Delete: userDelete(true); break;
      case keys::Left:
        selStart_ = selLength_ > 0 ? selStart_ : std::max(0, selStart_ - 1);
        selLength_ = 0;
        break;
      case keys::Right:
        selStart_ = selLength_ > 0 ? selStart_ + selLength_ : std::min(len, selStart_ + 1);
        selLength_ = 0;
        break;
      case keys::Home: selStart_ = 0, selLength_ = 0; break;
      case keys::End: selStart_ = len, selLength_ = 0; break;
      default: break;
    }
  }
  if (withPress) {
    std::int16_t ascii = keyAscii;
    if (listener_) listener_->onKeyPress(ascii);
    applyCharacter(ascii);
  }
  std::int16_t upCode = keyCode;
  std::int16_t upShift = shift;
  if (listener_) listener_->onKeyUp(upCode, upShift);
}

void HeadlessTextBox::typeCharacter(unsigned char c) {
  keys::TypedKey k = keys::keyForCharacter(c);
  const auto ascii = static_cast<std::int16_t>(c);
  keyDownUp(k.keyCode, k.shift, true, ascii);
}

void HeadlessTextBox::pressKey(std::int16_t keyCode) {
  bool producesCharacter = keyCode == keys::Backspace || keyCode == keys::Enter;
  keyDownUp(keyCode, 0, producesCharacter, keyCode);
}

void HeadlessTextBox::putCaret(std::int32_t caret) {
  selStart_ = std::clamp<std::int32_t>(caret, 0, static_cast<std::int32_t>(text_.size()));
  selLength_ = 0;
}

void HeadlessTextBox::select(std::int32_t start, std::int32_t length) {
  const auto len = static_cast<std::int32_t>(text_.size());
  selStart_ = std::clamp<std::int32_t>(start, 0, len);
  selLength_ = std::clamp<std::int32_t>(length, 0, len - selStart_);
}

void HeadlessTextBox::paste(const std::string& text) { userReplaceSelection(text, false); }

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
