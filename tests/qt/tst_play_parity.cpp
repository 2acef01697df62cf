// Play scripts on both backends: every golden script (tests/play/scripts)
// and this folder's own (tests/qt/scripts) runs on the headless host and on
// the real Qt widget, command by command, and the traces must be equal,
// except for the differences the Qt backend documents, which are allowed
// exactly where they arise and are checked themselves.

#include <QDir>
#include <QtTest>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "qt_play_backend.h"
#include "vektext/play/about_commands.h"
#include "vektext/play/headless_backend.h"
#include "vektext/play/play_runner.h"
#include "vektext/play/script_lexer.h"

using vektext::play::HeadlessBackend;
using vektext::play::PlayBackend;
using vektext::play::PlayRunner;
using vektext::play::ScriptError;
using vektext::qt::QtPlayBackend;

namespace {

namespace fs = std::filesystem;

// One script's trace, cut at the commands: the lines each command printed.
struct Trace {
  std::vector<std::string> commands;
  std::vector<std::string> output;
};

// Runs `lines` on `backend` in a scratch directory (for save and load).
Trace run(PlayBackend& backend, const std::vector<std::string>& lines, bool headless) {
  const fs::path scratch = fs::temp_directory_path() / "vektext-parity";
  fs::create_directories(scratch);
  const fs::path previous = fs::current_path();
  fs::current_path(scratch);
  std::ostringstream out;
  Trace trace;
  {
    PlayRunner runner(backend, out);
    if (headless) {
      vektext::play::attachAboutCommands(runner, static_cast<HeadlessBackend&>(backend));
    } else {
      vektext::qt::attachAboutCommands(runner, static_cast<QtPlayBackend&>(backend));
    }
    for (const std::string& line : lines) {
      const std::size_t before = out.str().size();
      std::string note;
      try {
        runner.runLine(line);
      } catch (const ScriptError& e) {
        note = std::string("# stopped: ") + e.what() + "\n";
      }
      trace.commands.push_back(line);
      trace.output.push_back(out.str().substr(before) + note);
      if (!note.empty()) break;
    }
  }
  fs::current_path(previous);
  fs::remove_all(scratch);
  return trace;
}

std::vector<std::string> readLines(const QString& path) {
  std::ifstream in(path.toStdString(), std::ios::binary);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

std::vector<std::string> splitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

bool startsWith(const std::string& s, const char* prefix) {
  return s.rfind(prefix, 0) == 0;
}

std::string firstWord(const std::string& line) {
  const auto start = line.find_first_not_of(" \t");
  if (start == std::string::npos) return {};
  return line.substr(start, line.find_first_of(" \t", start) - start);
}

// Whether the Qt output of one command may differ from the headless one as
// the backend documents: a real click is a press and a release (MouseDown
// and MouseUp before Click), and a real left press and release in the box
// is a click (Click after MouseUp).
bool allowedDifference(const std::string& command, const std::string& headless, const std::string& qt,
                       bool leftHeld) {
  const std::string word = firstWord(command);
  std::vector<std::string> q = splitLines(qt);
  const std::vector<std::string> h = splitLines(headless);
  if (word == "click" && q.size() == h.size() + 2 && startsWith(q[0], "event MouseDown Button=1 Shift=0 ") &&
      startsWith(q[1], "event MouseUp Button=1 Shift=0 ")) {
    q.erase(q.begin(), q.begin() + 2);
    return q == h;
  }
  if (word == "mouseup" && leftHeld && !q.empty() && q.back() == "event Click") {
    q.pop_back();
    return q == h;
  }
  return false;
}

}  // namespace

class PlayParity : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void scripts_data() {
    QTest::addColumn<QString>("path");
    for (const char* dir : {"/play/scripts", "/qt/scripts"}) {
      const QDir folder(QStringLiteral(VEKTEXT_TESTS_DIR) + QLatin1String(dir));
      for (const QString& name : folder.entryList({"*.play"}, QDir::Files, QDir::Name)) {
        QTest::newRow(qPrintable(QString(dir).section('/', 1, 1) + "/" + name)) << folder.filePath(name);
      }
    }
  }
  void scripts() {
    QFETCH(QString, path);
    const std::vector<std::string> lines = readLines(path);
    HeadlessBackend headlessBackend;
    QtPlayBackend qtBackend;
    const Trace headless = run(headlessBackend, lines, true);
    const Trace qt = run(qtBackend, lines, false);
    QCOMPARE(qt.output.size(), headless.output.size());
    bool leftHeld = false;
    for (std::size_t i = 0; i < headless.output.size(); ++i) {
      const std::string& command = headless.commands[i];
      if (headless.output[i] != qt.output[i] &&
          !allowedDifference(command, headless.output[i], qt.output[i], leftHeld)) {
        QFAIL(qPrintable(QStringLiteral("line %1: %2\n--- headless:\n%3--- qt:\n%4")
                             .arg(i + 1)
                             .arg(QString::fromStdString(command), QString::fromStdString(headless.output[i]),
                                  QString::fromStdString(qt.output[i]))));
      }
      const std::string word = firstWord(command);
      if (word == "mousedown") leftHeld = command.find(" 1 ") != std::string::npos || leftHeld;
      if (word == "mouseup" || word == "click" || word == "create" || word == "new") leftHeld = false;
    }
  }

  // The documented differences themselves: where the real widget cannot
  // give the headless trace, and what it gives instead.
  void documentedDifferences_data() {
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("headless");
    QTest::addColumn<QString>("qt");
    QTest::newRow("a click is a press and a release")
        << "create\nclick"
        << "event Click\n"
        << "event MouseDown Button=1 Shift=0 X=720 Y=240\nevent MouseUp Button=1 Shift=0 X=720 Y=240\n"
           "event Click\n";
    QTest::newRow("a left press and release in the box is a click")
        << "create\nmousedown 1 0 10 5\nmouseup 1 0 10 5"
        << "event MouseDown Button=1 Shift=0 X=10 Y=5\nevent MouseUp Button=1 Shift=0 X=10 Y=5\n"
        << "event MouseDown Button=1 Shift=0 X=10 Y=5\nevent MouseUp Button=1 Shift=0 X=10 Y=5\nevent "
           "Click\n";
    QTest::newRow("Tab moves the focus instead")
        << "create\ntype \"\\t\""
        << "event KeyDown KeyCode=9 Shift=0\nevent KeyPress KeyAscii=9\nevent KeyUp KeyCode=9 Shift=0\n"
        << "event KeyUp KeyCode=9 Shift=0\n";
    QTest::newRow("one button per press") << "create\nmousedown 3 8 10 5"
                                          << "event MouseDown Button=3 Shift=8 X=10 Y=5\n"
                                          << "event MouseDown Button=1 Shift=0 X=10 Y=5\n";
  }
  void documentedDifferences() {
    QFETCH(QString, script);
    QFETCH(QString, headless);
    QFETCH(QString, qt);
    std::vector<std::string> lines;
    for (const QString& line : script.split('\n')) lines.push_back(line.toStdString());
    HeadlessBackend headlessBackend;
    QtPlayBackend qtBackend;
    auto joined = [](const Trace& t) {
      std::string all;
      for (const std::string& o : t.output) all += o;
      return QString::fromStdString(all);
    };
    QCOMPARE(joined(run(headlessBackend, lines, true)), headless);
    QCOMPARE(joined(run(qtBackend, lines, false)), qt);
  }
};

QTEST_MAIN(PlayParity)
#include "tst_play_parity.moc"
