/*
 * Turns Qt's key, input-method, focus and mouse events at a text box into calls on the shared
 * editing box, each run through the guard so that a handler's error is reported instead of
 * reaching Qt. Mouse positions go from pixels to twips before they reach the box. The mouse
 * functions and pasteSelection return whether the guarded call completed, so the caller can stop
 * handling the event.
 */
#include "box_input.h"

#include <QClipboard>
#include <QGuiApplication>

#include "key_map.h"
#include "shown_text.h"
#include "utf16.h"

namespace vektext::qt {
namespace {

struct MouseArguments {
  std::int16_t button, shift;
  float x, y;
};

MouseArguments argumentsOf(const QSinglePointEvent& event, std::int16_t button, const TwipsScale& scale) {
  // The pixel position is converted with the scale's twipsX and twipsY and narrowed to float, the
  // form the box's mouse calls take.
  return {button, shiftStateOf(event.modifiers()), static_cast<float>(scale.twipsX(event.position().x())),
          static_cast<float>(scale.twipsY(event.position().y()))};
}

}  // namespace

bool pressKey(host::EditingTextBox& box, HostGuard& guard, const QKeyEvent& event, bool numericStyle,
              const QLocale& locale) {
  const host::KeyInput key = readKey(event, numericStyle, locale);
  bool used = false;
  // used stays false when the handler throws, so a key whose handling failed goes on to the form.
  guard.run([&] { box.keyPress(key, used); });
  const int k = event.key();
  // Enter, Escape, Tab and Backtab go on even when the box used them; e.g. Return with used true
  // still makes the function return false.
  const bool goesOn = k == Qt::Key_Return || k == Qt::Key_Enter || k == Qt::Key_Escape || k == Qt::Key_Tab ||
                      k == Qt::Key_Backtab || !used;
  return !goesOn;
}

void releaseKey(host::EditingTextBox& box, HostGuard& guard, const QKeyEvent& event) {
  // Auto-repeat releases are skipped, so a held key gives one release, at its real release.
  if (event.isAutoRepeat()) return;
  guard.run([&] {
    host::KeyInput key;
    // Only the key code and the shift state are filled in; the event's text serves only to find
    // the code.
    key.keyCode = keyCodeOf(event.key(), event.modifiers(), event.text());
    key.shift = shiftStateOf(event.modifiers());
    box.keyRelease(key);
  });
}

void commitText(host::EditingTextBox& box, HostGuard& guard, const QString& commit) {
  const host::EditingTextBox::UserAction action(box);
  // Qt::Key_unknown and no modifiers are passed because a commit carries only text, no key.
  for (const TypedCharacter& c : charactersOf(Qt::Key_unknown, Qt::NoModifier, commit)) {
    // When guard.run returns false the loop breaks, so the characters after a failing one are
    // never typed.
    if (!guard.run([&] { box.typeCommitted(c); })) break;
  }
}

void focusEntered(host::EditingTextBox& box, bool numericStyle, Qt::FocusReason reason) {
  const bool byKeyboard =
      reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason || reason == Qt::ShortcutFocusReason;
  if (numericStyle && byKeyboard) box.select(0, 0);
}

bool mouseDown(host::EditingTextBox& box, HostGuard& guard, const QSinglePointEvent& event,
               const TwipsScale& scale) {
  const MouseArguments a = argumentsOf(event, buttonMaskOf(event.button()), scale);
  return guard.run([&] { box.mouseDown(a.button, a.shift, a.x, a.y); });
}

bool mouseMove(host::EditingTextBox& box, HostGuard& guard, const QSinglePointEvent& event,
               const TwipsScale& scale) {
  // Down and up pass the one button that changed (button()); a move passes the mask of every
  // button held (buttons()).
  const MouseArguments a = argumentsOf(event, buttonMaskOf(event.buttons()), scale);
  return guard.run([&] { box.mouseMove(a.button, a.shift, a.x, a.y); });
}

bool mouseUp(host::EditingTextBox& box, HostGuard& guard, const QSinglePointEvent& event,
             const TwipsScale& scale, bool inside, bool& click) {
  const MouseArguments a = argumentsOf(event, buttonMaskOf(event.button()), scale);
  // click is cleared first, so it stays false when the handler throws before mouseUp returns.
  click = false;
  return guard.run([&] { click = box.mouseUp(a.button, a.shift, a.x, a.y, inside); });
}

bool doubleClicked(host::EditingTextBox& box, HostGuard& guard) {
  return guard.run([&] { box.dblClick(); });
}

void clicked(host::EditingTextBox& box, HostGuard& guard) {
  guard.run([&] { box.click(); });
}

bool pasteSelection(host::EditingTextBox& box, HostGuard& guard, QChar separator) {
  // The system's selection text goes through controlForm with the shown separator before the box
  // pastes it.
  return guard.run(
      [&] { box.paste(controlForm(QGuiApplication::clipboard()->text(QClipboard::Selection), separator)); });
}

}  // namespace vektext::qt
