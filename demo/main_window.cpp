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
#include <QMessageBox>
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
  setWindowTitle(tr("VekText demo"));

  auto* form = new QGroupBox(tr("Form"));
  auto* fields = new QFormLayout(form);
  plain_ = new qt::VekTextWidget(form);
  amount_ = new qt::VekTextWidget(form);
  spinner_ = new qt::VekTextWidget(form);
  plain_->setObjectName(QStringLiteral("txtPlain"));
  amount_->setObjectName(QStringLiteral("txtAmount"));
  spinner_->setObjectName(QStringLiteral("txtSpinner"));
  fields->addRow(tr("&Plain text box:"), plain_);
  fields->addRow(tr("&Number box, two decimals:"), amount_);
  fields->addRow(tr("&Spinner 0 to 100, wraps:"), spinner_);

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
    // Keep the panel's values current with what the user and the control do.
    connect(w, &qt::VekTextWidget::change, this, [this, w] {
      if (panel_->control() == w) panel_->refresh();
    });
    connect(w, &qt::VekTextWidget::propertyChanged, this, [this, w] {
      if (panel_->control() == w) panel_->refresh();
    });
  }
  connect(panel_, &PropertyPanel::errorShown, log_, &EventLog::addLine);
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
    restoreGeometry(settings.value(QStringLiteral("window/geometry")).toByteArray());
    recent_ = settings.value(QStringLiteral("files/recent")).toStringList();
    updateRecentMenu();
    const QString last = settings.value(QStringLiteral("files/last")).toString();
    if (!last.isEmpty() && QFileInfo::exists(last)) openFile(last);
  } else {
    resize(960, 640);
  }
}

MainWindow::~MainWindow() = default;

void MainWindow::buildMenus() {
  QMenu* file = menuBar()->addMenu(tr("&File"));
  file->addAction(tr("&New"), QKeySequence::New, this, &MainWindow::newForm);
  file->addAction(tr("&Open..."), QKeySequence::Open, this, [this] {
    const QString path = QFileDialog::getOpenFileName(this, tr("Open form"), document_.path(), tr(kFilter));
    if (!path.isEmpty()) openFile(path);
  });
  file->addAction(tr("&Save"), QKeySequence::Save, this, [this] {
    QString path = document_.path();
    if (path.isEmpty()) path = QFileDialog::getSaveFileName(this, tr("Save form"), QString(), tr(kFilter));
    if (!path.isEmpty()) saveFile(path);
  });
  file->addAction(tr("Save &As..."), QKeySequence::SaveAs, this, [this] {
    const QString path = QFileDialog::getSaveFileName(this, tr("Save form as"), document_.path(), tr(kFilter));
    if (!path.isEmpty()) saveFile(path);
  });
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
  setWindowTitle(tr("VekText demo"));
}

bool MainWindow::openFile(const QString& path) {
  try {
    document_.open(path);
  } catch (const Error& e) {
    reportError(tr("Open form"), QStringLiteral("error %1 %2").arg(e.number()).arg(QString::fromStdString(e.description())));
    panel_->refresh();
    return false;
  }
  log_->addLine(QStringLiteral("form: opened ") + path);
  rememberFile(path);
  panel_->refresh();
  return true;
}

bool MainWindow::saveFile(const QString& path) {
  try {
    document_.save(path);
  } catch (const Error& e) {
    reportError(tr("Save form"), QStringLiteral("error %1 %2").arg(e.number()).arg(QString::fromStdString(e.description())));
    return false;
  }
  log_->addLine(QStringLiteral("form: saved ") + path);
  rememberFile(path);
  return true;
}

void MainWindow::rememberFile(const QString& path) {
  const QString absolute = QFileInfo(path).absoluteFilePath();
  recent_.removeAll(absolute);
  recent_.prepend(absolute);
  while (recent_.size() > kMaxRecent) recent_.removeLast();
  updateRecentMenu();
  setWindowTitle(tr("VekText demo - %1").arg(QFileInfo(path).fileName()));
  if (useSettings_) {
    QSettings settings;
    settings.setValue(QStringLiteral("files/recent"), recent_);
    settings.setValue(QStringLiteral("files/last"), absolute);
  }
}

void MainWindow::updateRecentMenu() {
  recentMenu_->clear();
  for (const QString& path : recent_) {
    recentMenu_->addAction(QFileInfo(path).fileName(), this, [this, path] { openFile(path); })->setToolTip(path);
  }
  recentMenu_->setEnabled(!recent_.isEmpty());
}

void MainWindow::reportError(const QString& title, const QString& message) {
  log_->addLine(QStringLiteral("form: ") + message);
  statusBar()->showMessage(message, 10000);
  if (isVisible()) QMessageBox::warning(this, title, message);
}

void MainWindow::closeEvent(QCloseEvent* event) {
  if (useSettings_) QSettings().setValue(QStringLiteral("window/geometry"), saveGeometry());
  event->accept();
}

}  // namespace vektext::demo
