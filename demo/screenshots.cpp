/*
 * Builds the demo window, puts its three controls into typical states and saves PNG pictures of
 * the window, each control and the about dialog. settle runs pending events so each grab shows the
 * latest state, and save records every written path. The modal about dialog is pictured from a
 * timer that fires inside its own event loop.
 */
#include "screenshots.h"

#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPixmap>
#include <QTimer>
#include <cstdio>

#include "main_window.h"
#include "vektext/qt/vek_text_widget.h"

namespace vektext::demo {
namespace {

// Types `text` into a control's text box with real key events, so the
// picture shows what a user's typing leaves.
void typeInto(qt::VekTextWidget* w, const QString& text) {
  QLineEdit* box = w->txtBox();
  box->setFocus();
  for (QChar c : text) {
    // Digits map to Key_0 plus their value (for example '5' gives Key_0 + 5) and '.' maps to
    // Key_Period; any other character falls back to its capital's code point, as Qt names letter
    // keys.
    const int key = c.isDigit() ? Qt::Key_0 + c.digitValue() : c == QLatin1Char('.') ? Qt::Key_Period : 0;
    QKeyEvent press(QEvent::KeyPress, key ? key : c.toUpper().unicode(), Qt::NoModifier, QString(c));
    QKeyEvent release(QEvent::KeyRelease, key ? key : c.toUpper().unicode(), Qt::NoModifier, QString(c));
    QApplication::sendEvent(box, &press);
    QApplication::sendEvent(box, &release);
  }
}

void settle() {
  for (int i = 0; i < 5; ++i) QApplication::processEvents();
}

bool save(const QPixmap& picture, const QString& path, QStringList& written) {
  if (picture.isNull() || !picture.save(path, "PNG")) {
    std::fprintf(stderr, "vektext-demo: cannot write %s\n", qPrintable(path));
    return false;
  }
  written << path;
  return true;
}

}  // namespace

QStringList writeScreenshots(const QString& directory) {
  QStringList written;
  if (!QDir().mkpath(directory)) {
    std::fprintf(stderr, "vektext-demo: cannot create %s\n", qPrintable(directory));
    return {};
  }
  const QDir dir(directory);
  MainWindow window(false);
  window.show();
  settle();

  window.plain()->setText(QStringLiteral("Hello, form"));
  window.amount()->setText(QStringLiteral("0.00"));
  // Typing starts in front of the preset "0.00" rather than after it.
  window.amount()->txtBox()->setCursorPosition(0);
  typeInto(window.amount(), QStringLiteral("1234.5"));
  window.spinner()->setText(QStringLiteral("42"));
  window.spinner()->stepUp();
  settle();

  bool ok = save(window.grab(), dir.filePath(QStringLiteral("demo-window.png")), written) &&
            save(window.plain()->grab(), dir.filePath(QStringLiteral("text-box.png")), written) &&
            save(window.amount()->grab(), dir.filePath(QStringLiteral("number-box.png")), written) &&
            save(window.spinner()->grab(), dir.filePath(QStringLiteral("spinner.png")), written);
  // The && chain stops at the first failed save, and the paths already written are dropped.
  if (!ok) return {};

  // The about dialog is modal: picture it once it is up, then close it.
  QString aboutPath = dir.filePath(QStringLiteral("about.png"));
  bool aboutSaved = false;
  // The timer fires inside showAboutBox's modal loop, and closing the dialog lets that call
  // return. If no modal widget is up after 200 ms, aboutSaved stays false.
  QTimer::singleShot(200, [&] {
    if (QWidget* dialog = QApplication::activeModalWidget()) {
      aboutSaved = save(dialog->grab(), aboutPath, written);
      dialog->close();
    }
  });
  window.spinner()->showAboutBox();
  if (!aboutSaved) {
    std::fprintf(stderr, "vektext-demo: the about dialog could not be pictured\n");
    return {};
  }
  return written;
}

}  // namespace vektext::demo
