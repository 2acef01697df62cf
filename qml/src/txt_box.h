#pragma once
// TxtBox: a TextInput that takes the typing, and the text box operations
// the control runs against.
//
// The TextInput is Qt Quick's own (made from `import QtQuick; TextInput {}`);
// this class sits in front of it as an event filter and keeps the control's
// rules where Qt Quick's differ:
//   - a program write of a different text notifies the change before it
//     returns and leaves the caret at 0 (TextInput leaves it at the end); an
//     equal text notifies nothing;
//   - the maximum length limits what the user types or pastes, never what a
//     program writes (TextInput's own limit would cut program writes too, so
//     it is set out of reach and this class applies the limit itself);
//   - a key press is KeyDown (the host may clear the key code, which stops
//     the box's own handling of the key), then KeyPress for each character
//     it types (the box then acts on the code the host left, as the shared
//     typing rules say), then KeyUp on release;
//   - Locked keeps the user from changing the text; the caret still moves;
//   - the clipboard and undo keys act through the character they type
//     (Ctrl+V types 22) after KeyPress, so that a host can cancel them;
//   - undo and redo are the box's own: the text before each user action
//     comes back as an edit of the user's, through the change processing.
// Positions the control sees count characters; TextInput's count UTF-16
// units, converted here, and a character beyond U+FFFF is never split.
// Every change of the text passes through here: program writes, typing,
// Backspace, Delete, cut, paste, undo and redo, input-method commits
// (delivered like typed characters); after each, the listener hears of a
// real change once.

#include <QMetaProperty>
#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "constituents.h"
#include "edit_history.h"
#include "host_guard.h"
#include "key_map.h"
#include "vektext/platform/widgets.h"

class QKeyEvent;
class QInputMethodEvent;
class QMouseEvent;
class QSinglePointEvent;

namespace vektext::qml {

using vektext::qt::EditHistory;
using vektext::qt::TextSnapshot;
using vektext::qt::TypedCharacter;

// The accessible attachment (QML's `Accessible`) of an item; null while it has none.
QObject* accessibleAttachment(const QObject& item);

class TxtBoxInput final : public QObject {
  Q_OBJECT

 public:
  // `input` is the TextInput, owned by the container.
  TxtBoxInput(HostGuard& guard, QQuickItem& input);
  ~TxtBoxInput() override;

  QQuickItem& input() const { return input_; }
  void setListener(vektext::TextBoxListener* listener) { listener_ = listener; }

  // Told when the focus left this box for another item of the window (not
  // when the window lost the focus or a popup took it).
  std::function<void()> focusLeft;
  // Told when the box gained or lost the focus (the frame shows it).
  std::function<void()> focusChanged;
  // Whether the control is in a numeric style, where the keypad's decimal
  // key and the locale's decimal comma type the point.
  std::function<bool()> numericStyle;
  // Told when an assistive tool wrote a value (the accessible value of a spin box).
  std::function<void(double)> valueWritten;
  // Told when what the field is drawn with changed (colours, Locked, enabled).
  std::function<void()> looksChanged;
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
  bool enabled() const { return enabled_; }
  void setEnabled(bool enabled);
  bool locked() const { return locked_; }
  void setLocked(bool locked);
  vektext::FontRef boxFont() const;
  void setBoxFont(vektext::FontRef font);

  // The container's colours and font: system colours are looked up in
  // `palette`, and a box without a font of its own shows `ambient`.
  void setSurroundings(const QPalette& palette, const QFont& ambient);
  // The colour the field shows behind the text (BackColor; a locked box in
  // the default colour shows the window's colour, as a read-only field does).
  QColor fieldColour() const;
  // The font the text is shown in, and a count of its changes.
  QFont shownFont() const;
  std::uint64_t fontRevision() const { return fontRevision_; }
  // Pixels between the text and the sides.
  void setPadding(qreal padding);

  // The user pastes `text` (the clipboard's, for a script), as Ctrl+V does
  // once KeyPress has let it through. Errors go to the guard.
  void paste(const std::string& text);

  // What TextInput holds, in its own units (for hosts that drive it).
  QString shownText() const;
  int cursorUnits() const;
  int selectionStartUnits() const;
  int selectionEndUnits() const;
  void selectUnits(int start, int end);  // start == end: the caret alone

  // Names the accessible object of the box and tells it the value and its
  // bounds (the numeric styles), as a spin box has them.
  void describe(const QString& name, bool numeric, double value, double minimum, double maximum, double step);
  void announceValue(double value);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void keyPress(QKeyEvent& event);
  void keyRelease(QKeyEvent& event);
  void inputMethod(QInputMethodEvent& event);
  bool mouse(QMouseEvent& event);
  // Lets TextInput handle `event` itself, from inside the filter.
  void forward(QEvent& event);
  void applyColours();
  double dpiY() const;

 private Q_SLOTS:
  void textChangedByInput();
  void enabledChangedByInput();

 private:

  // The box's own handling of a key after KeyDown; true when it is a key the
  // box (or the control) uses.
  bool ownKey(QKeyEvent& event);
  void afterKeyPress(const TypedCharacter& c, std::int16_t KeyAscii);
  void run(qt::EditCommand command);

  // The user's edits. Each checks Locked and the maximum length, edits
  // TextInput's text and notifies a real change once.
  enum class Insert : std::uint8_t { Typed, Pasted };
  void replaceSelection(std::string piece, Insert how);
  void deleteCharacter(bool forward);
  void cutSelection();
  void copySelection() const;
  void undoRedo(bool redo);
  void moveCaret(int key);
  // Replaces the text by `text` with the caret (and selection) as given, as
  // one edit of the user's.
  void userEdit(const QString& text, int cursor, int anchor);

  TextSnapshot snapshot() const;
  class UserAction;  // records what one user action changed
  bool raiseMouse(void (vektext::TextBoxListener::*notify)(std::int16_t&, std::int16_t&, float&, float&),
                  std::int16_t button, const QSinglePointEvent& event);

  // TextInput's own properties, set and read through its meta-object; those
  // every keystroke uses are looked up once.
  void setInput(const char* name, const QVariant& value);
  struct Properties {
    QMetaProperty text, cursorPosition, selectionStart, selectionEnd;
  };

  HostGuard& guard_;
  QQuickItem& input_;
  Properties props_;                       // TextInput's text, caret and selection
  QPointer<QObject> accessible_;           // TextInput's accessible attachment
  vektext::TextBoxListener* listener_ = nullptr;
  std::string text_;                       // TextInput's text in UTF-8, kept in step
  std::uint64_t revision_ = 0;             // changes of text_ so far
  std::uint64_t fontRevision_ = 0;         // changes of the font shown so far
  EditHistory history_;                   // undo and redo of the user's actions
  const std::string* written_ = nullptr;   // the text of a program write in progress
  bool quiet_ = false;                     // an edit of this class's own is in progress: notify after it
  bool forwarding_ = false;                // an event is on its way to TextInput itself
  bool describing_ = false;                // the accessible value is being set by this class
  bool clickArmed_ = false;                // a left press began here and may end as a click
  std::int32_t limit_ = 0;                 // most characters the user may produce; 0 = no limit
  std::int16_t alignment_ = 1;             // 0 left, 1 right, 2 centre
  std::int32_t backColor_ = static_cast<std::int32_t>(0x80000005u);  // window background
  std::int32_t foreColor_ = static_cast<std::int32_t>(0x80000008u);  // window text
  bool enabled_ = true;
  bool locked_ = false;
  vektext::FontRef font_;  // the font object set, shared with whoever set it; none: the ambient font
  QPalette palette_;       // the container's colours
  QFont ambient_;          // the container's font
};

class QuickTextBox final : public Placement, public vektext::TextBox {
 public:
  QuickTextBox(ClientArea& area, TxtBoxInput& box);

  void setListener(vektext::TextBoxListener* listener) override { box_.setListener(listener); }
  const std::string& text() const override { return box_.utf8Text(); }
  void setText(const std::string& text) override { box_.writeText(text); }
  std::int32_t selStart() const override { return box_.selStart(); }
  void setSelStart(std::int32_t caret) override { box_.setSelStart(caret); }
  void setMaxLength(std::int32_t length) override { box_.setTypingLimit(length); }
  std::int16_t alignment() const override { return box_.boxAlignment(); }
  void setAlignment(std::int16_t alignment) override { box_.setBoxAlignment(alignment); }
  std::int32_t backColor() const override { return box_.backColor(); }
  void setBackColor(std::int32_t colour) override { box_.setBackColor(colour); }
  std::int32_t foreColor() const override { return box_.foreColor(); }
  void setForeColor(std::int32_t colour) override { box_.setForeColor(colour); }
  bool enabled() const override { return box_.enabled(); }
  void setEnabled(bool enabled) override { box_.setEnabled(enabled); }
  bool locked() const override { return box_.locked(); }
  void setLocked(bool locked) override { box_.setLocked(locked); }
  vektext::FontRef font() const override { return box_.boxFont(); }
  void setFont(vektext::FontRef font) override { box_.setBoxFont(std::move(font)); }
  bool hideSelection() const override { return true; }
  bool multiLine() const override { return false; }

 private:
  TxtBoxInput& box_;
};

}  // namespace vektext::qml
