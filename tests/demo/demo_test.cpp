// The demo application and the Designer plugin: screenshots that show the
// controls, form files that round-trip, and a .ui form loaded at run time.

#include <QFile>
#include <QImage>
#include <QSet>
#include <QTemporaryDir>
#include <QUiLoader>
#include <QtTest>

#include "event_log.h"
#include "main_window.h"
#include "property_panel.h"
#include "screenshots.h"
#include "vektext/control/vek_text.h"
#include "vektext/formfile/form_file.h"
#include "vektext/qt/vek_text_widget.h"

using vektext::qt::VekTextWidget;

class DemoTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void screenshotsShowTheControls();
  void formFileRoundTrip();
  void openKeepsUnknownKeysAndControls();
  void openReportsABadFileAndKeepsTheForm();
  void propertyPanelShowsErrors();
  void uiFormLoadsWithThePlugin();
};

namespace {

// Distinct colours in a picture: a blank window has one or two.
int colours(const QImage& image) {
  QSet<QRgb> seen;
  for (int y = 0; y < image.height(); y += 2)
    for (int x = 0; x < image.width(); x += 2) seen.insert(image.pixel(x, y));
  return static_cast<int>(seen.size());
}

}  // namespace

void DemoTest::screenshotsShowTheControls() {
  QTemporaryDir dir;
  const QStringList files = vektext::demo::writeScreenshots(dir.path());
  QVERIFY(!files.isEmpty());
  for (const char* name : {"demo-window.png", "text-box.png", "number-box.png", "spinner.png", "about.png"}) {
    QImage image(dir.filePath(QLatin1String(name)));
    QVERIFY2(!image.isNull(), name);
    QVERIFY2(image.width() > 20 && image.height() > 10, name);
    QVERIFY2(colours(image) > 3, name);  // text, frame and field, not a blank rectangle
  }
  QVERIFY(colours(QImage(dir.filePath(QStringLiteral("about.png")))) > 50);  // the gradient
}

void DemoTest::formFileRoundTrip() {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("form.vekform"));
  vektext::demo::MainWindow window(false);
  window.amount()->setValue(42.25);
  window.spinner()->setText(QStringLiteral("77"));
  window.plain()->setText(QStringLiteral("kept text"));
  QVERIFY(window.saveFile(path));

  vektext::demo::MainWindow other(false);
  QVERIFY(other.openFile(path));
  QCoreApplication::processEvents();  // the queued Paint shows the loaded values
  QCOMPARE(other.amount()->value(), 42.25);
  QCOMPARE(other.amount()->text(), QStringLiteral("42.25"));
  QCOMPARE(other.spinner()->value(), 77.0);
  QCOMPARE(other.plain()->text(), QStringLiteral("kept text"));
  QCOMPARE(other.spinner()->wrap(), true);
}

void DemoTest::openKeepsUnknownKeysAndControls() {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("form.vekform"));
  vektext::formfile::FormFile form;
  form.add("txtAmount").set("Tag", "from another tool");
  form.add("txtOther").set("Value", 5.0);
  vektext::formfile::writeFormFile(path.toStdString(), form);

  vektext::demo::MainWindow window(false);
  QVERIFY(window.openFile(path));
  QVERIFY(window.saveFile(path));
  vektext::formfile::FormFile back = vektext::formfile::readFormFile(path.toStdString());
  QVERIFY(back.find("txtOther") != nullptr);
  QCOMPARE(back.find("txtAmount")->readProperty("Tag", vektext::Empty{}), vektext::Variant("from another tool"));
  QVERIFY(back.find("txtSpinner") != nullptr);
}

void DemoTest::openReportsABadFileAndKeepsTheForm() {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("broken.vekform"));
  QFile file(path);
  QVERIFY(file.open(QIODevice::WriteOnly));
  file.write("{ \"format\": \"vektext-form\", \"version\": 1, \"controls\": [");
  file.close();
  vektext::demo::MainWindow window(false);
  window.amount()->setValue(3.5);
  QVERIFY(!window.openFile(path));
  QCOMPARE(window.amount()->value(), 3.5);
  QVERIFY(window.log()->toPlainText().contains(QStringLiteral("error 321")));
}

void DemoTest::propertyPanelShowsErrors() {
  vektext::demo::MainWindow window(false);
  auto* panel = window.panel();
  panel->setControl(window.amount());
  QVERIFY(!panel->apply(QStringLiteral("MaxLength"), QStringLiteral("abc")));
  QVERIFY(panel->errorText().contains(QStringLiteral("error 13")));
  QVERIFY(panel->apply(QStringLiteral("DecPlaces"), QStringLiteral("3")));
  QCOMPARE(window.amount()->decPlaces(), 3);
  QVERIFY(panel->apply(QStringLiteral("Text"), QStringLiteral("1.5")));
  QCOMPARE(window.amount()->text(), QStringLiteral("1.500"));
}

void DemoTest::uiFormLoadsWithThePlugin() {
  QUiLoader loader;
  loader.addPluginPath(QStringLiteral(VEKTEXT_DESIGNER_PLUGIN_BUILD_DIR));
  QVERIFY(loader.availableWidgets().contains(QStringLiteral("vektext::qt::VekTextWidget")));
  QFile ui(QStringLiteral(VEKTEXT_EXAMPLES_DIR "/order_form.ui"));
  QVERIFY(ui.open(QIODevice::ReadOnly));
  std::unique_ptr<QWidget> form(loader.load(&ui));
  QVERIFY2(form, qPrintable(loader.errorString()));
  auto* price = form->findChild<VekTextWidget*>(QStringLiteral("txtPrice"));
  auto* quantity = form->findChild<VekTextWidget*>(QStringLiteral("txtQuantity"));
  auto* customer = form->findChild<VekTextWidget*>(QStringLiteral("txtCustomer"));
  QVERIFY(price && quantity && customer);
  QCOMPARE(price->decPlaces(), 2);
  QCOMPARE(price->value(), 12.5);
  QCOMPARE(quantity->controlStyle(), VekTextWidget::AsSpinner);
  QCOMPARE(quantity->maxValue(), 99.0);
  QCOMPARE(quantity->minValue(), 1.0);
  QVERIFY(quantity->wrap());
  QCOMPARE(customer->text(), QStringLiteral("Ada"));
  form->show();
  QTest::qWait(50);
  QCOMPARE(price->text(), QStringLiteral("12.50"));
  QCOMPARE(customer->text(), QStringLiteral("Ada"));
}

QTEST_MAIN(DemoTest)
#include "demo_test.moc"
