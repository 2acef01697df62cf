#pragma once
// The demo's property panel: every property of the selected control, edited
// through the control's own setters. A value is written as in a play script
// (12.5, True, "text"); anything else is taken as text. A refused value shows
// its error number and description in the panel; nothing is changed.

#include <QWidget>

class QLabel;
class QTableWidget;
class QTableWidgetItem;

namespace vektext::qt {
class VekTextWidget;
}

namespace vektext::demo {

class PropertyPanel : public QWidget {
  Q_OBJECT
 public:
  explicit PropertyPanel(QWidget* parent = nullptr);

  void setControl(qt::VekTextWidget* widget);
  qt::VekTextWidget* control() const { return widget_; }
  // Reads every property again from the control.
  void refresh();
  // Sets a property from the text a user typed; false (and the error shown)
  // when the control refused it.
  bool apply(const QString& property, const QString& typed);
  QString errorText() const;

 Q_SIGNALS:
  void errorShown(const QString& line);
  // A property was set (some, like Wrap, tell the host nothing themselves).
  void applied();

 private:
  void itemEdited(QTableWidgetItem* item);
  void chooseFont();

  qt::VekTextWidget* widget_ = nullptr;
  QTableWidget* table_;
  QLabel* error_;
  bool refreshing_ = false;
};

}  // namespace vektext::demo
