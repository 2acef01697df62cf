// vektext-play-qt: runs a play script against the real Qt widget.
//   vektext-play-qt [FILE]    FILE, or standard input when absent or "-"
// Offscreen unless QT_QPA_PLATFORM says otherwise.

#include <QApplication>
#include <iostream>
#include <string>

#include "qt_play_backend.h"
#include "vektext/play/play_runner.h"

int main(int argc, char** argv) {
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  const QStringList args = QApplication::arguments();  // Qt's own options removed
  if (args.size() > 2) {
    std::cerr << "usage: vektext-play-qt [FILE]\n";
    return 2;
  }
  const std::string file = args.size() == 2 ? args[1].toStdString() : "-";
  vektext::qt::QtPlayBackend backend;
  vektext::play::PlayRunner runner(backend, std::cout);
  vektext::qt::attachAboutCommands(runner, backend);
  return runner.runFile(file, "vektext-play-qt");
}
