// The control in Qt Quick against Qt Quick Controls' SpinBox configured
// alike (0 to 9999999, editable; it holds whole numbers only, so the control
// is a spinner without decimals here) and against a plain TextInput, in one
// process and one run. Each measure is a ratio of the control's cost to the
// SpinBox's (and to the TextInput's where it has the same work):
//   keystroke   "1234" typed from 0 through the window, each key followed by
//               the frame it makes (the window rendered);
//   step        a left click on the up button (press and release) through
//               the window and the frame it makes, from 0 upwards;
//   memory      heap per instance, 400 of each on one shown window, every
//               one visible at the same size (100 x 30), rendered once;
//   growth      100, 1,000 and 10,000 instances made, shown on one window
//               and rendered once, per instance; the window holds 300 cells
//               of 100 x 30 and the instances fill them again and again, so
//               every one is drawn and the picture stays the same size.
// Times are the main thread's CPU time (the offscreen platform renders a
// grab on that thread), so other processes on a loaded machine count little.
// Each contestant has a window of its own of the same size, so a frame
// renders that contestant alone. Every measure runs in rounds that alternate
// the contestants (the control first in odd rounds, last in even ones); each
// round gives one ratio, and the median ratio is reported with the lowest
// and highest. Offscreen unless QT_QPA_PLATFORM says otherwise. Build with
// the release preset for meaningful numbers:
//   cmake --preset release && cmake --build --preset release --target vektext_qml_bench
//   build/release/bench/qml/vektext_qml_bench [ROUNDS [MEASURE]]
// MEASURE (keystroke, step, memory or growth) runs that one alone; with CONTESTANT
// (vektext, spinbox or textinput) too, only that contestant's rounds run,
// for a profiler: the timed work is in typeDigits and clickUp alone, so
//   valgrind --tool=callgrind --toggle-collect='*typeDigits*' vektext_qml_bench 5 keystroke spinbox
// counts the instructions of the typing and its frames, nothing else.

#include <malloc.h>

#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>
#include <memory>
#include <vector>

namespace {

constexpr int kKeys[] = {Qt::Key_1, Qt::Key_2, Qt::Key_3, Qt::Key_4};
constexpr int kTypingsPerRound = 40;
constexpr int kStepsPerRound = 150;
constexpr int kInstances = 400;
constexpr int kColumns = 10;
constexpr QSize kCell{100, 30};

// The contestants, each as QML declares it.
constexpr char kVekText[] = "VekText { style: VekText.AsSpinner; maxValue: 9999999 }";
constexpr char kSpinBox[] = "SpinBox { from: 0; to: 9999999; editable: true; locale: Qt.locale(\"C\") }";
constexpr char kTextInput[] = "TextInput { horizontalAlignment: TextInput.AlignRight; verticalAlignment: TextInput.AlignVCenter }";

// Nanoseconds of CPU time this thread has used.
qint64 threadNanos() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<qint64>(now.tv_sec) * 1000000000 + now.tv_nsec;
}

void settle() {
  for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
}

QByteArray document(const char* body) {
  return QByteArray("import QtQuick\nimport QtQuick.Controls\nimport VekText\n") + body + "\n";
}

// One contestant in a window of its own.
struct Stage {
  Stage(QQmlEngine& engine, const char* declaration) {
    QQmlComponent component(&engine);
    component.setData(document(declaration), QUrl(QStringLiteral("file:///bench.qml")));
    item.reset(qobject_cast<QQuickItem*>(component.create()));
    if (!item) {
      std::fprintf(stderr, "%s\n", qPrintable(component.errorString()));
      std::exit(1);
    }
    item->setParentItem(window.contentItem());
    item->setSize(QSizeF(kCell));
    item->setPosition(QPointF(5, 5));
    window.resize(kCell + QSize(10, 10));
    window.show();
    if (!QTest::qWaitForWindowExposed(&window)) {
      std::fprintf(stderr, "the window did not show\n");
      std::exit(1);
    }
    settle();
  }
  // The item that takes the keys: the SpinBox's TextInput, the others themselves.
  QQuickItem* keyTarget() const {
    const QVariant content = item->property("contentItem");
    auto* inner = content.value<QQuickItem*>();
    return inner ? inner : item.get();
  }
  void frame() { (void)window.grabWindow(); }

  QQuickWindow window;
  std::unique_ptr<QQuickItem> item;
};

struct Series {
  std::vector<double> mine, theirs, ratio;
  void add(double m, double t) {
    mine.push_back(m);
    theirs.push_back(t);
    ratio.push_back(m / t);
  }
};

Series rounds(int count, const std::function<double()>& mine, const std::function<double()>& theirs) {
  Series series;
  for (int r = 0; r < count; ++r) {
    double m = 0, t = 0;
    if (r % 2 == 0) {
      m = mine();
      t = theirs();
    } else {
      t = theirs();
      m = mine();
    }
    series.add(m, t);
  }
  return series;
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  const std::size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

void report(const char* what, const char* other, const char* unit, double scale, const Series& s, double goal) {
  const auto [low, high] = std::minmax_element(s.ratio.begin(), s.ratio.end());
  const double ratio = median(s.ratio);
  std::printf("  %-10s VekText %8.1f %s   %-9s %8.1f %s   ratio %.2f (%.2f to %.2f)", what, median(s.mine) * scale,
              unit, other, median(s.theirs) * scale, unit, ratio, *low, *high);
  if (goal > 0) std::printf("  goal <= %.1f %s", goal, ratio <= goal ? "met" : "MISSED");
  std::printf("\n");
}

// ---- keystroke ----

// The timed part of a typing: the digits, each with its frame.
Q_NEVER_INLINE void typeDigits(Stage& stage) {
  for (int key : kKeys) {
    QTest::keyClick(&stage.window, static_cast<Qt::Key>(key));
    stage.frame();
  }
}

// Nanoseconds per keystroke with its frame: reset to 0 (not timed), type the digits.
double typingRound(Stage& stage, const std::function<void()>& reset) {
  // Keys go to the active window's focus.
  stage.window.requestActivate();
  if (!QTest::qWaitForWindowActive(&stage.window)) {
    std::fprintf(stderr, "the window did not become active\n");
    std::exit(1);
  }
  qint64 elapsed = 0;
  for (int i = 0; i < kTypingsPerRound; ++i) {
    reset();
    settle();
    const qint64 start = threadNanos();
    typeDigits(stage);
    elapsed += threadNanos() - start;
  }
  return static_cast<double>(elapsed) / (kTypingsPerRound * std::size(kKeys));
}

// The contestant a profiling run is limited to; empty: all of them.
QString only;
bool runs(const char* contestant) { return only.isEmpty() || only == QLatin1String(contestant); }

void keystrokes(QQmlEngine& engine, int count) {
  Stage vek(engine, kVekText), spin(engine, kSpinBox), input(engine, kTextInput);
  // Typing starts from 0 with the caret at 0 in the control, with 0 selected
  // in the SpinBox, from nothing in the TextInput: all end at 1234.
  auto resetVek = [&] {
    vek.item->setProperty("value", 0);
    vek.keyTarget()->forceActiveFocus();
  };
  auto resetSpin = [&] {
    spin.item->setProperty("value", 0);
    spin.keyTarget()->forceActiveFocus();
    QMetaObject::invokeMethod(spin.keyTarget(), "selectAll");
  };
  auto resetInput = [&] {
    input.item->setProperty("text", QString());
    input.item->forceActiveFocus();
  };
  if (!only.isEmpty()) {
    for (int r = 0; r < count; ++r) {
      if (runs("vektext")) typingRound(vek, resetVek);
      if (runs("spinbox")) typingRound(spin, resetSpin);
      if (runs("textinput")) typingRound(input, resetInput);
    }
    return;
  }
  typingRound(vek, resetVek);  // warm up
  typingRound(spin, resetSpin);
  typingRound(input, resetInput);
  const QString typed[] = {vek.item->property("text").toString(), spin.keyTarget()->property("text").toString(),
                           input.item->property("text").toString()};
  for (const QString& t : typed) {
    if (t != QStringLiteral("1234")) {
      std::fprintf(stderr, "typing went wrong: %s / %s / %s\n", qPrintable(typed[0]), qPrintable(typed[1]),
                   qPrintable(typed[2]));
      std::exit(1);
    }
  }
  report("keystroke", "SpinBox", "us", 1e-3,
         rounds(count, [&] { return typingRound(vek, resetVek); }, [&] { return typingRound(spin, resetSpin); }), 1.0);
  report("keystroke", "TextInput", "us", 1e-3,
         rounds(count, [&] { return typingRound(vek, resetVek); }, [&] { return typingRound(input, resetInput); }), 0);
}

// ---- step ----

// The timed part of a stepping round: the clicks, each with its frame.
Q_NEVER_INLINE void clickUp(Stage& stage, QPoint at) {
  for (int i = 0; i < kStepsPerRound; ++i) {
    QTest::mouseClick(&stage.window, Qt::LeftButton, {}, at);
    stage.frame();
  }
}

// Nanoseconds per click on the up button with its frame.
double stepRound(Stage& stage, QPoint at, const std::function<void()>& reset) {
  reset();
  settle();
  const qint64 start = threadNanos();
  clickUp(stage, at);
  return static_cast<double>(threadNanos() - start) / kStepsPerRound;
}

void steps(QQmlEngine& engine, int count) {
  Stage vek(engine, kVekText), spin(engine, kSpinBox);
  auto* pair = vek.item->findChild<QQuickItem*>(QStringLiteral("UpDown1"));
  auto* up = spin.item->property("up").value<QObject*>();
  auto* indicator = up ? up->property("indicator").value<QQuickItem*>() : nullptr;
  if (!pair || !indicator) {
    std::fprintf(stderr, "no up button\n");
    std::exit(1);
  }
  const QPoint vekUp = pair->mapToScene(QPointF(pair->width() / 2, pair->height() / 4)).toPoint();
  const QPoint spinUp = indicator->mapToScene(QPointF(indicator->width() / 2, indicator->height() / 2)).toPoint();
  auto resetVek = [&] { vek.item->setProperty("value", 0); };
  auto resetSpin = [&] { spin.item->setProperty("value", 0); };
  if (!only.isEmpty()) {
    for (int r = 0; r < count; ++r) {
      if (runs("vektext")) stepRound(vek, vekUp, resetVek);
      if (runs("spinbox")) stepRound(spin, spinUp, resetSpin);
    }
    return;
  }
  stepRound(vek, vekUp, resetVek);  // warm up
  stepRound(spin, spinUp, resetSpin);
  if (vek.item->property("value").toDouble() != kStepsPerRound || spin.item->property("value").toInt() != kStepsPerRound) {
    std::fprintf(stderr, "stepping went wrong: %g / %d\n", vek.item->property("value").toDouble(),
                 spin.item->property("value").toInt());
    std::exit(1);
  }
  report("step", "SpinBox", "us", 1e-3,
         rounds(count, [&] { return stepRound(vek, vekUp, resetVek); }, [&] { return stepRound(spin, spinUp, resetSpin); }),
         0);
}

// ---- memory ----

// Heap in use: the allocator's arena and the blocks it maps on its own.
std::size_t heapInUse() {
  const struct mallinfo2 info = mallinfo2();
  return info.uordblks + info.hblkhd;
}

// Bytes of heap per instance: `kInstances` made from `declaration` on one
// shown window, each visible at the same size, rendered once.
double memoryRound(QQmlEngine& engine, const char* declaration) {
  QQuickWindow window;
  window.resize(kColumns * kCell.width(), (kInstances / kColumns) * kCell.height());
  window.show();
  if (!QTest::qWaitForWindowExposed(&window)) std::exit(1);
  (void)window.grabWindow();
  settle();
  QQmlComponent component(&engine);
  component.setData(document(declaration), QUrl(QStringLiteral("file:///bench.qml")));
  const std::size_t before = heapInUse();
  std::vector<std::unique_ptr<QQuickItem>> made;
  made.reserve(kInstances);
  for (int i = 0; i < kInstances; ++i) {
    made.emplace_back(qobject_cast<QQuickItem*>(component.create()));
    QQuickItem* item = made.back().get();
    item->setParentItem(window.contentItem());
    item->setPosition(QPointF((i % kColumns) * kCell.width(), (i / kColumns) * kCell.height()));
    item->setSize(QSizeF(kCell));
  }
  settle();
  (void)window.grabWindow();  // every instance drawn
  const std::size_t after = heapInUse();
  int visible = 0;
  for (const auto& item : made) visible += item->isVisible() && item->size() == QSizeF(kCell);
  if (visible != kInstances) {
    std::fprintf(stderr, "only %d of %d are visible\n", visible, kInstances);
    std::exit(1);
  }
  return static_cast<double>(after - before) / kInstances;
}

void memory(QQmlEngine& engine, int count) {
  // One of each first, so that what every instance shares (types, styles, caches) is in place.
  memoryRound(engine, kVekText);
  memoryRound(engine, kSpinBox);
  memoryRound(engine, kTextInput);
  report("memory", "SpinBox", "KB", 1.0 / 1024,
         rounds(count, [&] { return memoryRound(engine, kVekText); }, [&] { return memoryRound(engine, kSpinBox); }),
         1.5);
  report("memory", "TextInput", "KB", 1.0 / 1024,
         rounds(count, [&] { return memoryRound(engine, kVekText); }, [&] { return memoryRound(engine, kTextInput); }),
         0);
}

// ---- growth ----

constexpr int kGrowthCells = 300;  // 10 columns of 30 rows of kCell

// Nanoseconds per instance to make `instances` from `declaration`, show
// them on one window and render it once.
double growthRound(QQmlEngine& engine, const char* declaration, int instances) {
  QQuickWindow window;
  window.resize(kColumns * kCell.width(), (kGrowthCells / kColumns) * kCell.height());
  window.show();
  if (!QTest::qWaitForWindowExposed(&window)) std::exit(1);
  (void)window.grabWindow();
  settle();
  QQmlComponent component(&engine);
  component.setData(document(declaration), QUrl(QStringLiteral("file:///bench.qml")));
  std::vector<std::unique_ptr<QQuickItem>> made;
  made.reserve(static_cast<std::size_t>(instances));
  const qint64 start = threadNanos();
  for (int i = 0; i < instances; ++i) {
    made.emplace_back(qobject_cast<QQuickItem*>(component.create()));
    QQuickItem* item = made.back().get();
    const int cell = i % kGrowthCells;
    item->setParentItem(window.contentItem());
    item->setPosition(QPointF((cell % kColumns) * kCell.width(), (cell / kColumns) * kCell.height()));
    item->setSize(QSizeF(kCell));
  }
  settle();
  (void)window.grabWindow();  // every instance drawn
  const qint64 elapsed = threadNanos() - start;
  made.clear();
  return static_cast<double>(elapsed) / instances;
}

void growth(QQmlEngine& engine, int count) {
  growthRound(engine, kVekText, 100);  // warm up: types, styles and caches in place
  growthRound(engine, kSpinBox, 100);
  for (int instances : {100, 1000, 10000}) {
    // Fewer rounds for the largest form: one round takes tens of seconds.
    const int n = instances >= 10000 ? std::min(count, 3) : count;
    char what[16];
    std::snprintf(what, sizeof what, "made %d", instances);
    report(what, "SpinBox", "us", 1e-3,
           rounds(n, [&] { return growthRound(engine, kVekText, instances); },
                  [&] { return growthRound(engine, kSpinBox, instances); }),
           1.0);
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  const int count = argc > 1 ? std::max(1, std::atoi(argv[1])) : 11;
  const QString measure = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString();
  only = argc > 3 ? QString::fromLocal8Bit(argv[3]) : QString();
  auto wanted = [&](const char* name) { return measure.isEmpty() || measure == QLatin1String(name); };
  QQmlEngine engine;
  engine.addImportPath(QStringLiteral(VEKTEXT_QML_IMPORT_DIR));

  std::printf("VekText against SpinBox (and TextInput), %d rounds each: medians, ratio (lowest to highest)\n", count);
  if (wanted("keystroke")) keystrokes(engine, count);
  if (wanted("step")) steps(engine, count);
  if (wanted("memory")) memory(engine, count);
  if (wanted("growth")) growth(engine, count);
  std::printf("  (keystroke: \"1234\" typed from 0, each key with its frame; step: a click on the up button with its\n"
              "   frame; memory: heap per instance, %d shown at %dx%d and rendered; made N: per instance, made, shown\n"
              "   and rendered in a form of N; thread CPU time; style %s)\n",
              kInstances, kCell.width(), kCell.height(), qPrintable(qEnvironmentVariable("QT_QUICK_CONTROLS_STYLE", "default")));
  return 0;
}
