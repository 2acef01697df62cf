// The about dialog in Qt: a real modal dialog of fixed size centred on the
// screen, the gradient painted through the core's drawing surface shown in
// picDraw under the labels, and cmdOK, Enter, Escape and the close button
// each ending it so that ShowAboutBox returns.

#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QtTest>
#include <functional>

#include "about_dialog.h"
#include "vektext/control/vek_text.h"
#include "vektext/qt/vek_text_widget.h"

using vektext::qt::QtAboutPlatform;
using vektext::qt::VekTextWidget;

namespace {

struct Painted {
  float angle = -1;
  std::int32_t color1 = -1, color2 = -1;
};

// A control on a form, its about dialog's hooks recording what it did.
struct Fixture {
  Fixture() {
    box = new VekTextWidget(&window);
    window.show();
    about = static_cast<QtAboutPlatform*>(box->site().aboutPlatform());
    if (about == nullptr) qFatal("the widget has no about dialog platform");
    about->hooks.beeped = [this] { ++beeps; };
    about->hooks.painted = [this](float angle, std::int32_t c1, std::int32_t c2, bool) {
      painted.push_back({angle, c1, c2});
    };
  }

  // Opens the dialog; `whileUp` runs once it is shown and must close it.
  // A dialog still up after five seconds is closed and the test fails.
  bool open(const std::function<void(QDialog&)>& whileUp) {
    bool ran = false;
    about->hooks.shown = [&](QDialog& dialog) {
      ran = true;
      whileUp(dialog);
    };
    QTimer guard;
    guard.setSingleShot(true);
    bool stuck = false;
    QObject::connect(&guard, &QTimer::timeout, [&] {
      stuck = true;
      if (QWidget* modal = QApplication::activeModalWidget()) modal->close();
    });
    guard.start(5000);
    box->showAboutBox();
    return ran && !stuck;
  }

  QWidget window;
  VekTextWidget* box;
  QtAboutPlatform* about;
  int beeps = 0;
  std::vector<Painted> painted;
};

// Where a pixel lies on the ramp from `start` to black: the share of the
// start colour it shows (1 the start, 0 black), or -1 when its channels are
// not in the start colour's proportions (it is no colour of that ramp).
double shareOfRamp(QRgb pixel, std::int32_t start) {
  const int channels[] = {start & 0xFF, (start >> 8) & 0xFF, (start >> 16) & 0xFF};
  const int seen[] = {qRed(pixel), qGreen(pixel), qBlue(pixel)};
  const double share = double(seen[0] + seen[1] + seen[2]) / (channels[0] + channels[1] + channels[2]);
  for (int i = 0; i < 3; ++i)
    if (std::abs(seen[i] - share * channels[i]) > 3) return -1;
  return share;
}

}  // namespace

class AboutDialogTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void dialogAsDesigned() {
    Fixture f;
    QDialog* seen = nullptr;
    QVERIFY(f.open([&](QDialog& d) {
      seen = &d;
      QCOMPARE(QApplication::activeModalWidget(), &d);
      QVERIFY(d.isModal());
      QCOMPARE(d.windowTitle(), QStringLiteral("About VEK Text Control"));
      // Fixed at the designed client size: 4680 x 3195 twips at 96 dpi.
      QCOMPARE(d.minimumSize(), QSize(312, 213));
      QCOMPARE(d.maximumSize(), QSize(312, 213));
      QVERIFY(!(d.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
      const QRect screen = d.screen()->geometry();
      QVERIFY(std::abs(d.frameGeometry().center().x() - screen.center().x()) <= 1);
      QVERIFY(std::abs(d.frameGeometry().center().y() - screen.center().y()) <= 1);

      auto* picture = d.findChild<vektext::qt::PictureView*>(QStringLiteral("picDraw"));
      auto* ok = d.findChild<QPushButton*>(QStringLiteral("cmdOK"));
      QVERIFY(picture && ok);
      QCOMPARE(ok->text(), QStringLiteral("&OK"));
      QVERIFY(ok->isDefault());
      QVERIFY(picture->geometry().contains(ok->geometry()));
      QVERIFY(d.children().indexOf(ok) > d.children().indexOf(picture));  // in front of it
      QStringList labels;
      for (QLabel* l : picture->findChildren<QLabel*>()) labels << l->objectName();
      QCOMPARE(labels, (QStringList{"Label1", "Label2", "Label3", "Label4", "Label5", "Label6", "Label7",
                                    "Label8", "Label20"}));

      // The gradient: every corner is a colour of the ramp from the pastel
      // start to black, the start side near the start, the far side near black.
      QCOMPARE(f.painted.size(), std::size_t{1});
      const Painted p = f.painted.front();
      for (int channel : {p.color1 & 0xFF, (p.color1 >> 8) & 0xFF, (p.color1 >> 16) & 0xFF})
        QVERIFY(channel >= 100 && channel <= 225);
      QCOMPARE(p.color2, 0);
      const QImage image = picture->image();
      QCOMPARE(image.size(), QSize(296, 195));
      const QRgb corners[] = {image.pixel(0, 0), image.pixel(image.width() - 1, 0),
                              image.pixel(0, image.height() - 1),
                              image.pixel(image.width() - 1, image.height() - 1)};
      double brightest = 0, darkest = 1;
      for (QRgb c : corners) {
        const double share = shareOfRamp(c, p.color1);
        QVERIFY2(share >= 0, qPrintable(QColor(c).name()));
        brightest = std::max(brightest, share);
        darkest = std::min(darkest, share);
      }
      QVERIFY2(brightest > 0.8 && darkest < 0.2,
               qPrintable(QStringLiteral("%1 %2").arg(brightest).arg(darkest)));

      QTest::mouseClick(ok, Qt::LeftButton);
    }));
    QCOMPARE(f.beeps, 1);
    QVERIFY(seen);
    QVERIFY(!QApplication::activeModalWidget());
    for (QWidget* w : QApplication::topLevelWidgets()) QVERIFY(w->objectName() != QStringLiteral("frmAbout"));
  }

  // Every way of closing the dialog acts as its OK button.
  void closing_data() {
    QTest::addColumn<QString>("how");
    QTest::newRow("OK") << "OK";
    QTest::newRow("Enter") << "Enter";
    QTest::newRow("Escape") << "Escape";
    QTest::newRow("close button") << "close";
  }
  void closing() {
    QFETCH(QString, how);
    Fixture f;
    QVERIFY(f.open([&](QDialog& d) {
      if (how == "OK") QTest::mouseClick(d.findChild<QPushButton*>(QStringLiteral("cmdOK")), Qt::LeftButton);
      if (how == "Enter") QTest::keyClick(&d, Qt::Key_Return);
      if (how == "Escape") QTest::keyClick(&d, Qt::Key_Escape);
      if (how == "close") d.close();
    }));
  }

  // Each opening builds a fresh dialog and paints a new gradient.
  void eachOpeningIsFresh() {
    Fixture f;
    auto clickOK = [](QDialog& d) {
      QTest::mouseClick(d.findChild<QPushButton*>(QStringLiteral("cmdOK")), Qt::LeftButton);
    };
    QVERIFY(f.open(clickOK));
    QVERIFY(f.open(clickOK));
    QCOMPARE(f.painted.size(), std::size_t{2});
    QVERIFY(f.painted[0].angle != f.painted[1].angle || f.painted[0].color1 != f.painted[1].color1);
    QCOMPARE(f.beeps, 2);
  }
};

QTEST_MAIN(AboutDialogTest)
#include "tst_about_dialog.moc"
