// A QML program that knows nothing of VekText but its import: it loads the
// installed module from QML_IMPORT_PATH, declares a spinner and types into it.
#include <QGuiApplication>
#include <QKeyEvent>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <cstdio>

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  QQmlEngine engine;
  QQmlComponent component(&engine);
  component.setData(
      "import QtQuick\nimport VekText\n"
      "VekText { style: VekText.AsSpinner; decPlaces: 2; maxValue: 100; value: 5 }\n",
      QUrl(QStringLiteral("file:///installed.qml")));
  auto* box = qobject_cast<QQuickItem*>(component.create());
  if (!box) {
    std::fprintf(stderr, "%s\n", qPrintable(component.errorString()));
    return 1;
  }
  QQuickWindow window;
  box->setParentItem(window.contentItem());
  window.show();
  box->forceActiveFocus();
  QKeyEvent up(QEvent::KeyPress, Qt::Key_Up, Qt::NoModifier);
  QCoreApplication::sendEvent(&window, &up);
  const QString text = box->property("text").toString();
  std::printf("%s\n", qPrintable(text));
  return text == QStringLiteral("6.00") ? 0 : 1;
}
