// Play scripts on every backend the build has: every golden script
// (tests/play/scripts) and the Qt hosts' own (tests/qt/scripts) runs on the
// headless host, on the Qt widget and on the Qt Quick item, command by
// command, and the traces must be equal, except for the differences a
// backend documents, which are allowed exactly where they arise and are
// checked themselves.

#include <QDir>
#include <QtTest>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>

#include "vektext/play/about_commands.h"
#include "vektext/play/headless_backend.h"
#include "vektext/play/play_runner.h"
#include "vektext/play/script_lexer.h"
#ifdef VEKTEXT_PARITY_WITH_WIDGETS
#include "qt_play_backend.h"
#endif
#ifdef VEKTEXT_PARITY_WITH_QUICK
#include "qml_play_backend.h"
#endif

using vektext::play::HeadlessBackend;
using vektext::play::PlayBackend;
using vektext::play::PlayRunner;
using vektext::play::ScriptError;

namespace {

namespace fs = std::filesystem;

// One script's trace, cut at the commands: the lines each command printed.
struct Trace {
  std::vector<std::string> commands;
  std::vector<std::string> output;
};

// A backend and how its runner gets the about dialog.
struct Backend {
  const char* name;
  std::function<std::unique_ptr<PlayBackend>()> make;
  std::function<void(PlayRunner&, PlayBackend&)> attach;
};

std::vector<Backend> backends() {
  std::vector<Backend> all;
  all.push_back({"headless", [] { return std::make_unique<HeadlessBackend>(); },
                 [](PlayRunner& r, PlayBackend& b) {
                   vektext::play::attachAboutCommands(r, static_cast<HeadlessBackend&>(b));
                 }});
#ifdef VEKTEXT_PARITY_WITH_WIDGETS
  all.push_back({"widget", [] { return std::make_unique<vektext::qt::QtPlayBackend>(); },
                 [](PlayRunner& r, PlayBackend& b) {
                   vektext::qt::attachAboutCommands(r, static_cast<vektext::qt::QtPlayBackend&>(b));
                 }});
#endif
#ifdef VEKTEXT_PARITY_WITH_QUICK
  all.push_back({"quick", [] { return std::make_unique<vektext::qml::QmlPlayBackend>(); },
                 [](PlayRunner& r, PlayBackend& b) {
                   vektext::qml::attachAboutCommands(r, static_cast<vektext::qml::QmlPlayBackend&>(b));
                 }});
#endif
  return all;
}

// Runs `lines` on a new backend in a scratch directory (for save and load).
Trace run(const Backend& backend, const std::vector<std::string>& lines) {
  const fs::path scratch = fs::temp_directory_path() / "vektext-parity";
  fs::create_directories(scratch);
  const fs::path previous = fs::current_path();
  fs::current_path(scratch);
  std::ostringstream out;
  Trace trace;
  {
    const std::unique_ptr<PlayBackend> made = backend.make();
    PlayRunner runner(*made, out);
    backend.attach(runner, *made);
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

// Whether a real backend's output of one command may differ from the
// headless one as the backends document: a real click is a press and a
// release (MouseDown and MouseUp before Click), and a real left press and
// release in the box is a click (Click after MouseUp). The widget also
// moves the focus on Tab before the box sees the key.
bool allowedDifference(const std::string& backend, const std::string& command, const std::string& headless,
                       const std::string& real, bool leftHeld) {
  const std::string word = firstWord(command);
  std::vector<std::string> q = splitLines(real);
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
  if (backend == "widget" && word == "type" && command.find("\\t") != std::string::npos) return true;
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
    const std::vector<Backend> all = backends();
    const Trace headless = run(all.front(), lines);
    for (std::size_t b = 1; b < all.size(); ++b) {
      const Trace real = run(all[b], lines);
      QCOMPARE(real.output.size(), headless.output.size());
      bool leftHeld = false;
      for (std::size_t i = 0; i < headless.output.size(); ++i) {
        const std::string& command = headless.commands[i];
        if (headless.output[i] != real.output[i] &&
            !allowedDifference(all[b].name, command, headless.output[i], real.output[i], leftHeld)) {
          QFAIL(
              qPrintable(QStringLiteral("%1, line %2: %3\n--- headless:\n%4--- %1:\n%5")
                             .arg(QLatin1String(all[b].name))
                             .arg(i + 1)
                             .arg(QString::fromStdString(command), QString::fromStdString(headless.output[i]),
                                  QString::fromStdString(real.output[i]))));
        }
        const std::string word = firstWord(command);
        if (word == "mousedown") leftHeld = command.find(" 1 ") != std::string::npos || leftHeld;
        if (word == "mouseup" || word == "click" || word == "create" || word == "new") leftHeld = false;
      }
    }
  }

  // The documented differences themselves: where a real backend cannot
  // give the headless trace, what it gives instead. A row names the
  // backend it holds for; the widget moves the focus on Tab, the Qt Quick
  // item gives Tab to the box as the headless host does.
  void documentedDifferences_data() {
    QTest::addColumn<QString>("backend");
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("headless");
    QTest::addColumn<QString>("real");
    const QString pressAndRelease =
        "event MouseDown Button=1 Shift=0 X=720 Y=240\nevent MouseUp Button=1 Shift=0 X=720 Y=240\nevent "
        "Click\n";
    const QString tab =
        "event KeyDown KeyCode=9 Shift=0\nevent KeyPress KeyAscii=9\nevent KeyUp KeyCode=9 Shift=0\n";
    for (const char* backend : {"widget", "quick"}) {
      const QString b = QLatin1String(backend);
      QTest::addRow("%s: a click is a press and a release", backend) << b << "create\nclick"
                                                                     << "event Click\n"
                                                                     << pressAndRelease;
      QTest::addRow("%s: a left press and release in the box is a click", backend)
          << b << "create\nmousedown 1 0 10 5\nmouseup 1 0 10 5"
          << "event MouseDown Button=1 Shift=0 X=10 Y=5\nevent MouseUp Button=1 Shift=0 X=10 Y=5\n"
          << "event MouseDown Button=1 Shift=0 X=10 Y=5\nevent MouseUp Button=1 Shift=0 X=10 Y=5\nevent "
             "Click\n";
      QTest::addRow("%s: one button per press", backend) << b << "create\nmousedown 3 8 10 5"
                                                         << "event MouseDown Button=3 Shift=8 X=10 Y=5\n"
                                                         << "event MouseDown Button=1 Shift=0 X=10 Y=5\n";
    }
    QTest::newRow("widget: Tab moves the focus instead")
        << "widget"
        << "create\ntype \"\\t\"" << tab << "event KeyUp KeyCode=9 Shift=0\n";
    QTest::newRow("quick: Tab reaches the box") << "quick"
                                                << "create\ntype \"\\t\"" << tab << tab;
  }
  void documentedDifferences() {
    QFETCH(QString, backend);
    QFETCH(QString, script);
    QFETCH(QString, headless);
    QFETCH(QString, real);
    std::vector<std::string> lines;
    for (const QString& line : script.split('\n')) lines.push_back(line.toStdString());
    const std::vector<Backend> all = backends();
    auto joined = [](const Trace& t) {
      std::string text;
      for (const std::string& o : t.output) text += o;
      return QString::fromStdString(text);
    };
    QCOMPARE(joined(run(all.front(), lines)), headless);
    for (const Backend& b : all) {
      if (backend == QLatin1String(b.name)) QCOMPARE(joined(run(b, lines)), real);
    }
  }
};

QTEST_MAIN(PlayParity)
#include "tst_play_parity.moc"
