// TxtBox on the widget, in this order: the line edit's set-up, keys and the
// input method, the mouse, the focus, the context menu, then the text box
// operations over the line edit.

#include "txt_box.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <limits>

#include "box_input.h"
#include "shown_text.h"
#include "units.h"
#include "utf16.h"
#include "vektext/platform/created_design.h"
#include "vektext/runtime/error.h"

namespace vektext::qt {

TxtBoxEdit::TxtBoxEdit(HostGuard& guard, QWidget* parent) : QLineEdit(parent), guard_(guard) {
  setObjectName(QStringLiteral("TxtBox"));
  // Out of reach: Qt's limit would also cut program writes. The user's limit is the box's.
  QLineEdit::setMaxLength(std::numeric_limits<int>::max());
  setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  setMouseTracking(true);  // MouseMove is raised without a button held, too
  setAcceptDrops(false);   // a drop would pass by the maximum length and Locked
  // The container draws the field's frame around all three constituents,
  // and its field colour shows through the box. While the box has the
  // focus it paints all of its own rectangle (opaque() below).
  setFrame(false);
  // Changed behind the box's back (a host calling the line edit's own
  // slots): the control hears of it like of any other change.
  connect(this, &QLineEdit::textChanged, this, [this](const QString& text) {
    if (box_ && !box_->writing()) guard_.run([&] { box_->changedByToolkit(controlForm(text, box_->separator())); });
  });
}

// ---- keys and the input method ----

void TxtBoxEdit::keyPressEvent(QKeyEvent* event) {
  const bool numeric = numericStyle && numericStyle();
  keyInProgress_ = event;
  const bool taken = pressKey(*box_, guard_, *event, numeric, locale());
  keyInProgress_ = nullptr;
  event->setAccepted(taken);
}

void TxtBoxEdit::lineEditKey() {
  if (keyInProgress_) QLineEdit::keyPressEvent(keyInProgress_);
}

void TxtBoxEdit::keyReleaseEvent(QKeyEvent* event) {
  releaseKey(*box_, guard_, *event);
  QLineEdit::keyReleaseEvent(event);
}

void TxtBoxEdit::inputMethodEvent(QInputMethodEvent* event) {
  const QString commit = event->commitString();
  if (commit.isEmpty()) {
    QLineEdit::inputMethodEvent(event);
    return;
  }
  commitText(*box_, guard_, commit);
  // The preedit stays the line edit's.
  QInputMethodEvent preedit(event->preeditString(), event->attributes());
  QLineEdit::inputMethodEvent(&preedit);
}

// ---- the mouse ----

void TxtBoxEdit::mousePressEvent(QMouseEvent* event) {
  if (!mouseDown(*box_, guard_, *event, TwipsScale::of(*this))) return;
  QLineEdit::mousePressEvent(event);
}

void TxtBoxEdit::mouseMoveEvent(QMouseEvent* event) {
  if (!mouseMove(*box_, guard_, *event, TwipsScale::of(*this))) return;
  QLineEdit::mouseMoveEvent(event);
}

void TxtBoxEdit::mouseReleaseEvent(QMouseEvent* event) {
  bool click = false;
  const bool inside = rect().contains(event->position().toPoint());
  if (!mouseUp(*box_, guard_, *event, TwipsScale::of(*this), inside, click)) return;
  if (event->button() == Qt::MiddleButton && QGuiApplication::clipboard()->supportsSelection()) {
    if (!pasteSelection(*box_, guard_, box_->separator())) return;
  } else {
    QLineEdit::mouseReleaseEvent(event);
  }
  if (click) clicked(*box_, guard_);
}

void TxtBoxEdit::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && !doubleClicked(*box_, guard_)) return;
  QLineEdit::mouseDoubleClickEvent(event);
}

// ---- the focus ----

// Typed into, the box paints all of its own rectangle in the field's
// colour (styles may round the panel), so that nothing beneath it repaints
// with each key. Without the focus it is not opaque: Qt unites the opaque
// children of a window into one region whenever it repaints it, and a form
// of thousands of opaque boxes made each repaint cost as much as the
// square of their number.
void TxtBoxEdit::opaque(bool on) {
  if (testAttribute(Qt::WA_OpaquePaintEvent) == on) return;
  setAttribute(Qt::WA_OpaquePaintEvent, on);
  setAutoFillBackground(on);
}

void TxtBoxEdit::focusOutEvent(QFocusEvent* event) {
  opaque(false);
  QLineEdit::focusOutEvent(event);
  if (parentWidget()) parentWidget()->update();  // the frame shows the focus of this box
  const Qt::FocusReason reason = event->reason();
  if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason && focusLeft) focusLeft(reason);
}

void TxtBoxEdit::focusInEvent(QFocusEvent* event) {
  opaque(true);
  QLineEdit::focusInEvent(event);  // selects all when tabbed into
  focusEntered(*box_, numericStyle && numericStyle(), event->reason());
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

// ---- the context menu and the host's edits ----

void TxtBoxEdit::pasteFromClipboard() {
  guard_.run([&] { box_->command(host::EditCommand::Paste); });
}

void TxtBoxEdit::replaceRange(int start, int end, const QString& text) {
  guard_.run([&] {
    box_->replaceRange(selectionOf(QLineEdit::text(), start, end), controlForm(text, box_->separator()));
  });
}

// The line edit's menu, with every editing entry going through the box.
void TxtBoxEdit::contextMenuEvent(QContextMenuEvent* event) {
  auto* menu = new QMenu(this);
  menu->setAttribute(Qt::WA_DeleteOnClose);
  auto add = [&](const char* text, QKeySequence::StandardKey keys, bool enabled, host::EditCommand command) {
    QString label = QLineEdit::tr(text);
    const QString shortcut = QKeySequence(keys).toString(QKeySequence::NativeText);
    if (!shortcut.isEmpty()) label += QLatin1Char('\t') + shortcut;
    QAction* a = menu->addAction(label);
    a->setEnabled(enabled);
    connect(a, &QAction::triggered, this, [this, command] {
      guard_.run([&] {
        if (command == host::EditCommand::None) {
          box_->deleteSelection();
        } else {
          box_->command(command);
        }
      });
    });
  };
  const bool editable = !box_->locked();
  const bool selected = hasSelectedText();
  add("&Undo", QKeySequence::Undo, editable && box_->canUndo(), host::EditCommand::Undo);
  add("&Redo", QKeySequence::Redo, editable && box_->canRedo(), host::EditCommand::Redo);
  menu->addSeparator();
  add("Cu&t", QKeySequence::Cut, editable && selected, host::EditCommand::Cut);
  add("&Copy", QKeySequence::Copy, selected, host::EditCommand::Copy);
  add("&Paste", QKeySequence::Paste, editable && !QGuiApplication::clipboard()->text().isEmpty(),
      host::EditCommand::Paste);
  add("Delete", QKeySequence::UnknownKey, editable && selected, host::EditCommand::None);
  menu->addSeparator();
  add("Select All", QKeySequence::SelectAll, !text().isEmpty(), host::EditCommand::SelectAll);
  if (extendMenu) extendMenu(*menu);
  menu->popup(event->globalPos());
}

// ---- the text box operations over the line edit ----

QtTextBox::QtTextBox(ClientArea& area, TxtBoxEdit& edit)
    : Placement(area, "TxtBox", created::TxtBox), edit_(edit) {
  attach(edit);
  edit.box_ = this;
}

// Positions the control sees count characters; the line edit's count UTF-16 units.
host::Selection QtTextBox::selection() const {
  const QString shown = edit_.text();
  if (edit_.hasSelectedText()) return selectionOf(shown, edit_.selectionStart(), edit_.selectionEnd());
  return {charactersBefore(shown, edit_.cursorPosition()), 0};
}

void QtTextBox::showSelection(host::Selection selection) {
  const UnitRange units = unitsOf(edit_.text(), selection);
  if (units.end > units.start) {
    edit_.setSelection(units.start, units.end - units.start);
  } else {
    edit_.setCursorPosition(units.start);  // beyond the end: the end
  }
}

void QtTextBox::showText(const std::string& text, host::Selection selection) {
  edit_.QLineEdit::setText(shownForm(text, separator_));
  showSelection(selection);
}

void QtTextBox::setSeparator(QChar separator) {
  if (separator == separator_) return;
  separator_ = separator;
  showAgain();
}

void QtTextBox::toolkitKey() {
  edit_.lineEditKey();  // Shift selects, Ctrl moves by words: the line edit's own
}

// What is pasted and copied is what the line edit shows: the separator on
// show stands for the point.
std::string QtTextBox::clipboardText() {
  return controlForm(QGuiApplication::clipboard()->text(QClipboard::Clipboard), separator_);
}

void QtTextBox::toClipboard(const std::string& text) {
  QGuiApplication::clipboard()->setText(shownForm(text, separator_));
}

void QtTextBox::alignmentChanged() {
  static constexpr Qt::Alignment kHorizontal[] = {Qt::AlignLeft, Qt::AlignRight, Qt::AlignHCenter};
  edit_.setAlignment(kHorizontal[alignment()] | Qt::AlignVCenter);
}

// A locked box looks and reads as a read-only line edit: no caret, and
// accessibility tools are told it cannot be edited. Its editing goes through
// the box, which checks Locked itself.
void QtTextBox::lockedChanged() {
  edit_.setReadOnly(locked());
  if (edit_.parentWidget()) edit_.parentWidget()->update();
}

void QtTextBox::applyColours() {
  // System colours are looked up in the container's palette. (Its children
  // learn of a new palette only after the container itself.)
  const QPalette inherited = colourSource_ ? colourSource_->palette() : QApplication::palette(&edit_);
  QPalette p = edit_.palette();
  p.setColor(QPalette::Base, resolveColour(backColor(), inherited));
  const QColor text = resolveColour(foreColor(), inherited);
  p.setColor(QPalette::Active, QPalette::Text, text);
  p.setColor(QPalette::Inactive, QPalette::Text, text);  // a disabled box keeps the grey text
  edit_.setPalette(p);
}

// A box that was never given a font of its own shows the form's, and
// follows it when it changes; so does one given a font equal to the form's.
vektext::FontRef QtTextBox::font() const {
  return font_ ? font_ : fromQFont(edit_.font(), edit_.logicalDpiY());
}

void QtTextBox::setFont(vektext::FontRef font) {
  if (!font) throw Error(ErrorNumber::InvalidPropertyValue);
  const QFont base = edit_.parentWidget() ? edit_.parentWidget()->font() : QApplication::font(&edit_);
  const QFont chosen = toQFont(*font, base);
  if (chosen == base) {
    edit_.setFont(QFont());
    font_.reset();
  } else {
    edit_.setFont(chosen);
    font_ = std::move(font);
  }
}

}  // namespace vektext::qt
