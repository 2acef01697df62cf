// The control in Qt against Qt's own widgets, configured alike, in one
// process and one run (bench/side_by_side.h: rounds that alternate the two,
// the thread's CPU clock, ratios with their spread, the machine's load).
// Each measure is a ratio of the control's cost to its peer's:
//   keystroke   "1234.56" typed from 0.00 into a number box against a
//               QDoubleSpinBox (two decimals, 0 to 9999999.99) through
//               QTest::keyClick, each key followed by its repaint;
//   step        a left click on the spinner's up button (press and release)
//               against QDoubleSpinBox's, with its repaint, from 0 upwards;
//   growth      a form of 100, 1,000 and 10,000 controls made, shown and
//               painted: the spinner against QDoubleSpinBox (the same range,
//               decimals and step, buttons on both), the number box against
//               the widget it replaces, a right-aligned QLineEdit showing
//               0.00 with a QDoubleValidator of the same range. CPU time
//               and heap per control, every control visible at 100 x 24
//               pixels on a form shown beforehand.
// Offscreen unless QT_QPA_PLATFORM says otherwise. Build with the release
// preset for meaningful numbers:
//   cmake --preset release && cmake --build --preset release --target vektext_qt_bench
//   build/release/bench/qt/vektext_qt_bench [ROUNDS [MEASURE [CONTROLS]]]
// MEASURE (keystroke, step or growth) runs that one alone; CONTROLS limits
// growth to one form size. The 10,000 form runs a third of the rounds (at
// least 3): each of its rounds makes 40,000 widgets. For a profiler,
//   vektext_qt_bench ROUNDS growth CONTROLS CONTESTANT
// runs only the rounds of one contestant (spinner, numberbox, spinbox or
// lineedit) and reports nothing.

#include <QApplication>
#include <QDoubleSpinBox>
#include <QDoubleValidator>
#include <QLineEdit>
#include <QStyleOptionSpinBox>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <set>
#include <vector>

#include "../side_by_side.h"
#include "vektext/platform/widgets.h"
#include "vektext/qt/vek_text_widget.h"

namespace {

using bench::Cost;
using bench::Series;
using bench::threadNanoseconds;
using vektext::qt::VekTextWidget;

constexpr char kDigits[] = "1234.56";
constexpr int kKeys = sizeof kDigits - 1;
constexpr int kTypingsPerRound = 100;
constexpr int kStepsPerRound = 400;
constexpr QSize kCell{100, 24};
constexpr double kTop = 9999999.99;

// ---- the contestants, configured alike ----

// A number box like the spin box: 7 integer digits, 2 decimals.
void configureNumberBox(VekTextWidget& box) {
  box.setMaxLength(10);
  box.setDecPlaces(2);
}

// A spinner with the spin box's range and step, set up in the order the
// README gives.
void configureSpinner(VekTextWidget& box) {
  box.setMaxLength(10);
  box.setDecPlaces(2);
  box.setMaxValue(kTop);
  box.setControlStyle(VekTextWidget::AsSpinner);
  box.setIncrement(1);
}

void configure(QDoubleSpinBox& spin) {
  spin.setDecimals(2);
  spin.setRange(0, kTop);
}

// What a number box replaces: a line edit that admits the same numbers and
// shows them where the number box does.
void configure(QLineEdit& edit) {
  auto* validator = new QDoubleValidator(0, kTop, 2, &edit);
  validator->setNotation(QDoubleValidator::StandardNotation);
  edit.setValidator(validator);
  edit.setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  edit.setText(QStringLiteral("0.00"));
}

void settle() {
  for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
}

void report(const char* what, const char* mine, const char* theirs, const char* unit, double scale,
            const Series& s, double goal) {
  const bench::Spread ratio = bench::spread(s.ratio);
  std::printf("  %-10s %s %9.1f %s   %s %9.1f %s   ratio %.2f (%.2f to %.2f)", what, mine, bench::median(s.mine) * scale,
              unit, theirs, bench::median(s.theirs) * scale, unit, ratio.median, ratio.low, ratio.high);
  if (goal > 0) std::printf("  goal <= %.1f %s", goal, ratio.median <= goal ? "met" : "MISSED");
  std::printf("\n");
}

// ---- keystroke ----

// Nanoseconds per keystroke and its repaint: reset to 0 (not timed), type the digits.
double typingRound(QWidget& target, const std::function<void()>& reset) {
  std::int64_t elapsed = 0;
  for (int i = 0; i < kTypingsPerRound; ++i) {
    reset();
    QCoreApplication::processEvents();
    const std::int64_t start = threadNanoseconds();
    for (int k = 0; k < kKeys; ++k) {
      QTest::keyClick(&target, kDigits[k]);
      QCoreApplication::processEvents();
    }
    elapsed += threadNanoseconds() - start;
  }
  return static_cast<double>(elapsed) / (kTypingsPerRound * kKeys);
}

Series keystrokes(int count) {
  QWidget form;
  auto* box = new VekTextWidget(&form);
  auto* spin = new QDoubleSpinBox(&form);
  configureNumberBox(*box);
  configure(*spin);
  box->setGeometry(QRect(QPoint(10, 10), kCell));
  spin->setGeometry(QRect(QPoint(10, 60), kCell));
  form.resize(200, 120);
  form.show();
  settle();
  auto resetBox = [box] { box->setValue(0); };  // shows 0.00, caret at 0
  auto resetSpin = [spin] {
    spin->setValue(0);
    spin->selectAll();  // typing replaces 0.00, as it does from the box's caret 0
  };
  typingRound(*box->txtBox(), resetBox);  // warm up
  typingRound(*spin, resetSpin);
  // Both end at 1234.56: the same work done for the user.
  if (box->text() != QStringLiteral("1234.56") || spin->text() != QStringLiteral("1234.56")) {
    std::fprintf(stderr, "typing went wrong: %s / %s\n", qPrintable(box->text()), qPrintable(spin->text()));
    std::exit(1);
  }
  return bench::rounds(
      count, [&] { return typingRound(*box->txtBox(), resetBox); },
      [&] { return typingRound(*spin, resetSpin); });
}

// ---- step ----

// The middle of a spin box's up button, as its style places it.
QPoint upButtonOf(const QDoubleSpinBox& spin) {
  QStyleOptionSpinBox option;
  option.initFrom(&spin);
  option.subControls = QStyle::SC_SpinBoxUp | QStyle::SC_SpinBoxDown | QStyle::SC_SpinBoxFrame;
  option.stepEnabled = QAbstractSpinBox::StepUpEnabled | QAbstractSpinBox::StepDownEnabled;
  return spin.style()->subControlRect(QStyle::CC_SpinBox, &option, QStyle::SC_SpinBoxUp, &spin).center();
}

// The middle of the spinner's upper half, from UpDown1's twips in the
// client area (wherever the widget draws the pair).
QPoint upButtonOf(VekTextWidget& box) {
  const vektext::Widget& pair = box.site().upDown1();
  const double x = box.logicalDpiX() / 1440.0, y = box.logicalDpiY() / 1440.0;
  const QPoint client = box.contentsRect().topLeft();
  return client + QPoint(static_cast<int>((pair.left() + pair.width() / 2) * x),
                         static_cast<int>((pair.top() + pair.height() / 4) * y));
}

// Nanoseconds per click on the up button and its repaint.
double stepRound(QWidget& target, QPoint at, const std::function<void()>& reset) {
  reset();
  settle();
  const std::int64_t start = threadNanoseconds();
  for (int i = 0; i < kStepsPerRound; ++i) {
    QTest::mouseClick(&target, Qt::LeftButton, {}, at);
    QCoreApplication::processEvents();
  }
  return static_cast<double>(threadNanoseconds() - start) / kStepsPerRound;
}

Series steps(int count) {
  QWidget form;
  auto* box = new VekTextWidget(&form);
  auto* spin = new QDoubleSpinBox(&form);
  configureSpinner(*box);
  configure(*spin);
  box->setGeometry(QRect(QPoint(10, 10), kCell));
  spin->setGeometry(QRect(QPoint(10, 60), kCell));
  form.resize(200, 120);
  form.show();
  settle();
  const QPoint boxUp = upButtonOf(*box);
  const QPoint spinUp = upButtonOf(*spin);
  QWidget* boxTarget = box->childAt(boxUp) ? box->childAt(boxUp) : box;
  const QPoint boxAt = boxTarget->mapFrom(box, boxUp);
  auto resetBox = [box] { box->setValue(0); };
  auto resetSpin = [spin] { spin->setValue(0); };
  stepRound(*boxTarget, boxAt, resetBox);  // warm up
  stepRound(*spin, spinUp, resetSpin);
  if (box->value() != kStepsPerRound || spin->value() != kStepsPerRound) {
    std::fprintf(stderr, "stepping went wrong: %g / %g\n", box->value(), spin->value());
    std::exit(1);
  }
  return bench::rounds(
      count, [&] { return stepRound(*boxTarget, boxAt, resetBox); },
      [&] { return stepRound(*spin, spinUp, resetSpin); });
}

// ---- growth: forms of many ----

// A form of `controls` cells of kCell, as square as it comes.
struct Grid {
  int controls, columns;
  explicit Grid(int n) : controls(n), columns(std::max(1, static_cast<int>(std::lround(std::sqrt(n * 1.0))))) {}
  QRect cell(int i) const {
    return {QPoint((i % columns) * kCell.width(), (i / columns) * kCell.height()), kCell};
  }
  QSize size() const { return {columns * kCell.width(), ((controls + columns - 1) / columns) * kCell.height()}; }
};

std::unique_ptr<QWidget> emptyForm(const Grid& grid) {
  auto form = std::make_unique<QWidget>();
  form->resize(grid.size());
  form->show();
  settle();
  return form;
}

// The widgets of one contestant: made, configured, placed and shown.
template <class Widget>
std::vector<Widget*> make(QWidget& form, const Grid& grid, void (*configure)(Widget&)) {
  std::vector<Widget*> made;
  made.reserve(static_cast<std::size_t>(grid.controls));
  for (int i = 0; i < grid.controls; ++i) {
    auto* w = new Widget(&form);
    configure(*w);
    w->setGeometry(grid.cell(i));
    w->show();
    made.push_back(w);
  }
  return made;
}

// CPU time (microseconds) and heap per control for a form of them made,
// shown and painted; the form itself is shown (and its backing store made)
// beforehand.
template <class Widget>
Cost growthRound(const Grid& grid, void (*configure)(Widget&)) {
  auto form = emptyForm(grid);
  const std::size_t heapBefore = bench::heapInUse();
  const std::int64_t start = threadNanoseconds();
  const std::vector<Widget*> made = make(*form, grid, configure);
  settle();  // polished, their queued work done, painted
  const std::int64_t elapsed = threadNanoseconds() - start;
  const std::size_t heapAfter = bench::heapInUse();
  return {static_cast<double>(elapsed) / 1000.0 / grid.controls,
          (static_cast<double>(heapAfter) - static_cast<double>(heapBefore)) / grid.controls};
}

// Before measuring: every control of a form visible at its size and painted
// by the time the round stops its clock. Untimed.
class PaintCounter : public QObject {
 public:
  std::set<const QObject*> painted;
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint) painted.insert(watched);
    return false;
  }
};

template <class Widget>
void check(const char* name, void (*configure)(Widget&)) {
  const Grid grid(100);
  auto form = emptyForm(grid);
  PaintCounter counter;
  qApp->installEventFilter(&counter);
  const std::vector<Widget*> made = make(*form, grid, configure);
  settle();
  qApp->removeEventFilter(&counter);
  int good = 0;
  for (Widget* w : made) {
    good += w->isVisible() && w->size() == kCell && !w->visibleRegion().isEmpty() && counter.painted.count(w);
  }
  if (good != grid.controls) {
    std::fprintf(stderr, "%s: only %d of %d are visible at %dx%d and painted\n", name, good, grid.controls,
                 kCell.width(), kCell.height());
    std::exit(1);
  }
}

struct Pair {
  const char* mine;
  const char* theirs;
  std::function<Cost(const Grid&)> vek, peer;
};

// The rounds of one contestant alone, for a profiler.
void growthAlone(int count, int size, const QString& contestant) {
  const Grid grid(size);
  for (int r = 0; r <= count; ++r) {
    if (contestant == QLatin1String("spinner")) growthRound<VekTextWidget>(grid, configureSpinner);
    if (contestant == QLatin1String("numberbox")) growthRound<VekTextWidget>(grid, configureNumberBox);
    if (contestant == QLatin1String("spinbox")) growthRound<QDoubleSpinBox>(grid, configure);
    if (contestant == QLatin1String("lineedit")) growthRound<QLineEdit>(grid, configure);
  }
}

void growth(int count, int onlySize) {
  const Pair pairs[] = {
      {"spinner", "QDoubleSpinBox", [](const Grid& g) { return growthRound<VekTextWidget>(g, configureSpinner); },
       [](const Grid& g) { return growthRound<QDoubleSpinBox>(g, configure); }},
      {"number box", "QLineEdit+validator",
       [](const Grid& g) { return growthRound<VekTextWidget>(g, configureNumberBox); },
       [](const Grid& g) { return growthRound<QLineEdit>(g, configure); }},
  };
  check<VekTextWidget>("spinner", configureSpinner);
  check<VekTextWidget>("number box", configureNumberBox);
  check<QDoubleSpinBox>("QDoubleSpinBox", configure);
  check<QLineEdit>("QLineEdit", configure);
  std::printf("  made, shown and painted: CPU time and heap per control, ratio median (lowest to highest)\n");
  std::printf("  %-10s %8s %12s %20s %24s %10s %10s %16s  %s\n", "control", "controls", "time", "peer's time",
              "time ratio", "heap", "peer's", "heap ratio", "goal <= 1.0");
  for (const Pair& pair : pairs) {
    for (int size : {100, 1000, 10000}) {
      if (onlySize && size != onlySize) continue;
      const Grid grid(size);
      const int n = size >= 10000 ? std::max(3, count / 3) : count;
      pair.vek(grid);  // what every instance shares (style, fonts, caches) is in place
      pair.peer(grid);
      const bench::CostSeries s = bench::rounds(
          n, [&] { return pair.vek(grid); }, [&] { return pair.peer(grid); });
      const bench::Spread time = bench::spread(s.time.ratio);
      const bench::Spread heap = bench::spread(s.heap.ratio);
      const bool met = time.median <= 1.0 && heap.median <= 1.0;
      std::printf("  %-10s %8d %9.1f us %17.1f us %6.2f (%.2f to %.2f) %7.2f KB %7.2f KB %5.2f (%.2f to %.2f)  %s  "
                  "(%s, %d rounds)\n",
                  pair.mine, size, bench::median(s.time.mine), bench::median(s.time.theirs), time.median, time.low,
                  time.high, bench::median(s.heap.mine) / 1024, bench::median(s.heap.theirs) / 1024, heap.median,
                  heap.low, heap.high, met ? "met" : "MISSED", pair.theirs, n);
      std::fflush(stdout);
    }
  }
}

}  // namespace

// The offscreen platform warns about every window it cannot size by hints;
// the other messages go on to the handler that was there before.
QtMessageHandler previousHandler = nullptr;

void quietHandler(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (message.contains(QLatin1String("propagateSizeHints"))) return;
  if (previousHandler) {
    previousHandler(type, context, message);
  } else {
    std::fprintf(stderr, "%s\n", qPrintable(message));
  }
}

int main(int argc, char** argv) {
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  previousHandler = qInstallMessageHandler(quietHandler);
  const int count = argc > 1 ? std::max(1, std::atoi(argv[1])) : 11;
  const QString only = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString();
  const int onlySize = argc > 3 ? std::atoi(argv[3]) : 0;
  if (argc > 4 && only == QLatin1String("growth")) {
    growthAlone(count, std::max(1, onlySize), QString::fromLocal8Bit(argv[4]));
    return 0;
  }
  auto wanted = [&](const char* measure) { return only.isEmpty() || only == QLatin1String(measure); };

  std::printf("VekTextWidget against Qt's widgets, %d rounds each, thread CPU time; style %s\n", count,
              qPrintable(QApplication::style()->name()));
  bench::printLoad("at the start");
  if (wanted("keystroke")) report("keystroke", "number box", "QDoubleSpinBox", "us", 1e-3, keystrokes(count), 0.8);
  if (wanted("step")) report("step", "spinner", "QDoubleSpinBox", "us", 1e-3, steps(count), 1.0);
  if (wanted("growth")) growth(count, onlySize);
  std::printf(
      "  (keystroke: \"%s\" typed from 0.00 with each repaint; step: a click on the up button with its "
      "repaint;\n"
      "   growth: forms of controls at %dx%d each, made, shown and painted)\n",
      kDigits, kCell.width(), kCell.height());
  bench::printLoad("at the end");
  return 0;
}
