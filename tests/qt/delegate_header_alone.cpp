// The delegate's public header on its own: this file includes nothing else
// and uses everything the header declares, so that a program including only
// it compiles. (Built into tst_delegate; nothing here runs.)
#include "vektext/qt/vek_text_delegate.h"

namespace {

using D = vektext::qt::VekTextDelegate;

[[maybe_unused]] void useEverything(QObject* parent, QWidget* view, QAbstractItemModel* model) {
  D placed(parent);
  D cells({{QStringLiteral("Style"), 1}, {QStringLiteral("DecPlaces"), 2}}, parent);
  [[maybe_unused]] const QVariantMap stored = cells.storedValues();
  [[maybe_unused]] const QString text = cells.displayText(5, QLocale::c());
  const QModelIndex index = model->index(0, 0);
  QWidget* editor = cells.createEditor(view, QStyleOptionViewItem(), index);
  cells.setEditorData(editor, index);
  cells.setModelData(editor, model, index);
  cells.destroyEditor(editor, index);
  QObject::connect(&cells, &D::error, [](int, const QString&) {});
}

}  // namespace
