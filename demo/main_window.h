#pragma once
// The demo's main window: a form with three labelled controls (a plain text
// box, a number box with two decimals, a spinner from 0 to 100 that wraps),
// the property panel of the selected control, the live event log, the File
// menu with form files and recent files, and Help, About. Each label says
// what its box is now (its style, decimals, range). The title marks a form
// with unsaved changes, and closing such a form asks first.

#include <QMainWindow>
#include <QMessageBox>
#include <QStringList>
#include <functional>

#include "form_document.h"

class QComboBox;
class QLabel;
class QMenu;

namespace vektext::qt {
class VekTextWidget;
}

namespace vektext::demo {

class EventLog;
class PropertyPanel;

class MainWindow : public QMainWindow {
  Q_OBJECT
 public:
  // With `useSettings` false the window neither reads nor writes QSettings
  // (screenshots and tests leave the user's settings alone).
  explicit MainWindow(bool useSettings = true, QWidget* parent = nullptr);
  ~MainWindow() override;

  qt::VekTextWidget* plain() const { return plain_; }
  qt::VekTextWidget* amount() const { return amount_; }
  qt::VekTextWidget* spinner() const { return spinner_; }
  EventLog* log() const { return log_; }
  PropertyPanel* panel() const { return panel_; }
  FormDocument& document() { return document_; }

  // File operations; each reports an error in a message box and the log
  // and returns false.
  bool openFile(const QString& path);
  bool saveFile(const QString& path);
  void newForm();
  // When the form has unsaved changes: asks whether to save them first (a
  // test replaces the question), saves if asked to; false means stay.
  bool maybeSave();
  std::function<QMessageBox::StandardButton()> askToSave;
  // Asks for a file name and saves there; a name without an extension gets
  // the form files' (.vekform). The question is replaceable, as above; an
  // empty answer cancels.
  bool saveAs();
  std::function<QString()> askSavePath;
  static QString withFormExtension(const QString& path);

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void buildMenus();
  void select(int index);
  void rememberFile(const QString& path);
  void updateRecentMenu();
  void reportError(const QString& title, const QString& message);
  void updateTitle();
  void updateLabels();

  bool useSettings_;
  qt::VekTextWidget* plain_;
  qt::VekTextWidget* amount_;
  qt::VekTextWidget* spinner_;
  QLabel* plainLabel_;
  QLabel* amountLabel_;
  QLabel* spinnerLabel_;
  QComboBox* chooser_;
  PropertyPanel* panel_;
  EventLog* log_;
  QMenu* recentMenu_ = nullptr;
  QStringList recent_;
  FormDocument document_;
};

}  // namespace vektext::demo
