#pragma once
// Qt's key and mouse events in the platform's terms: key codes, the shift
// state, the character codes a key press delivers, and button masks. And the
// way back, for hosts that synthesise typing (the play backend, the tests).

#include <QString>
#include <QVarLengthArray>
#include <Qt>
#include <cstdint>

namespace vektext::qt {

// The key code of a key event: named keys by their code, keypad keys by the
// keypad's codes, letters and digits by their capital or digit, other
// characters by the key that types them on a US keyboard (keys::keyForCharacter);
// 0 when none fits.
std::int16_t keyCodeOf(int qtKey, Qt::KeyboardModifiers modifiers, const QString& text);

// Shift 1, Ctrl 2, Alt 4.
std::int16_t shiftStateOf(Qt::KeyboardModifiers modifiers);
Qt::KeyboardModifiers modifiersOf(std::int16_t shift);

// The character codes one key press delivers, in order. Backspace, Enter,
// Escape and Tab deliver their control codes; the other named keys nothing;
// Ctrl with a letter its control code (1 to 26); Alt without Ctrl nothing;
// any other key the Latin-1 characters of its text (characters beyond Latin-1
// cannot be held by the byte text and are dropped).
using CharacterCodes = QVarLengthArray<std::int16_t, 2>;
CharacterCodes characterCodesOf(int qtKey, Qt::KeyboardModifiers modifiers, const QString& text);

// Button masks: left 1, right 2, middle 4.
std::int16_t buttonMaskOf(Qt::MouseButtons buttons);
Qt::MouseButtons mouseButtonsOf(std::int16_t mask);

// The key event that types the byte c, so that keyCodeOf and characterCodesOf
// give back what typing c means to the control: the key of keyForCharacter
// and the character code c (a carriage return and a line feed both type as
// Enter, each keeping its own code).
struct KeyStroke {
  Qt::Key key;
  Qt::KeyboardModifiers modifiers;
  QString text;
};
KeyStroke keyStrokeFor(unsigned char c);

}  // namespace vektext::qt
