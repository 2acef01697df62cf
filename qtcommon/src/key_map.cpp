/*
 * Translates Qt key and mouse events into the control's platform codes, and builds Qt events back
 * from those codes for synthesised typing. readKey gathers one key press from the other functions:
 * keyCodeOf for the code, shiftStateOf for the shift bits, editCommandOf for the editing command,
 * and charactersOf over the text typedTextOf yields, then names the box key. The reverse functions
 * (keyStrokeFor, keyStrokeForNamedKey, mouseStrokeFor) are built so that reading their events back
 * gives the same codes. Lookups search two small constant tables; no state is kept between calls.
 */
#include "key_map.h"

#include <QList>
#include <algorithm>
#include <array>
#include <utility>

#include "vektext/platform/key_codes.h"
#include "vektext/platform/typing_rules.h"
#include "vektext/runtime/error.h"
#include "vektext/runtime/utf8.h"

namespace vektext::qt {
namespace {

// Keys with a code of their own, whatever text they carry.
constexpr std::array<std::pair<int, std::int16_t>, 33> kNamedKeys = {{
    {Qt::Key_Backspace, 8}, {Qt::Key_Tab, 9},          {Qt::Key_Backtab, 9},   {Qt::Key_Clear, 12},
    {Qt::Key_Return, 13},   {Qt::Key_Enter, 13},       {Qt::Key_Shift, 16},    {Qt::Key_Control, 17},
    {Qt::Key_Alt, 18},      {Qt::Key_Pause, 19},       {Qt::Key_CapsLock, 20}, {Qt::Key_Escape, 27},
    {Qt::Key_Space, 32},    {Qt::Key_PageUp, 33},      {Qt::Key_PageDown, 34}, {Qt::Key_End, 35},
    {Qt::Key_Home, 36},     {Qt::Key_Left, 37},        {Qt::Key_Up, 38},       {Qt::Key_Right, 39},
    {Qt::Key_Down, 40},     {Qt::Key_Select, 41},      {Qt::Key_Print, 44},    {Qt::Key_Insert, 45},
    {Qt::Key_Delete, 46},   {Qt::Key_Help, 47},        {Qt::Key_Meta, 91},     {Qt::Key_Menu, 93},
    {Qt::Key_NumLock, 144}, {Qt::Key_ScrollLock, 145}, {Qt::Key_AltGr, 18},    {Qt::Key_Sleep, 95},
    {Qt::Key_Cancel, 3},
}};

// Keys of the numeric keypad that have codes of their own.
constexpr std::array<std::pair<int, std::int16_t>, 6> kKeypadKeys = {{
    {Qt::Key_Asterisk, 106},
    {Qt::Key_Plus, 107},
    {Qt::Key_Minus, 109},
    {Qt::Key_Period, 110},
    {Qt::Key_Comma, 110},
    {Qt::Key_Slash, 111},
}};

// keyCodeOf adds the distance from Qt::Key_F1, so F5 gives 112 + 4 = 116.
constexpr std::int16_t kFirstFunctionKey = 112;  // F1; F24 is 135

// A linear search that returns the first entry whose Qt key matches, or null when none does.
template <std::size_t N>
const std::pair<int, std::int16_t>* find(const std::array<std::pair<int, std::int16_t>, N>& table, int key) {
  auto it = std::find_if(table.begin(), table.end(), [key](const auto& e) { return e.first == key; });
  return it == table.end() ? nullptr : &*it;
}

// Qt gives letter keys the capital's code and digit keys the digit's code, so these ranges also
// hold for lowercase and shifted presses.
bool isLetter(int key) {
  return key >= Qt::Key_A && key <= Qt::Key_Z;
}
bool isDigit(int key) {
  return key >= Qt::Key_0 && key <= Qt::Key_9;
}

}  // namespace

std::int16_t keyCodeOf(int qtKey, Qt::KeyboardModifiers modifiers, const QString& text) {
  // Named keys come first, so Space gets 32 and the keypad's Enter gets 13 before any other rule
  // sees them.
  if (const auto* named = find(kNamedKeys, qtKey)) return named->second;
  if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24)
    return static_cast<std::int16_t>(kFirstFunctionKey + (qtKey - Qt::Key_F1));
  if (modifiers & Qt::KeypadModifier) {
    // Keypad digits run from 96: keypad 5 gives 96 + 5 = 101.
    if (isDigit(qtKey)) return static_cast<std::int16_t>(96 + (qtKey - Qt::Key_0));
    // The keypad's period and comma both give 110, so the decimal key has one code whatever the
    // keyboard prints on it.
    if (const auto* pad = find(kKeypadKeys, qtKey)) return pad->second;
  }
  // A letter or digit key is its own code: A gives 65 and 7 gives 55.
  if (isLetter(qtKey) || isDigit(qtKey)) return static_cast<std::int16_t>(qtKey);
  // The last resort covers one character from 32 to 255. Longer text, control characters and
  // characters beyond 255 give 0.
  if (text.size() == 1 && text[0].unicode() >= 32 && text[0].unicode() <= 255) {
    return keys::keyForCharacter(static_cast<unsigned char>(text[0].unicode())).keyCode;
  }
  return 0;
}

std::int16_t shiftStateOf(Qt::KeyboardModifiers modifiers) {
  int shift = 0;
  if (modifiers & Qt::ShiftModifier) shift |= keys::ShiftMask;
  if (modifiers & Qt::ControlModifier) shift |= keys::CtrlMask;
  if (modifiers & Qt::AltModifier) shift |= keys::AltMask;
  return static_cast<std::int16_t>(shift);
}

// The inverse of shiftStateOf. Meta and the keypad flag have no bit, so they do not survive a
// round trip.
Qt::KeyboardModifiers modifiersOf(std::int16_t shift) {
  Qt::KeyboardModifiers m;
  if (shift & keys::ShiftMask) m |= Qt::ShiftModifier;
  if (shift & keys::CtrlMask) m |= Qt::ControlModifier;
  if (shift & keys::AltMask) m |= Qt::AltModifier;
  return m;
}

TypedCharacters charactersOf(int qtKey, Qt::KeyboardModifiers modifiers, const QString& text) {
  TypedCharacters characters;
  // A control code is delivered with no character: `typed` is 0.
  auto control = [&](std::int16_t code) { characters.push_back({0, code}); };
  switch (qtKey) {
    case Qt::Key_Backspace: control(keys::Backspace); return characters;
    case Qt::Key_Return:
    case Qt::Key_Enter:  // carriage return, or the line feed its text may carry
      // The line feed keeps its own code 10, so keyStrokeFor('\n') reads back as a line feed
      // rather than as Enter.
      control(text == QStringLiteral("\n") ? std::int16_t{10} : keys::Enter);
      return characters;
    case Qt::Key_Escape: control(keys::Escape); return characters;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: control(keys::Tab); return characters;
    // Space falls through to the modifier checks below, so Ctrl+Space and Alt+Space type nothing.
    case Qt::Key_Space: break;  // types its text like any character key
    default:
      // Other named keys and function keys deliver nothing, whatever text Qt attaches to them.
      if (find(kNamedKeys, qtKey) || (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24)) return characters;
  }
  const bool ctrl = modifiers & Qt::ControlModifier;
  const bool alt = modifiers & Qt::AltModifier;
  // With both Ctrl and Alt held, neither early return applies and the text is typed as usual.
  if (alt && !ctrl) return characters;  // menu access keys type nothing
  if (ctrl && !alt) {
    // Ctrl+A gives 1 and Ctrl+Z gives 26. Ctrl with any other key delivers nothing.
    if (isLetter(qtKey)) control(static_cast<std::int16_t>(qtKey - Qt::Key_A + 1));
    return characters;
  }
  // toUcs4 joins a surrogate pair into one code point, so a character beyond U+FFFF is one entry.
  for (char32_t c : text.toUcs4()) {
    characters.push_back({c, typing::keyAsciiOf(c)});  // (a lone surrogate half reads as U+FFFD)
  }
  return characters;
}

std::int16_t buttonMaskOf(Qt::MouseButtons buttons) {
  int mask = 0;
  if (buttons & Qt::LeftButton) mask |= keys::LeftButton;
  if (buttons & Qt::RightButton) mask |= keys::RightButton;
  if (buttons & Qt::MiddleButton) mask |= keys::MiddleButton;
  return static_cast<std::int16_t>(mask);
}

Qt::MouseButtons mouseButtonsOf(std::int16_t mask) {
  Qt::MouseButtons b;
  if (mask & keys::LeftButton) b |= Qt::LeftButton;
  if (mask & keys::RightButton) b |= Qt::RightButton;
  if (mask & keys::MiddleButton) b |= Qt::MiddleButton;
  return b;
}

// The inverse of buttonMaskOf decides which buttons are held. One button is picked to be the one
// that changed.
MouseStroke mouseStrokeFor(MouseAction what, std::int16_t mask) {
  const Qt::MouseButtons held = mouseButtonsOf(mask);
  Qt::MouseButton one = Qt::NoButton;
  // The lowest button in the order left, right, middle wins: mask 6 (right and middle) gives
  // Right.
  for (Qt::MouseButton b : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton}) {
    if (held & b) {
      one = b;
      break;
    }
  }
  switch (what) {
    case MouseAction::Down: return {QEvent::MouseButtonPress, one, Qt::MouseButtons(one)};
    case MouseAction::Move: return {QEvent::MouseMove, Qt::NoButton, held};
    case MouseAction::Up: break;
  }
  // A release leaves nothing held. Any value that is not Down or Move also ends here.
  return {QEvent::MouseButtonRelease, one, Qt::MouseButtons()};
}

KeyStroke keyStrokeFor(char32_t c) {
  const QString text = QString::fromUcs4(&c, 1);
  switch (c) {
    // Control characters become their named keys but keep their text, so charactersOf delivers
    // '\r' as Enter and '\n' as 10.
    case '\b': return {Qt::Key_Backspace, {}, text};
    case '\t': return {Qt::Key_Tab, {}, text};
    case '\r':
    case '\n': return {Qt::Key_Return, {}, text};
    case 27: return {Qt::Key_Escape, {}, text};
    case ' ': return {Qt::Key_Space, {}, text};
    default: break;
  }
  // keyForCharacter gives the key's code and the shift state needed to type c. A code of 0 means
  // no key types it.
  const keys::TypedKey k = keys::keyForCharacter(c);
  if (k.keyCode != 0) {
    // Qt names the keys of printable ASCII by the character's code, letters by the capital.
    const int upper = static_cast<int>((c >= 'a' && c <= 'z') ? c - 'a' + 'A' : c);
    return {static_cast<Qt::Key>(upper), modifiersOf(k.shift), text};
  }
  // Characters without a key of their own arrive as text alone, as a
  // composed or pasted-in character does.
  return {Qt::Key_unknown, {}, text};
}

// Only the keys in this table can be pressed. Backspace and Enter carry their control characters
// as text so that charactersOf delivers their codes, while the others carry none.
KeyStroke keyStrokeForNamedKey(std::int16_t keyCode) {
  struct NamedKey {
    std::int16_t code;
    Qt::Key key;
    const char* text;
  };
  static constexpr NamedKey kNamedKeys[] = {
      {keys::Backspace, Qt::Key_Backspace, "\b"},
      {keys::Enter, Qt::Key_Return, "\r"},
      {keys::Delete, Qt::Key_Delete, ""},
      {keys::Left, Qt::Key_Left, ""},
      {keys::Right, Qt::Key_Right, ""},
      {keys::Home, Qt::Key_Home, ""},
      {keys::End, Qt::Key_End, ""},
      {keys::Up, Qt::Key_Up, ""},
      {keys::Down, Qt::Key_Down, ""},
  };
  for (const NamedKey& k : kNamedKeys) {
    if (k.code == keyCode) return {k.key, {}, QString::fromLatin1(k.text)};
  }
  throw Error(ErrorNumber::InvalidCall);
}

QString typedTextOf(const QKeyEvent& event, bool numericStyle, const QLocale& locale) {
  if (!numericStyle) return event.text();
  const bool keypad = event.modifiers() & Qt::KeypadModifier;
  const int key = event.key();
  // In a numeric style, the keypad's period or comma always types the point, whatever the locale.
  const bool decimalKey = keypad && (key == Qt::Key_Period || key == Qt::Key_Comma);
  // A main-keyboard key whose text is the locale's separator also types the point. In a locale
  // whose separator is already ".", the text is unchanged.
  const bool localeSeparator = !keypad && !event.text().isEmpty() && event.text() == locale.decimalPoint();
  return decimalKey || localeSeparator ? QStringLiteral(".") : event.text();
}

EditCommand editCommandOf(const QKeyEvent& event) {
  // Every binding of these involves a modifier other than Shift or a key of
  // its own; plain typing is spared looking them up.
  const bool plain = !(event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
  // These keys are looked up even without Ctrl, Alt or Meta, because bindings such as Shift+Insert
  // and Shift+Delete, and the dedicated Copy, Cut and Paste keys, need no such modifier.
  switch (event.key()) {
    case Qt::Key_Insert:
    case Qt::Key_Delete:
    case Qt::Key_Backspace:
    case Qt::Key_Copy:
    case Qt::Key_Cut:
    case Qt::Key_Paste:
    case Qt::Key_Undo:
    case Qt::Key_Redo:
    case Qt::Key_F20:  // Sun keyboards' Cut
      break;
    default:
      if (plain) return EditCommand::None;
  }
  // Undo by Ctrl+Z, redo by Ctrl+Y and by Ctrl+Shift+Z on every platform,
  // whichever of them the platform's own bindings name.
  const Qt::KeyboardModifiers held =
      event.modifiers() & (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier | Qt::MetaModifier);
  if (event.key() == Qt::Key_Z && held == Qt::ControlModifier) return EditCommand::Undo;
  if (event.key() == Qt::Key_Z && held == (Qt::ControlModifier | Qt::ShiftModifier)) return EditCommand::Redo;
  if (event.key() == Qt::Key_Y && held == Qt::ControlModifier) return EditCommand::Redo;
  // The fixed Undo and Redo keys are tested before the platform's bindings, so they hold wherever
  // the platform binds these keys differently.
  if (event.matches(QKeySequence::Paste)) return EditCommand::Paste;
  if (event.matches(QKeySequence::Cut)) return EditCommand::Cut;
  if (event.matches(QKeySequence::Copy)) return EditCommand::Copy;
  if (event.matches(QKeySequence::SelectAll)) return EditCommand::SelectAll;
  if (event.matches(QKeySequence::Redo)) return EditCommand::Redo;
  if (event.matches(QKeySequence::Undo)) return EditCommand::Undo;
  return EditCommand::None;
}

host::KeyInput readKey(const QKeyEvent& event, bool numericStyle, const QLocale& locale) {
  const int key = event.key();
  const Qt::KeyboardModifiers modifiers = event.modifiers();
  host::KeyInput input;
  input.keyCode = keyCodeOf(key, modifiers, event.text());
  input.shift = shiftStateOf(modifiers);
  // Unlike shift, this also counts Meta, so a Meta chord is seen as modified even though its shift
  // state is 0.
  input.modified = modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
  input.autoRepeat = event.isAutoRepeat();
  input.command = editCommandOf(event);
  // The key code is read from the raw text but the characters come from the translated text. A
  // German comma in a numeric style therefore keeps its own key code while typing ".".
  input.characters = charactersOf(key, modifiers, typedTextOf(event, numericStyle, locale));
  // Keys not listed leave boxKey at its default.
  switch (key) {
    case Qt::Key_Delete: input.boxKey = host::BoxKey::Delete; break;
    case Qt::Key_Left: input.boxKey = host::BoxKey::Left; break;
    case Qt::Key_Right: input.boxKey = host::BoxKey::Right; break;
    case Qt::Key_Home: input.boxKey = host::BoxKey::Home; break;
    case Qt::Key_End: input.boxKey = host::BoxKey::End; break;
    case Qt::Key_Backspace: input.boxKey = host::BoxKey::Backspace; break;
    case Qt::Key_Up: input.boxKey = host::BoxKey::Up; break;
    case Qt::Key_Down: input.boxKey = host::BoxKey::Down; break;
    default: break;
  }
  return input;
}

}  // namespace vektext::qt
