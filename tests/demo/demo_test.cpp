// The demo application and the Designer plugin: screenshots that show the
// controls, form files that round-trip, and a .ui form loaded at run time.

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QSettings>
#include <QTemporaryDir>
#include <QToolButton>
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

// Qt Test runs each private slot as a test; a slot ending in _data supplies the rows for the slot
// of the same name without that suffix.
class DemoTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void screenshotsShowTheControls();
  void formFileRoundTrip();
  void openKeepsUnknownKeysAndControls();
  void openReportsABadFileAndKeepsTheForm();
  void propertyPanelShowsErrors();
  void propertyPanelShowsEachKindAsItIs();
  void saveAsAddsTheExtension_data();
  void saveAsAddsTheExtension();
  void uiFormLoadsWithThePlugin();
  void failedOpenLeavesTheFormAsItWas_data();
  void failedOpenLeavesTheFormAsItWas();
  void unsavedChangesAreMarkedAndAsked_data();
  void unsavedChangesAreMarkedAndAsked();
  void labelsFollowTheProperties();
  void firstLaunchSize();
};

namespace {

// Distinct colours in a picture: a blank window has one or two.
int colours(const QImage& image) {
  // Samples every second pixel in each direction, a quarter of the image, so a feature one pixel
  // wide can go uncounted.
  QSet<QRgb> seen;
  for (int y = 0; y < image.height(); y += 2)
    for (int x = 0; x < image.width(); x += 2) seen.insert(image.pixel(x, y));
  return static_cast<int>(seen.size());
}

}  // namespace

// writeScreenshots draws into a temporary directory. Each of the five named pictures must load, be
// larger than 20 by 10 pixels and hold more than three colours.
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
  // The form is saved, then opened into a second window. processEvents lets the queued Paint run
  // so the amount shows "42.25". The spinner's Wrap true comes from the window's own setup, since
  // this test never sets it.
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
  // The file holds a Tag key the control does not use and a control the window does not have.
  // Opening and then saving must keep both, and must add the window's own txtSpinner.
  form.add("txtAmount").set("Tag", "from another tool");
  form.add("txtOther").set("Value", 5.0);
  vektext::formfile::writeFormFile(path.toStdString(), form);

  vektext::demo::MainWindow window(false);
  QVERIFY(window.openFile(path));
  QVERIFY(window.saveFile(path));
  vektext::formfile::FormFile back = vektext::formfile::readFormFile(path.toStdString());
  QVERIFY(back.find("txtOther") != nullptr);
  QCOMPARE(back.find("txtAmount")->readProperty("Tag", vektext::Empty{}),
           vektext::Variant("from another tool"));
  QVERIFY(back.find("txtSpinner") != nullptr);
}

void DemoTest::openReportsABadFileAndKeepsTheForm() {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("broken.vekform"));
  QFile file(path);
  QVERIFY(file.open(QIODevice::WriteOnly));
  // The JSON stops inside the controls array, so openFile returns false, the amount keeps 3.5, and
  // the log names error 321.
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
  // apply returns false for text that does not convert, and errorText carries the error number.
  QVERIFY(!panel->apply(QStringLiteral("MaxLength"), QStringLiteral("abc")));
  QVERIFY(panel->errorText().contains(QStringLiteral("error 13")));
  QVERIFY(panel->apply(QStringLiteral("DecPlaces"), QStringLiteral("3")));
  QCOMPARE(window.amount()->decPlaces(), 3);
  QVERIFY(panel->apply(QStringLiteral("Text"), QStringLiteral("1.5")));
  // "1.5" is shown as "1.500" because DecPlaces was set to 3 just before.
  QCOMPARE(window.amount()->text(), QStringLiteral("1.500"));
  // Refused by the control itself: it comes back by the widget's error
  // signal, and the control keeps its value.
  const int length = window.amount()->maxLength();
  // "-3" converts, but the control refuses it with error 380. maxLength keeps its value and the
  // editor is rewritten with it, so the panel shows the value the control holds.
  QVERIFY(!panel->apply(QStringLiteral("MaxLength"), QStringLiteral("-3")));
  QVERIFY(panel->errorText().startsWith(QStringLiteral("MaxLength: error 380")));
  QCOMPARE(window.amount()->maxLength(), length);
  auto* maxLength = qobject_cast<QLineEdit*>(panel->editor(QStringLiteral("MaxLength")));
  QCOMPARE(maxLength->text(), QString::number(length));
}

// Colours as a swatch beside their value, fonts by family and size, the
// enumerations by name, booleans as check boxes, text as it is, and the
// widget's own localeDecimalPoint after the control's properties.
void DemoTest::propertyPanelShowsEachKindAsItIs() {
  vektext::demo::MainWindow window(false);
  auto* panel = window.panel();
  VekTextWidget* w = window.plain();
  panel->setControl(w);

  // "&H...&" is a hexadecimal form the panel accepts. The swatch is compared with the colour the
  // widget resolves the value to, not with the raw number.
  QVERIFY(panel->apply(QStringLiteral("BackColor"), QStringLiteral("&H8000000F&")));
  QCOMPARE(w->backColor(), 0x8000000Fu);
  // swatch reads the centre pixel of the 16 by 16 icon on the editor's tool button.
  auto swatch = [panel](const char* property) {
    const QIcon icon = panel->editor(QLatin1String(property))->findChild<QToolButton*>()->icon();
    return icon.pixmap(16, 16).toImage().pixelColor(8, 8);
  };
  QCOMPARE(panel->editor(QStringLiteral("BackColor"))->findChild<QLineEdit*>()->text(),
           QStringLiteral("&H8000000F&"));
  QCOMPARE(swatch("BackColor"), w->resolvedColour(0x8000000Fu));
  QVERIFY(panel->apply(QStringLiteral("ForeColor"), QStringLiteral("0x0000FF")));  // red, as 0x00BBGGRR
  QCOMPARE(swatch("ForeColor"), QColor(Qt::red));

  auto* font = qobject_cast<QPushButton*>(panel->editor(QStringLiteral("Font")));
  QVERIFY(font);
  QVERIFY2(font->text().contains(QStringLiteral(", ")), qPrintable(font->text()));  // "Sans Serif, 8.25"
  QVERIFY(!font->text().contains(QStringLiteral("Font(")));

  // Style by name, as a user picks it: the label follows.
  auto* style = qobject_cast<QComboBox*>(panel->editor(QStringLiteral("Style")));
  QVERIFY(style);
  QCOMPARE(style->currentText(), QStringLiteral("AsTextBox (0)"));
  // The Down arrow moves the combo from AsTextBox (0) to AsNumBox (1), and the widget's style
  // follows before the next check.
  QTest::keyClick(style, Qt::Key_Down);
  QCOMPARE(w->controlStyle(), VekTextWidget::AsNumBox);
  QCOMPARE(style->currentText(), QStringLiteral("AsNumBox (1)"));
  QVERIFY(panel->apply(QStringLiteral("Style"), QStringLiteral("AsSpinner")));
  QCOMPARE(w->controlStyle(), VekTextWidget::AsSpinner);
  // A value outside the enumeration is shown as its number. After going back to 0 the combo again
  // holds only its three named entries.
  QVERIFY(panel->apply(QStringLiteral("Style"), QStringLiteral("7")));  // Style keeps any value
  QCOMPARE(style->currentText(), QStringLiteral("7"));
  QVERIFY(panel->apply(QStringLiteral("Style"), QStringLiteral("0")));
  QCOMPARE(style->count(), 3);
  QCOMPARE(qobject_cast<QComboBox*>(panel->editor(QStringLiteral("Alignment")))->currentText(),
           QStringLiteral("right (1)"));

  auto* wrap = qobject_cast<QCheckBox*>(panel->editor(QStringLiteral("Wrap")));
  QVERIFY(wrap && wrap->isEnabled() && !wrap->isChecked());
  wrap->click();
  QVERIFY(w->wrap());
  // MultiLine is listed, but its check box is disabled.
  QVERIFY(!qobject_cast<QCheckBox*>(panel->editor(QStringLiteral("MultiLine")))->isEnabled());  // read-only

  // Quotes pass through unchanged, into the control and back into the editor.
  QVERIFY(panel->apply(QStringLiteral("Text"), QStringLiteral("say \"hi\"")));
  QCOMPARE(qobject_cast<QLineEdit*>(panel->editor(QStringLiteral("Text")))->text(),
           QStringLiteral("say \"hi\""));

  // localeDecimalPoint belongs to the widget rather than the control, yet the panel edits it like
  // the control's properties.
  auto* locale = qobject_cast<QCheckBox*>(panel->editor(QStringLiteral("localeDecimalPoint")));
  QVERIFY(locale && !locale->isChecked());
  locale->click();
  QVERIFY(w->localeDecimalPoint());
}

// A name without an extension gets the form files' one; any other is kept.
void DemoTest::saveAsAddsTheExtension_data() {
  // A bare name and a name with a trailing dot get ".vekform"; ".vekform" itself and any other
  // extension are kept.
  QTest::addColumn<QString>("given");
  QTest::addColumn<QString>("saved");
  QTest::newRow("no extension") << "order"
                                << "order.vekform";
  QTest::newRow("a bare dot") << "order."
                              << "order.vekform";
  QTest::newRow("the form files' own") << "order.vekform"
                                       << "order.vekform";
  QTest::newRow("another") << "order.json"
                           << "order.json";
}

void DemoTest::saveAsAddsTheExtension() {
  QFETCH(QString, given);
  QFETCH(QString, saved);
  QTemporaryDir dir;
  vektext::demo::MainWindow window(false);
  // askSavePath replaces the file dialog. Finding one file in the directory shows that nothing was
  // also written under the name as given.
  window.askSavePath = [&] { return dir.filePath(given); };
  QVERIFY(window.saveAs());
  QCOMPARE(window.document().path(), dir.filePath(saved));
  QVERIFY(QFile::exists(dir.filePath(saved)));
  QCOMPARE(QDir(dir.path()).entryList(QDir::Files).size(), 1);
}

void DemoTest::uiFormLoadsWithThePlugin() {
#ifdef VEKTEXT_STATIC_LIBS
  QSKIP(
      "static libraries: the Designer plugin holds a copy of the control of its own, so forms loaded through "
      "it hold widgets of that copy");
#endif
  QUiLoader loader;
  // Both macros come from the build: the loader is pointed at the built plugin and the example
  // form.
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
  // The values checked before show come from loading the form. Price shows "12.50" only after show
  // and a short wait let Paint format it, while the plain text box shows the same text before and
  // after.
  form->show();
  QTest::qWait(50);
  QCOMPARE(price->text(), QStringLiteral("12.50"));
  QCOMPARE(customer->text(), QStringLiteral("Ada"));
}

// A file whose first control loads and whose second does not (or that the
// reader refuses as a whole): the form keeps every value it had, and the
// document keeps its file.
void DemoTest::failedOpenLeavesTheFormAsItWas_data() {
  QTest::addColumn<QByteArray>("contents");
  // The first control is valid and the second carries Alignment 9, so the form must not keep the
  // first control's 99 after the second fails.
  QTest::newRow("the second control refuses a value") << QByteArray(
      R"({"format": "vektext-form", "version": 1, "controls": [)"
      R"({"name": "txtAmount", "class": "vekText", "properties": {"Value": {"type": "double", "value": 99}}},)"
      R"({"name": "txtSpinner", "class": "vekText", "properties": {"Alignment": {"type": "integer", "value": 9}}}]})");
  // 1e400 is beyond a double, so the reader refuses the file as a whole.
  QTest::newRow("a number beyond a double")
      << QByteArray(R"({"format": "vektext-form", "version": 1e400, "controls": []})");
  QTest::newRow("cut short") << QByteArray(R"({"format": "vektext-form", "version": 1, "controls": [)");
}

void DemoTest::failedOpenLeavesTheFormAsItWas() {
  QFETCH(QByteArray, contents);
  QTemporaryDir dir;
  const QString kept = dir.filePath(QStringLiteral("kept.vekform"));
  const QString broken = dir.filePath(QStringLiteral("broken.vekform"));
  vektext::demo::MainWindow window(false);
  // Saving at 3.5 gives the document its path and clears the modified mark; the later 4.25 makes
  // it modified. The failed open must leave that value, that path and that mark.
  window.amount()->setValue(3.5);
  window.spinner()->setAlignment(0);
  QVERIFY(window.saveFile(kept));
  window.amount()->setValue(4.25);
  QFile file(broken);
  QVERIFY(file.open(QIODevice::WriteOnly));
  file.write(contents);
  file.close();
  QVERIFY(!window.openFile(broken));
  QCOMPARE(window.amount()->value(), 4.25);
  QCOMPARE(window.amount()->text(), QStringLiteral("4.25"));
  QCOMPARE(window.spinner()->alignment(), 0);
  QCOMPARE(window.document().path(), kept);
  QVERIFY(window.document().isModified());  // 4.25 is still unsaved
  // The failure is written to the log with a "form: " prefix.
  QVERIFY(window.log()->toPlainText().contains(QStringLiteral("form: ")));
}

// The title marks unsaved changes; closing asks, and Cancel keeps the
// window, Discard closes it, Save saves first.
void DemoTest::unsavedChangesAreMarkedAndAsked_data() {
  QTest::addColumn<int>("answer");
  QTest::addColumn<bool>("closes");
  QTest::addColumn<bool>("saved");
  // Answers are carried as int and cast back to the button in askToSave.
  QTest::newRow("cancel") << int(QMessageBox::Cancel) << false << false;
  QTest::newRow("discard") << int(QMessageBox::Discard) << true << false;
  QTest::newRow("save") << int(QMessageBox::Save) << true << true;
}

void DemoTest::unsavedChangesAreMarkedAndAsked() {
  QFETCH(int, answer);
  QFETCH(bool, closes);
  QFETCH(bool, saved);
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("form.vekform"));
  vektext::demo::MainWindow window(false);
  int asked = 0;
  // askToSave replaces the question dialog and counts how often it is asked.
  window.askToSave = [&] {
    ++asked;
    return static_cast<QMessageBox::StandardButton>(answer);
  };
  QVERIFY(window.saveFile(path));
  window.show();
  QVERIFY(QTest::qWaitForWindowExposed(&window));
  QVERIFY(!window.isWindowModified());
  QVERIFY(window.windowTitle().contains(QStringLiteral("form.vekform[*]")));
  // A form that was just saved closes without asking, and the same window is then shown again.
  QVERIFY(window.close());  // nothing to ask about
  QCOMPARE(asked, 0);
  window.show();
  QVERIFY(QTest::qWaitForWindowExposed(&window));
  window.amount()->txtBox()->setCursorPosition(0);
  // Typing a 7 at the start of the amount's box is a user edit, and it sets the window's modified
  // mark.
  QTest::keyClick(window.amount()->txtBox(), Qt::Key_7);
  QVERIFY(window.isWindowModified());
  // Cancel keeps the window open and modified, Discard closes it unsaved, and Save writes before
  // closing. Only with Save does a second window read 7.
  QCOMPARE(window.close(), closes);
  QCOMPARE(asked, 1);
  QCOMPARE(window.isWindowModified(), !saved);
  vektext::demo::MainWindow other(false);
  QVERIFY(other.openFile(path));
  QCOMPARE(other.amount()->value(), saved ? 7.0 : 0.0);
}

void DemoTest::labelsFollowTheProperties() {
  vektext::demo::MainWindow window(false);
  // labelOf finds the sibling QLabel whose buddy is the widget and returns its text, or an empty
  // string when there is none.
  auto labelOf = [](QWidget* w) {
    for (QLabel* label : w->parentWidget()->findChildren<QLabel*>())
      if (label->buddy() == w) return label->text();
    return QString();
  };
  QCOMPARE(labelOf(window.amount()), QStringLiteral("&Number box, two decimals:"));
  QCOMPARE(labelOf(window.spinner()), QStringLiteral("&Spinner 0 to 100, wraps:"));
  window.panel()->setControl(window.amount());
  QVERIFY(window.panel()->apply(QStringLiteral("DecPlaces"), QStringLiteral("3")));
  window.panel()->setControl(window.spinner());
  QVERIFY(window.panel()->apply(QStringLiteral("MaxValue"), QStringLiteral("50")));
  QVERIFY(window.panel()->apply(QStringLiteral("Wrap"), QStringLiteral("False")));
  // The labels follow DecPlaces, MaxValue and Wrap as soon as the panel applies them, and keep
  // their & shortcut.
  QCOMPARE(labelOf(window.amount()), QStringLiteral("&Number box, three decimals:"));
  QCOMPARE(labelOf(window.spinner()), QStringLiteral("&Spinner 0 to 50:"));
  // The label says what the box is now, and each row keeps its shortcut.
  QCOMPARE(labelOf(window.plain()), QStringLiteral("&Text box:"));
  window.panel()->setControl(window.plain());
  // Changing Style rewrites the label to name the new kind of box.
  QVERIFY(window.panel()->apply(QStringLiteral("Style"), QStringLiteral("AsNumBox")));
  QCOMPARE(labelOf(window.plain()), QStringLiteral("&Number box, whole numbers:"));
  window.panel()->setControl(window.spinner());
  QVERIFY(window.panel()->apply(QStringLiteral("Style"), QStringLiteral("AsTextBox")));
  QCOMPARE(labelOf(window.spinner()), QStringLiteral("&Text box:"));
}

// With no settings yet, the demo opens at the size the README's picture has.
void DemoTest::firstLaunchSize() {
  // Test mode gives QSettings a separate location, so clearing it leaves a user's settings alone.
  QStandardPaths::setTestModeEnabled(true);
  QSettings().clear();
  // With the settings empty, the window built with true opens at 960 by 640.
  vektext::demo::MainWindow window(true);
  QCOMPARE(window.size(), QSize(960, 640));
  // Answering Discard keeps any close of this window from waiting on a question.
  window.askToSave = [] { return QMessageBox::Discard; };
}

// QTEST_MAIN creates the application and runs every slot. The moc file is included because
// DemoTest declares Q_OBJECT in this source file.
QTEST_MAIN(DemoTest)
#include "demo_test.moc"
