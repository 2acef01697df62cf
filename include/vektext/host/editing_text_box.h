#pragma once
// EditingTextBox: how a text box behaves for the user and the program, the
// same on every host. A toolkit's text box (Qt's line edit, Qt Quick's text
// input) and the headless box derive from it and supply a small surface: the
// selection they show, showing a text and a selection, their own handling of
// a key, and the clipboard. Everything else is decided here:
//
//   - a program write of a different text notifies the change before it
//     returns and leaves the caret at 0; an equal text notifies nothing;
//   - the maximum length limits what the user types or pastes, never what a
//     program writes (typing::typedCharacterFits, typing::pastedCharacters);
//   - a key press is KeyDown (a handler that clears the key code stops the
//     box's own handling of the key), then KeyPress for each character it
//     types, the box acting on the code the handler left
//     (typing::afterKeyPress), then KeyUp on release;
//   - the clipboard and undo keys act through the character they type
//     (Ctrl+V types 22) after KeyPress, so that a handler can cancel them;
//     those that type none (Shift+Insert) act as keys;
//   - Locked keeps the user from changing the text; the caret still moves;
//   - undo and redo bring the text before each user action back as an edit
//     of the user's, through the change processing;
//   - a click is a left press and release within the box, with no press
//     between; the release of a double click is none.
//
// Positions are characters (code points) of the UTF-8 text; a toolkit that
// counts otherwise converts at its surface. Errors raised by the listener
// (the control) propagate to the caller: a toolkit's host reports them at
// its boundary.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "vektext/host/edit_history.h"
#include "vektext/platform/widgets.h"

namespace vektext::host {

// The editing command a key press asks for by the platform's bindings.
enum class EditCommand : std::uint8_t { None, Paste, Cut, Copy, SelectAll, Undo, Redo };

// The keys a text box acts on itself once KeyDown has let them through.
enum class BoxKey : std::uint8_t { None, Delete, Left, Right, Home, End, Backspace, Up, Down };

// A character a key press delivers, with the code its KeyPress carries.
struct TypedCharacter {
  char32_t typed;     // the character, or 0 for a named key's control code
  std::int16_t code;  // KeyAscii
};

// The characters of one key press: nearly always one or none, kept inline.
class TypedCharacters {
 public:
  // Adds one, in the order the key delivers them.
  void push_back(TypedCharacter c);
  // The characters in order, as a container gives them.
  const TypedCharacter* begin() const { return more_.empty() ? few_.data() : more_.data(); }
  const TypedCharacter* end() const { return begin() + size_; }
  const TypedCharacter& operator[](std::size_t i) const { return begin()[i]; }
  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }

 private:
  std::array<TypedCharacter, 4> few_{};
  std::vector<TypedCharacter> more_;  // all of them, once there are more than few_ holds
  std::size_t size_ = 0;
};

// One key press in the platform's terms, as a toolkit reads it in one call.
struct KeyInput {
  std::int16_t keyCode = 0;                 // KeyDown's KeyCode
  std::int16_t shift = 0;                   // KeyDown's Shift
  BoxKey boxKey = BoxKey::None;             // the box's own key, if the key is one
  bool modified = false;                    // Shift, Ctrl, Alt or Meta held: the toolkit moves and selects
  bool autoRepeat = false;                  // a key held down: KeyDown and KeyPress again, KeyUp once
  EditCommand command = EditCommand::None;  // the editing command of the platform's bindings
  TypedCharacters characters;               // what the key types, in order
};

// The box's own key of a key code (Delete, the arrows, Home, End, Backspace).
BoxKey boxKeyOf(std::int16_t keyCode);
// The key press that types `c` on a US keyboard (keys::keyForCharacter), for
// hosts that synthesise typing.
KeyInput keyInputFor(char32_t c);
// The key press of a named key; Backspace and Enter deliver their codes.
KeyInput keyInputForKeyCode(std::int16_t keyCode);

// A selection in characters; length 0 is the caret alone, at start. The
// caret of a selection is at its end.
struct Selection {
  std::int32_t start = 0;                             // the caret, or the selection's first character
  std::int32_t length = 0;                            // characters selected
  bool operator==(const Selection&) const = default;  // the same start and length
};

class EditingTextBox : public virtual TextBox {
 public:
  // ---- the text box operations (vektext::TextBox) ----
  void setListener(TextBoxListener* listener) override { listener_ = listener; }
  const std::string& text() const override { return text_; }
  void setText(const std::string& text) override;
  std::int32_t selStart() const override { return selection().start; }
  void setSelStart(std::int32_t caret) override;    // beyond the end: the end; negative: 380
  void setMaxLength(std::int32_t length) override;  // 0 = no limit; negative: 380
  std::int16_t alignment() const override { return alignment_; }
  void setAlignment(std::int16_t alignment) override;  // outside 0..2: 380
  std::int32_t backColor() const override { return backColor_; }
  void setBackColor(std::int32_t colour) override;  // not a colour value: 380
  std::int32_t foreColor() const override { return foreColor_; }
  void setForeColor(std::int32_t colour) override;
  bool locked() const override { return locked_; }
  void setLocked(bool locked) override;
  bool hideSelection() const override { return true; }
  bool multiLine() const override { return false; }

  std::int32_t maxLength() const { return limit_; }  // most characters the user may produce; 0 = no limit
  // Counts the changes of the text, to tell whether it changed since.
  std::uint64_t revision() const { return revision_; }
  // Characters in the text.
  std::int32_t length() const;
  // A position kept within the text.
  std::int32_t clampToText(std::int32_t position) const;
  // The selection on show, and the user putting the caret (length 0) or
  // selecting, positions kept within the text.
  Selection selected() const { return selection(); }
  void select(std::int32_t start, std::int32_t length);
  // True while this class puts a text into the toolkit's box: the toolkit's
  // change notification is then this class's own.
  bool writing() const { return writing_; }

  // ---- the user ----
  // One action of the user, which undo takes back as a whole; actions opened
  // inside it are part of it. Every user entry below opens one itself.
  class UserAction {
   public:
    explicit UserAction(EditingTextBox& box);  // opens one on `box` until it goes
   private:
    EditHistory::Action action_;
  };

  // A key press: KeyDown, the box's own key or command, KeyPress for each
  // character and what the box does with it. `used` says, even when a
  // handler raised an error, whether the box had a use for the key; a key
  // without one goes on to the form.
  void keyPress(const KeyInput& key, bool& used);
  void keyRelease(const KeyInput& key);
  // A character an input method committed: KeyPress, then the box acts on
  // the code the handler left. A commit of several is one user action.
  void typeCommitted(const TypedCharacter& c);
  // The user pastes `text` (valid UTF-8), as Ctrl+V does once KeyPress let it through.
  void paste(std::string_view text);
  // A command from a menu.
  void command(EditCommand command);
  // An edit from an assistive tool: `range` replaced by `text`, as a paste
  // replaces a selection.
  void replaceRange(Selection range, std::string_view text);
  // Deletes the selection (a menu's Delete).
  void deleteSelection();
  bool canUndo() const { return history_.canUndo(); }
  bool canRedo() const { return history_.canRedo(); }

  // The mouse over the box: each raises its notification. mouseUp tells
  // whether the release ends a click (raise it with click() once the
  // toolkit has handled the release).
  void mouseDown(std::int16_t button, std::int16_t shift, float x, float y);
  void mouseMove(std::int16_t button, std::int16_t shift, float x, float y);
  bool mouseUp(std::int16_t button, std::int16_t shift, float x, float y, bool inside);
  void dblClick();
  void click();

  // The toolkit's box changed its text by itself (a program calling the
  // toolkit's own functions): the control hears of it like of any change.
  void changedByToolkit(std::string text);

 protected:
  EditingTextBox();
  ~EditingTextBox() override = default;

  // ---- the toolkit's surface ----
  // The selection the box shows, in characters.
  virtual Selection selection() const = 0;
  // Shows `selection` (the caret at its end).
  virtual void showSelection(Selection selection) = 0;
  // Shows `text` (this class's text) with `selection`; the toolkit's change
  // notification that follows is this class's own (writing() is true).
  virtual void showText(const std::string& text, Selection selection) = 0;
  // The key in progress goes to the toolkit's own handling (Shift with an
  // arrow selects, Ctrl moves by words).
  virtual void toolkitKey() {}
  virtual std::string clipboardText() { return {}; }
  virtual void toClipboard(const std::string& text) { (void)text; }
  // Told after the property changed, to show it.
  virtual void alignmentChanged() {}
  virtual void coloursChanged() {}
  virtual void lockedChanged() {}

  // Shows the text and selection again as they are, when the toolkit's form
  // of them changed (another decimal separator on show); no notification.
  void showAgain();
  // A box without undo steps (it keeps no history and takes no snapshots).
  void keepNoHistory() { history_.setEnabled(false); }
  std::string selectedText() const;

 private:
  bool ownKey(const KeyInput& key);
  void run(EditCommand command);
  void afterKeyPress(const TypedCharacter& c, std::int16_t KeyAscii);
  void moveCaret(BoxKey key);
  // The user's edits: each checks Locked (and the maximum length) and
  // notifies a real change once.
  void replaceSelection(std::string_view piece, bool typed);
  void deleteCharacter(bool forward);
  void cutSelection();
  void copySelection();
  void undoRedo(bool redo);
  // `next` becomes the text (its length in characters, or -1 when not
  // known) with `after` selected; a change notifies.
  void userEdit(std::string next, std::int32_t nextLength, Selection after);
  void show(Selection after);
  TextSnapshot snapshot() const;
  // The byte offset of character `index`.
  std::size_t offset(std::int32_t index) const;

  TextBoxListener* listener_ = nullptr;
  std::string text_;                 // UTF-8
  mutable std::int32_t length_ = 0;  // characters in text_; -1 until counted
  std::uint64_t revision_ = 0;       // changes of text_ so far
  EditHistory history_;              // undo and redo of the user's actions
  std::int32_t limit_ = 0;           // most characters the user may produce; 0 = no limit
  std::int16_t alignment_ = 1;       // 0 left, 1 right, 2 centre
  std::int32_t backColor_;
  std::int32_t foreColor_;
  bool locked_ = false;
  bool writing_ = false;     // a text of this class's is on its way into the toolkit's box
  bool clickArmed_ = false;  // a left press began here and may end as a click
};

}  // namespace vektext::host
