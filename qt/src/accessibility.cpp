#include "accessibility.h"

#include <QAccessibleValueInterface>
#include <QAccessibleWidget>
#include <QLineEdit>
#include <limits>

#include "vektext/qt/vek_text_widget.h"

namespace vektext::qt {
namespace {

class AccessibleVekText final : public QAccessibleWidget, public QAccessibleValueInterface {
 public:
  explicit AccessibleVekText(VekTextWidget* widget) : QAccessibleWidget(widget, QAccessible::SpinBox) {}

  QAccessible::Role role() const override {
    return control()->controlStyle() == VekTextWidget::AsSpinner ? QAccessible::SpinBox
                                                                  : QAccessible::EditableText;
  }

  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Value) return control()->txtBox()->text();
    return QAccessibleWidget::text(t);
  }

  void* interface_cast(QAccessible::InterfaceType type) override {
    if (type == QAccessible::ValueInterface && numeric()) return static_cast<QAccessibleValueInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
  }

  // The value interface: the number, its bounds and the spinner's step.
  QVariant currentValue() const override { return control()->value(); }
  void setCurrentValue(const QVariant& value) override {
    VekTextWidget* c = control();
    c->setProperty("Value", value.toDouble());  // errors go to the error signal
  }
  QVariant maximumValue() const override {
    const double max = control()->maxValue();
    return max > 0 ? max : std::numeric_limits<double>::max();  // 0 or less: no upper bound
  }
  QVariant minimumValue() const override { return control()->minValue(); }
  QVariant minimumStepSize() const override { return control()->increment(); }

 private:
  VekTextWidget* control() const { return static_cast<VekTextWidget*>(widget()); }
  bool numeric() const { return control()->controlStyle() != VekTextWidget::AsTextBox; }
};

QAccessibleInterface* accessibleFactory(const QString& className, QObject* object) {
  if (className == QLatin1String(VekTextWidget::staticMetaObject.className()) && object &&
      object->isWidgetType()) {
    return new AccessibleVekText(static_cast<VekTextWidget*>(object));
  }
  return nullptr;
}

}  // namespace

void installAccessibility() {
  static const bool installed = [] {
    QAccessible::installFactory(accessibleFactory);
    return true;
  }();
  (void)installed;
}

}  // namespace vektext::qt
