#include "accessibility.h"

#include <QAccessibleEditableTextInterface>
#include <QAccessibleTextInterface>
#include <QAccessibleValueInterface>
#include <QAccessibleWidget>
#include <QLabel>
#include <QStyle>
#include <algorithm>

#include "accessible_range.h"
#include "txt_box.h"
#include "vektext/qt/vek_text_widget.h"

namespace vektext::qt {
namespace {

VekTextWidget* controlOf(QWidget* edit) {
  return qobject_cast<VekTextWidget*>(edit->parentWidget());
}

// A label's text as read aloud: "&Amount:" is "Amount:", "&&" is "&".
QString withoutMnemonic(QString text) {
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (text[i] == QLatin1Char('&')) text.remove(i, 1);  // the character after it stays
  }
  return text;
}

// The text of a label whose buddy is `widget`, as QDoubleSpinBox is named.
QString buddyText(const QWidget* widget) {
  const QWidget* parent = widget->parentWidget();
  if (!parent) return {};
  for (const QLabel* label : parent->findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
    if (label->buddy() == widget) return withoutMnemonic(label->text());
  }
  return {};
}

// The container: the control as a whole, whose one accessible child is its
// text box. Text2 and the button pair are drawing only; their function is
// the text box's value interface and arrow keys.
class AccessibleContainer final : public QAccessibleWidget {
 public:
  explicit AccessibleContainer(VekTextWidget* widget) : QAccessibleWidget(widget, QAccessible::Client) {}

  int childCount() const override { return 1; }
  QAccessibleInterface* child(int index) const override {
    return index == 0 ? QAccessible::queryAccessibleInterface(edit()) : nullptr;
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    return child && child->object() == edit() ? 0 : -1;
  }
  QAccessibleInterface* childAt(int x, int y) const override {
    QAccessibleInterface* box = child(0);
    return box && box->rect().contains(x, y) ? box : nullptr;
  }
  // The name and description belong to the text box, which has the focus.
  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Name || t == QAccessible::Description) return {};
    return QAccessibleWidget::text(t);
  }

 private:
  QWidget* edit() const { return static_cast<VekTextWidget*>(widget())->txtBox(); }
};

// TxtBox, the object that has the focus: a spin box in the numeric styles
// (with the value, its bounds and the step), an editable text in the text
// box style, named from the control's accessible name or its buddy label.
// Edits made through it go through the box's own editing, like a paste.
class AccessibleTxtBox final : public QAccessibleWidget,
                               public QAccessibleValueInterface,
                               public QAccessibleTextInterface,
                               public QAccessibleEditableTextInterface {
 public:
  explicit AccessibleTxtBox(TxtBoxEdit* edit) : QAccessibleWidget(edit, QAccessible::EditableText) {}

  QAccessible::Role role() const override {
    return numeric() ? QAccessible::SpinBox : QAccessible::EditableText;
  }

  QString text(QAccessible::Text t) const override {
    VekTextWidget* c = control();
    switch (t) {
      case QAccessible::Name:
        if (c && !c->accessibleName().isEmpty()) return c->accessibleName();
        if (!box()->accessibleName().isEmpty()) return box()->accessibleName();
        return c ? buddyText(c) : QString();
      case QAccessible::Description:
        if (c && !c->accessibleDescription().isEmpty()) return c->accessibleDescription();
        return QAccessibleWidget::text(t);
      case QAccessible::Value: return box()->text();
      default: return QAccessibleWidget::text(t);
    }
  }

  QAccessible::State state() const override {
    QAccessible::State s = QAccessibleWidget::state();
    s.editable = !box()->isReadOnly();
    s.readOnly = box()->isReadOnly();
    s.selectableText = true;
    return s;
  }

  void* interface_cast(QAccessible::InterfaceType type) override {
    switch (type) {
      case QAccessible::ValueInterface:
        return numeric() ? static_cast<QAccessibleValueInterface*>(this) : nullptr;
      case QAccessible::TextInterface: return static_cast<QAccessibleTextInterface*>(this);
      case QAccessible::EditableTextInterface: return static_cast<QAccessibleEditableTextInterface*>(this);
      default: return QAccessibleWidget::interface_cast(type);
    }
  }

  // ---- the value: the number, its bounds and the spinner's step ----
  QVariant currentValue() const override { return control()->value(); }
  // A value from an assistive tool is kept within the bounds, as a spin
  // box keeps it; the setter's errors go to the error signal.
  void setCurrentValue(const QVariant& value) override {
    const double v = std::clamp(value.toDouble(), minimumValue().toDouble(), maximumValue().toDouble());
    control()->setProperty("Value", v);
  }
  QVariant maximumValue() const override { return range().maximum; }
  QVariant minimumValue() const override { return range().minimum; }
  QVariant minimumStepSize() const override { return control()->increment(); }

  // ---- the text ----
  void selection(int selectionIndex, int* startOffset, int* endOffset) const override {
    *startOffset = *endOffset = 0;
    if (selectionIndex != 0 || !box()->hasSelectedText()) return;
    *startOffset = box()->selectionStart();
    *endOffset = *startOffset + box()->selectionLength();
  }
  int selectionCount() const override { return box()->hasSelectedText() ? 1 : 0; }
  void addSelection(int startOffset, int endOffset) override { setSelection(0, startOffset, endOffset); }
  void removeSelection(int selectionIndex) override {
    if (selectionIndex == 0) box()->deselect();
  }
  void setSelection(int selectionIndex, int startOffset, int endOffset) override {
    if (selectionIndex == 0) box()->setSelection(startOffset, endOffset - startOffset);
  }
  int cursorPosition() const override { return box()->cursorPosition(); }
  void setCursorPosition(int position) override { box()->setCursorPosition(position); }
  QString text(int startOffset, int endOffset) const override {
    return box()->text().mid(startOffset, endOffset - startOffset);
  }
  int characterCount() const override { return static_cast<int>(box()->text().size()); }
  // Where a character is drawn: the text laid out at its alignment within
  // the box's field (a box scrolled sideways is not followed).
  QRect characterRect(int offset) const override {
    const QString shown = box()->text();
    if (offset < 0 || offset >= shown.size()) return {};
    const QFontMetrics metrics(box()->font());
    const QRect field = box()->contentsRect().adjusted(2, 0, -2, 0);  // a line edit's own margins
    const int width = metrics.horizontalAdvance(shown);
    const Qt::Alignment align = QStyle::visualAlignment(box()->layoutDirection(), box()->alignment());
    int x = field.left();
    if (align & Qt::AlignRight) x = field.right() + 1 - width;
    if (align & Qt::AlignHCenter) x = field.left() + (field.width() - width) / 2;
    x += metrics.horizontalAdvance(shown.left(offset));
    const QRect r(x, field.top() + (field.height() - metrics.height()) / 2,
                  metrics.horizontalAdvance(shown.at(offset)), metrics.height());
    return QRect(box()->mapToGlobal(r.topLeft()), r.size());
  }
  int offsetAtPoint(const QPoint& point) const override {
    for (int i = 0; i < characterCount(); ++i) {
      if (characterRect(i).contains(point)) return i;
    }
    return -1;
  }
  void scrollToSubstring(int, int) override {}
  QString attributes(int offset, int* startOffset, int* endOffset) const override {
    *startOffset = *endOffset = offset;
    return {};
  }

  // ---- edits ----
  void deleteText(int startOffset, int endOffset) override { replaceText(startOffset, endOffset, QString()); }
  void insertText(int offset, const QString& text) override { replaceText(offset, offset, text); }
  void replaceText(int startOffset, int endOffset, const QString& text) override {
    box()->replaceRange(startOffset, endOffset, text);
  }

 private:
  TxtBoxEdit* box() const { return static_cast<TxtBoxEdit*>(widget()); }
  VekTextWidget* control() const { return controlOf(widget()); }
  AccessibleRange range() const { return accessibleRange(control()->minValue(), control()->maxValue()); }
  bool numeric() const { return control() && control()->controlStyle() != VekTextWidget::AsTextBox; }
};

QAccessibleInterface* accessibleFactory(const QString& className, QObject* object) {
  if (!object || !object->isWidgetType()) return nullptr;
  if (className == QLatin1String(VekTextWidget::staticMetaObject.className())) {
    return new AccessibleContainer(static_cast<VekTextWidget*>(object));
  }
  if (className == QLatin1String(TxtBoxEdit::staticMetaObject.className())) {
    return new AccessibleTxtBox(static_cast<TxtBoxEdit*>(object));
  }
  return nullptr;
}

}  // namespace

namespace {
std::function<void(const QAccessibleEvent&)>& watcherOfAnnouncements() {
  static std::function<void(const QAccessibleEvent&)> watcher;
  return watcher;
}
}  // namespace

void announce(QAccessibleEvent& event) {
  if (const auto& watcher = watcherOfAnnouncements()) watcher(event);
  // Without a listener Qt would only make and keep the accessible object.
  if (QAccessible::isActive()) QAccessible::updateAccessibility(&event);
}

bool announcing() {
  return watcherOfAnnouncements() || QAccessible::isActive();
}

void watchAnnouncements(std::function<void(const QAccessibleEvent&)> watcher) {
  watcherOfAnnouncements() = std::move(watcher);
}

void installAccessibility() {
  static const bool installed = [] {
    QAccessible::installFactory(accessibleFactory);
    return true;
  }();
  (void)installed;
}

}  // namespace vektext::qt
