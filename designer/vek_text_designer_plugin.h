#pragma once
// The Qt Designer plugin: vekText appears in Designer's widget box under
// "VekText", its properties are edited in the property editor and saved in
// the .ui file, and QUiLoader builds it when a form is loaded at run time.
//
// In Designer (which initialises the plugin with its core) the widgets are
// made at design time: the property editor edits stored values, each applied
// as a form load applies it, and a value a load refuses is shown in a
// message box. QUiLoader makes them for run time: the setters' rules.

#include <QtUiPlugin/QDesignerCustomWidgetInterface>

namespace vektext::designer {

class VekTextDesignerPlugin : public QObject, public QDesignerCustomWidgetInterface {
  Q_OBJECT
  Q_PLUGIN_METADATA(IID "org.qt-project.Qt.QDesignerCustomWidgetInterface")
  Q_INTERFACES(QDesignerCustomWidgetInterface)

 public:
  explicit VekTextDesignerPlugin(QObject* parent = nullptr);

  QString name() const override;
  QString group() const override;
  QString toolTip() const override;
  QString whatsThis() const override;
  QString includeFile() const override;
  QIcon icon() const override;
  bool isContainer() const override;
  QWidget* createWidget(QWidget* parent) override;
  bool isInitialized() const override;
  void initialize(QDesignerFormEditorInterface* core) override;
  QString domXml() const override;

 private:
  bool initialized_ = false;
  bool designer_ = false;  // initialised by Designer itself, with its core
};

}  // namespace vektext::designer
