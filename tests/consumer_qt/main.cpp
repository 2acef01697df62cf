// Places the installed widget on a form, types into it with real key events
// and exits 0 when it shows what it should.
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QVBoxLayout>
#include <cstdio>

#include "vektext/qt/vek_text_widget.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QWidget form;
  auto* amount = new vektext::qt::VekTextWidget(&form);
  (new QVBoxLayout(&form))->addWidget(amount);
  amount->setDecPlaces(2);
  form.show();
  QApplication::processEvents();
  amount->txtBox()->setCursorPosition(0);
  QKeyEvent press(QEvent::KeyPress, Qt::Key_7, Qt::NoModifier, QStringLiteral("7"));
  QApplication::sendEvent(amount->txtBox(), &press);
  std::printf("%s %g\n", qPrintable(amount->text()), amount->value());
  return amount->text() == QStringLiteral("7.00") && amount->value() == 7.0 ? 0 : 1;
}
