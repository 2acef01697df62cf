// vektext-play-qml: runs a play script against the Qt Quick item.
//   vektext-play-qml [FILE]    FILE, or standard input when absent or "-"
// Offscreen unless QT_QPA_PLATFORM says otherwise.

#include <QGuiApplication>
#include <iostream>
#include <string>

#include "qml_play_backend.h"
#include "vektext/play/play_runner.h"

int main(int argc, char** argv) {
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  const QStringList args = QGuiApplication::arguments();  // Qt's own options removed
  if (args.size() > 2) {
    std::cerr << "usage: vektext-play-qml [FILE]\n";
    return 2;
  }
  const std::string file = args.size() == 2 ? args[1].toStdString() : "-";
  vektext::qml::QmlPlayBackend backend;
  vektext::play::PlayRunner runner(backend, std::cout);
  vektext::qml::attachAboutCommands(runner, backend);
  return runner.runFile(file, "vektext-play-qml");
}
