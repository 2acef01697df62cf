#pragma once
// TxtBox on the widget: a line edit for the user, and the text box the
// control runs against. The editing itself (what a key, a paste, undo or a
// click does) is the shared host::EditingTextBox; this file translates:
// Qt's events go into it (box_input.h), and its text and selection come out
// into the line edit. What the line edit does by itself stays its own: its
// painting, the caret's blinking, selecting with the mouse or with Shift and
// an arrow, the input method's preedit.
//
// The line edit's own maximum length is set out of reach (it would also cut
// program writes); the box applies the control's limit to the user alone.

#include <QLineEdit>
#include <cstdint>
#include <functional>
#include <string>

#include "constituents.h"
#include "host_guard.h"
#include "vektext/host/editing_text_box.h"

class QMenu;

namespace vektext::qt {

class QtTextBox;

class TxtBoxEdit final : public QLineEdit {
  Q_OBJECT

 public:
  TxtBoxEdit(HostGuard& guard, QWidget* parent);

  QtTextBox& box() const { return *box_; }
  // Told when the focus left this box, unless it went to a menu or another
  // window; the owner decides whether it left the control.
  std::function<void(Qt::FocusReason)> focusLeft;
  // Whether the control is in a numeric style, where the keypad's decimal
  // key and the locale's decimal comma type the point.
  std::function<bool()> numericStyle;
  // Adds the owner's entries (a spinner's steps) to the context menu.
  std::function<void(QMenu&)> extendMenu;

  // The user pastes what the clipboard holds, as the context menu does.
  // Errors go to the guard.
  void pasteFromClipboard();
  // An edit from an assistive tool: code units start to end replaced by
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
  friend class QtTextBox;
  // The key in progress, handled by the line edit itself.
  void lineEditKey();
  // Paints all of its rectangle (while it has the focus) or lets the
  // container's field show through.
  void opaque(bool on);

  HostGuard& guard_;
  QtTextBox* box_ = nullptr;         // the box this line edit shows (set by the box)
  QKeyEvent* keyInProgress_ = nullptr;  // the key the box may hand back to the line edit
};

// TxtBox's operations over the line edit: the shared editing, its text and
// selection shown in the line edit (positions converted between characters
// and UTF-16 units), its colours, font, alignment and Locked applied to it.
class QtTextBox final : public Placement, public host::EditingTextBox {
 public:
  QtTextBox(ClientArea& area, TxtBoxEdit& edit);

  bool enabled() const override { return !edit_.testAttribute(Qt::WA_ForceDisabled); }
  void setEnabled(bool enabled) override { edit_.setEnabled(enabled); }
  vektext::FontRef font() const override;
  void setFont(vektext::FontRef font) override;

  TxtBoxEdit& edit() const { return edit_; }
  // The widget whose palette system colours are looked up in (the
  // container), and resolving them again after that palette changed.
  void setColourSource(const QWidget* source) { colourSource_ = source; }
  void applyColours();
  // The decimal separator the line edit shows in place of the point
  // (shown_text.h), and showing the text again with another.
  QChar separator() const { return separator_; }
  void setSeparator(QChar separator);

 private:
  host::Selection selection() const override;
  void showSelection(host::Selection selection) override;
  void showText(const std::string& text, host::Selection selection) override;
  void toolkitKey() override;
  std::string clipboardText() override;
  void toClipboard(const std::string& text) override;
  void alignmentChanged() override;
  void coloursChanged() override { applyColours(); }
  void lockedChanged() override;

  TxtBoxEdit& edit_;
  vektext::FontRef font_;  // the font object set, shared with whoever set it; none: the form's font
  const QWidget* colourSource_ = nullptr;  // whose palette resolves system colours
  QChar separator_ = QLatin1Char('.');     // shown in place of the point
};

}  // namespace vektext::qt
