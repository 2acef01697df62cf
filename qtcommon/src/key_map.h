#pragma once
// Qt's key and mouse events in the platform's terms: key codes, the shift
// state, the character codes a key press delivers, and button masks. And the
// way back, for hosts that synthesise typing (the play backend, the tests).

#include <QKeyEvent>
#include <QLocale>
#include <QString>
#include <Qt>
#include <cstdint>

#include "vektext/host/editing_text_box.h"

namespace vektext::qt {

using host::EditCommand;
using host::TypedCharacter;
using host::TypedCharacters;

// A key press as the text box works with it, read in one call: its KeyCode
// and Shift, the box's own key, the editing command of the platform's
// bindings and the characters it types (typedTextOf: in the numeric styles
// the decimal keys type the point).
host::KeyInput readKey(const QKeyEvent& event, bool numericStyle, const QLocale& locale);

// The key code of a key event: named keys by their code, keypad keys by the
// keypad's codes, letters and digits by their capital or digit, other
// characters by the key that types them on a US keyboard (keys::keyForCharacter);
// 0 when none fits.
std::int16_t keyCodeOf(int qtKey, Qt::KeyboardModifiers modifiers, const QString& text);

// Shift 1, Ctrl 2, Alt 4.
std::int16_t shiftStateOf(Qt::KeyboardModifiers modifiers);
Qt::KeyboardModifiers modifiersOf(std::int16_t shift);

// The characters one key press delivers, in order, each with the code its
// KeyPress carries. Backspace, Enter, Escape and Tab deliver their control
// codes (no character: `typed` 0); the other named keys nothing; Ctrl with a
// letter its control code (1 to 26); Alt without Ctrl nothing; any other key
// the characters of its text, each with typing::keyAsciiOf (a character
// beyond U+FFFF, two code units in Qt, is one character).
TypedCharacters charactersOf(int qtKey, Qt::KeyboardModifiers modifiers, const QString& text);

// The text a key press types into the text box. In the numeric styles the
// keypad's decimal key types the point, and so does the locale's decimal
// separator (the comma in German): the control's numbers always hold ".".
// In the text box style both type what they show.
QString typedTextOf(const QKeyEvent& event, bool numericStyle, const QLocale& locale);

// The editing command a key press asks of a text box, by the platform's
// standard bindings (QKeySequence).
EditCommand editCommandOf(const QKeyEvent& event);

// Button masks: left 1, right 2, middle 4.
std::int16_t buttonMaskOf(Qt::MouseButtons buttons);
Qt::MouseButtons mouseButtonsOf(std::int16_t mask);

// The mouse event of a synthesised press, move or release with the buttons
// of `mask` held: its type, the button that changed (one per press or
// release: the lowest of the mask), and the buttons held after it.
enum class MouseAction : std::uint8_t { Down, Move, Up };
struct MouseStroke {
  QEvent::Type type;
  Qt::MouseButton changed;
  Qt::MouseButtons held;
};
MouseStroke mouseStrokeFor(MouseAction what, std::int16_t mask);

// The key event that types the character c, so that keyCodeOf and
// charactersOf give back what typing c means to the control: the key of
// keyForCharacter and c itself (a carriage return and a line feed both type
// as Enter, each keeping its own code).
struct KeyStroke {
  Qt::Key key;
  Qt::KeyboardModifiers modifiers;
  QString text;
};
KeyStroke keyStrokeFor(char32_t c);
// The key event that presses a named key of the play script's (Backspace,
// Enter, Delete, the arrows, Home, End); error 5 for any other key code.
KeyStroke keyStrokeForNamedKey(std::int16_t keyCode);

}  // namespace vektext::qt
