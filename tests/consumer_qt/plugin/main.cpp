// Finds the Designer plugin through QT_PLUGIN_PATH, loads it, checks its
// widget box entry, and loads a form saved by Designer with QUiLoader.
// Exits 0 when all holds; otherwise prints what did not.
#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QPluginLoader>
#include <QUiLoader>
#include <QWidget>
#include <QtUiPlugin/QDesignerCustomWidgetInterface>
#include <cstdio>
#include <memory>

namespace {

// Counts failed checks. check prints each failure and carries on, so a single run reports every
// failure.
int failures = 0;

void check(bool ok, const QString& what) {
  if (!ok) {
    std::fprintf(stderr, "plugin check: %s\n", qPrintable(what));
    ++failures;
  }
}

// A Designer form whose only control, txtQuantity, carries dynamic properties (stdset="0"),
// including an enum value written with its qualified name. The class is declared under
// customwidgets.
const char kForm[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<ui version="4.0">
 <class>Form</class>
 <widget class="QWidget" name="Form">
  <layout class="QVBoxLayout" name="column">
   <item>
    <widget class="vektext::qt::VekTextWidget" name="txtQuantity">
     <property name="DecPlaces" stdset="0"><number>2</number></property>
     <property name="Value" stdset="0"><double>5.000000000000000</double></property>
     <property name="Style" stdset="0"><enum>vektext::qt::VekTextWidget::AsSpinner</enum></property>
     <property name="MaxValue" stdset="0"><double>100.000000000000000</double></property>
    </widget>
   </item>
  </layout>
 </widget>
 <customwidgets>
  <customwidget>
   <class>vektext::qt::VekTextWidget</class>
   <extends>QWidget</extends>
   <header>vektext/qt/vek_text_widget.h</header>
  </customwidget>
 </customwidgets>
</ui>
)";

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  // QDir on an empty variable means the current directory, so an unset QT_PLUGIN_PATH looks for
  // designer/ relative to it.
  const QString root = qEnvironmentVariable("QT_PLUGIN_PATH");
  const QString file = QDir(root).filePath(QStringLiteral("designer/libvektext_designer.so"));
  QPluginLoader plugin(file);
  check(plugin.load(), QStringLiteral("%1 does not load: %2").arg(file, plugin.errorString()));
  // instance() yields nothing when loading failed, so entry is null and the entry checks are
  // skipped.
  auto* entry = qobject_cast<QDesignerCustomWidgetInterface*>(plugin.instance());
  check(entry != nullptr, QStringLiteral("no custom widget in %1").arg(file));
  if (entry) {
    check(entry->name() == QStringLiteral("vektext::qt::VekTextWidget"),
          QStringLiteral("class ") + entry->name());
    check(entry->domXml().contains(QStringLiteral("displayname=\"VEK Text/Number/Spinner\"")),
          QStringLiteral("no readable name in ") + entry->domXml());
    check(!entry->domXml().contains(QStringLiteral("toolTip")),
          QStringLiteral("a tooltip for every placed control"));
    check(!entry->whatsThis().isEmpty(), QStringLiteral("no What's This"));
    check(!entry->icon().isNull(), QStringLiteral("no icon"));
  }

  // The check below requires QUiLoader to offer the control by its qualified class name, the same
  // name the form uses.
  QUiLoader loader;
  check(loader.availableWidgets().contains(QStringLiteral("vektext::qt::VekTextWidget")),
        QStringLiteral("QUiLoader does not offer the control"));
  QByteArray form(kForm);
  QBuffer buffer(&form);
  // load() is given no parent, so the unique_ptr owns the top-level widget.
  std::unique_ptr<QWidget> widget(loader.load(&buffer));
  check(widget != nullptr, QStringLiteral("the form does not load: ") + loader.errorString());
  if (widget) {
    // Showing the widget and handling pending events comes first, so the properties are read from
    // a widget that is on screen.
    widget->show();
    QCoreApplication::processEvents();
    QObject* box = widget->findChild<QObject*>(QStringLiteral("txtQuantity"));
    check(box && box->inherits("vektext::qt::VekTextWidget"), QStringLiteral("no control in the form"));
    if (box) {
      // The form set AsSpinner, and the property must read back as 2.
      check(box->property("Style").toInt() == 2,
            QStringLiteral("Style %1").arg(box->property("Style").toInt()));
      check(box->property("DecPlaces").toInt() == 2,
            QStringLiteral("DecPlaces %1").arg(box->property("DecPlaces").toInt()));
      check(box->property("MaxValue").toDouble() == 100,
            QStringLiteral("MaxValue %1").arg(box->property("MaxValue").toDouble()));
      check(box->property("Value").toDouble() == 5,
            QStringLiteral("Value %1").arg(box->property("Value").toDouble()));
      // Text is checked as Value 5 written with DecPlaces 2.
      check(box->property("Text").toString() == QStringLiteral("5.00"),
            QStringLiteral("Text ") + box->property("Text").toString());
    }
  }
  if (failures == 0) std::printf("the Designer plugin loads from %s\n", qPrintable(root));
  return failures == 0 ? 0 : 1;
}
