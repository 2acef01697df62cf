// The in-memory widgets: placement, stacking, and a single-line text box that
// behaves like the platform's (see the header for its rules).

#include <algorithm>
#include <string>
#include <string_view>

#include "vektext/headless/headless_host.h"
#include "vektext/runtime/error.h"
#include "vektext/runtime/utf8.h"

namespace vektext::headless {

// Rotating [begin, it+1) moves `name` to the front and keeps the others in their relative order.
// For example, raising "TxtBox" in {"UpDown1","Text2","TxtBox"} gives
// {"TxtBox","UpDown1","Text2"}. An unknown name changes nothing.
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

// A negative size throws InvalidPropertyValue and keeps the old value, while left and top accept
// any value.
void HeadlessWidget::setWidth(std::int32_t twips) {
  if (twips < 0) throw Error(ErrorNumber::InvalidPropertyValue);
  width_ = twips;
}

void HeadlessWidget::setHeight(std::int32_t twips) {
  if (twips < 0) throw Error(ErrorNumber::InvalidPropertyValue);
  height_ = twips;
}

HeadlessTextBox::HeadlessTextBox(std::string name, Stacking& stacking, const created::Place& created,
                                 FontRef font)
    : HeadlessWidget(std::move(name), stacking, created), font_(std::move(font)) {
  keepNoHistory();  // scripts have no undo: no snapshot per keystroke
}

// Refusing null with InvalidPropertyValue means setFont never stores a null font.
void HeadlessTextBox::setFont(FontRef font) {
  if (!font) throw Error(ErrorNumber::InvalidPropertyValue);
  font_ = std::move(font);
}

// ---- the user at the box ----

void HeadlessTextBox::typeCharacter(char32_t c) {
  // One typed character is a press and then a release of the key that keyInputFor maps it to.
  // keyPress needs `used`, but its result is ignored here.
  const host::KeyInput key = host::keyInputFor(c);
  bool used = false;
  keyPress(key, used);
  keyRelease(key);
}

void HeadlessTextBox::pressKey(std::int16_t keyCode) {
  const host::KeyInput key = host::keyInputForKeyCode(keyCode);
  bool used = false;
  keyPress(key, used);
  keyRelease(key);
}

// The text is validated before it is handed on, so invalid UTF-8 throws InvalidCall and the box's
// text is untouched.
void HeadlessTextBox::paste(const std::string& text) {
  if (!utf8::isValid(text)) throw Error(ErrorNumber::InvalidCall);
  EditingTextBox::paste(text);
}

void HeadlessTextBox::mouse(Mouse what, std::int16_t button, std::int16_t shift, float x, float y) {
  switch (what) {
    case Mouse::Down: mouseDown(button, shift, x, y); break;
    case Mouse::Move: mouseMove(button, shift, x, y); break;
    case Mouse::Up: mouseUp(button, shift, x, y, true); break;
  }
}

// With no listener set, a click is dropped.
void HeadlessUpDown::clickUp() {
  if (listener_) listener_->onUpClick();
}

void HeadlessUpDown::clickDown() {
  if (listener_) listener_->onDownClick();
}

}  // namespace vektext::headless
