#pragma once
// The demo's property panel: every property of the selected control, each
// edited as what it holds. The rows, their types and defaults come from the
// control's property table; the widget's own options that a form does not
// store (localeDecimalPoint) follow them.
//
//   holds                      shown as                       edited by
//   a colour                   a swatch and &H8000000F&       the swatch (a colour dialog) or the value typed
//   a font                     family, size: Sans Serif, 8.25 a font dialog
//   Style, BorderStyle,        name (number): AsSpinner (2)   a combo box
//     Alignment, Appearance
//   a boolean                  a check box                    the check box
//   text                       the text as it is              a line edit
//   a number                   as the control reads it out    a line edit
//
// A name in bold holds another value than a form load gives by default (the
// tooltip says which). Values are written through Qt's property system, so
// they go through the control's setters and their rules; a refused value
// comes back by the widget's error signal and shows in the panel, and the
// control keeps what it had.

#include <QMetaObject>
#include <QString>
#include <QVariant>
#include <QWidget>
#include <vector>

#include "vektext/control/vek_text.h"

class QLabel;
class QTableWidget;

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
  // Sets a property from the text a user typed (a number, True or False,
  // &H...& for a colour, an enumeration's number, any text for Text); false
  // (and the error shown) when it was refused.
  bool apply(const QString& property, const QString& typed);
  QString errorText() const;
  // The editor of a property's row, for tests: a QLineEdit, QCheckBox,
  // QComboBox, QPushButton (a font) or a swatch with a QLineEdit (a colour).
  QWidget* editor(const QString& property) const;

  // Colour values as the panel shows and reads them: &H8000000F&.
  static QString colourText(quint32 colour);
  static bool readColour(const QString& text, quint32* colour);

 Q_SIGNALS:
  void errorShown(const QString& line);
  // A property was set (some, like Wrap, tell the host nothing themselves).
  void applied();

 private:
  enum class Kind { Text, Number, Whole, Boolean, Colour, Font, Choice };
  struct Row {
    QString name;                                // the property's name
    const vekText::PropertyInfo* info;           // its row in the control's table; null for the widget's own
    Kind kind;                                   // how it is shown and edited
    std::vector<std::pair<QString, int>> names;  // a Choice's values by name
    QWidget* editor = nullptr;                   // the cell's editor
  };

  // The wheel over a combo box that has no focus scrolls the table instead
  // of changing the value under the pointer.
  bool eventFilter(QObject* watched, QEvent* event) override;
  void addRow(Row row);
  void showRow(const Row& row);
  bool write(const QString& property, const QVariant& value);
  void showError(const QString& line);
  void chooseColour(const Row& row);
  void chooseFont();

  qt::VekTextWidget* widget_ = nullptr;
  QMetaObject::Connection errors_;  // the selected widget's error signal
  std::vector<Row> rows_;
  QTableWidget* table_;
  QLabel* error_;
  bool writing_ = false;  // a write is under way: the widget's errors are its refusals
  QString refusal_;       // what the widget refused during the write
};

}  // namespace vektext::demo
