#pragma once
// TxtBox: the line edit that takes the typing, and the text box operations
// the control runs against.
//
// Qt's line edit and the control's text box differ in a few rules, and this
// class keeps the control's:
//   - a program write of a different text notifies the change before it
//     returns and leaves the caret at 0 (Qt leaves it at the end); an equal
//     text notifies nothing;
//   - the maximum length limits what the user types or pastes, never what a
//     program writes (Qt's own limit would cut program writes, so it is set
//     out of reach and this class applies the limit itself);
//   - a key press is KeyDown (the host may clear the key code, which stops
//     the box's own handling of the key), then KeyPress for each character
//     it types (the box then acts on the code the host left: 0 nothing,
//     8 deletes back, 32 to 255 inserts), then KeyUp on release;
//   - Locked keeps the user from changing the text; the caret still moves.
//   - the clipboard and undo keys act through the character they type
//     (Ctrl+V types 22) after KeyPress, so that a host can cancel them;
//   - undo and redo are the box's own: the text before each user action
//     comes back as an edit of the user's, through the change processing.
// Every change of the text passes through here: program writes, the user's
// typing, Backspace, Delete, cut, paste, undo and redo, input-method commits
// (delivered like typed characters), edits by assistive tools; after each,
// the listener hears of a real change once.

#include <QLineEdit>

class QMenu;
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "constituents.h"
#include "edit_history.h"
#include "host_guard.h"
#include "key_map.h"
#include "vektext/platform/widgets.h"

namespace vektext::qt {

class TxtBoxEdit final : public QLineEdit {
  Q_OBJECT

 public:
  TxtBoxEdit(HostGuard& guard, QWidget* parent);

  void setListener(vektext::TextBoxListener* listener) { listener_ = listener; }
  // Told when the focus left this box, unless it went to a menu or another
  // window; the owner decides whether it left the control.
  std::function<void(Qt::FocusReason)> focusLeft;
  // Whether the control is in a numeric style, where the keypad's decimal
  // key and the locale's decimal comma type the point.
  std::function<bool()> numericStyle;
  // Adds the owner's entries (a spinner's steps) to the context menu.
  std::function<void(QMenu&)> extendMenu;
  // Counts the changes of the text, to tell whether it changed since.
  std::uint64_t revision() const { return revision_; }

  // The text box operations (see vektext::TextBox).
  const std::string& utf8Text() const { return text_; }
  void writeText(const std::string& text);
  std::int32_t selStart() const;
  void setSelStart(std::int32_t caret);
  std::int32_t typingLimit() const { return limit_; }
  void setTypingLimit(std::int32_t length);
  std::int16_t boxAlignment() const { return alignment_; }
  void setBoxAlignment(std::int16_t alignment);
  std::int32_t backColor() const { return backColor_; }
  void setBackColor(std::int32_t colour);
  std::int32_t foreColor() const { return foreColor_; }
  void setForeColor(std::int32_t colour);
  bool locked() const { return locked_; }
  void setLocked(bool locked);
  vektext::FontRef boxFont() const;
  void setBoxFont(vektext::FontRef font);

  // The widget whose palette system colours are looked up in (the
  // container), and resolving them again after that palette changed.
  void setColourSource(const QWidget* source) { colourSource_ = source; }
  void applyColours();
  // The user pastes what the clipboard holds, as the context menu does.
  // Errors go to the guard.
  void pasteFromClipboard();
  // An edit from an assistive tool: characters start to end replaced by
  // `text`, as a paste replaces a selection. Errors go to the guard.
  void replaceRange(int start, int end, const QString& text);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  void inputMethodEvent(QInputMethodEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  bool event(QEvent* event) override;

 private:
  void textChangedByLineEdit(const QString& text);
  // The box's own handling of a key after KeyDown; true when it is a key the
  // box (or the control) uses.
  bool ownKey(QKeyEvent& event);
  // What the box does once a character's KeyPress is over (typing::afterKeyPress).
  void afterKeyPress(const TypedCharacter& c, std::int16_t KeyAscii);
  // The clipboard, selection and undo keys.
  void run(EditCommand command);
  // The user's edits. Each checks Locked and the maximum length, edits through
  // the line edit and notifies a real change.
  enum class Insert : std::uint8_t { Typed, Pasted };
  void replaceSelection(std::string piece, Insert how);
  void deleteCharacter(bool forward);
  void cutSelection();
  void undoRedo(bool redo);
  template <class Edit>
  void userEdit(Edit&& edit);
  TextSnapshot snapshot() const;
  class UserAction;  // records what one user action changed
  void moveCaret(int key);
  bool raiseMouse(void (vektext::TextBoxListener::*notify)(std::int16_t&, std::int16_t&, float&, float&),
                  std::int16_t button, const QMouseEvent& event);

  HostGuard& guard_;
  vektext::TextBoxListener* listener_ = nullptr;
  std::string text_;                      // the line edit's text in UTF-8, kept in step
  std::uint64_t revision_ = 0;            // changes of text_ so far
  EditHistory history_;                   // undo and redo of the user's actions
  const std::string* written_ = nullptr;  // the text of a program write in progress
  bool quiet_ = false;                    // an edit of this class's own is in progress: notify after it
  bool clickArmed_ = false;               // a left press began here and may end as a click
  std::int32_t limit_ = 0;                // most characters the user may produce; 0 = no limit
  std::int16_t alignment_ = 1;            // 0 left, 1 right, 2 centre
  std::int32_t backColor_ = static_cast<std::int32_t>(0x80000005u);  // window background
  std::int32_t foreColor_ = static_cast<std::int32_t>(0x80000008u);  // window text
  bool locked_ = false;
  vektext::FontRef font_;  // the font object set, shared with whoever set it; none: the form's font
  const QWidget* colourSource_ = nullptr;  // whose palette resolves system colours
};

class QtTextBox final : public Placement, public vektext::TextBox {
 public:
  QtTextBox(ClientArea& area, TxtBoxEdit& edit);

  void setListener(vektext::TextBoxListener* listener) override { edit_.setListener(listener); }
  const std::string& text() const override { return edit_.utf8Text(); }
  void setText(const std::string& text) override { edit_.writeText(text); }
  std::int32_t selStart() const override { return edit_.selStart(); }
  void setSelStart(std::int32_t caret) override { edit_.setSelStart(caret); }
  void setMaxLength(std::int32_t length) override { edit_.setTypingLimit(length); }
  std::int16_t alignment() const override { return edit_.boxAlignment(); }
  void setAlignment(std::int16_t alignment) override { edit_.setBoxAlignment(alignment); }
  std::int32_t backColor() const override { return edit_.backColor(); }
  void setBackColor(std::int32_t colour) override { edit_.setBackColor(colour); }
  std::int32_t foreColor() const override { return edit_.foreColor(); }
  void setForeColor(std::int32_t colour) override { edit_.setForeColor(colour); }
  bool enabled() const override { return !edit_.testAttribute(Qt::WA_ForceDisabled); }
  void setEnabled(bool enabled) override { edit_.setEnabled(enabled); }
  bool locked() const override { return edit_.locked(); }
  void setLocked(bool locked) override { edit_.setLocked(locked); }
  vektext::FontRef font() const override { return edit_.boxFont(); }
  void setFont(vektext::FontRef font) override { edit_.setBoxFont(std::move(font)); }
  bool hideSelection() const override { return true; }
  bool multiLine() const override { return false; }

 private:
  TxtBoxEdit& edit_;
};

}  // namespace vektext::qt
