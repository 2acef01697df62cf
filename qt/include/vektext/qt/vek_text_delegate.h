#pragma once
// vektext::qt::VekTextDelegate: the control as the editor of a view's cells.
//
//   auto* amounts = new vektext::qt::VekTextDelegate({{"Style", 1}, {"DecPlaces", 2}}, view);
//   view->setItemDelegateForColumn(2, amounts);            // shows 5 as 5.00, edits it in the control
//   QObject::connect(amounts, &vektext::qt::VekTextDelegate::error,
//                    [](int number, const QString& description) { qWarning() << number << description; });
//
// The delegate is made with stored values, as VekTextWidget::readProperties
// takes them (the control's stored keys: "Style", "DecPlaces", "MaxValue",
// "BorderStyle", ...). Every editor is a VekTextWidget placed anew and loaded
// with those values, as a form load makes a control; the cells show what such
// an editor shows.
//
// The model's value is never changed by the editor's own rules:
//   - opening a cell, the editor is sized to the value: MaxLength is raised so
//     that the value fits (a Value too long for MaxLength would become 0), and
//     a spinner's MaxValue or MinValue is moved out to a value beyond it (the
//     spinner would bring it back to the bound when the editor closes). The
//     values given keep their meaning for every other value;
//   - a value the control cannot hold at all (not finite, not a number, or
//     longer than the 32767 characters a control holds) is refused: error()
//     reports it, the editor opens with its own value and the model keeps its;
//   - closing the editor writes to the model only what the user changed: a
//     value left as it was stays as the model holds it (also a value with
//     more decimals than the editor shows).
// What the user types follows the control's rules, as in any form.
//
// Keys: Enter, Tab and Backtab commit and close the editor (Tab and Backtab
// open the next or previous cell, as for Qt's own editors), Escape closes it
// without committing, and the focus leaving it commits. An editor of a numeric
// style opens with the caret at the start and nothing selected: typing inserts
// at the caret and does not replace a selection.
//
// Errors: error() reports what the delegate refuses and every error that an
// editor reports through its own error signal; nothing raises into Qt.

#include <QStyledItemDelegate>
#include <QVariantMap>
#include <memory>

namespace vektext::qt {

class VekTextWidget;

class VekTextDelegate : public QStyledItemDelegate {
  Q_OBJECT
  Q_PROPERTY(bool localeDecimalPoint READ localeDecimalPoint WRITE setLocaleDecimalPoint)

 public:
  // `stored`: the values every editor is loaded with (keys as the control
  // stores them, as readProperties takes them).
  explicit VekTextDelegate(const QVariantMap& stored, QObject* parent = nullptr);
  // No stored values: every editor is a number box placed anew.
  explicit VekTextDelegate(QObject* parent = nullptr);
  ~VekTextDelegate() override;

  // The stored values the editors are loaded with.
  QVariantMap storedValues() const;

  // The locale's decimal separator on show, as VekTextWidget's option of
  // the same name (false by default, not a stored value): in the numeric
  // styles the cells show the separator of the view's locale in place of
  // the point ("4,25" in German), and so do the editors made from then on.
  // The model's values and what the editors write into it keep numbers.
  bool localeDecimalPoint() const;
  void setLocaleDecimalPoint(bool on);

  // The numeric styles show a number (of a numeric type) as the control
  // shows it, with its decimals: 5 with two decimals is "5.00". The text box
  // style shows the text the editor would hold; with localeDecimalPoint
  // on, a number shows `locale`'s decimal separator. Anything else (a text in a
  // number column, an infinity) is shown as QStyledItemDelegate shows it.
  QString displayText(const QVariant& value, const QLocale& locale) const override;

  // A VekTextWidget placed anew in `parent` and loaded with the stored
  // values; a value the load refuses is reported by error().
  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                        const QModelIndex& index) const override;
  // The cell's value (Qt::EditRole) into the editor, through its Value (the
  // numeric styles) or Text (the text box), the editor first sized so that
  // the value fits. A value the control cannot hold is reported by error()
  // and the editor keeps its own.
  void setEditorData(QWidget* editor, const QModelIndex& index) const override;
  // The editor's Value or Text into the cell (Qt::EditRole), only when the
  // user changed it; a spinner's value beyond a bound is first brought back
  // to the bound.
  void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
  // Forgets the editor, then deletes it later as QStyledItemDelegate does.
  void destroyEditor(QWidget* editor, const QModelIndex& index) const override;

 Q_SIGNALS:
  // A value refused, or an error an editor reported.
  void error(int number, const QString& description) const;

 protected:
  // The cell's text where the editor's text will be (the stored Alignment),
  // unless the model gives an alignment of its own.
  void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;
  // The view's keys for its editors (Enter, Escape, Tab, Backtab, the focus
  // leaving), with Tab and Backtab taken from the editor's line edit; a
  // numeric editor's caret put at the start when it first shows.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  VekTextWidget* makeEditor(QWidget* parent) const;
  const VekTextWidget& prototype() const;
  VekTextWidget* controlOf(QObject* watched) const;

  struct State;
  std::unique_ptr<State> d_;
};

}  // namespace vektext::qt
