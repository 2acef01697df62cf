// The control in Qt against Qt's own QDoubleSpinBox, configured alike (two
// decimals, 0 to 9999999.99), in one process and one run:
//   - the cost of one keystroke: "1234.56" typed into each through
//     QTest::keyClick, from 0.00, many times over; rounds of the two
//     alternate and the median round counts;
//   - the heap taken by 1,000 instances of each on one shown form.
// Offscreen unless QT_QPA_PLATFORM says otherwise. Build with the release
// preset for meaningful numbers:
//   cmake --preset release && cmake --build --preset release --target vektext_qt_bench
//   build/release/bench/qt/vektext_qt_bench

#include <malloc.h>

#include <QApplication>
#include <QDoubleSpinBox>
#include <QElapsedTimer>
#include <QGridLayout>
#include <QLineEdit>
#include <QTest>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

#include "vektext/qt/vek_text_widget.h"

namespace {

constexpr char kDigits[] = "1234.56";
constexpr int kKeys = sizeof kDigits - 1;
constexpr int kTypingsPerRound = 200;
constexpr int kRounds = 15;
constexpr int kInstances = 1000;

using vektext::qt::VekTextWidget;

// A number box like the spin box below: 7 integer digits, 2 decimals.
void configure(VekTextWidget& box) {
  box.setMaxLength(10);
  box.setDecPlaces(2);
}

void configure(QDoubleSpinBox& spin) {
  spin.setDecimals(2);
  spin.setRange(0, 9999999.99);
}

// Nanoseconds per keystroke of one round: reset to 0 (not timed), type the digits.
double typingRound(QWidget& target, const std::function<void()>& reset, bool paint) {
  qint64 elapsed = 0;
  QElapsedTimer timer;
  for (int i = 0; i < kTypingsPerRound; ++i) {
    reset();
    if (paint) QCoreApplication::processEvents();
    timer.start();
    for (int k = 0; k < kKeys; ++k) {
      QTest::keyClick(&target, kDigits[k]);
      if (paint) QCoreApplication::processEvents();
    }
    elapsed += timer.nsecsElapsed();
  }
  return static_cast<double>(elapsed) / (kTypingsPerRound * kKeys);
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

struct Typing {
  double vek, spin;  // ns per keystroke
};

Typing typing(bool paint) {
  QWidget form;
  auto* box = new VekTextWidget(&form);
  auto* spin = new QDoubleSpinBox(&form);
  configure(*box);
  configure(*spin);
  box->move(10, 10);
  spin->move(10, 60);
  form.show();
  QCoreApplication::processEvents();
  auto resetBox = [box] { box->setValue(0); };  // shows 0.00, caret at 0
  auto resetSpin = [spin] {
    spin->setValue(0);
    spin->selectAll();  // typing replaces 0.00, as it does from the box's caret 0
  };
  // Both end at 1234.56: the same work done for the user.
  typingRound(*box->txtBox(), resetBox, paint);
  typingRound(*spin, resetSpin, paint);
  if (box->text() != QStringLiteral("1234.56") || spin->text() != QStringLiteral("1234.56")) {
    std::fprintf(stderr, "typing went wrong: %s / %s\n", qPrintable(box->text()), qPrintable(spin->text()));
    std::exit(1);
  }
  std::vector<double> vek, sb;
  for (int r = 0; r < kRounds; ++r) {
    vek.push_back(typingRound(*box->txtBox(), resetBox, paint));
    sb.push_back(typingRound(*spin, resetSpin, paint));
  }
  return {median(vek), median(sb)};
}

// Heap in use: the allocator's arena and the blocks it maps on its own.
std::size_t heapInUse() {
  const struct mallinfo2 info = mallinfo2();
  return info.uordblks + info.hblkhd;
}

// Bytes of heap per instance for `count` widgets made by `make` on one shown form.
double memoryPerInstance(const std::function<QWidget*(QWidget*)>& make) {
  auto form = std::make_unique<QWidget>();
  auto* grid = new QGridLayout(form.get());
  form->show();
  QCoreApplication::processEvents();
  const std::size_t before = heapInUse();
  for (int i = 0; i < kInstances; ++i) grid->addWidget(make(form.get()), i / 25, i % 25);
  QCoreApplication::processEvents();  // laid out, polished, shown
  const std::size_t after = heapInUse();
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

  const Typing plain = typing(false);
  const Typing painted = typing(true);
  std::printf("per keystroke (\"%s\" from 0.00, median of %d rounds of %d)\n", kDigits, kRounds, kTypingsPerRound);
  std::printf("  keys only:       VekTextWidget %8.0f ns   QDoubleSpinBox %8.0f ns   ratio %.2f\n", plain.vek,
              plain.spin, plain.vek / plain.spin);
  std::printf("  keys and paint:  VekTextWidget %8.0f ns   QDoubleSpinBox %8.0f ns   ratio %.2f\n", painted.vek,
              painted.spin, painted.vek / painted.spin);

  // One of each first, so that what every instance shares (style, fonts,
  // caches) is already in place.
  memoryPerInstance([](QWidget* parent) {
    auto* w = new VekTextWidget(parent);
    configure(*w);
    return w;
  });
  memoryPerInstance([](QWidget* parent) {
    auto* w = new QDoubleSpinBox(parent);
    configure(*w);
    return w;
  });
  const double vek = memoryPerInstance([](QWidget* parent) {
    auto* w = new VekTextWidget(parent);
    configure(*w);
    return w;
  });
  const double spin = memoryPerInstance([](QWidget* parent) {
    auto* w = new QDoubleSpinBox(parent);
    configure(*w);
    return w;
  });
  std::printf("heap per instance (%d of each on one form)\n", kInstances);
  std::printf("  VekTextWidget %8.0f bytes   QDoubleSpinBox %8.0f bytes   ratio %.2f\n", vek, spin, vek / spin);
  return 0;
}
