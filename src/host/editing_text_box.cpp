// EditingTextBox, in this order: the key presses of the named keys, the text
// box operations, keys, the user's edits, and the mouse.

#include "vektext/host/editing_text_box.h"

#include <algorithm>
#include <utility>

#include "vektext/platform/key_codes.h"
#include "vektext/platform/system_colours.h"
#include "vektext/platform/typing_rules.h"
#include "vektext/runtime/error.h"
#include "vektext/runtime/utf8.h"

namespace vektext::host {

// ---- key presses ----

void TypedCharacters::push_back(TypedCharacter c) {
  if (size_ < few_.size()) {
    few_[size_++] = c;
    return;
  }
  if (more_.empty()) more_.assign(few_.begin(), few_.end());
  more_.push_back(c);
  ++size_;
}

BoxKey boxKeyOf(std::int16_t keyCode) {
  switch (keyCode) {
    case keys::Delete: return BoxKey::Delete;
    case keys::Left: return BoxKey::Left;
    case keys::Right: return BoxKey::Right;
    case keys::Home: return BoxKey::Home;
    case keys::End: return BoxKey::End;
    case keys::Backspace: return BoxKey::Backspace;
    case keys::Up: return BoxKey::Up;
    case keys::Down: return BoxKey::Down;
    default: return BoxKey::None;
  }
}

KeyInput keyInputFor(char32_t c) {
  const keys::TypedKey key = keys::keyForCharacter(c);
  KeyInput input;
  input.keyCode = key.keyCode;
  input.shift = key.shift;
  input.characters.push_back({c, typing::keyAsciiOf(c)});
  return input;
}

KeyInput keyInputForKeyCode(std::int16_t keyCode) {
  KeyInput input;
  input.keyCode = keyCode;
  input.boxKey = boxKeyOf(keyCode);
  if (keyCode == keys::Backspace || keyCode == keys::Enter) input.characters.push_back({0, keyCode});
  return input;
}

// ---- the text box operations ----

EditingTextBox::EditingTextBox()
    : backColor_(systemColour::WindowBackground), foreColor_(systemColour::WindowText) {}

void EditingTextBox::setText(const std::string& text) {
  if (text == text_) return;
  history_.programWrite();  // the program's own text: what the user did before is gone
  text_ = text;
  length_ = -1;
  ++revision_;
  show(Selection{});
  if (listener_) listener_->onChange();
}

void EditingTextBox::setSelStart(std::int32_t caret) {
  if (caret < 0) throw Error(ErrorNumber::InvalidPropertyValue);
  showSelection({clampToText(caret), 0});
}

void EditingTextBox::setMaxLength(std::int32_t length) {
  if (length < 0) throw Error(ErrorNumber::InvalidPropertyValue);
  limit_ = length;
}

void EditingTextBox::setAlignment(std::int16_t alignment) {
  if (alignment < 0 || alignment > 2) throw Error(ErrorNumber::InvalidPropertyValue);
  alignment_ = alignment;
  alignmentChanged();
}

void EditingTextBox::setBackColor(std::int32_t colour) {
  if (!isColourValue(colour)) throw Error(ErrorNumber::InvalidPropertyValue);
  backColor_ = colour;
  coloursChanged();
}

void EditingTextBox::setForeColor(std::int32_t colour) {
  if (!isColourValue(colour)) throw Error(ErrorNumber::InvalidPropertyValue);
  foreColor_ = colour;
  coloursChanged();
}

void EditingTextBox::setLocked(bool locked) {
  locked_ = locked;
  lockedChanged();
}

std::int32_t EditingTextBox::length() const {
  if (length_ < 0) length_ = static_cast<std::int32_t>(utf8::length(text_));
  return length_;
}

std::int32_t EditingTextBox::clampToText(std::int32_t position) const {
  // A text of n bytes holds at least n / 4 characters: a position up to that
  // needs no counting (the control puts the caret near the start of long
  // texts at every keystroke).
  if (position <= static_cast<std::int32_t>(text_.size() / 4)) return std::max(position, 0);
  return std::clamp(position, 0, length());
}

void EditingTextBox::select(std::int32_t start, std::int32_t length) {
  const std::int32_t from = clampToText(start);
  showSelection({from, std::max(0, clampToText(from + std::max(0, length)) - from)});
}

std::size_t EditingTextBox::offset(std::int32_t index) const {
  if (length() == static_cast<std::int32_t>(text_.size()))  // all ASCII
    return std::min(static_cast<std::size_t>(std::max(index, 0)), text_.size());
  return utf8::offsetOf(text_, static_cast<std::size_t>(std::max(index, 0)));
}

std::string EditingTextBox::selectedText() const {
  const Selection s = selection();
  const std::size_t from = offset(s.start);
  return text_.substr(from, offset(s.start + s.length) - from);
}

void EditingTextBox::show(Selection after) {
  const bool was = writing_;
  writing_ = true;
  try {
    showText(text_, after);
  } catch (...) {
    writing_ = was;
    throw;
  }
  writing_ = was;
}

void EditingTextBox::showAgain() {
  show(selection());
}

void EditingTextBox::changedByToolkit(std::string text) {
  if (writing_) return;
  text_ = std::move(text);
  length_ = -1;
  ++revision_;
  if (listener_) listener_->onChange();
}

// ---- keys ----

EditingTextBox::UserAction::UserAction(EditingTextBox& box)
    : action_(box.history_, box.text_, [&box] { return box.snapshot(); }) {}

TextSnapshot EditingTextBox::snapshot() const {
  const Selection s = selection();
  return {text_, s.start, s.length};
}

void EditingTextBox::keyPress(const KeyInput& key, bool& used) {
  used = !key.characters.empty() || key.command != EditCommand::None;
  UserAction action(*this);
  std::int16_t KeyCode = key.keyCode;
  std::int16_t Shift = key.shift;
  if (listener_) listener_->onKeyDown(KeyCode, Shift);
  if (KeyCode != 0) {
    if (key.command == EditCommand::None) {
      if (ownKey(key)) used = true;
    } else if (key.characters.empty()) {
      run(key.command);
    }
  }
  for (const TypedCharacter& c : key.characters) {
    std::int16_t KeyAscii = c.code;
    if (listener_) listener_->onKeyPress(KeyAscii);
    if (key.command != EditCommand::None && KeyAscii == c.code) {
      run(key.command);
    } else {
      afterKeyPress(c, KeyAscii);
    }
  }
}

void EditingTextBox::keyRelease(const KeyInput& key) {
  if (key.autoRepeat) return;  // a key held down raises one KeyUp
  std::int16_t KeyCode = key.keyCode;
  std::int16_t Shift = key.shift;
  if (listener_) listener_->onKeyUp(KeyCode, Shift);
}

void EditingTextBox::typeCommitted(const TypedCharacter& c) {
  UserAction action(*this);
  std::int16_t KeyAscii = c.code;
  if (listener_) listener_->onKeyPress(KeyAscii);
  afterKeyPress(c, KeyAscii);
}

bool EditingTextBox::ownKey(const KeyInput& key) {
  switch (key.boxKey) {
    case BoxKey::Delete: deleteCharacter(true); return true;
    case BoxKey::Left:
    case BoxKey::Right:
    case BoxKey::Home:
    case BoxKey::End:
      if (key.modified) {
        toolkitKey();
      } else {
        moveCaret(key.boxKey);
      }
      return true;
    case BoxKey::Backspace:  // acts through its character
    case BoxKey::Up:         // the spinner's keys; the box leaves the caret
    case BoxKey::Down: return true;
    case BoxKey::None: return false;
  }
  return false;
}

// Left and Right collapse a selection to its start or end, or move by one
// character; Home and End go to the ends.
void EditingTextBox::moveCaret(BoxKey key) {
  const Selection s = selection();
  std::int32_t caret = s.start;
  switch (key) {
    case BoxKey::Left: caret = s.length > 0 ? s.start : std::max(0, s.start - 1); break;
    case BoxKey::Right: caret = s.length > 0 ? s.start + s.length : std::min(length(), s.start + 1); break;
    case BoxKey::Home: caret = 0; break;
    case BoxKey::End: caret = length(); break;
    default: break;
  }
  showSelection({caret, 0});
}

void EditingTextBox::run(EditCommand command) {
  switch (command) {
    case EditCommand::Paste: replaceSelection(clipboardText(), false); break;
    case EditCommand::Cut: cutSelection(); break;
    case EditCommand::Copy: copySelection(); break;
    case EditCommand::SelectAll: showSelection({0, length()}); break;
    case EditCommand::Undo: undoRedo(false); break;
    case EditCommand::Redo: undoRedo(true); break;
    case EditCommand::None: break;
  }
}

void EditingTextBox::afterKeyPress(const TypedCharacter& c, std::int16_t KeyAscii) {
  const typing::KeyPressEffect effect = typing::afterKeyPress(c.typed, c.code, KeyAscii);
  switch (effect.kind) {
    case typing::KeyPressEffect::Kind::DeleteBack: deleteCharacter(false); break;
    case typing::KeyPressEffect::Kind::Insert: replaceSelection(effect.text, true); break;
    case typing::KeyPressEffect::Kind::Nothing: break;
  }
}

// ---- the user's edits ----

void EditingTextBox::paste(std::string_view text) {
  UserAction action(*this);
  replaceSelection(text, false);
}

void EditingTextBox::command(EditCommand command) {
  UserAction action(*this);
  run(command);
}

void EditingTextBox::replaceRange(Selection range, std::string_view text) {
  UserAction action(*this);
  select(range.start, range.length);
  replaceSelection(text, false);
}

void EditingTextBox::deleteSelection() {
  UserAction action(*this);
  if (selection().length > 0) deleteCharacter(true);
}

void EditingTextBox::userEdit(std::string next, std::int32_t nextLength, Selection after) {
  if (next == text_) {
    showSelection(after);
    return;
  }
  text_ = std::move(next);
  length_ = nextLength;
  ++revision_;
  show(after);
  if (listener_) listener_->onChange();
}

// Typing into a full box does nothing. A paste replaces the selection with
// as much as fits, which may be nothing: with the maximum length already
// passed by a longer program-written text, pasting over a selection removes
// the selection and inserts what room is left.
void EditingTextBox::replaceSelection(std::string_view insert, bool typed) {
  if (locked_) return;
  const Selection s = selection();
  const auto wanted = static_cast<std::int64_t>(utf8::length(insert));
  // The text's bytes bound its characters from above: when the insertion fits
  // that bound, the characters need no counting.
  const auto bound = static_cast<std::int64_t>(text_.size());
  const bool fitsTheBound = typing::pastedCharacters(limit_, bound, s.length, wanted) == wanted;
  const std::int64_t len = fitsTheBound ? bound : length();
  if (typed && !typing::typedCharacterFits(limit_, len, s.length)) return;
  const auto fits = typing::pastedCharacters(limit_, len, s.length, wanted);
  const std::string_view piece = insert.substr(0, utf8::offsetOf(insert, static_cast<std::size_t>(fits)));
  if (piece.empty() && s.length == 0) return;
  const std::size_t from = offset(s.start);
  const std::size_t to = offset(s.start + s.length);
  std::string next;
  next.reserve(text_.size() - (to - from) + piece.size());
  next.append(text_, 0, from);
  next.append(piece);
  next.append(text_, to);
  // The length follows from the old one when that was counted.
  const std::int32_t nextLength = length_ < 0 ? -1 : length_ - s.length + static_cast<std::int32_t>(fits);
  userEdit(std::move(next), nextLength, {s.start + static_cast<std::int32_t>(fits), 0});
}

void EditingTextBox::deleteCharacter(bool forward) {
  if (locked_) return;
  const Selection s = selection();
  std::int32_t from = s.start;
  std::int32_t count = s.length;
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
  userEdit(std::move(next), length_ < 0 ? -1 : length_ - count, {from, 0});
}

void EditingTextBox::copySelection() {
  if (selection().length > 0) toClipboard(selectedText());
}

void EditingTextBox::cutSelection() {
  if (locked_ || selection().length == 0) return;
  copySelection();
  deleteCharacter(true);
}

void EditingTextBox::undoRedo(bool redo) {
  if (locked_) return;
  if (!history_.canStep(redo)) return;
  // The old text comes back as an edit of the user's: the change processing
  // runs on it as on any other.
  TextSnapshot target = history_.step(redo, snapshot());
  userEdit(std::move(target.text), -1, {target.start, target.length});
}

// ---- the mouse ----

void EditingTextBox::mouseDown(std::int16_t button, std::int16_t shift, float x, float y) {
  const bool left = button == keys::LeftButton;
  if (listener_) listener_->onMouseDown(button, shift, x, y);
  clickArmed_ = left;
}

void EditingTextBox::mouseMove(std::int16_t button, std::int16_t shift, float x, float y) {
  if (listener_) listener_->onMouseMove(button, shift, x, y);
}

bool EditingTextBox::mouseUp(std::int16_t button, std::int16_t shift, float x, float y, bool inside) {
  const bool left = button == keys::LeftButton;
  const bool click = left && clickArmed_ && inside;
  if (left) clickArmed_ = false;
  if (listener_) listener_->onMouseUp(button, shift, x, y);
  return click;
}

void EditingTextBox::dblClick() {
  clickArmed_ = false;  // the release that ends a double click is no click
  if (listener_) listener_->onDblClick();
}

void EditingTextBox::click() {
  if (listener_) listener_->onClick();
}

}  // namespace vektext::host
