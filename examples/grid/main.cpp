// vektext-grid-example: order lines in a QTableView, each column edited by
// a VekTextDelegate made from stored values: the item as a text box, the
// quantity as a spinner, the price as a number box with two decimals. The
// status line shows what a delegate refuses (the last line's price cannot
// be shown, and stays as the model holds it).
#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>
#include <limits>

#include "vektext/qt/vek_text_delegate.h"

using vektext::qt::VekTextDelegate;

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QStandardItemModel lines(0, 3);
  lines.setHorizontalHeaderLabels(
      {QStringLiteral("Item"), QStringLiteral("Quantity"), QStringLiteral("Price")});
  const struct {
    const char* item;
    int quantity;
    double price;
  } rows[] = {{"Paper, A4", 5, 4.25},
              {"Printer", 1, 123456789012.34},
              {"Toner", 150, 61.5},
              {"Unpriced", 2, std::numeric_limits<double>::infinity()}};
  for (const auto& row : rows) {
    auto* quantity = new QStandardItem;
    auto* price = new QStandardItem;
    quantity->setData(row.quantity, Qt::EditRole);
    price->setData(row.price, Qt::EditRole);
    lines.appendRow({new QStandardItem(QString::fromUtf8(row.item)), quantity, price});
  }

  QWidget form;
  auto* layout = new QVBoxLayout(&form);
  auto* view = new QTableView(&form);
  auto* status = new QLabel(&form);
  layout->addWidget(view);
  layout->addWidget(status);
  view->setModel(&lines);
  view->horizontalHeader()->setStretchLastSection(true);

  auto* item = new VekTextDelegate({{"Style", 0}, {"Alignment", 0}, {"BorderStyle", 0}}, view);
  auto* quantity = new VekTextDelegate({{"Style", 2}, {"MaxValue", 100}, {"BorderStyle", 0}}, view);
  auto* price = new VekTextDelegate({{"Style", 1}, {"DecPlaces", 2}, {"BorderStyle", 0}}, view);
  view->setItemDelegateForColumn(0, item);
  view->setItemDelegateForColumn(1, quantity);
  view->setItemDelegateForColumn(2, price);
  for (VekTextDelegate* delegate : {item, quantity, price}) {
    QObject::connect(delegate, &VekTextDelegate::error, status,
                     [status](int number, const QString& description) {
                       status->setText(QStringLiteral("Error %1: %2").arg(number).arg(description));
                     });
  }

  form.setWindowTitle(QStringLiteral("VekText grid"));
  form.resize(460, 260);
  form.show();
  return QApplication::exec();
}
