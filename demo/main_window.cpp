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
constexpr int kMaxRecent = 6;
const char* const kFilter = "Form files (*.vekform *.json);;All files (*)";
}  // namespace

MainWindow::MainWindow(bool useSettings, QWidget* parent) : QMainWindow(parent), useSettings_(useSettings) {
  askToSave = [this] {
    return QMessageBox::question(
        this, tr("Unsaved changes"), tr("The form has changes that are not saved. Save them?"),
        QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, QMessageBox::Save);
  };

  auto* form = new QGroupBox(tr("Form"));
  auto* fields = new QFormLayout(form);
  plain_ = new qt::VekTextWidget(form);
  amount_ = new qt::VekTextWidget(form);
  spinner_ = new qt::VekTextWidget(form);
  plain_->setObjectName(QStringLiteral("txtPlain"));
  amount_->setObjectName(QStringLiteral("txtAmount"));
  spinner_->setObjectName(QStringLiteral("txtSpinner"));
  amountLabel_ = new QLabel(form);
  spinnerLabel_ = new QLabel(form);
  amountLabel_->setBuddy(amount_);
  spinnerLabel_->setBuddy(spinner_);
  fields->addRow(tr("&Plain text box:"), plain_);
  fields->addRow(amountLabel_, amount_);
  fields->addRow(spinnerLabel_, spinner_);

  chooser_ = new QComboBox;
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
  all->setStretchFactor(0, 3);
  all->setStretchFactor(1, 2);
  setCentralWidget(all);

  for (auto* w : {plain_, amount_, spinner_}) {
    log_->watch(w, w->objectName());
    document_.addControl(w->objectName(), w);
    // Keep the panel, the labels and the title current with what the user
    // and the control do.
    connect(w, &qt::VekTextWidget::change, this, [this, w] {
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
  connect(panel_, &PropertyPanel::errorShown, log_, &EventLog::addLine);
  connect(panel_, &PropertyPanel::applied, this, [this] {
    updateLabels();
    updateTitle();
  });
  connect(chooser_, &QComboBox::currentIndexChanged, this, &MainWindow::select);
  connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
    for (auto* w : {plain_, amount_, spinner_})
      if (now && w->isAncestorOf(now)) chooser_->setCurrentText(w->objectName());
  });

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
  file->addAction(tr("&New"), QKeySequence::New, this, [this] {
    if (maybeSave()) newForm();
  });
  file->addAction(tr("&Open..."), QKeySequence::Open, this, [this] {
    if (!maybeSave()) return;
    const QString path = QFileDialog::getOpenFileName(this, tr("Open form"), document_.path(), tr(kFilter));
    if (!path.isEmpty()) openFile(path);
  });
  file->addAction(tr("&Save"), QKeySequence::Save, this, [this] {
    if (document_.path().isEmpty()) {
      saveAs();
    } else {
      saveFile(document_.path());
    }
  });
  file->addAction(tr("Save &As..."), QKeySequence::SaveAs, this, &MainWindow::saveAs);
  recentMenu_ = file->addMenu(tr("&Recent Files"));
  file->addSeparator();
  file->addAction(tr("&Quit"), QKeySequence::Quit, this, &QWidget::close);

  QMenu* help = menuBar()->addMenu(tr("&Help"));
  help->addAction(tr("&About VekText..."), this, [this] {
    if (auto* w = panel_->control()) w->showAboutBox();
  });
}

void MainWindow::select(int index) {
  qt::VekTextWidget* widgets[] = {plain_, amount_, spinner_};
  if (index < 0 || index > 2) return;
  panel_->setControl(widgets[index]);
}

void MainWindow::newForm() {
  try {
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
  updateTitle();
  return true;
}

bool MainWindow::saveAs() {
  const QString path = QFileDialog::getSaveFileName(this, tr("Save form as"), document_.path(), tr(kFilter));
  return !path.isEmpty() && saveFile(path);
}

bool MainWindow::maybeSave() {
  if (!document_.isModified()) return true;
  switch (askToSave()) {
    case QMessageBox::Save: return document_.path().isEmpty() ? saveAs() : saveFile(document_.path());
    case QMessageBox::Discard: return true;
    default: return false;
  }
}

void MainWindow::updateTitle() {
  const QString name = document_.path().isEmpty() ? tr("Untitled") : QFileInfo(document_.path()).fileName();
  setWindowTitle(tr("%1[*] - VekText demo").arg(name));
  setWindowModified(document_.isModified());
}

// The labels say what the controls are set to.
void MainWindow::updateLabels() {
  static const char* const kDecimals[] = {
      QT_TR_NOOP("&Number box, whole numbers:"), QT_TR_NOOP("&Number box, one decimal:"),
      QT_TR_NOOP("&Number box, two decimals:"), QT_TR_NOOP("&Number box, three decimals:")};
  const int decimals = amount_->decPlaces();
  amountLabel_->setText(decimals >= 0 && decimals < 4 ? tr(kDecimals[decimals])
                                                      : tr("&Number box, %1 decimals:").arg(decimals));
  const QString min = QString::number(spinner_->minValue(), 'g', 15);
  const QString max = spinner_->maxValue() > 0 ? QString::number(spinner_->maxValue(), 'g', 15) : tr("any");
  spinnerLabel_->setText(spinner_->wrap() ? tr("&Spinner %1 to %2, wraps:").arg(min, max)
                                          : tr("&Spinner %1 to %2:").arg(min, max));
}

void MainWindow::rememberFile(const QString& path) {
  const QString absolute = QFileInfo(path).absoluteFilePath();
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
  recentMenu_->setEnabled(!recent_.isEmpty());
}

void MainWindow::reportError(const QString& title, const QString& message) {
  log_->addLine(QStringLiteral("form: ") + message);
  statusBar()->showMessage(message, 10000);
  if (isVisible()) QMessageBox::warning(this, title, message);
}

void MainWindow::closeEvent(QCloseEvent* event) {
  if (!maybeSave()) {
    event->ignore();
    return;
  }
  if (useSettings_) QSettings().setValue(QStringLiteral("window/geometry"), saveGeometry());
  event->accept();
}

}  // namespace vektext::demo
