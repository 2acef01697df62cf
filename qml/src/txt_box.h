#pragma once
// TxtBox on the Qt Quick item: Qt Quick's own TextInput (made from
// `import QtQuick; TextInput {}`) for the user, and the text box the control
// runs against. The editing itself (what a key, a paste, undo or a click
// does) is the shared host::EditingTextBox; this file translates: Qt's
// events, caught by an event filter in front of the TextInput, go into it
// (box_input.h), and its text and selection come out into the TextInput's
// properties. What the TextInput does by itself stays its own: painting,
// the caret, selecting with the mouse or with Shift and an arrow, the input
// method's preedit.
//
// TextInput's own maximum length is set out of reach (it would also cut
// program writes); the box applies the control's limit to the user alone.

#include <QColor>
#include <QFont>
#include <QMetaProperty>
#include <QObject>
#include <QPalette>
#include <QPointer>
#include <QQuickItem>
#include <cstdint>
#include <functional>
#include <string>

#include "constituents.h"
#include "host_guard.h"
#include "vektext/host/editing_text_box.h"

class QKeyEvent;
class QInputMethodEvent;
class QMouseEvent;

namespace vektext::qml {

class QuickTextBox;

// The accessible attachment (QML's `Accessible`) of an item; null while it has none.
QObject* accessibleAttachment(const QObject& item);

// The event filter in front of the TextInput, and the TextInput's properties.
class TxtBoxInput final : public QObject {
  Q_OBJECT

 public:
  // `input` is the TextInput, owned by the container.
  TxtBoxInput(HostGuard& guard, QQuickItem& input);
  ~TxtBoxInput() override;

  QQuickItem& input() const { return input_; }
  QuickTextBox& box() const { return *box_; }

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

  // The user pastes `text` (the clipboard's, for a script), as Ctrl+V does
  // once KeyPress has let it through. Errors go to the guard.
  void paste(const std::string& text);

  // What TextInput holds, in its own units.
  QString shownText() const;
  int cursorUnits() const;
  int selectionStartUnits() const;
  int selectionEndUnits() const;
  void selectUnits(int anchor, int cursor);  // anchor == cursor: the caret alone
  void setInput(const char* name, const QVariant& value);

  // Names the accessible object of the box and tells it the value and its
  // bounds (the numeric styles), as a spin box has them.
  void describe(const QString& name, bool numeric, double value, double minimum, double maximum, double step);
  void announceValue(double value);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private Q_SLOTS:
  void textChangedByInput();

 private:
  friend class QuickTextBox;
  void keyPress(QKeyEvent& event);
  void inputMethod(QInputMethodEvent& event);
  bool mouse(QMouseEvent& event);
  // Lets TextInput handle `event` itself, from inside the filter.
  void forward(QEvent& event);
  qt::TwipsScale scale() const;

  // TextInput's own properties, set and read through its meta-object; those
  // every keystroke uses are looked up once.
  struct Properties {
    QMetaProperty text, cursorPosition, selectionStart, selectionEnd;
  };

  HostGuard& guard_;
  QQuickItem& input_;
  QuickTextBox* box_ = nullptr;      // the box this input shows (set by the box)
  Properties props_;                 // TextInput's text, caret and selection
  QPointer<QObject> accessible_;     // TextInput's accessible attachment
  QEvent* keyInProgress_ = nullptr;  // the key the box may hand back to the TextInput
  bool forwarding_ = false;          // an event is on its way to TextInput itself
  bool describing_ = false;          // the accessible value is being set by this class
};

// TxtBox's operations over the TextInput: the shared editing, its text and
// selection shown in the TextInput (positions converted between characters
// and UTF-16 units), its colours, font, alignment and Locked applied to it.
class QuickTextBox final : public Placement, public host::EditingTextBox {
 public:
  QuickTextBox(ClientArea& area, TxtBoxInput& input);

  bool enabled() const override { return enabled_; }
  void setEnabled(bool enabled) override;
  vektext::FontRef font() const override;
  void setFont(vektext::FontRef font) override;

  TxtBoxInput& input() const { return input_; }
  // Told when what the field is drawn with changed (colours, Locked, enabled).
  std::function<void()> looksChanged;
  // The container's colours and font: system colours are looked up in
  // `palette`, and a box without a font of its own shows `ambient`.
  void setSurroundings(const QPalette& palette, const QFont& ambient);
  // The colour the field shows behind the text (BackColor; a disabled box in
  // the default colour shows the disabled base; a locked one keeps the base,
  // as a read-only TextField of Basic or Fusion does).
  QColor fieldColour() const;
  // The font the text is shown in, and a count of its changes.
  QFont shownFont() const;
  std::uint64_t fontRevision() const { return fontRevision_; }
  // Pixels between the text and the sides.
  void setPadding(qreal padding);
  // The TextInput's enabled flag changed (with its parents').
  void enabledChangedByInput();
  // The decimal separator the TextInput shows in place of the point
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
  void coloursChanged() override;
  void lockedChanged() override;
  void applyColours();
  double dpiY() const;

  TxtBoxInput& input_;
  std::uint64_t fontRevision_ = 0;  // changes of the font shown so far
  bool enabled_ = true;
  vektext::FontRef font_;  // the font object set, shared with whoever set it; none: the ambient font
  QPalette palette_;       // the container's colours
  QFont ambient_;          // the container's font
  QChar separator_ = QLatin1Char('.');  // shown in place of the point
};

}  // namespace vektext::qml
