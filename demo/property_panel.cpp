#include "property_panel.h"

#include <QFontDialog>
#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>

#include "vektext/control/vek_text.h"
#include "vektext/runtime/value_text.h"
#include "vektext/play/script_lexer.h"
#include "vektext/qt/vek_text_widget.h"
#include "vektext/runtime/error.h"

namespace vektext::demo {
namespace {

// A value as typed in a play script when it reads as one; otherwise the text.
Variant typedValue(const QString& typed) {
  const std::string text = typed.toUtf8().toStdString();
  try {
    auto tokens = play::tokenize(text);
    if (tokens.size() == 1) return play::parseValue(tokens.front());
  } catch (const play::ScriptError&) {
  }
  return Variant(text);
}

}  // namespace

PropertyPanel::PropertyPanel(QWidget* parent) : QWidget(parent) {
  table_ = new QTableWidget(0, 2, this);
  table_->setObjectName(QStringLiteral("propertyTable"));
  table_->setHorizontalHeaderLabels({tr("Property"), tr("Value")});
  table_->horizontalHeader()->setStretchLastSection(true);
  table_->verticalHeader()->hide();
  error_ = new QLabel(this);
  error_->setObjectName(QStringLiteral("propertyError"));
  error_->setWordWrap(true);
  error_->setStyleSheet(QStringLiteral("color: #b00020"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(table_);
  layout->addWidget(error_);

  const auto& properties = vekText::properties();
  table_->setRowCount(static_cast<int>(properties.size()));
  for (int row = 0; row < table_->rowCount(); ++row) {
    const auto& p = properties[static_cast<std::size_t>(row)];
    auto* name = new QTableWidgetItem(QString::fromLatin1(p.name));
    name->setFlags(Qt::ItemIsEnabled);
    table_->setItem(row, 0, name);
    auto* value = new QTableWidgetItem;
    if (!p.set) value->setFlags(Qt::ItemIsEnabled);  // read-only
    table_->setItem(row, 1, value);
  }
  connect(table_, &QTableWidget::itemChanged, this, &PropertyPanel::itemEdited);
  connect(table_, &QTableWidget::cellDoubleClicked, this, [this](int row, int) {
    if (table_->item(row, 0)->text() == QLatin1String("Font")) chooseFont();
  });
}

void PropertyPanel::setControl(qt::VekTextWidget* widget) {
  widget_ = widget;
  error_->clear();
  refresh();
}

void PropertyPanel::refresh() {
  if (!widget_) return;
  refreshing_ = true;
  const auto& properties = vekText::properties();
  for (int row = 0; row < table_->rowCount(); ++row) {
    const auto& p = properties[static_cast<std::size_t>(row)];
    QString shown;
    try {
      shown = QString::fromStdString(formatVariant(p.get(widget_->control())));
    } catch (const Error& e) {
      shown = QStringLiteral("(error %1)").arg(e.number());
    }
    auto* item = table_->item(row, 1);
    if (p.name == std::string("Font")) {
      item->setFlags(Qt::ItemIsEnabled);
      shown = widget_->controlFont().toString();  // double-click to choose another
    }
    item->setText(shown);
  }
  refreshing_ = false;
}

bool PropertyPanel::apply(const QString& property, const QString& typed) {
  if (!widget_) return false;
  const vekText::PropertyInfo* p = vekText::findProperty(property.toStdString());
  if (!p || !p->set) return false;
  try {
    p->set(widget_->control(), typedValue(typed));
    error_->clear();
    refresh();
    Q_EMIT applied();
    return true;
  } catch (const Error& e) {
    const QString line = QStringLiteral("%1: error %2 %3")
                             .arg(property)
                             .arg(e.number())
                             .arg(QString::fromStdString(e.description()));
    error_->setText(line);
    Q_EMIT errorShown(line);
    refresh();
    return false;
  }
}

QString PropertyPanel::errorText() const {
  return error_->text();
}

void PropertyPanel::itemEdited(QTableWidgetItem* item) {
  if (refreshing_ || item->column() != 1) return;
  apply(table_->item(item->row(), 0)->text(), item->text());
}

void PropertyPanel::chooseFont() {
  if (!widget_) return;
  bool ok = false;
  QFont font = QFontDialog::getFont(&ok, widget_->controlFont(), this, tr("Font"));
  if (!ok) return;
  try {
    widget_->setControlFont(font);
    error_->clear();
    Q_EMIT applied();
  } catch (const Error& e) {
    error_->setText(
        QStringLiteral("Font: error %1 %2").arg(e.number()).arg(QString::fromStdString(e.description())));
  }
  refresh();
}

}  // namespace vektext::demo
