#include "txt_box.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QScopedValueRollback>
#include <algorithm>
#include <limits>

#include "key_map.h"
#include "units.h"
#include "utf16.h"
#include "vektext/platform/key_codes.h"
#include "vektext/platform/typing_rules.h"
#include "vektext/runtime/error.h"
#include "vektext/runtime/utf8.h"

namespace vektext::qt {
namespace {

std::string clipboardText(QClipboard::Mode mode) {
  return toUtf8(QGuiApplication::clipboard()->text(mode));
}

}  // namespace

TxtBoxEdit::TxtBoxEdit(HostGuard& guard, QWidget* parent)
    : QLineEdit(parent), guard_(guard), history_(guard) {
  setObjectName(QStringLiteral("TxtBox"));
  // Out of reach: Qt's limit would also cut program writes. The user's limit is limit_.
  QLineEdit::setMaxLength(std::numeric_limits<int>::max());
  setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  setMouseTracking(true);  // MouseMove is raised without a button held, too
  setAcceptDrops(false);   // a drop would pass by the maximum length and Locked
  // The container draws the field's frame around all three constituents;
  // the box paints all of its own rectangle, so nothing beneath it repaints
  // when it does.
  setFrame(false);
  setAttribute(Qt::WA_OpaquePaintEvent);
  setAutoFillBackground(true);  // the whole rectangle in the field's colour (styles may round the panel)
  connect(this, &QLineEdit::textChanged, this, &TxtBoxEdit::textChangedByLineEdit);
}

// ---- the text box operations ----

void TxtBoxEdit::writeText(const std::string& text) {
  if (text == text_) return;
  history_.programWrite();  // the program's own text: what the user did before is gone
  {
    const QScopedValueRollback<bool> quiet(quiet_, true);
    const QScopedValueRollback<const std::string*> written(written_, &text);
    QLineEdit::setText(fromUtf8(text));
    QLineEdit::setCursorPosition(0);
  }
  if (listener_) listener_->onChange();
}

void TxtBoxEdit::textChangedByLineEdit(const QString& text) {
  text_ = written_ ? *written_ : toUtf8(text);
  ++revision_;
  if (quiet_) return;
  // Changed behind this class's back (a host calling the line edit's own
  // slots): the control hears of it like of any other change.
  guard_.run([&] {
    if (listener_) listener_->onChange();
  });
}

// Positions the control sees count characters; the line edit's count UTF-16 units.
std::int32_t TxtBoxEdit::selStart() const {
  return charactersBefore(text(), hasSelectedText() ? selectionStart() : cursorPosition());
}

void TxtBoxEdit::setSelStart(std::int32_t caret) {
  if (caret < 0) throw Error(ErrorNumber::InvalidPropertyValue);
  QLineEdit::setCursorPosition(unitsBefore(text(), caret));  // beyond the end: the end
}

void TxtBoxEdit::setTypingLimit(std::int32_t length) {
  if (length < 0) throw Error(ErrorNumber::InvalidPropertyValue);
  limit_ = length;
}

void TxtBoxEdit::setBoxAlignment(std::int16_t alignment) {
  static constexpr Qt::Alignment kHorizontal[] = {Qt::AlignLeft, Qt::AlignRight, Qt::AlignHCenter};
  if (alignment < 0 || alignment > 2) throw Error(ErrorNumber::InvalidPropertyValue);
  alignment_ = alignment;
  setAlignment(kHorizontal[alignment] | Qt::AlignVCenter);
}

void TxtBoxEdit::setBackColor(std::int32_t colour) {
  if (!isColourValue(colour)) throw Error(ErrorNumber::InvalidPropertyValue);
  backColor_ = colour;
  applyColours();
}

void TxtBoxEdit::setForeColor(std::int32_t colour) {
  if (!isColourValue(colour)) throw Error(ErrorNumber::InvalidPropertyValue);
  foreColor_ = colour;
  applyColours();
}

void TxtBoxEdit::applyColours() {
  // System colours are looked up in the container's palette. (Its children
  // learn of a new palette only after the container itself.)
  const QPalette inherited = colourSource_ ? colourSource_->palette() : QApplication::palette(this);
  QPalette p = palette();
  p.setColor(QPalette::Base, resolveColour(backColor_, inherited));
  const QColor text = resolveColour(foreColor_, inherited);
  p.setColor(QPalette::Active, QPalette::Text, text);
  p.setColor(QPalette::Inactive, QPalette::Text, text);  // a disabled box keeps the grey text
  setPalette(p);
}

// A box that was never given a font of its own shows the form's, and
// follows it when it changes; so does one given a font equal to the form's.
vektext::FontRef TxtBoxEdit::boxFont() const {
  return font_ ? font_ : fromQFont(font(), logicalDpiY());
}

void TxtBoxEdit::setBoxFont(vektext::FontRef font) {
  if (!font) throw Error(ErrorNumber::InvalidPropertyValue);
  const QFont base = parentWidget() ? parentWidget()->font() : QApplication::font(this);
  const QFont chosen = toQFont(*font, base);
  if (chosen == base) {
    setFont(QFont());
    font_.reset();
  } else {
    setFont(chosen);
    font_ = std::move(font);
  }
}

// ---- keys ----

// One action of the user: what it changed can be undone.
class TxtBoxEdit::UserAction : public EditHistory::Action {
 public:
  explicit UserAction(TxtBoxEdit& box) : Action(box.history_, box.text_, [&box] { return box.snapshot(); }) {}
};

TextSnapshot TxtBoxEdit::snapshot() const {
  return {text_, hasSelectedText() ? selectionStart() : cursorPosition(),
          static_cast<int>(selectionLength())};
}

void TxtBoxEdit::keyPressEvent(QKeyEvent* event) {
  const int key = event->key();
  const Qt::KeyboardModifiers modifiers = event->modifiers();
  const bool numeric = numericStyle && numericStyle();
  const TypedCharacters characters = charactersOf(key, modifiers, typedTextOf(*event, numeric, locale()));
  const EditCommand command = editCommandOf(*event);
  bool used = !characters.isEmpty() || command != EditCommand::None;
  UserAction action(*this);
  guard_.run([&] {
    std::int16_t KeyCode = keyCodeOf(key, modifiers, event->text());
    std::int16_t Shift = shiftStateOf(modifiers);
    if (listener_) listener_->onKeyDown(KeyCode, Shift);
    // A key code cleared by the host stops the box's own handling of the key;
    // the characters of the key still arrive. The clipboard and undo keys
    // act through the character they type (Ctrl+V types 22): after KeyPress,
    // so that a host cancelling the character cancels the paste. Those that
    // type none (Shift+Insert) act as keys.
    if (KeyCode != 0) {
      if (command == EditCommand::None) {
        if (ownKey(*event)) used = true;
      } else if (characters.isEmpty()) {
        run(command);
      }
    }
    for (const TypedCharacter& c : characters) {
      std::int16_t KeyAscii = c.code;
      if (listener_) listener_->onKeyPress(KeyAscii);
      if (command != EditCommand::None && KeyAscii == c.code) {
        run(command);
      } else {
        afterKeyPress(c, KeyAscii);
      }
    }
  });
  // Enter and Escape go on to the form as well (its default and cancel
  // buttons), and so does a key the box has no use for.
  const bool passOn = key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape || !used;
  event->setAccepted(!passOn);
}

void TxtBoxEdit::run(EditCommand command) {
  switch (command) {
    case EditCommand::Paste: replaceSelection(clipboardText(QClipboard::Clipboard), Insert::Pasted); break;
    case EditCommand::Cut: cutSelection(); break;
    case EditCommand::Copy: copy(); break;
    case EditCommand::SelectAll: selectAll(); break;
    case EditCommand::Undo: undoRedo(false); break;
    case EditCommand::Redo: undoRedo(true); break;
    case EditCommand::None: break;
  }
}

void TxtBoxEdit::keyReleaseEvent(QKeyEvent* event) {
  // A key held down repeats KeyDown and KeyPress and raises one KeyUp.
  if (!event->isAutoRepeat()) {
    guard_.run([&] {
      std::int16_t KeyCode = keyCodeOf(event->key(), event->modifiers(), event->text());
      std::int16_t Shift = shiftStateOf(event->modifiers());
      if (listener_) listener_->onKeyUp(KeyCode, Shift);
    });
  }
  QLineEdit::keyReleaseEvent(event);
}

bool TxtBoxEdit::ownKey(QKeyEvent& event) {
  const bool plain =
      !(event.modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
  switch (event.key()) {
    case Qt::Key_Delete: deleteCharacter(true); return true;
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Home:
    case Qt::Key_End:
      if (plain) {
        moveCaret(event.key());
      } else {
        QLineEdit::keyPressEvent(&event);  // Shift selects, Ctrl moves by words: the line edit's own
      }
      return true;
    case Qt::Key_Backspace:  // acts through its character
    case Qt::Key_Up:         // the spinner's keys; the box leaves the caret
    case Qt::Key_Down: return true;
    default: return false;
  }
}

// Left, Right, Home and End without modifiers, as caretAfterKey says.
void TxtBoxEdit::moveCaret(int key) {
  const int start = hasSelectedText() ? selectionStart() : cursorPosition();
  const int end = hasSelectedText() ? selectionEnd() : start;
  QLineEdit::setCursorPosition(caretAfterKey(key, text(), cursorPosition(), start, end));
}

void TxtBoxEdit::afterKeyPress(const TypedCharacter& c, std::int16_t KeyAscii) {
  const typing::KeyPressEffect effect = typing::afterKeyPress(c.typed, c.code, KeyAscii);
  switch (effect.kind) {
    case typing::KeyPressEffect::Kind::DeleteBack: deleteCharacter(false); break;
    case typing::KeyPressEffect::Kind::Insert: replaceSelection(effect.text, Insert::Typed); break;
    case typing::KeyPressEffect::Kind::Nothing: break;
  }
}

void TxtBoxEdit::inputMethodEvent(QInputMethodEvent* event) {
  const QString commit = event->commitString();
  if (commit.isEmpty()) {
    QLineEdit::inputMethodEvent(event);
    return;
  }
  // Committed text arrives like typed characters: KeyPress for each, then
  // the box acts on the code the host left. The preedit stays the line edit's.
  UserAction action(*this);
  for (const TypedCharacter& c : charactersOf(Qt::Key_unknown, Qt::NoModifier, commit)) {
    const bool completed = guard_.run([&] {
      std::int16_t KeyAscii = c.code;
      if (listener_) listener_->onKeyPress(KeyAscii);
      afterKeyPress(c, KeyAscii);
    });
    if (!completed) break;
  }
  QInputMethodEvent preedit(event->preeditString(), event->attributes());
  QLineEdit::inputMethodEvent(&preedit);
}

// ---- the user's edits ----

template <class Edit>
void TxtBoxEdit::userEdit(Edit&& edit) {
  const std::string before = text_;
  {
    const QScopedValueRollback<bool> quiet(quiet_, true);
    edit();
  }
  if (text_ != before && listener_) listener_->onChange();
}

// Typing into a full box does nothing. A paste replaces the selection with
// as much as fits, which may be nothing: with the maximum length already
// passed by a longer program-written text, pasting over a selection removes
// the selection and inserts what room is left.
void TxtBoxEdit::replaceSelection(std::string piece, Insert how) {
  if (locked_) return;
  const auto length = static_cast<std::int64_t>(utf8::length(text_));
  const auto selected = static_cast<std::int64_t>(characterCount(selectedText()));
  if (how == Insert::Typed && !typing::typedCharacterFits(limit_, length, selected)) return;
  const auto fits =
      typing::pastedCharacters(limit_, length, selected, static_cast<std::int64_t>(utf8::length(piece)));
  piece.resize(utf8::offsetOf(piece, static_cast<std::size_t>(fits)));
  if (piece.empty() && !hasSelectedText()) return;
  userEdit([&] {
    if (piece.empty()) {
      QLineEdit::del();  // the selection alone
    } else {
      QLineEdit::insert(fromUtf8(piece));
    }
  });
}

void TxtBoxEdit::deleteCharacter(bool forward) {
  if (locked_) return;
  userEdit([&] {
    if (forward) {
      QLineEdit::del();
    } else {
      QLineEdit::backspace();
    }
  });
}

void TxtBoxEdit::cutSelection() {
  if (locked_ || !hasSelectedText()) return;
  userEdit([&] { QLineEdit::cut(); });
}

void TxtBoxEdit::undoRedo(bool redo) {
  if (locked_) return;
  if (!history_.canStep(redo)) return;
  // The old text comes back as an edit of the user's: the change processing
  // runs on it as on any other.
  const TextSnapshot target = history_.step(redo, snapshot());
  userEdit([&] {
    QLineEdit::setText(fromUtf8(target.text));
    if (target.length > 0) {
      setSelection(target.start, target.length);
    } else {
      QLineEdit::setCursorPosition(target.start);
    }
  });
}

void TxtBoxEdit::pasteFromClipboard() {
  UserAction action(*this);
  guard_.run([&] { replaceSelection(clipboardText(QClipboard::Clipboard), Insert::Pasted); });
}

void TxtBoxEdit::replaceRange(int start, int end, const QString& text) {
  UserAction action(*this);
  guard_.run([&] {
    if (end > start) {
      setSelection(start, end - start);
    } else {
      QLineEdit::setCursorPosition(start);
    }
    replaceSelection(toUtf8(text), Insert::Pasted);
  });
}

void TxtBoxEdit::contextMenuEvent(QContextMenuEvent* event) {
  // The line edit's menu, with every editing entry going through this class.
  auto* menu = new QMenu(this);
  menu->setAttribute(Qt::WA_DeleteOnClose);
  auto add = [&](const char* text, QKeySequence::StandardKey keys, bool enabled, auto action) {
    QString label = QLineEdit::tr(text);
    const QString shortcut = QKeySequence(keys).toString(QKeySequence::NativeText);
    if (!shortcut.isEmpty()) label += QLatin1Char('\t') + shortcut;
    QAction* a = menu->addAction(label);
    a->setEnabled(enabled);
    connect(a, &QAction::triggered, this, [this, action] {
      UserAction edit(*this);
      guard_.run([&] { action(); });
    });
  };
  const bool editable = !locked_;
  const bool selected = hasSelectedText();
  add("&Undo", QKeySequence::Undo, editable && history_.canUndo(), [this] { undoRedo(false); });
  add("&Redo", QKeySequence::Redo, editable && history_.canRedo(), [this] { undoRedo(true); });
  menu->addSeparator();
  add("Cu&t", QKeySequence::Cut, editable && selected, [this] { cutSelection(); });
  add("&Copy", QKeySequence::Copy, selected, [this] { copy(); });
  add("&Paste", QKeySequence::Paste, editable && !QGuiApplication::clipboard()->text().isEmpty(),
      [this] { replaceSelection(clipboardText(QClipboard::Clipboard), Insert::Pasted); });
  add("Delete", QKeySequence::UnknownKey, editable && selected, [this] { deleteCharacter(true); });
  menu->addSeparator();
  add("Select All", QKeySequence::SelectAll, !text_.empty(), [this] { selectAll(); });
  if (extendMenu) extendMenu(*menu);
  menu->popup(event->globalPos());
}

// ---- mouse ----

bool TxtBoxEdit::raiseMouse(void (vektext::TextBoxListener::*notify)(std::int16_t&, std::int16_t&, float&,
                                                                     float&),
                            std::int16_t button, const QMouseEvent& event) {
  return guard_.run([&] {
    if (!listener_) return;
    const TwipsScale scale = TwipsScale::of(*this);
    std::int16_t Button = button;
    std::int16_t Shift = shiftStateOf(event.modifiers());
    auto X = static_cast<float>(scale.twipsX(event.position().x()));  // twips, in TxtBox's own coordinates
    auto Y = static_cast<float>(scale.twipsY(event.position().y()));
    (listener_->*notify)(Button, Shift, X, Y);
  });
}

void TxtBoxEdit::mousePressEvent(QMouseEvent* event) {
  if (!raiseMouse(&vektext::TextBoxListener::onMouseDown, buttonMaskOf(event->button()), *event)) return;
  clickArmed_ = event->button() == Qt::LeftButton;
  QLineEdit::mousePressEvent(event);
}

void TxtBoxEdit::mouseMoveEvent(QMouseEvent* event) {
  if (!raiseMouse(&vektext::TextBoxListener::onMouseMove, buttonMaskOf(event->buttons()), *event)) return;
  QLineEdit::mouseMoveEvent(event);
}

void TxtBoxEdit::mouseReleaseEvent(QMouseEvent* event) {
  const bool left = event->button() == Qt::LeftButton;
  const bool click = left && clickArmed_ && rect().contains(event->position().toPoint());
  if (left) clickArmed_ = false;
  if (!raiseMouse(&vektext::TextBoxListener::onMouseUp, buttonMaskOf(event->button()), *event)) return;
  if (event->button() == Qt::MiddleButton && QGuiApplication::clipboard()->supportsSelection()) {
    // Pasting the selection with the middle button: through the box's own paste.
    UserAction action(*this);
    if (!guard_.run([&] { replaceSelection(clipboardText(QClipboard::Selection), Insert::Pasted); })) return;
  } else {
    QLineEdit::mouseReleaseEvent(event);
  }
  if (click) {
    guard_.run([&] {
      if (listener_) listener_->onClick();
    });
  }
}

void TxtBoxEdit::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) {
    clickArmed_ = false;  // the release that ends a double click is no click
    if (!guard_.run([&] {
          if (listener_) listener_->onDblClick();
        }))
      return;
  }
  QLineEdit::mouseDoubleClickEvent(event);
}

void TxtBoxEdit::focusOutEvent(QFocusEvent* event) {
  QLineEdit::focusOutEvent(event);
  if (parentWidget()) parentWidget()->update();
  const Qt::FocusReason reason = event->reason();
  if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason && focusLeft) focusLeft(reason);
}

// ---- looks ----

// The frame around the control shows the focus of this box.
void TxtBoxEdit::focusInEvent(QFocusEvent* event) {
  QLineEdit::focusInEvent(event);
  if (parentWidget()) parentWidget()->update();
}

// A locked box looks and reads as a read-only line edit: no caret, and
// accessibility tools are told it cannot be edited. Its own editing goes
// through this class, which checks Locked itself.
void TxtBoxEdit::setLocked(bool locked) {
  locked_ = locked;
  setReadOnly(locked);
  if (parentWidget()) parentWidget()->update();
}

// A key the box types or moves the caret with takes precedence over the
// application's shortcuts, as a line edit decides; for those plain keys the
// answer is given here without looking up every standard key binding.
bool TxtBoxEdit::event(QEvent* event) {
  if (event->type() == QEvent::ShortcutOverride) {
    auto* key = static_cast<QKeyEvent*>(event);
    const Qt::KeyboardModifiers modifiers = key->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier);
    if (modifiers == Qt::NoModifier && key->key() < Qt::Key_Escape && !key->text().isEmpty()) {
      key->accept();
      return true;
    }
  }
  return QLineEdit::event(event);
}

QtTextBox::QtTextBox(ClientArea& area, TxtBoxEdit& edit)
    : Placement(area, "TxtBox", created::TxtBox), edit_(edit) {
  attach(edit);
}

}  // namespace vektext::qt
