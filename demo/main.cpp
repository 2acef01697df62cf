// vektext-demo: the three kinds of vekText on a form, with a property panel,
// a live event log, form files and the about dialog.
//   vektext-demo                   the interactive demo
//   vektext-demo --screenshot DIR  write PNG pictures of it to DIR and exit

#include <QApplication>
#include <QCommandLineParser>
#include <cstdio>

#include "main_window.h"
#include "screenshots.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setOrganizationName(QStringLiteral("VekText"));
  QApplication::setApplicationName(QStringLiteral("vektext-demo"));

  QCommandLineParser parser;
  parser.setApplicationDescription(QStringLiteral("VekText demo: a text box, a number box and a spinner."));
  parser.addHelpOption();
  QCommandLineOption screenshot(QStringLiteral("screenshot"),
                                QStringLiteral("Write PNG pictures of the demo to <dir> and exit."),
                                QStringLiteral("dir"));
  parser.addOption(screenshot);
  parser.process(app);

  if (parser.isSet(screenshot)) {
    const QStringList files = vektext::demo::writeScreenshots(parser.value(screenshot));
    for (const QString& f : files) std::printf("%s\n", qPrintable(f));
    return files.isEmpty() ? 1 : 0;
  }

  vektext::demo::MainWindow window;
  window.show();
  return QApplication::exec();
}
