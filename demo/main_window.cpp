/*
 * Builds the demo window around a FormDocument that holds the state of the three controls, and
 * sends every file action through it. The constructor connects each control's change,
 * propertyChanged and valueChanged signals so the property panel, the row labels and the title
 * stay current. It then builds the menus, makes a fresh form and selects the first control, and
 * only after that reads saved settings, so a last file opened from them replaces an already
 * complete form. New, Open, a recent file and closing all pass through maybeSave first. openFile
 * and saveFile catch what the document raises and report it through reportError; only on success
 * do they update the recent list and the views.
 */
#include "main_window.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QMenuBar>
#include <QSettings>
#include <QSplitter>
#include <QStatusBar>
#include <QVBoxLayout>

#include "event_log.h"
#include "property_panel.h"
#include "vektext/qt/vek_text_widget.h"
#include "vektext/runtime/error.h"

namespace vektext::demo {
namespace {
// Longest recent-files list; rememberFile drops the oldest entries beyond this count.
constexpr int kMaxRecent = 6;
// Suffix without its dot, appended by withFormExtension and also given to the save dialog as its
// default suffix.
const char* const kFormExtension = "vekform";
// A Qt file-dialog filter: two filters separated by ";;". It is passed through tr wherever it is
// used, so it can be translated.
const char* const kFilter = "Form files (*.vekform *.json);;All files (*)";

// What a box is, from its style: "Text box", "Number box, two decimals",
// "Spinner 0 to 100, wraps"; a style the control has no name for by its
// number.
QString describe(const qt::VekTextWidget* w) {
  // Indexed by the decimal count 0 to 3. QT_TRANSLATE_NOOP only marks the texts for translation,
  // so each is passed through MainWindow::tr when it is looked up below.
  static const char* const kDecimals[] = {
      QT_TRANSLATE_NOOP("MainWindow", "whole numbers"), QT_TRANSLATE_NOOP("MainWindow", "one decimal"),
      QT_TRANSLATE_NOOP("MainWindow", "two decimals"), QT_TRANSLATE_NOOP("MainWindow", "three decimals")};
  const int decimals = w->decPlaces();
  // Counts outside 0..3, negative ones included, use the numbered form: 5 gives "5 decimals".
  const QString places = decimals >= 0 && decimals < 4 ? MainWindow::tr(kDecimals[decimals])
                                                       : MainWindow::tr("%1 decimals").arg(decimals);
  switch (w->controlStyle()) {
    case qt::VekTextWidget::AsTextBox: return MainWindow::tr("Text box");
    case qt::VekTextWidget::AsNumBox: return MainWindow::tr("Number box, %1").arg(places);
    case qt::VekTextWidget::AsSpinner: {
      // The 'g' format with 15 significant digits prints 100 as "100" and 0.5 as "0.5", with no
      // trailing zeros.
      const QString min = QString::number(w->minValue(), 'g', 15);
      // A maximum of zero or less reads "any": min 0 and max 0 give "Spinner 0 to any".
      const QString max = w->maxValue() > 0 ? QString::number(w->maxValue(), 'g', 15) : MainWindow::tr("any");
      return w->wrap() ? MainWindow::tr("Spinner %1 to %2, wraps").arg(min, max)
                       : MainWindow::tr("Spinner %1 to %2").arg(min, max);
    }
  }
  // Reached only when controlStyle() returns a value outside the three named cases.
  return MainWindow::tr("Box of style %1").arg(static_cast<int>(w->controlStyle()));
}

// A label's text with its shortcut on the first `letter` it holds (each row
// keeps its own letter whatever its box becomes), else on its first letter.
QString withShortcut(QString text, QChar letter) {
  // The search ignores case. With 'T' on a row whose box became a spinner, "Spinner 0 to 100"
  // finds the t of "to" and gives "Spinner 0 &to 100:".
  qsizetype at = text.indexOf(letter, 0, Qt::CaseInsensitive);
  // No match anywhere: the shortcut goes on the first character, index 0.
  if (at < 0) at = 0;
  text.insert(at, QLatin1Char('&'));
  return text + QLatin1Char(':');
}
}  // namespace

MainWindow::MainWindow(bool useSettings, QWidget* parent) : QMainWindow(parent), useSettings_(useSettings) {
  // The two questions are std::function members, so they can be replaced. These defaults open real
  // modal dialogs.
  askSavePath = [this] {
    QFileDialog dialog(this, tr("Save form as"), document_.path(), tr(kFilter));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QLatin1String(kFormExtension));
    // Cancelling yields an empty string, which saveAs treats as giving up the save.
    return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles().value(0) : QString();
  };
  askToSave = [this] {
    // Save is the default button. Escape or closing the box yields Cancel, which maybeSave treats
    // as staying on the current form.
    return QMessageBox::question(
        this, tr("Unsaved changes"), tr("The form has changes that are not saved. Save them?"),
        QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, QMessageBox::Save);
  };

  auto* form = new QGroupBox(tr("Form"));
  auto* fields = new QFormLayout(form);
  plain_ = new qt::VekTextWidget(form);
  amount_ = new qt::VekTextWidget(form);
  spinner_ = new qt::VekTextWidget(form);
  // These object names are the keys the document stores each control under, and also the chooser's
  // entries, so all three places must agree.
  plain_->setObjectName(QStringLiteral("txtPlain"));
  amount_->setObjectName(QStringLiteral("txtAmount"));
  spinner_->setObjectName(QStringLiteral("txtSpinner"));
  plainLabel_ = new QLabel(form);
  amountLabel_ = new QLabel(form);
  spinnerLabel_ = new QLabel(form);
  // Buddies let each label's & shortcut move the focus to its control.
  plainLabel_->setBuddy(plain_);
  amountLabel_->setBuddy(amount_);
  spinnerLabel_->setBuddy(spinner_);
  fields->addRow(plainLabel_, plain_);
  fields->addRow(amountLabel_, amount_);
  fields->addRow(spinnerLabel_, spinner_);

  chooser_ = new QComboBox;
  // Entries are in the same order as the widgets array in select, so an index picks the matching
  // control.
  chooser_->addItems({QStringLiteral("txtPlain"), QStringLiteral("txtAmount"), QStringLiteral("txtSpinner")});
  panel_ = new PropertyPanel;
  auto* side = new QWidget;
  auto* sideLayout = new QVBoxLayout(side);
  sideLayout->setContentsMargins(0, 0, 0, 0);
  sideLayout->addWidget(new QLabel(tr("Properties of:")));
  sideLayout->addWidget(chooser_);
  sideLayout->addWidget(panel_);

  auto* top = new QSplitter(Qt::Horizontal);
  top->addWidget(form);
  top->addWidget(side);
  log_ = new EventLog;
  auto* all = new QSplitter(Qt::Vertical);
  all->addWidget(top);
  all->addWidget(log_);
  // Extra height is shared 3:2 between the form row and the event log.
  all->setStretchFactor(0, 3);
  all->setStretchFactor(1, 2);
  setCentralWidget(all);

  // Each control is watched by the log and registered with the document before newForm runs, so
  // reset and isModified cover all three.
  for (auto* w : {plain_, amount_, spinner_}) {
    log_->watch(w, w->objectName());
    document_.addControl(w->objectName(), w);
    // Keep the panel, the labels and the title current with what the user
    // and the control do.
    connect(w, &qt::VekTextWidget::change, this, [this, w] {
      // Only the panel of the selected control needs refreshing; any other control is read afresh
      // when it is selected.
      if (panel_->control() == w) panel_->refresh();
      updateTitle();
    });
    connect(w, &qt::VekTextWidget::propertyChanged, this, [this, w] {
      if (panel_->control() == w) panel_->refresh();
      updateLabels();
      updateTitle();
    });
    connect(w, &qt::VekTextWidget::valueChanged, this, &MainWindow::updateTitle);
  }
  // The log already has the control's own errors; the status bar shows the panel's.
  connect(panel_, &PropertyPanel::errorShown, this,
          [this](const QString& line) { statusBar()->showMessage(line, 10000); });
  connect(panel_, &PropertyPanel::applied, this, [this] {
    updateLabels();
    updateTitle();
  });
  connect(chooser_, &QComboBox::currentIndexChanged, this, &MainWindow::select);
  // Focusing a control, or any child inside it, selects it. setCurrentText emits
  // currentIndexChanged when the entry differs, which calls select and moves the panel.
  connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
    for (auto* w : {plain_, amount_, spinner_})
      if (now && w->isAncestorOf(now)) chooser_->setCurrentText(w->objectName());
  });

  // Menus must exist before updateRecentMenu runs. newForm's panel refresh does nothing yet
  // because no control is set; select(0) then fills the panel.
  buildMenus();
  newForm();
  select(0);

  if (useSettings_) {
    QSettings settings;
    // The first launch opens at the size the README's picture shows.
    if (!restoreGeometry(settings.value(QStringLiteral("window/geometry")).toByteArray())) resize(960, 640);
    recent_ = settings.value(QStringLiteral("files/recent")).toStringList();
    updateRecentMenu();
    const QString last = settings.value(QStringLiteral("files/last")).toString();
    // If this open fails, reportError shows no message box because the window is not yet visible,
    // and the fresh form stays.
    if (!last.isEmpty() && QFileInfo::exists(last)) openFile(last);
  } else {
    resize(960, 640);
  }
}

// The application's focus signal must not reach a window half destroyed
// (a shown window closes, and moves the focus, in QWidget's destructor).
MainWindow::~MainWindow() {
  disconnect(qApp, nullptr, this, nullptr);
}

void MainWindow::buildMenus() {
  QMenu* file = menuBar()->addMenu(tr("&File"));
  // New, Open and every recent file call maybeSave first. A false result (Cancel, or a save that
  // failed or was cancelled) leaves the current form.
  file->addAction(tr("&New"), QKeySequence::New, this, [this] {
    if (maybeSave()) newForm();
  });
  file->addAction(tr("&Open..."), QKeySequence::Open, this, [this] {
    if (!maybeSave()) return;
    // A cancelled dialog returns an empty path and nothing opens. Any save made in maybeSave
    // stands even then.
    const QString path = QFileDialog::getOpenFileName(this, tr("Open form"), document_.path(), tr(kFilter));
    if (!path.isEmpty()) openFile(path);
  });
  file->addAction(tr("&Save"), QKeySequence::Save, this, [this] {
    // A form that was never opened or saved has no path, so it goes through Save As.
    if (document_.path().isEmpty()) {
      saveAs();
    } else {
      saveFile(document_.path());
    }
  });
  // Not every platform theme binds Save As (plain X11 does not): then Ctrl+Shift+S.
  const QKeySequence saveAsKeys = QKeySequence::keyBindings(QKeySequence::SaveAs)
                                      .value(0, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
  file->addAction(tr("Save &As..."), saveAsKeys, this, &MainWindow::saveAs);
  recentMenu_ = file->addMenu(tr("&Recent Files"));
  file->addSeparator();
  // close() sends a close event, so Quit also passes through closeEvent and its unsaved-changes
  // question.
  file->addAction(tr("&Quit"), QKeySequence::Quit, this, &QWidget::close);

  QMenu* help = menuBar()->addMenu(tr("&Help"));
  help->addAction(tr("&About VekText..."), this, [this] {
    // The about box is shown by whichever control the panel holds; with none set the action does
    // nothing.
    if (auto* w = panel_->control()) w->showAboutBox();
  });
}

void MainWindow::select(int index) {
  qt::VekTextWidget* widgets[] = {plain_, amount_, spinner_};
  // Ignores -1, which a combo box reports when it has no current item, and any index past the
  // three controls.
  if (index < 0 || index > 2) return;
  panel_->setControl(widgets[index]);
}

void MainWindow::newForm() {
  try {
    // reset can raise vektext::Error; the panel, labels and title are updated whether or not it
    // does.
    document_.reset();
    log_->addLine(QStringLiteral("form: new"));
  } catch (const Error& e) {
    reportError(tr("New form"), QString::fromStdString(e.description()));
  }
  panel_->refresh();
  updateLabels();
  updateTitle();
}

// The form changes only when the whole file loaded; whatever the loader
// raises is shown and leaves the form as it was.
bool MainWindow::openFile(const QString& path) {
  // Both handlers turn the exception into one line, and an empty failure means success. An Error
  // reads "error <number> <description>", as in the property panel.
  QString failure;
  try {
    document_.open(path);
  } catch (const Error& e) {
    failure = QStringLiteral("error %1 %2").arg(e.number()).arg(QString::fromStdString(e.description()));
  } catch (const std::exception& e) {
    failure = QString::fromLocal8Bit(e.what());
  }
  if (!failure.isEmpty()) {
    reportError(tr("Open form"), failure);
    return false;
  }
  // Reached only after a successful open: the file joins the recent list and the views redraw from
  // the loaded values.
  log_->addLine(QStringLiteral("form: opened ") + path);
  rememberFile(path);
  panel_->refresh();
  updateLabels();
  updateTitle();
  return true;
}

bool MainWindow::saveFile(const QString& path) {
  QString failure;
  try {
    document_.save(path);
  } catch (const Error& e) {
    failure = QStringLiteral("error %1 %2").arg(e.number()).arg(QString::fromStdString(e.description()));
  } catch (const std::exception& e) {
    failure = QString::fromLocal8Bit(e.what());
  }
  if (!failure.isEmpty()) {
    reportError(tr("Save form"), failure);
    return false;
  }
  log_->addLine(QStringLiteral("form: saved ") + path);
  rememberFile(path);
  // A save changes no control, so only the title's modified mark needs updating.
  updateTitle();
  return true;
}

bool MainWindow::saveAs() {
  const QString path = askSavePath();
  // An empty answer returns false without saving. Otherwise, for example, "order" becomes
  // "order.vekform" before saveFile.
  return !path.isEmpty() && saveFile(withFormExtension(path));
}

// Only a name without any extension gets one: "order" and "order." become
// "order.vekform"; "order.json" and "order.v2" stay as they are.
QString MainWindow::withFormExtension(const QString& path) {
  // QFileInfo::suffix is the text after the last dot in the file name, so "order." and
  // "dir.d/order" both have an empty suffix.
  if (!QFileInfo(path).suffix().isEmpty()) return path;
  // "order." already ends in a dot, so only "vekform" is appended.
  return (path.endsWith(QLatin1Char('.')) ? path : path + QLatin1Char('.')) + QLatin1String(kFormExtension);
}

bool MainWindow::maybeSave() {
  // Nothing unsaved: go ahead without asking.
  if (!document_.isModified()) return true;
  switch (askToSave()) {
    // The save's own result decides: a failed or cancelled save keeps the user on the current
    // form.
    case QMessageBox::Save: return document_.path().isEmpty() ? saveAs() : saveFile(document_.path());
    case QMessageBox::Discard: return true;
    // Cancel, and any other answer a replaced question returns, keeps the form.
    default: return false;
  }
}

void MainWindow::updateTitle() {
  const QString name = document_.path().isEmpty() ? tr("Untitled") : QFileInfo(document_.path()).fileName();
  // "[*]" is Qt's placeholder; setWindowModified below shows it as the platform's modified mark
  // only while the form has changes.
  setWindowTitle(tr("%1[*] - VekText demo").arg(name));
  setWindowModified(document_.isModified());
}

// The labels say what the controls are now.
void MainWindow::updateLabels() {
  // Each row keeps its letter, T, N or S, whatever style its control now has.
  plainLabel_->setText(withShortcut(describe(plain_), QLatin1Char('T')));
  amountLabel_->setText(withShortcut(describe(amount_), QLatin1Char('N')));
  spinnerLabel_->setText(withShortcut(describe(spinner_), QLatin1Char('S')));
}

void MainWindow::rememberFile(const QString& path) {
  // Absolute paths make the same file, reached by different relative paths, count only once.
  const QString absolute = QFileInfo(path).absoluteFilePath();
  // Removing the path and then prepending it moves a reopened file to the top. With six entries, a
  // new seventh pushes out the oldest.
  recent_.removeAll(absolute);
  recent_.prepend(absolute);
  while (recent_.size() > kMaxRecent) recent_.removeLast();
  updateRecentMenu();
  if (useSettings_) {
    QSettings settings;
    settings.setValue(QStringLiteral("files/recent"), recent_);
    settings.setValue(QStringLiteral("files/last"), absolute);
  }
}

// Rebuilt from recent_ every time. Each action captures its path by value, so later changes to the
// list do not alter it.
void MainWindow::updateRecentMenu() {
  recentMenu_->clear();
  for (const QString& path : recent_) {
    recentMenu_
        ->addAction(QFileInfo(path).fileName(), this,
                    [this, path] {
                      if (maybeSave()) openFile(path);
                    })
        ->setToolTip(path);
  }
  // An empty list disables the submenu.
  recentMenu_->setEnabled(!recent_.isEmpty());
}

void MainWindow::reportError(const QString& title, const QString& message) {
  log_->addLine(QStringLiteral("form: ") + message);
  statusBar()->showMessage(message, 10000);
  // The log and the status bar always get the message; the modal box appears only once the window
  // is shown.
  if (isVisible()) QMessageBox::warning(this, title, message);
}

void MainWindow::closeEvent(QCloseEvent* event) {
  if (!maybeSave()) {
    event->ignore();
    return;
  }
  // The geometry is written only when the close goes ahead.
  if (useSettings_) QSettings().setValue(QStringLiteral("window/geometry"), saveGeometry());
  event->accept();
}

}  // namespace vektext::demo
