// The first control a process makes, alone in a fresh process: what
// assistive tools read of it is what they read of every later one (Qt keeps
// the accessible interface it first made for an object).

#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QLabel>
#include <QLineEdit>
#include <QtTest>

#include "vektext/qt/vek_text_widget.h"

using vektext::qt::VekTextWidget;

class FirstInstanceTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void firstWidgetReadsAsASpinBox() {
    QWidget form;
    auto* label = new QLabel(QStringLiteral("&Amount:"), &form);
    auto* first = new VekTextWidget(&form);  // the process's first
    label->setBuddy(first);
    first->setDecPlaces(2);
    first->setValue(4.25);
    auto* second = new VekTextWidget(&form);
    second->setAccessibleName(QStringLiteral("Quantity"));
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    for (VekTextWidget* box : {first, second}) {
      QAccessibleInterface* focused = QAccessible::queryAccessibleInterface(box->txtBox());
      QVERIFY(focused);
      QCOMPARE(focused->role(), QAccessible::SpinBox);
      QCOMPARE(focused->text(QAccessible::Name),
               box == first ? QStringLiteral("Amount:") : QStringLiteral("Quantity"));
      QCOMPARE(focused->text(QAccessible::Value), box->txtBox()->text());
      QVERIFY(focused->valueInterface());
      QCOMPARE(focused->valueInterface()->currentValue().toDouble(), box->value());
    }
  }
};

QTEST_MAIN(FirstInstanceTest)
#include "tst_first_instance.moc"
