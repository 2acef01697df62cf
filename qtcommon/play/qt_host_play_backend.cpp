/*
 * Carries a play script's steps to the control on show: keys become real Qt key events sent to
 * keyTarget(), and caret, selection and paste go through the text box's own editing. The script
 * also reads back the box's text, caret and maximum length, and the constituents' placements and
 * stacking. sendKey raises, right after each event, the first error the control reported while
 * handling it, so the script sees the failure at the step that caused it.
 */
#include "qt_host_play_backend.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>

#include "key_map.h"
#include "vektext/control/vek_text.h"
#include "vektext/host/constituent_placement.h"
#include "vektext/host/editing_text_box.h"
#include "vektext/runtime/error.h"
#include "vektext/runtime/utf8.h"

namespace vektext::qt {

void QtHostPlayBackend::resize() {
  control().Resize();
}

void QtHostPlayBackend::paint() {
  control().Paint();
}

void QtHostPlayBackend::exitFocus() {
  control().ExitFocus();
}

void QtHostPlayBackend::setHandler(const std::string& event, const std::string& argument, double value) {
  handlers_.set(event, argument, value);
}

void QtHostPlayBackend::clearHandler(const std::string& event) {
  handlers_.clear(event);
}

void QtHostPlayBackend::reported(int number, const QString& description) {
  // Only the first report is kept; later ones are dropped until raiseReported clears the slot.
  if (!reported_) reported_.emplace(number, description.toStdString());
}

void QtHostPlayBackend::raiseReported() {
  if (!reported_) return;
  // The error is copied out and the slot reset before the throw, so the next event starts with
  // nothing kept.
  auto [number, description] = *reported_;
  reported_.reset();
  throw Error(number, description);
}

void QtHostPlayBackend::sendKey(QEvent::Type type, int key, Qt::KeyboardModifiers modifiers,
                                const QString& text) {
  QKeyEvent event(type, key, modifiers, text);
  // sendEvent delivers at once, so anything reported while the key was handled is already kept
  // when raiseReported runs.
  QCoreApplication::sendEvent(keyTarget(), &event);
  raiseReported();
}

void QtHostPlayBackend::type(const std::string& text) {
  // The loop has no step of its own: utf8::decode moves i past one whole character, so a
  // multi-byte character becomes one key stroke.
  for (std::size_t i = 0; i < text.size();) {
    const KeyStroke stroke = keyStrokeFor(utf8::decode(text, i));
    // An error reported on the press is raised before the release is sent.
    sendKey(QEvent::KeyPress, stroke.key, stroke.modifiers, stroke.text);
    sendKey(QEvent::KeyRelease, stroke.key, stroke.modifiers, stroke.text);
  }
}

void QtHostPlayBackend::key(std::int16_t keyCode) {
  const KeyStroke stroke = keyStrokeForNamedKey(keyCode);
  sendKey(QEvent::KeyPress, stroke.key, stroke.modifiers, stroke.text);
  sendKey(QEvent::KeyRelease, stroke.key, stroke.modifiers, stroke.text);
}

// ---- the user at the text box ----

host::EditingTextBox& QtHostPlayBackend::box() {
  // A reference dynamic_cast throws std::bad_cast when the site's text box is not an editing box.
  return dynamic_cast<host::EditingTextBox&>(site().txtBox());
}

void QtHostPlayBackend::caret(std::int32_t position) {
  // A caret is a selection of length zero starting at position.
  if (userCanReachBox()) box().select(position, 0);
}

void QtHostPlayBackend::select(std::int32_t start, std::int32_t length) {
  if (userCanReachBox()) box().select(start, length);
}

// The clipboard holds the text, and the box pastes it as Ctrl+V does once
// KeyPress has let it through; an error raised by a handler reaches the script.
void QtHostPlayBackend::paste(const std::string& text) {
  if (!userCanReachBox()) return;
  // Invalid UTF-8 is refused before the clipboard is written, so a refused paste leaves the
  // clipboard unchanged.
  if (!utf8::isValid(text)) throw Error(ErrorNumber::InvalidCall);
  QGuiApplication::clipboard()->setText(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
  box().command(host::EditCommand::Paste);
}

// ---- read-outs ----

std::string QtHostPlayBackend::boxText() {
  return site().txtBox().text();
}
std::int32_t QtHostPlayBackend::boxCaret() {
  // The caret is read as the start of the selection.
  return site().txtBox().selStart();
}
std::int32_t QtHostPlayBackend::boxMaxLength() {
  // The text and caret come through ControlSite's box, but the maximum length needs the editing
  // box's interface.
  return box().maxLength();
}

std::array<play::WidgetPlacement, 3> QtHostPlayBackend::placements() {
  ControlSite& host = site();
  auto place = [](const char* name, const Widget& w) {
    return play::WidgetPlacement{name, w.left(), w.top(), w.width(), w.height(), w.visible()};
  };
  // The array's order is fixed: TxtBox, Text2, UpDown1.
  return {place("TxtBox", host.txtBox()), place("Text2", host.text2()), place("UpDown1", host.upDown1())};
}

std::vector<std::string> QtHostPlayBackend::frontToBack() {
  // The order the control stacked them in; a constituent never shown has no widget or item yet.
  return dynamic_cast<host::Constituent&>(site().txtBox()).area().frontToBack();
}

}  // namespace vektext::qt
