// The control in Qt against Qt's own QDoubleSpinBox, configured alike (two
// decimals, 0 to 9999999.99), in one process and one run. Four measures,
// each a ratio of the control's cost to the spin box's:
//   keystroke   "1234.56" typed from 0.00 through QTest::keyClick, each key
//               followed by its repaint;
//   step        a left click on the up button (press and release) and its
//               repaint, from 0 upwards;
//   construct   1,000 of each made and configured on one form;
//   memory      heap per instance, 1,000 of each on one shown form, every
//               one of them visible at the same size (100 x 24 pixels).
// Every measure runs in rounds that alternate the two widgets (control
// first in odd rounds, spin box first in even ones); each round gives one
// ratio, and the median ratio is reported with the lowest and highest.
// Offscreen unless QT_QPA_PLATFORM says otherwise. Build with the release
// preset for meaningful numbers:
//   cmake --preset release && cmake --build --preset release --target vektext_qt_bench
//   build/release/bench/qt/vektext_qt_bench [ROUNDS [MEASURE]]
// MEASURE (keystroke, step, construct or memory) runs that one alone, for a
// profiler.

#include <malloc.h>

#include <QApplication>
#include <QDoubleSpinBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QStyleOptionSpinBox>
#include <QTest>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

#include "vektext/qt/vek_text_widget.h"

namespace {

using vektext::qt::VekTextWidget;

constexpr char kDigits[] = "1234.56";
constexpr int kKeys = sizeof kDigits - 1;
constexpr int kTypingsPerRound = 100;
constexpr int kStepsPerRound = 400;
constexpr int kInstances = 1000;
constexpr int kColumns = 25;
constexpr QSize kCell{100, 24};

// A number box like the spin box below: 7 integer digits, 2 decimals.
void configure(VekTextWidget& box) {
  box.setMaxLength(10);
  box.setDecPlaces(2);
}

void configure(QDoubleSpinBox& spin) {
  spin.setDecimals(2);
  spin.setRange(0, 9999999.99);
}

// The spinner for the step measure: the same range and step.
void configureSpinner(VekTextWidget& box) {
  box.setMaxLength(10);
  box.setDecPlaces(2);
  box.setMaxValue(9999999.99);
  box.setControlStyle(VekTextWidget::AsSpinner);
  box.setIncrement(1);
}

void settle() {
  for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
}

// One round of each widget, alternating which goes first; the ratio of
// their costs per round.
struct Series {
  std::vector<double> vek, spin, ratio;
  void add(double v, double s) {
    vek.push_back(v);
    spin.push_back(s);
    ratio.push_back(v / s);
  }
};

Series rounds(int count, const std::function<double()>& vek, const std::function<double()>& spin) {
  Series series;
  for (int r = 0; r < count; ++r) {
    double v = 0, s = 0;
    if (r % 2 == 0) {
      v = vek();
      s = spin();
    } else {
      s = spin();
      v = vek();
    }
    series.add(v, s);
  }
  return series;
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  const std::size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

void report(const char* what, const char* unit, double scale, const Series& s, double goal) {
  const auto [low, high] = std::minmax_element(s.ratio.begin(), s.ratio.end());
  const double ratio = median(s.ratio);
  std::printf(
      "  %-10s VekTextWidget %9.1f %s   QDoubleSpinBox %9.1f %s   ratio %.2f (%.2f to %.2f)  goal <= %.1f "
      "%s\n",
      what, median(s.vek) * scale, unit, median(s.spin) * scale, unit, ratio, *low, *high, goal,
      ratio <= goal ? "met" : "MISSED");
}

// ---- keystroke ----

// Nanoseconds per keystroke and its repaint: reset to 0 (not timed), type the digits.
double typingRound(QWidget& target, const std::function<void()>& reset) {
  qint64 elapsed = 0;
  QElapsedTimer timer;
  for (int i = 0; i < kTypingsPerRound; ++i) {
    reset();
    QCoreApplication::processEvents();
    timer.start();
    for (int k = 0; k < kKeys; ++k) {
      QTest::keyClick(&target, kDigits[k]);
      QCoreApplication::processEvents();
    }
    elapsed += timer.nsecsElapsed();
  }
  return static_cast<double>(elapsed) / (kTypingsPerRound * kKeys);
}

Series keystrokes(int count) {
  QWidget form;
  auto* box = new VekTextWidget(&form);
  auto* spin = new QDoubleSpinBox(&form);
  configure(*box);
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
  return rounds(
      count, [&] { return typingRound(*box->txtBox(), resetBox); },
      [&] { return typingRound(*spin, resetSpin); });
}

// ---- step ----

// Nanoseconds per click on the up button and its repaint.
double stepRound(QWidget& button, QPoint at, const std::function<void()>& reset) {
  reset();
  settle();
  QElapsedTimer timer;
  timer.start();
  for (int i = 0; i < kStepsPerRound; ++i) {
    QTest::mouseClick(&button, Qt::LeftButton, {}, at);
    QCoreApplication::processEvents();
  }
  return static_cast<double>(timer.nsecsElapsed()) / kStepsPerRound;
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
  QWidget* upDown = box->upDown1();
  const QPoint boxUp(upDown->width() / 2, upDown->height() / 4);
  QStyleOptionSpinBox option;
  option.initFrom(spin);
  option.subControls = QStyle::SC_SpinBoxUp | QStyle::SC_SpinBoxDown | QStyle::SC_SpinBoxFrame;
  option.stepEnabled = QAbstractSpinBox::StepUpEnabled | QAbstractSpinBox::StepDownEnabled;
  const QPoint spinUp =
      spin->style()->subControlRect(QStyle::CC_SpinBox, &option, QStyle::SC_SpinBoxUp, spin).center();
  auto resetBox = [box] { box->setValue(0); };
  auto resetSpin = [spin] { spin->setValue(0); };
  stepRound(*upDown, boxUp, resetBox);  // warm up
  stepRound(*spin, spinUp, resetSpin);
  if (box->value() != kStepsPerRound || spin->value() != kStepsPerRound) {
    std::fprintf(stderr, "stepping went wrong: %g / %g\n", box->value(), spin->value());
    std::exit(1);
  }
  return rounds(
      count, [&] { return stepRound(*upDown, boxUp, resetBox); },
      [&] { return stepRound(*spin, spinUp, resetSpin); });
}

// ---- construct and memory ----

QRect cell(int i) {
  return {QPoint((i % kColumns) * kCell.width(), (i / kColumns) * kCell.height()), kCell};
}

template <class Widget>
std::vector<Widget*> make(QWidget& form) {
  std::vector<Widget*> made;
  made.reserve(kInstances);
  for (int i = 0; i < kInstances; ++i) {
    auto* w = new Widget(&form);
    configure(*w);
    w->setGeometry(cell(i));
    made.push_back(w);
  }
  return made;
}

std::unique_ptr<QWidget> emptyForm() {
  auto form = std::make_unique<QWidget>();
  form->resize(kColumns * kCell.width(), (kInstances / kColumns) * kCell.height());
  form->show();
  settle();
  return form;
}

// Microseconds to make and configure 1,000 on a shown form.
template <class Widget>
double constructRound() {
  auto form = emptyForm();
  QElapsedTimer timer;
  timer.start();
  const std::vector<Widget*> made = make<Widget>(*form);
  const double elapsed = static_cast<double>(timer.nsecsElapsed()) / 1000.0;
  return elapsed;
}

// Heap in use: the allocator's arena and the blocks it maps on its own.
std::size_t heapInUse() {
  const struct mallinfo2 info = mallinfo2();
  return info.uordblks + info.hblkhd;
}

// Bytes of heap per instance, 1,000 shown on one form, each of them
// visible at the same size.
template <class Widget>
double memoryRound() {
  auto form = emptyForm();
  const std::size_t before = heapInUse();
  const std::vector<Widget*> made = make<Widget>(*form);
  for (Widget* w : made) w->show();
  settle();  // polished, shown, painted
  const std::size_t after = heapInUse();
  int visible = 0;
  for (Widget* w : made) visible += w->isVisible() && w->size() == kCell && !w->visibleRegion().isEmpty();
  if (visible != kInstances) {
    std::fprintf(stderr, "only %d of %d are visible at %dx%d\n", visible, kInstances, kCell.width(),
                 kCell.height());
    std::exit(1);
  }
  return static_cast<double>(after - before) / kInstances;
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
  auto wanted = [&](const char* measure) { return only.isEmpty() || only == QLatin1String(measure); };

  // One of each first, so that what every instance shares (style, fonts,
  // caches) is already in place before the many are measured.
  if (wanted("construct") || wanted("memory")) {
    memoryRound<VekTextWidget>();
    memoryRound<QDoubleSpinBox>();
  }

  std::printf("VekTextWidget against QDoubleSpinBox, %d rounds each: medians, ratio (lowest to highest)\n",
              count);
  if (wanted("keystroke")) report("keystroke", "us", 1e-3, keystrokes(count), 0.8);
  if (wanted("step")) report("step", "us", 1e-3, steps(count), 1.0);
  if (wanted("construct")) {
    report("construct", "ms", 1e-3,
           rounds(count, constructRound<VekTextWidget>, constructRound<QDoubleSpinBox>), 1.0);
  }
  if (wanted("memory")) {
    report("memory", "KB", 1.0 / 1024, rounds(count, memoryRound<VekTextWidget>, memoryRound<QDoubleSpinBox>),
           1.0);
  }
  std::printf(
      "  (keystroke: \"%s\" typed from 0.00 with each repaint; step: a click on the up button with its "
      "repaint;\n"
      "   construct: %d made and configured on a shown form; memory: heap per instance, %d shown at %dx%d)\n",
      kDigits, kInstances, kInstances, kCell.width(), kCell.height());
  return 0;
}
