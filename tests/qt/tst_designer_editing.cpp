// The widget as Designer's property editor edits it: the plugin, initialised
// by Designer with its core, makes widgets at design time, where a property
// written is a stored value applied as a form load applies it (the other
// stored values kept, then the refresh). Alone in its process: the plugin
// keeps the core it was initialised with.

#include <QDesignerFormEditorInterface>
#include <QMessageBox>
#include <QPluginLoader>
#include <QTimer>
#include <QtTest>
#include <QtUiPlugin/QDesignerCustomWidgetInterface>
#include <memory>

#include "vektext/qt/vek_text_widget.h"

using vektext::qt::VekTextWidget;

class DesignerEditingTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void initTestCase() {
#ifdef VEKTEXT_STATIC_LIBS
    QSKIP("static libraries: the Designer plugin holds a copy of the control of its own");
#endif
  }

  // Style spinner, then MaxValue 150, then 12345, in the property editor's
  // order: each takes, where the setters' rules would cut MaxValue to the
  // MaxLength an earlier write left (99 from 150).
  void propertyEditorWritesStoredValues() {
    QDesignerCustomWidgetInterface* plugin = loadPlugin();
    QVERIFY(plugin);
    QDesignerFormEditorInterface core;
    plugin->initialize(&core);
    QWidget form;
    std::unique_ptr<QWidget> made(plugin->createWidget(&form));
    auto* box = qobject_cast<VekTextWidget*>(made.get());
    QVERIFY(box);
    QVERIFY(box->designTime());
    QCoreApplication::processEvents();
    QVERIFY(box->setProperty("Style", VekTextWidget::AsSpinner));
    QVERIFY(box->setProperty("MaxValue", 150.0));
    QCOMPARE(box->maxValue(), 150.0);
    QVERIFY(box->setProperty("MaxValue", 12345.0));
    QCOMPARE(box->maxValue(), 12345.0);
    QCOMPARE(box->controlStyle(), VekTextWidget::AsSpinner);
    // A value a load refuses is refused whole, with a message Designer shows.
    int reported = 0;
    connect(box, &VekTextWidget::error, box, [&](int number, const QString&) { reported = number; });
    // The message box runs its own loop; a timer that polls answers it.
    QString shown;
    QTimer answer;
    connect(&answer, &QTimer::timeout, [&] {
      for (QWidget* w : QApplication::topLevelWidgets()) {
        auto* message = qobject_cast<QMessageBox*>(w);
        if (message && message->isVisible()) {
          shown = message->text();
          message->accept();
        }
      }
    });
    answer.start(10);
    QVERIFY(box->setProperty("Alignment", 7));
    QCOMPARE(reported, 380);
    QCOMPARE(box->alignment(), 1);
    QTRY_VERIFY(!shown.isEmpty());
    QVERIFY2(shown.contains(QStringLiteral("380")), qPrintable(shown));
  }

  // The typed setters keep their rules at design time too.
  void typedSettersKeepTheirRules() {
    VekTextWidget box;
    box.setDesignTime(true);
    box.setControlStyle(VekTextWidget::AsSpinner);
    box.setMaxValue(150);
    QCOMPARE(box.maxValue(), 99.0);  // cut by the MaxLength the style left
    box.setMaxValue(12345);
    QCOMPARE(box.maxValue(), 99.0);
  }

 private:
  static QDesignerCustomWidgetInterface* loadPlugin() {
    QDir folder(QStringLiteral(VEKTEXT_DESIGNER_PLUGIN_BUILD_DIR));
    for (const QString& name : folder.entryList(QDir::Files)) {
      QPluginLoader loader(folder.filePath(name));
      if (auto* plugin = qobject_cast<QDesignerCustomWidgetInterface*>(loader.instance())) return plugin;
    }
    return nullptr;
  }
};

QTEST_MAIN(DesignerEditingTest)
#include "tst_designer_editing.moc"
