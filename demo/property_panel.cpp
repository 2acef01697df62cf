/*
 * Builds an editing table for one VekTextWidget. It has a row for each property in
 * vekText::properties(), then one for each writable, designable property the widget declares
 * itself that the list lacks. A row's kind comes from the property's type, its colour flag and its
 * enumeration names, and decides its editor: a line edit, check box, colour swatch with a line
 * edit, font button or combo box. Editors feed apply, which parses typed text by kind, or write,
 * which sets the property through Qt's property system while the widget's error signal is being
 * listened to. A refusal goes to the error label and errorShown; a success emits applied. refresh
 * redraws every row from the control, with the name in bold when the value differs from the
 * default.
 */
#include "property_panel.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QFontDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMetaEnum>
#include <QMetaProperty>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <limits>

#include "vektext/qt/vek_text_widget.h"
#include "vektext/runtime/error.h"
#include "vektext/runtime/value_text.h"

namespace vektext::demo {
namespace {

using qt::VekTextWidget;

// Alignment and Appearance are plain numbers in the control's interface (the
// widget declares no enumeration for them); their meanings, as the widget's
// header gives them. Style and BorderStyle are named by the widget's Q_ENUMs.
const std::vector<std::pair<QString, int>>* numberedMeanings(const QString& property) {
  // The statics are built on the first call, and their addresses stay valid for the whole program.
  static const std::vector<std::pair<QString, int>> alignment = {
      {QStringLiteral("left"), 0}, {QStringLiteral("right"), 1}, {QStringLiteral("centre"), 2}};
  static const std::vector<std::pair<QString, int>> appearance = {{QStringLiteral("flat"), 0},
                                                                  {QStringLiteral("3-D"), 1}};
  if (property == QLatin1String("Alignment")) return &alignment;
  if (property == QLatin1String("Appearance")) return &appearance;
  // Any other property has no numbered meanings.
  return nullptr;
}

// The names of an enumeration property: the widget's Q_ENUM, else the table above.
std::vector<std::pair<QString, int>> choicesOf(const QString& property) {
  const QMetaObject& meta = VekTextWidget::staticMetaObject;
  // indexOfProperty gives -1 for a name the widget's meta-object does not declare; the table above
  // is tried next.
  const int index = meta.indexOfProperty(property.toLatin1().constData());
  if (index >= 0 && meta.property(index).isEnumType()) {
    const QMetaEnum e = meta.property(index).enumerator();
    std::vector<std::pair<QString, int>> names;
    // Keys and their numbers in declaration order, which also becomes the combo box's item order.
    for (int i = 0; i < e.keyCount(); ++i) names.emplace_back(QString::fromLatin1(e.key(i)), e.value(i));
    return names;
  }
  if (const auto* meanings = numberedMeanings(property)) return *meanings;
  // An empty list makes an integer property a plain Whole row.
  return {};
}

QString errorLine(const Error& e) {
  return QStringLiteral("error %1 %2").arg(e.number()).arg(QString::fromStdString(e.description()));
}

QString fontText(const Variant& value) {
  // A value that is not a font, or a font variant holding no font, reads "Nothing".
  if (value.type() != Variant::Type::Font || !value.asFont()) return QStringLiteral("Nothing");
  const Font& font = *value.asFont();
  // A font named "Sans" of size 10 reads "Sans, 10", with the size formatted by formatVariant.
  return QStringLiteral("%1, %2").arg(QString::fromStdString(font.name),
                                      QString::fromStdString(formatVariant(Variant(font.size))));
}

// A value as the row shows it in a line edit or a tooltip.
QString valueText(const Variant& value, bool colour) {
  switch (value.type()) {
    case Variant::Type::String: return QString::fromStdString(value.asString());
    case Variant::Type::Font: return fontText(value);
    case Variant::Type::Long:
      // Colour rows show longs in the &H…& form; other longs fall through to the general
      // formatting.
      if (colour) return PropertyPanel::colourText(static_cast<quint32>(value.asLong()));
      [[fallthrough]];
    default: return QString::fromStdString(formatVariant(value));
  }
}

QIcon swatch(const QColor& colour) {
  // A 16 by 16 square of the colour. drawRect(0, 0, 15, 15) with a one-pixel pen outlines its
  // outermost pixels in grey.
  QPixmap picture(16, 16);
  picture.fill(colour);
  QPainter painter(&picture);
  painter.setPen(QColor(0x60, 0x60, 0x60));
  painter.drawRect(0, 0, 15, 15);
  return QIcon(picture);
}

// A line edit that applies what was typed when editing finishes, once.
QLineEdit* lineEditor(PropertyPanel* panel, const QString& property) {
  auto* edit = new QLineEdit;
  edit->setFrame(false);
  QObject::connect(edit, &QLineEdit::editingFinished, panel, [panel, edit, property] {
    // editingFinished fires on Return and again when the focus leaves. The modified flag makes the
    // second call, and a focus change with nothing typed, do nothing.
    if (!edit->isModified()) return;
    // The flag is cleared before apply, because apply's refresh skips a focused edit that is still
    // marked modified. The refused or accepted text is thus replaced by the control's value.
    edit->setModified(false);
    panel->apply(property, edit->text());
  });
  return edit;
}

}  // namespace

QString PropertyPanel::colourText(quint32 colour) {
  // Eight hex digits, zero-padded and upper case: 255 gives "&H000000FF&", 0x8000000F gives
  // "&H8000000F&".
  return QStringLiteral("&H%1&").arg(colour, 8, 16, QLatin1Char('0')).toUpper();
}

// &H8000000F& (the closing & optional), 0x8000000F, or a decimal number,
// as long as it fits in 32 bits.
bool PropertyPanel::readColour(const QString& text, quint32* colour) {
  QString t = text.trimmed();
  bool ok = false;
  qulonglong value = 0;
  if (t.startsWith(QLatin1String("&H"), Qt::CaseInsensitive)) {
    // Only a closing & is dropped. "&H&" leaves no digits, and the parse then fails.
    if (t.endsWith(QLatin1Char('&')) && t.size() > 2) t.chop(1);
    value = t.mid(2).toULongLong(&ok, 16);
  } else if (t.startsWith(QLatin1String("0x"), Qt::CaseInsensitive)) {
    value = t.mid(2).toULongLong(&ok, 16);
  } else {
    const qlonglong signedValue = t.toLongLong(&ok);  // the signed form play traces print
    // Negative decimals down to the 32-bit minimum are accepted as their two's-complement bits:
    // -2147483633 gives 0x8000000F.
    if (ok && signedValue < std::numeric_limits<qint32>::min()) ok = false;
    value = static_cast<qulonglong>(signedValue) & 0xFFFFFFFFu;
    // Positive decimals may reach 4294967295 (0xFFFFFFFF); anything larger is refused.
    if (ok && signedValue > 0xFFFFFFFFLL) ok = false;
  }
  // Hex forms wider than 32 bits are refused here. ok is false for empty text and non-numbers.
  if (!ok || value > 0xFFFFFFFFu) return false;
  *colour = static_cast<quint32>(value);
  return true;
}

PropertyPanel::PropertyPanel(QWidget* parent) : QWidget(parent) {
  // Two columns: a name item, and a cell widget holding the value editor.
  table_ = new QTableWidget(0, 2, this);
  table_->setObjectName(QStringLiteral("propertyTable"));
  table_->setHorizontalHeaderLabels({tr("Property"), tr("Value")});
  table_->horizontalHeader()->setStretchLastSection(true);
  table_->verticalHeader()->hide();
  table_->setSelectionMode(QAbstractItemView::NoSelection);
  error_ = new QLabel(this);
  error_->setObjectName(QStringLiteral("propertyError"));
  error_->setWordWrap(true);
  error_->setStyleSheet(QStringLiteral("color: #b00020"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(table_);
  layout->addWidget(error_);

  // The control's properties, each as its type says.
  for (const auto& p : vekText::properties()) {
    const QString name = QString::fromLatin1(p.name);
    Kind kind = Kind::Text;
    // Worked out for every property but used only by integer types; it is moved into the row.
    auto names = choicesOf(name);
    switch (p.type) {
      case Variant::Type::Boolean: kind = Kind::Boolean; break;
      case Variant::Type::Font: kind = Kind::Font; break;
      case Variant::Type::Single:
      case Variant::Type::Double: kind = Kind::Number; break;
      case Variant::Type::Integer:
      case Variant::Type::Long:
        // The colour flag takes precedence. Otherwise an integer with enumeration names gets a
        // combo box, and any other integer a whole-number line edit.
        kind = p.colour ? Kind::Colour : !names.empty() ? Kind::Choice : Kind::Whole;
        break;
      default: kind = Kind::Text; break;
    }
    addRow({name, &p, kind, std::move(names), nullptr});
  }
  // The widget's own options beyond them (not stored with the form).
  const QMetaObject& meta = VekTextWidget::staticMetaObject;
  // Starting at propertyOffset visits only the properties VekTextWidget declares itself, not
  // QWidget's.
  for (int i = meta.propertyOffset(); i < meta.propertyCount(); ++i) {
    const QMetaProperty property = meta.property(i);
    // Skips names the control's list already has a row for, and anything not writable or not
    // marked designable.
    if (vekText::findProperty(property.name()) || !property.isWritable() || !property.isDesignable())
      continue;
    addRow({QString::fromLatin1(property.name()),
            nullptr,
            property.metaType() == QMetaType::fromType<bool>() ? Kind::Boolean : Kind::Text,
            {},
            nullptr});
  }
  // Sized after all rows exist, so the name column fits the longest name.
  table_->resizeColumnToContents(0);
}

void PropertyPanel::addRow(Row row) {
  const int index = table_->rowCount();
  table_->insertRow(index);
  auto* name = new QTableWidgetItem(row.name);
  // Enabled but neither selectable nor editable, so the name cell works as a label.
  name->setFlags(Qt::ItemIsEnabled);
  table_->setItem(index, 0, name);
  // Read-only: the widget's property has no setter (HideSelection, MultiLine).
  const QMetaObject& meta = VekTextWidget::staticMetaObject;
  const int metaIndex = meta.indexOfProperty(row.name.toLatin1().constData());
  // Read-only when the control's entry has no setter, or when the widget's meta-object lacks the
  // name or cannot write it. write applies the same test before setting anything.
  const bool readOnly =
      (row.info && !row.info->set) || metaIndex < 0 || !meta.property(metaIndex).isWritable();
  const QString property = row.name;
  switch (row.kind) {
    case Kind::Text:
    case Kind::Number:
    case Kind::Whole: {
      QLineEdit* edit = lineEditor(this, property);
      edit->setReadOnly(readOnly);
      row.editor = edit;
      break;
    }
    case Kind::Boolean: {
      auto* cell = new QWidget;
      auto* box = new QCheckBox(cell);
      auto* layout = new QHBoxLayout(cell);
      layout->setContentsMargins(4, 0, 0, 0);
      layout->addWidget(box);
      box->setEnabled(!readOnly);
      connect(box, &QCheckBox::clicked, this, [this, property](bool checked) { write(property, checked); });
      row.editor = box;
      // The check box sits in a padded cell widget, but the row's editor is the box itself, so
      // showRow can set it directly.
      table_->setCellWidget(index, 1, cell);
      break;
    }
    case Kind::Colour: {
      auto* cell = new QWidget;
      auto* button = new QToolButton(cell);
      button->setObjectName(QStringLiteral("swatch"));
      button->setAutoRaise(true);
      button->setToolTip(tr("Choose a colour"));
      QLineEdit* edit = lineEditor(this, property);
      edit->setParent(cell);
      auto* layout = new QHBoxLayout(cell);
      layout->setContentsMargins(2, 0, 0, 0);
      layout->setSpacing(2);
      layout->addWidget(button);
      layout->addWidget(edit);
      connect(button, &QToolButton::clicked, this,
              [this, index] { chooseColour(rows_[static_cast<std::size_t>(index)]); });
      // For colours the editor is the whole cell; showRow finds the button and the edit inside it.
      row.editor = cell;
      table_->setCellWidget(index, 1, cell);
      break;
    }
    case Kind::Font: {
      auto* button = new QPushButton;
      button->setFlat(true);
      button->setStyleSheet(QStringLiteral("text-align: left; padding-left: 4px"));
      button->setToolTip(tr("Choose a font"));
      connect(button, &QPushButton::clicked, this, &PropertyPanel::chooseFont);
      row.editor = button;
      break;
    }
    case Kind::Choice: {
      auto* combo = new QComboBox;
      combo->setFrame(false);
      combo->setFocusPolicy(Qt::StrongFocus);
      // Filtered so that a wheel turned over an unfocused combo scrolls the table instead (see
      // eventFilter).
      combo->installEventFilter(this);
      for (const auto& [text, value] : row.names)
        combo->addItem(QStringLiteral("%1 (%2)").arg(text).arg(value), value);
      connect(combo, &QComboBox::activated, this,
              [this, combo, property](int item) { write(property, combo->itemData(item).toInt()); });
      row.editor = combo;
      break;
    }
  }
  // Kinds that placed no cell widget themselves (line edits, the font button, the combo) are
  // placed here.
  if (!table_->cellWidget(index, 1)) table_->setCellWidget(index, 1, row.editor);
  // Row positions in the table and in rows_ match, which showRow relies on to find the name item.
  rows_.push_back(std::move(row));
}

bool PropertyPanel::eventFilter(QObject* watched, QEvent* event) {
  auto* combo = qobject_cast<QComboBox*>(watched);
  // An event that is not a wheel, or that is on something other than a combo, or on a focused
  // combo, passes through unchanged.
  if (event->type() != QEvent::Wheel || !combo || combo->hasFocus())
    return QWidget::eventFilter(watched, event);
  // Sent to the table's viewport so the table scrolls, and swallowed so the combo keeps its value.
  QCoreApplication::sendEvent(table_->viewport(), event);
  return true;
}

void PropertyPanel::setControl(VekTextWidget* widget) {
  // Drops the previous control's error connection; an empty connection disconnects nothing.
  disconnect(errors_);
  widget_ = widget;
  error_->clear();
  if (widget_) {
    // The widget never raises: what it refuses comes back by this signal,
    // during the write that it refused.
    errors_ = connect(widget_, &VekTextWidget::error, this, [this](int number, const QString& description) {
      // Only refusals made while this panel writes are kept; errors the control reports at other
      // times are ignored here.
      if (writing_) refusal_ = QStringLiteral("error %1 %2").arg(number).arg(description);
    });
  }
  refresh();
}

void PropertyPanel::refresh() {
  // With no control set, the rows keep whatever they last showed.
  if (!widget_) return;
  for (const Row& row : rows_) showRow(row);
}

// One row from the control: the editor, and the name in bold when the value
// is not the one a form load gives by default.
void PropertyPanel::showRow(const Row& row) {
  Variant value;
  QVariant own;
  QString failure;
  if (row.info) {
    try {
      // current can raise. The row then shows the error line in place of a value, and its name is
      // not bold.
      value = row.info->current(widget_->control());
    } catch (const Error& e) {
      failure = errorLine(e);
    }
  } else {
    own = widget_->property(row.name.toLatin1().constData());
  }
  // The row's position comes from its address, which holds because refresh passes elements of
  // rows_.
  const int index = static_cast<int>(&row - rows_.data());
  QTableWidgetItem* name = table_->item(index, 0);
  QFont bold = name->font();
  if (row.info) {
    const Variant byDefault = row.info->defaultValue(widget_->control());
    // Bold only when the value was read and differs from the one a form load gives.
    bold.setBold(failure.isEmpty() && !(value == byDefault));
    name->setToolTip(tr("Default: %1").arg(valueText(byDefault, row.info->colour)));
  } else {
    name->setToolTip(tr("An option of the widget, not stored with the form"));
  }
  name->setFont(bold);

  // Blocks signals from the row's editor object while its value is set, so a setChecked or
  // setCurrentIndex here emits nothing.
  const QSignalBlocker blocker(row.editor);
  switch (row.kind) {
    case Kind::Text:
    case Kind::Number:
    case Kind::Whole: {
      auto* edit = static_cast<QLineEdit*>(row.editor);
      if (edit->hasFocus() && edit->isModified()) break;  // the user is typing there
      edit->setText(!failure.isEmpty() ? failure : row.info ? valueText(value, false) : own.toString());
      edit->setCursorPosition(0);
      break;
    }
    case Kind::Boolean:
      static_cast<QCheckBox*>(row.editor)
          ->setChecked(row.info ? value.type() == Variant::Type::Boolean && value.asBool() : own.toBool());
      break;
    case Kind::Colour: {
      auto* edit = row.editor->findChild<QLineEdit*>();
      auto* button = row.editor->findChild<QToolButton*>();
      const bool known = value.type() == Variant::Type::Long;
      // A non-long value, a failed read included, shows a transparent swatch and puts the failure
      // text (empty if none) in the edit.
      const quint32 colour = known ? static_cast<quint32>(value.asLong()) : 0;
      // The swatch shows the colour the widget resolves the stored value to, not the raw number.
      button->setIcon(swatch(known ? widget_->resolvedColour(colour) : QColor(Qt::transparent)));
      if (!(edit->hasFocus() && edit->isModified())) {
        edit->setText(known ? colourText(colour) : failure);
        edit->setCursorPosition(0);
      }
      break;
    }
    case Kind::Font:
      static_cast<QPushButton*>(row.editor)->setText(failure.isEmpty() ? fontText(value) : failure);
      break;
    case Kind::Choice: {
      auto* combo = static_cast<QComboBox*>(row.editor);
      // The value goes through the control's text form and back to an int; a failed read selects
      // 0.
      const int current = failure.isEmpty() ? QString::fromStdString(formatVariant(value)).toInt() : 0;
      // A value without a name (Style keeps any number) shows as its number.
      for (int i = combo->count() - 1; i >= static_cast<int>(row.names.size()); --i) combo->removeItem(i);
      int item = combo->findData(current);
      if (item < 0) {
        combo->addItem(QString::number(current), current);
        item = combo->count() - 1;
      }
      combo->setCurrentIndex(item);
      break;
    }
  }
}

bool PropertyPanel::apply(const QString& property, const QString& typed) {
  if (!widget_) return false;
  // An unknown property name returns false with no error text.
  const auto row = std::find_if(rows_.begin(), rows_.end(), [&](const Row& r) { return r.name == property; });
  if (row == rows_.end()) return false;
  const QString t = typed.trimmed();
  QVariant value;
  bool ok = true;
  switch (row->kind) {
    // Text keeps the input untrimmed; every other kind parses the trimmed copy.
    case Kind::Text: value = typed; break;
    case Kind::Number: value = t.toDouble(&ok); break;
    case Kind::Choice:
      for (const auto& [text, number] : row->names)
        if (text.compare(t, Qt::CaseInsensitive) == 0) value = number;
      if (value.isValid()) break;
      [[fallthrough]];
    case Kind::Whole: {
      const qlonglong whole = t.toLongLong(&ok);
      // A number that parses but does not fit an int, such as 3000000000, gets Overflow rather
      // than a type mismatch.
      if (ok && (whole < std::numeric_limits<int>::min() || whole > std::numeric_limits<int>::max())) {
        showError(QStringLiteral("%1: %2").arg(property, errorLine(Error(ErrorNumber::Overflow))));
        refresh();
        return false;
      }
      value = static_cast<int>(whole);
      break;
    }
    case Kind::Boolean:
      ok = t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0 ||
           t.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0;
      // Only "True" or "False", in any case, are accepted; "1" and "yes" are refused.
      value = t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0;
      break;
    case Kind::Colour: {
      quint32 colour = 0;
      ok = readColour(t, &colour);
      // After a failed read colour stays 0, but ok is false, so nothing is written.
      value = colour;
      break;
    }
    case Kind::Font: ok = false; break;  // chosen in the font dialog
  }
  if (!ok) {
    // Text that is no value of the property's type, refused as the control
    // refuses one.
    showError(QStringLiteral("%1: %2").arg(property, errorLine(Error(ErrorNumber::TypeMismatch))));
    // Puts the control's current value back into the editor that held the refused text.
    refresh();
    return false;
  }
  return write(property, value);
}

bool PropertyPanel::write(const QString& property, const QVariant& value) {
  if (!widget_) return false;
  const auto row = std::find_if(rows_.begin(), rows_.end(), [&](const Row& r) { return r.name == property; });
  const QMetaObject& meta = VekTextWidget::staticMetaObject;
  const int metaIndex = meta.indexOfProperty(property.toLatin1().constData());
  // The read-only test applies only to properties the panel has a row for; any other name goes
  // straight to setProperty.
  if (row != rows_.end() &&
      ((row->info && !row->info->set) || metaIndex < 0 || !meta.property(metaIndex).isWritable())) {
    showError(QStringLiteral("%1: %2").arg(property, errorLine(Error(ErrorNumber::ReadOnlyProperty))));
    return false;
  }
  refusal_.clear();
  // writing_ marks the span in which the widget's error signal fills refusal_. The widget emits
  // during setProperty, so the flag must surround that call.
  writing_ = true;
  const bool written = widget_->setProperty(property.toLatin1().constData(), value);
  writing_ = false;
  // setProperty can return false with no error signal, for instance when the value cannot take the
  // property's type; that case is reported as a type mismatch.
  if (!written && refusal_.isEmpty()) refusal_ = errorLine(Error(ErrorNumber::TypeMismatch));
  // A refusal counts even when setProperty returned true.
  if (!refusal_.isEmpty()) {
    showError(QStringLiteral("%1: %2").arg(property, refusal_));
    refresh();
    return false;
  }
  // Success clears the previous error; applied lets the main window redraw its labels and title.
  error_->clear();
  refresh();
  Q_EMIT applied();
  return true;
}

void PropertyPanel::showError(const QString& line) {
  error_->setText(line);
  // errorShown carries the same line, which the main window shows on its status bar.
  Q_EMIT errorShown(line);
}

QString PropertyPanel::errorText() const {
  return error_->text();
}

QWidget* PropertyPanel::editor(const QString& property) const {
  for (const Row& row : rows_)
    if (row.name == property) return row.editor;
  return nullptr;
}

// The dialog offers the colour as it shows now; what it gives is a plain
// colour value (a system colour is typed as its value, &H8000000F&).
void PropertyPanel::chooseColour(const Row& row) {
  if (!widget_) return;
  // The dialog starts from the stored value, read as unsigned and resolved to the colour it shows.
  const QColor initial = widget_->resolvedColour(widget_->property(row.name.toLatin1().constData()).toUInt());
  const QColor chosen = QColorDialog::getColor(initial, this, row.name);
  // Cancelling gives an invalid colour and writes nothing.
  if (!chosen.isValid()) return;
  // Packed with red in the low byte and blue in bits 16 to 23: pure red (255, 0, 0) gives
  // 0x000000FF, shown as &H000000FF&.
  const quint32 colour = static_cast<quint32>(chosen.blue()) << 16 |
                         static_cast<quint32>(chosen.green()) << 8 | static_cast<quint32>(chosen.red());
  write(row.name, colour);
}

void PropertyPanel::chooseFont() {
  if (!widget_) return;
  bool ok = false;
  const QFont font = QFontDialog::getFont(&ok, widget_->controlFont(), this, tr("Font"));
  // Cancelling leaves ok false, and the font is not written.
  if (ok) write(QStringLiteral("Font"), font);
}

}  // namespace vektext::demo
