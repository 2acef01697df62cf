// vektext-qml-example: an order form in Qt Quick with the VekText module.
//   vektext-qml-example [--controls-style Basic|Fusion]          the form
//   vektext-qml-example --beside                                the control beside Qt Quick Controls
//   vektext-qml-example --screenshot DIR [--controls-style S]   PNG pictures of both in DIR, then exit
// (QT_QUICK_CONTROLS_STYLE chooses the style as well.)

#include <QCommandLineParser>
#include <QDir>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QTimer>
#include <cstdio>

namespace {

void settle() {
  for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
}

// Types `text` into `item` with real key events, as a user would.
void typeInto(QQuickWindow& window, QQuickItem& item, const QString& text) {
  item.forceActiveFocus();
  for (QChar c : text) {
    int key = c.toUpper().unicode();  // Qt names letter keys by their capital
    if (c.isDigit()) key = Qt::Key_0 + c.digitValue();
    if (c == QLatin1Char('.')) key = Qt::Key_Period;
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(c));
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(c));
    QCoreApplication::sendEvent(&window, &press);
    QCoreApplication::sendEvent(&window, &release);
  }
  settle();
}

void pressKey(QQuickWindow& window, int key) {
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
  QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
  QCoreApplication::sendEvent(&window, &press);
  QCoreApplication::sendEvent(&window, &release);
  settle();
}

// The form after a little use: a name, a price typed over 0.00, the
// quantity stepped up twice; the spinner keeps the focus.
bool useForm(QQuickWindow& window) {
  auto* customer = window.findChild<QQuickItem*>(QStringLiteral("customer"));
  auto* price = window.findChild<QQuickItem*>(QStringLiteral("price"));
  auto* quantity = window.findChild<QQuickItem*>(QStringLiteral("quantity"));
  if (!customer || !price || !quantity) {
    std::fprintf(stderr, "vektext-qml-example: the form has changed: no customer, price or quantity\n");
    return false;
  }
  typeInto(window, *customer, QStringLiteral("Ada Lovelace"));
  price->setProperty("value", 0);
  price->forceActiveFocus();
  pressKey(window, Qt::Key_Home);
  typeInto(window, *price, QStringLiteral("24.95"));
  quantity->forceActiveFocus();
  pressKey(window, Qt::Key_Up);
  pressKey(window, Qt::Key_Up);
  return true;
}

bool save(QQuickWindow& window, const QString& path) {
  if (!window.grabWindow().save(path, "PNG")) {
    std::fprintf(stderr, "vektext-qml-example: cannot write %s\n", qPrintable(path));
    return false;
  }
  std::printf("%s\n", qPrintable(path));
  return true;
}

QQuickWindow* load(QQmlApplicationEngine& engine, const char* file) {
  engine.load(QUrl(QStringLiteral("qrc:/vektext/example/") + QLatin1String(file)));
  if (engine.rootObjects().isEmpty()) return nullptr;
  return qobject_cast<QQuickWindow*>(engine.rootObjects().constLast());
}

}  // namespace

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  QGuiApplication::setApplicationName(QStringLiteral("vektext-qml-example"));
  QCommandLineParser parser;
  parser.setApplicationDescription(QStringLiteral("An order form in Qt Quick with the VekText module."));
  parser.addHelpOption();
  QCommandLineOption screenshotOption(QStringLiteral("screenshot"),
                                      QStringLiteral("Write a PNG picture of the form to <dir> and exit."),
                                      QStringLiteral("dir"));
  QCommandLineOption styleOption(QStringLiteral("controls-style"),
                                 QStringLiteral("The style of Qt Quick Controls (Basic, Fusion)."),
                                 QStringLiteral("style"));
  QCommandLineOption besideOption(
      QStringLiteral("beside"),
      QStringLiteral("Show the control beside Qt Quick Controls instead of the form."));
  parser.addOption(screenshotOption);
  parser.addOption(besideOption);
  parser.addOption(styleOption);
  parser.process(app);
  if (parser.isSet(styleOption)) QQuickStyle::setStyle(parser.value(styleOption));

  QQmlApplicationEngine engine;
  // The module as built; an installed one is found on Qt's own import path.
  engine.addImportPath(QStringLiteral(VEKTEXT_QML_IMPORT_DIR));
  if (!parser.isSet(screenshotOption)) {
    const bool beside = parser.isSet(besideOption);
    return load(engine, beside ? "Beside.qml" : "Main.qml") ? QGuiApplication::exec() : 1;
  }

  const QString directory = parser.value(screenshotOption);
  if (!QDir().mkpath(directory)) {
    std::fprintf(stderr, "vektext-qml-example: cannot create %s\n", qPrintable(directory));
    return 1;
  }
  const QString style = QQuickStyle::name().toLower();
  QQuickWindow* form = load(engine, "Main.qml");
  if (!form) return 1;
  settle();
  if (!useForm(*form) ||
      !save(*form, QDir(directory).filePath(QStringLiteral("qml-order-form-%1.png").arg(style))))
    return 1;
  QQuickWindow* beside = load(engine, "Beside.qml");
  if (!beside) return 1;
  settle();
  if (auto* focused = beside->findChild<QQuickItem*>(QStringLiteral("focused"))) focused->forceActiveFocus();
  settle();
  return save(*beside, QDir(directory).filePath(QStringLiteral("qml-beside-controls-%1.png").arg(style))) ? 0
                                                                                                          : 1;
}
