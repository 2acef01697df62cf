// Loads the Designer plugin from Qt's own plugin folder, where Qt Designer
// looks for it, and makes the widget through it as Designer does. Exits 0
// when all holds; otherwise prints what did not.
#include <QApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QPluginLoader>
#include <QWidget>
#include <QtUiPlugin/QDesignerCustomWidgetInterface>
#include <cstdio>
#include <memory>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const QString file = QDir(QLibraryInfo::path(QLibraryInfo::PluginsPath))
                           .filePath(QStringLiteral("designer/libvektext_designer.so"));
  QPluginLoader plugin(file);
  if (!plugin.load()) {
    std::fprintf(stderr, "%s does not load: %s\n", qPrintable(file), qPrintable(plugin.errorString()));
    return 1;
  }
  auto* entry = qobject_cast<QDesignerCustomWidgetInterface*>(plugin.instance());
  if (!entry || entry->name() != QStringLiteral("vektext::qt::VekTextWidget")) {
    std::fprintf(stderr, "no vektext::qt::VekTextWidget in %s\n", qPrintable(file));
    return 1;
  }
  std::unique_ptr<QWidget> widget(entry->createWidget(nullptr));
  if (!widget || !widget->inherits("vektext::qt::VekTextWidget")) {
    std::fprintf(stderr, "the plugin makes no widget\n");
    return 1;
  }
  std::printf("the Designer plugin loads from %s\n", qPrintable(file));
  return 0;
}
