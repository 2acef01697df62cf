// The control in Qt Quick against Qt Quick Controls' SpinBox configured
// alike (0 to 9999999, editable; it holds whole numbers only, so the control
// is a spinner without decimals here) and against a plain TextInput, in one
// process and one run (bench/side_by_side.h: rounds that alternate the
// contestants, the thread's CPU clock, ratios with their spread, the
// machine's load). Each measure is a ratio of the control's cost to the
// SpinBox's (and to the TextInput's where it has the same work):
//   keystroke   "1234" typed from 0 through the window, each key followed by
//               the frame it makes (the window rendered);
//   step        a left click on the up button (press and release) through
//               the window and the frame it makes, from 0 upwards;
//   growth      a window of 100, 1,000 and 10,000 of them made and rendered
//               (the window's own next frame): CPU time and heap per
//               instance, every one visible at 100 x 30 pixels on a window
//               shown beforehand.
// Each contestant of keystroke and step has a window of its own of the same
// size, so a frame renders that contestant alone. The style is Qt Quick
// Controls' (QT_QUICK_CONTROLS_STYLE: run once with Fusion, once with Basic).
// Offscreen unless QT_QPA_PLATFORM says otherwise. Build with the release
// preset for meaningful numbers:
//   cmake --preset release && cmake --build --preset release --target vektext_qml_bench
//   QT_QUICK_CONTROLS_STYLE=Fusion build/release/bench/qml/vektext_qml_bench [ROUNDS [MEASURE
//   [CONTESTANT|CONTROLS]]]
// MEASURE (keystroke, step or growth) runs that one alone. After keystroke
// or step, CONTESTANT (vektext, spinbox or textinput) runs only that
// contestant's rounds, for a profiler: the timed work is in typeDigits and
// clickUp alone, so
//   valgrind --tool=callgrind --toggle-collect='*typeDigits*' vektext_qml_bench 5 keystroke spinbox
// counts the instructions of the typing and its frames, nothing else. After
// growth, CONTROLS limits it to one size; the 10,000 window runs a third of
// the rounds (at least 3).

#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

#include "../side_by_side.h"

namespace {

using bench::Cost;
using bench::Series;
using bench::threadNanoseconds;

constexpr int kKeys[] = {Qt::Key_1, Qt::Key_2, Qt::Key_3, Qt::Key_4};
constexpr int kTypingsPerRound = 40;
constexpr int kStepsPerRound = 150;
constexpr QSize kCell{100, 30};

// The contestants, each as QML declares it.
constexpr char kVekText[] = "VekText { style: VekText.AsSpinner; maxValue: 9999999 }";
constexpr char kSpinBox[] = "SpinBox { from: 0; to: 9999999; editable: true; locale: Qt.locale(\"C\") }";
constexpr char kTextInput[] =
    "TextInput { horizontalAlignment: TextInput.AlignRight; verticalAlignment: TextInput.AlignVCenter }";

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

void report(const char* what, const char* other, const char* unit, double scale, const Series& s,
            double goal) {
  const bench::Spread r = bench::spread(s.ratio);
  std::printf("  %-10s VekText %8.1f %s   %-9s %8.1f %s   ratio %.2f (%.2f to %.2f)", what,
              bench::median(s.mine) * scale, unit, other, bench::median(s.theirs) * scale, unit, r.median,
              r.low, r.high);
  if (goal > 0) std::printf("  goal <= %.1f %s", goal, r.median <= goal ? "met" : "MISSED");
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
  std::int64_t elapsed = 0;
  for (int i = 0; i < kTypingsPerRound; ++i) {
    reset();
    settle();
    const std::int64_t start = threadNanoseconds();
    typeDigits(stage);
    elapsed += threadNanoseconds() - start;
  }
  return static_cast<double>(elapsed) / (kTypingsPerRound * std::size(kKeys));
}

// The contestant a profiling run is limited to; empty: all of them.
QString only;
bool runs(const char* contestant) {
  return only.isEmpty() || only == QLatin1String(contestant);
}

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
  const QString typed[] = {vek.item->property("text").toString(),
                           spin.keyTarget()->property("text").toString(),
                           input.item->property("text").toString()};
  for (const QString& t : typed) {
    if (t != QStringLiteral("1234")) {
      std::fprintf(stderr, "typing went wrong: %s / %s / %s\n", qPrintable(typed[0]), qPrintable(typed[1]),
                   qPrintable(typed[2]));
      std::exit(1);
    }
  }
  report("keystroke", "SpinBox", "us", 1e-3,
         bench::rounds(
             count, [&] { return typingRound(vek, resetVek); }, [&] { return typingRound(spin, resetSpin); }),
         1.0);
  report(
      "keystroke", "TextInput", "us", 1e-3,
      bench::rounds(
          count, [&] { return typingRound(vek, resetVek); }, [&] { return typingRound(input, resetInput); }),
      0);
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
  const std::int64_t start = threadNanoseconds();
  clickUp(stage, at);
  return static_cast<double>(threadNanoseconds() - start) / kStepsPerRound;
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
  const QPoint spinUp =
      indicator->mapToScene(QPointF(indicator->width() / 2, indicator->height() / 2)).toPoint();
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
  if (vek.item->property("value").toDouble() != kStepsPerRound ||
      spin.item->property("value").toInt() != kStepsPerRound) {
    std::fprintf(stderr, "stepping went wrong: %g / %d\n", vek.item->property("value").toDouble(),
                 spin.item->property("value").toInt());
    std::exit(1);
  }
  report("step", "SpinBox", "us", 1e-3,
         bench::rounds(
             count, [&] { return stepRound(vek, vekUp, resetVek); },
             [&] { return stepRound(spin, spinUp, resetSpin); }),
         0);
}

// ---- growth: windows of many ----

// A window of `controls` cells of kCell, as square as it comes.
struct Grid {
  int controls, columns;
  explicit Grid(int n)
      : controls(n), columns(std::max(1, static_cast<int>(std::lround(std::sqrt(n * 1.0))))) {}
  QPointF cell(int i) const {
    return {(i % columns) * kCell.width() * 1.0, (i / columns) * kCell.height() * 1.0};
  }
  QSize size() const {
    return {columns * kCell.width(), ((controls + columns - 1) / columns) * kCell.height()};
  }
};

// Waits for the window's next frame; waiting takes no CPU time of this thread.
void awaitFrame(QQuickWindow& window, const int& frames, int before) {
  window.update();
  // qWaitFor sleeps between looks at the event queue; processEvents with a
  // time limit returns at once when nothing is queued, so counting its calls
  // gave up long before a frame under load.
  if (!QTest::qWaitFor([&] { return frames != before; }, 20000)) {
    std::fprintf(stderr, "the window rendered no frame\n");
    std::exit(1);
  }
}

// CPU time (microseconds) and heap per instance: `grid.controls` made from
// `declaration` on a shown window, each visible at the same size, and the
// window's next frame rendered with them.
Cost growthRound(QQmlEngine& engine, const char* declaration, const Grid& grid) {
  QQuickWindow window;
  int frames = 0;
  QObject::connect(&window, &QQuickWindow::frameSwapped, &window, [&frames] { ++frames; });
  window.resize(grid.size());
  window.show();
  if (!QTest::qWaitForWindowExposed(&window)) std::exit(1);
  awaitFrame(window, frames, frames);
  settle();
  QQmlComponent component(&engine);
  component.setData(document(declaration), QUrl(QStringLiteral("file:///bench.qml")));
  std::vector<std::unique_ptr<QQuickItem>> made;
  made.reserve(static_cast<std::size_t>(grid.controls));
  const std::size_t heapBefore = bench::heapInUse();
  const int framesBefore = frames;
  const std::int64_t start = threadNanoseconds();
  for (int i = 0; i < grid.controls; ++i) {
    made.emplace_back(qobject_cast<QQuickItem*>(component.create()));
    QQuickItem* item = made.back().get();
    item->setParentItem(window.contentItem());
    item->setPosition(grid.cell(i));
    item->setSize(QSizeF(kCell));
  }
  settle();
  awaitFrame(window, frames, framesBefore);  // every instance drawn
  const std::int64_t elapsed = threadNanoseconds() - start;
  const std::size_t heapAfter = bench::heapInUse();
  int visible = 0;
  for (const auto& item : made) visible += item->isVisible() && item->size() == QSizeF(kCell);
  if (visible != grid.controls) {
    std::fprintf(stderr, "only %d of %d are visible\n", visible, grid.controls);
    std::exit(1);
  }
  return {static_cast<double>(elapsed) / 1000.0 / grid.controls,
          (static_cast<double>(heapAfter) - static_cast<double>(heapBefore)) / grid.controls};
}

void growth(QQmlEngine& engine, int count, int onlySize) {
  std::printf("  made and rendered: CPU time and heap per instance, ratio median (lowest to highest)\n");
  std::printf("  %-8s %8s %12s %20s %24s %10s %10s %16s  %s\n", "control", "controls", "time",
              "SpinBox's time", "time ratio", "heap", "SpinBox's", "heap ratio", "goal <= 1.0");
  for (int size : {100, 1000, 10000}) {
    if (onlySize && size != onlySize) continue;
    const Grid grid(size);
    const int n = size >= 10000 ? std::max(3, count / 3) : count;
    growthRound(engine, kVekText, grid);  // what every instance shares (types, styles, caches) is in place
    growthRound(engine, kSpinBox, grid);
    const bench::CostSeries s = bench::rounds(
        n, [&] { return growthRound(engine, kVekText, grid); },
        [&] { return growthRound(engine, kSpinBox, grid); });
    const bench::Spread time = bench::spread(s.time.ratio);
    const bench::Spread heap = bench::spread(s.heap.ratio);
    std::printf(
        "  %-8s %8d %9.1f us %17.1f us %6.2f (%.2f to %.2f) %7.2f KB %7.2f KB %5.2f (%.2f to %.2f)  %s  "
        "(%d rounds)\n",
        "spinner", size, bench::median(s.time.mine), bench::median(s.time.theirs), time.median, time.low,
        time.high, bench::median(s.heap.mine) / 1024, bench::median(s.heap.theirs) / 1024, heap.median,
        heap.low, heap.high, time.median <= 1.0 ? "met" : "MISSED", n);
    std::fflush(stdout);
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  const int count = argc > 1 ? std::max(1, std::atoi(argv[1])) : 11;
  const QString measure = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString();
  only = argc > 3 && measure != QLatin1String("growth") ? QString::fromLocal8Bit(argv[3]) : QString();
  const int onlySize = argc > 3 && measure == QLatin1String("growth") ? std::atoi(argv[3]) : 0;
  auto wanted = [&](const char* name) { return measure.isEmpty() || measure == QLatin1String(name); };
  QQmlEngine engine;
  engine.addImportPath(QStringLiteral(VEKTEXT_QML_IMPORT_DIR));

  std::printf("VekText against SpinBox (and TextInput), %d rounds each, thread CPU time; style %s\n", count,
              qPrintable(qEnvironmentVariable("QT_QUICK_CONTROLS_STYLE", "default")));
  bench::printLoad("at the start");
  if (wanted("keystroke")) keystrokes(engine, count);
  if (wanted("step")) steps(engine, count);
  if (wanted("growth")) growth(engine, count, onlySize);
  std::printf(
      "  (keystroke: \"1234\" typed from 0, each key with its frame; step: a click on the up button with "
      "its\n"
      "   frame; growth: windows of instances at %dx%d each, made and rendered)\n",
      kCell.width(), kCell.height());
  bench::printLoad("at the end");
  return 0;
}
