// The headless container and the host that owns one control's widgets.

#include "vektext/headless/headless_host.h"

#include <algorithm>

#include "vektext/runtime/error.h"
#include "vektext/runtime/number_text.h"
#include "vektext/runtime/utf8.h"
#include "vektext/runtime/value_text.h"

namespace vektext::headless {

// ---- container ----

HeadlessContainer::HeadlessContainer(LineSink sink)
    : sink_(std::move(sink)), ambientFont_(std::make_shared<Font>()) {}

// Stores whatever checkedFrameSetting returns for the value; the same check also guards
// setBorderStyle.
void HeadlessContainer::setAppearance(std::int16_t appearance) {
  appearance_ = checkedFrameSetting(appearance);
}

void HeadlessContainer::setBorderStyle(std::int16_t style) {
  borderStyle_ = checkedFrameSetting(style);
}

// Both dimensions are checked before either is written, so one negative dimension throws
// InvalidPropertyValue and changes neither. Zero is accepted.
void HeadlessContainer::setSize(std::int32_t width, std::int32_t height) {
  if (width < 0 || height < 0) throw Error(ErrorNumber::InvalidPropertyValue);
  width_ = width;
  height_ = height;
}

// Writes "changed NAME" to the trace, so propertyChanged("Value") writes "changed Value". Without
// a sink, no string is built.
void HeadlessContainer::propertyChanged(std::string_view name) {
  if (sink_) sink_("changed " + std::string(name));
}

// The trace line is written before onEvent runs, so the callback sees the event already recorded.
// Either hook may be empty on its own.
void HeadlessContainer::raiseChange() {
  if (sink_) sink_("event Change");
  if (onEvent) onEvent("Change");
}

void HeadlessContainer::raiseClick() {
  if (sink_) sink_("event Click");
  if (onEvent) onEvent("Click");
}

void HeadlessContainer::raiseDblClick() {
  if (sink_) sink_("event DblClick");
  if (onEvent) onEvent("DblClick");
}

// KeyCode and Shift are passed by reference. recordKey traces them as they arrived and then lets a
// script handler overwrite them, so the code raising KeyDown sees the handler's values after this
// returns. onEvent runs last.
void HeadlessContainer::raiseKeyDown(std::int16_t& KeyCode, std::int16_t& Shift) {
  handlers_.recordKey(sink_, "KeyDown", KeyCode, Shift);
  if (onEvent) onEvent("KeyDown");
}

// KeyPress follows the same order: the trace with the incoming KeyAscii, then any script handler,
// then onEvent.
void HeadlessContainer::raiseKeyPress(std::int16_t& KeyAscii) {
  handlers_.recordKeyPress(sink_, KeyAscii);
  if (onEvent) onEvent("KeyPress");
}

void HeadlessContainer::raiseKeyUp(std::int16_t& KeyCode, std::int16_t& Shift) {
  handlers_.recordKey(sink_, "KeyUp", KeyCode, Shift);
  if (onEvent) onEvent("KeyUp");
}

// `name` is both the event name in the trace line and the key for the handler lookup, so a
// script's handler must use "MouseDown", "MouseMove" or "MouseUp" exactly.
void HeadlessContainer::raiseMouse(const char* name, std::int16_t& Button, std::int16_t& Shift, float& X,
                                   float& Y) {
  handlers_.recordMouse(sink_, name, Button, Shift, X, Y);
  if (onEvent) onEvent(name);
}

void HeadlessContainer::raiseMouseDown(std::int16_t& Button, std::int16_t& Shift, float& X, float& Y) {
  raiseMouse("MouseDown", Button, Shift, X, Y);
}

void HeadlessContainer::raiseMouseMove(std::int16_t& Button, std::int16_t& Shift, float& X, float& Y) {
  raiseMouse("MouseMove", Button, Shift, X, Y);
}

void HeadlessContainer::raiseMouseUp(std::int16_t& Button, std::int16_t& Shift, float& X, float& Y) {
  raiseMouse("MouseUp", Button, Shift, X, Y);
}

// ---- host ----

HeadlessHost::HeadlessHost(LineSink sink)
    : container_(std::move(sink)),
      txt_("TxtBox", stacking_, created::TxtBox, std::make_shared<Font>()),
      text2_("Text2", stacking_, created::Text2),
      upDown_("UpDown1", stacking_, created::UpDown1) {}

HeadlessHost::~HeadlessHost() = default;

// The box's visibility is not consulted; only the container and the box must both be enabled.
bool HeadlessHost::userCanReachBox() const {
  return container_.enabled() && txt_.enabled();
}

// While the box is unreachable, nothing happens, even for invalid UTF-8. Otherwise the whole
// string is validated before the first character, so bad input throws InvalidCall with nothing
// typed.
void HeadlessHost::type(const std::string& text) {
  if (!userCanReachBox()) return;
  if (!utf8::isValid(text)) throw Error(ErrorNumber::InvalidCall);
  // utf8::decode advances i past one code point, so "aé" (three bytes) gives two typeCharacter
  // calls.
  for (std::size_t i = 0; i < text.size();) txt_.typeCharacter(utf8::decode(text, i));
}

// Each user action below is silently dropped while the box is unreachable, so the box raises no
// events for it.
void HeadlessHost::key(std::int16_t keyCode) {
  if (userCanReachBox()) txt_.pressKey(keyCode);
}

void HeadlessHost::caret(std::int32_t position) {
  if (userCanReachBox()) txt_.putCaret(position);
}

void HeadlessHost::select(std::int32_t start, std::int32_t length) {
  if (userCanReachBox()) txt_.select(start, length);
}

void HeadlessHost::paste(const std::string& text) {
  if (userCanReachBox()) txt_.paste(text);
}

void HeadlessHost::click() {
  if (userCanReachBox()) txt_.click();
}

void HeadlessHost::dblClick() {
  if (userCanReachBox()) txt_.dblClick();
}

void HeadlessHost::mouse(HeadlessTextBox::Mouse what, std::int16_t button, std::int16_t shift, float x,
                         float y) {
  if (userCanReachBox()) txt_.mouse(what, button, shift, x, y);
}

// The up-down button needs an enabled container and a visible button. The text box's enabled state
// does not matter here.
void HeadlessHost::up() {
  if (container_.enabled() && upDown_.visible()) upDown_.clickUp();
}

void HeadlessHost::down() {
  if (container_.enabled() && upDown_.visible()) upDown_.clickDown();
}

}  // namespace vektext::headless
