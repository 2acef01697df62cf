// Places the installed widget on a form, types into it with real key events
// and exits 0 when it shows what it should, and when the installed delegate
// shows a cell's number as the control does.
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QVBoxLayout>
#include <cstdio>

#include "vektext/qt/vek_text_delegate.h"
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
  const vektext::qt::VekTextDelegate cells({{"DecPlaces", 2}});
  const QString cell = cells.displayText(5, QLocale::c());
  std::printf("%s %g %s\n", qPrintable(amount->text()), amount->value(), qPrintable(cell));
  const bool typed = amount->text() == QStringLiteral("7.00") && amount->value() == 7.0;
  return typed && cell == QStringLiteral("5.00") ? 0 : 1;
}
