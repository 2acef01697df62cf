// VekTextDelegate, in this order: the cell's value as a number, the editors
// made as form loads (and the one never shown that answers what the stored
// values mean), the cells' text, the value into an editor sized to it and
// back out when the user changed it, and the keys that reach the view's
// editor filter through the editor's line edit.

#include "vektext/qt/vek_text_delegate.h"

#include <QAbstractItemModel>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <unordered_map>

#include "shown_text.h"
#include "stored_values.h"
#include "utf16.h"
#include "vektext/qt/vek_text_widget.h"
#include "vektext/runtime/convert.h"
#include "vektext/runtime/error.h"
#include "vektext/runtime/number_text.h"

namespace vektext::qt {
namespace {

// MaxLength is a 16-bit count: no control holds a longer text.
constexpr int kMostCharacters = 32767;

// Runs f; an error the control raises goes to the delegate's error signal.
template <class F>
bool reported(const VekTextDelegate& delegate, F&& f) {
  try {
    std::forward<F>(f)();
    return true;
  } catch (const Error& e) {
    Q_EMIT delegate.error(e.number(), fromUtf8(e.description()));
    return false;
  }
}

// Values of the numeric types: what the numeric styles show as numbers.
bool isNumber(const QVariant& value) {
  switch (value.metaType().id()) {
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Float:
    case QMetaType::Double: return true;
    default: return false;
  }
}

// The number a cell holds, converted as the control's Value converts what it
// is given (a text that reads as a number is that number); nothing for an
// empty cell. Type mismatch for anything else, Invalid property value for a
// number that is not finite, as Value refuses it.
std::optional<double> numberIn(const QVariant& value) {
  if (!value.isValid() ||
      (value.metaType().id() == QMetaType::QString && value.toString().trimmed().isEmpty())) {
    return std::nullopt;
  }
  // A font in a cell goes in as an empty font object, which is no number either.
  const double v = toDouble(storedValue("Value", value, [](const QFont&) { return FontRef(); }));
  if (!std::isfinite(v)) throw Error(ErrorNumber::InvalidPropertyValue);
  return v;
}

bool isTab(const QEvent& event) {
  if (event.type() != QEvent::KeyPress) return false;
  const int key = static_cast<const QKeyEvent&>(event).key();
  return key == Qt::Key_Tab || key == Qt::Key_Backtab;
}

// What setEditorData left in an open editor: closing it writes to the model
// only when the user changed that.
struct Loaded {
  double value = 0;     // the editor's Value after the load
  QString text;         // its Text after the load
  bool opened = false;  // shown once: the caret placed, Tab watched
};

}  // namespace

struct VekTextDelegate::State {
  QVariantMap stored;                                  // every editor's load
  std::unique_ptr<VekTextWidget> prototype;            // loaded alike, never shown; made on first need
  std::unordered_map<const QObject*, Loaded> editors;  // the open editors
  bool localeDecimalPoint = false;                     // the editors' option, and the cells'
};

VekTextDelegate::VekTextDelegate(const QVariantMap& stored, QObject* parent)
    : QStyledItemDelegate(parent), d_(std::make_unique<State>()) {
  d_->stored = stored;
}

VekTextDelegate::VekTextDelegate(QObject* parent) : VekTextDelegate(QVariantMap(), parent) {}

VekTextDelegate::~VekTextDelegate() = default;

QVariantMap VekTextDelegate::storedValues() const {
  return d_->stored;
}

// ---- editors made as form loads ----

// A control placed anew, then the stored values as one load. The load ends
// with the display refreshed, which gives the limits the form shows (an
// unset MaxLength its default, DecPlaces what MaxLength leaves, a spinner's
// MaxLength what its bound needs). A value the load refuses is reported by
// the editor's error signal, which goes on as the delegate's.
VekTextWidget* VekTextDelegate::makeEditor(QWidget* parent) const {
  auto* editor = new VekTextWidget(parent);
  connect(editor, &VekTextWidget::error, this, &VekTextDelegate::error);
  editor->readProperties(d_->stored);
  editor->setLocaleDecimalPoint(d_->localeDecimalPoint);
  return editor;
}

bool VekTextDelegate::localeDecimalPoint() const {
  return d_->localeDecimalPoint;
}

void VekTextDelegate::setLocaleDecimalPoint(bool on) {
  d_->localeDecimalPoint = on;
}

// What the stored values mean (the style, the decimals, the alignment), as
// every editor will hold them.
const VekTextWidget& VekTextDelegate::prototype() const {
  if (!d_->prototype) d_->prototype.reset(makeEditor(nullptr));
  return *d_->prototype;
}

QWidget* VekTextDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                       const QModelIndex&) const {
  VekTextWidget* editor = makeEditor(parent);
  d_->editors[editor] = Loaded{};
  connect(editor, &QObject::destroyed, this,
          [state = d_.get()](QObject* gone) { state->editors.erase(gone); });
  return editor;
}

// The view is done with the editor. It lives on until the event loop
// deletes it, and its line edit may still lose the focus: that goes nowhere.
void VekTextDelegate::destroyEditor(QWidget* editor, const QModelIndex& index) const {
  d_->editors.erase(editor);
  QStyledItemDelegate::destroyEditor(editor, index);
}

// ---- the cells' text ----

QString VekTextDelegate::displayText(const QVariant& value, const QLocale& locale) const {
  const VekTextWidget& shape = prototype();
  if (shape.controlStyle() == VekTextWidget::AsTextBox) {
    if (!value.isValid() || value.canConvert<QString>()) return value.toString();
  } else if (isNumber(value) && std::isfinite(value.toDouble())) {
    const std::string text = formatFixed(value.toDouble(), static_cast<std::int16_t>(shape.decPlaces()));
    return shownForm(text, shownSeparator(d_->localeDecimalPoint, true, locale));
  }
  return QStyledItemDelegate::displayText(value, locale);
}

void VekTextDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const {
  QStyledItemDelegate::initStyleOption(option, index);
  if (index.data(Qt::TextAlignmentRole).isValid()) return;
  static constexpr Qt::Alignment kHorizontal[] = {Qt::AlignLeft, Qt::AlignRight, Qt::AlignHCenter};
  const int alignment = prototype().alignment();
  if (alignment >= 0 && alignment < 3) option->displayAlignment = kHorizontal[alignment] | Qt::AlignVCenter;
}

// ---- the value in and out ----

// The editor is sized to the model's value: MaxLength raised to the
// characters the value needs (the fit rule counts the whole part's general
// form, the field shows every digit: the larger), a spinner's bound moved
// out to a value beyond it. A number goes in with its sizes as one load of
// stored values, as the control's Value: the Value setter's fit rule is just
// what must not act (it measures against a spinner's MaxLength, which the
// refresh cuts to its bound's, so a spinner's -150 beside a bound of 99
// would become 0). A text goes in through the editor's Text. A value the
// control cannot hold is refused before anything changes.
void VekTextDelegate::setEditorData(QWidget* editorWidget, const QModelIndex& index) const {
  auto* editor = qobject_cast<VekTextWidget*>(editorWidget);
  if (!editor) {
    QStyledItemDelegate::setEditorData(editorWidget, index);
    return;
  }
  const QVariant data = index.data(Qt::EditRole);
  reported(*this, [&] {
    if (editor->controlStyle() == VekTextWidget::AsTextBox) {
      const QString text = data.isValid() ? data.toString() : QString();
      if (data.isValid() && !data.canConvert<QString>()) throw Error(ErrorNumber::TypeMismatch);
      const int need = characterCount(text);
      if (need > kMostCharacters) throw Error(ErrorNumber::Overflow);
      if (editor->maxLength() < need) editor->readProperties({{QStringLiteral("MaxLength"), need}});
      editor->setText(text);
      return;
    }
    const std::optional<double> v = numberIn(data);
    if (!v) return;  // an empty cell: the editor keeps its own value
    const int places = std::max(0, editor->decPlaces());
    const std::string shown = formatFixed(*v, static_cast<std::int16_t>(places));
    const int need = std::max(static_cast<int>(shown.size()), intLength(*v) + (places > 0 ? places + 1 : 0));
    if (need > kMostCharacters) throw Error(ErrorNumber::Overflow);
    QVariantMap load{{QStringLiteral("Value"), *v}};
    if (editor->maxLength() < need) load.insert(QStringLiteral("MaxLength"), need);
    if (editor->controlStyle() == VekTextWidget::AsSpinner) {
      if (editor->maxValue() > 0 && *v > editor->maxValue()) load.insert(QStringLiteral("MaxValue"), *v);
      if (*v < editor->minValue()) load.insert(QStringLiteral("MinValue"), *v);
    }
    editor->readProperties(load);
    // The number on show is the value, rounded to the decimals shown; a
    // rule of the control that changed it anyway is a refusal.
    if (editor->value() != strictNumber(shown)) throw Error(ErrorNumber::InvalidPropertyValue);
  });
  Loaded& loaded = d_->editors[editor];
  loaded.value = editor->value();
  loaded.text = editor->text();
}

// What the user left in the editor, when it differs from the load. A
// spinner first brings a value beyond a bound back to it, as the focus
// leaving it would (Enter and Tab commit before the focus leaves).
void VekTextDelegate::setModelData(QWidget* editorWidget, QAbstractItemModel* model,
                                   const QModelIndex& index) const {
  auto* editor = qobject_cast<VekTextWidget*>(editorWidget);
  if (!editor) {
    QStyledItemDelegate::setModelData(editorWidget, model, index);
    return;
  }
  const auto loaded = d_->editors.find(editor);
  if (editor->controlStyle() == VekTextWidget::AsTextBox) {
    const QString text = editor->text();
    if (loaded == d_->editors.end() || text != loaded->second.text) model->setData(index, text, Qt::EditRole);
    return;
  }
  if (editor->controlStyle() == VekTextWidget::AsSpinner)
    reported(*this, [&] { editor->control().ExitFocus(); });
  const double value = editor->value();
  if (loaded == d_->editors.end() || value != loaded->second.value)
    model->setData(index, value, Qt::EditRole);
}

// ---- keys ----

// The view filters the editor's events, but keys go to the editor's line
// edit and reach the editor only when the line edit leaves them: Enter and
// Escape do. Tab and Backtab the line edit uses to move the focus, so they
// are taken to the view's filter from the line edit itself, which then
// commits and opens the next cell. When an editor first shows, its line
// edit is watched for them, and in the numeric styles the selection the view
// made is put away: the caret at the start, nothing selected.
bool VekTextDelegate::eventFilter(QObject* watched, QEvent* event) {
  // A line edit is no editor of the view's: only Tab and Backtab go on, to
  // the view's filter as keys of the open editor that the line edit is in.
  if (VekTextWidget* editor = controlOf(watched)) {
    return isTab(*event) && d_->editors.count(editor) && QStyledItemDelegate::eventFilter(editor, event);
  }
  if (event->type() == QEvent::Show) {
    const auto open = d_->editors.find(watched);
    if (open != d_->editors.end() && !open->second.opened) {
      open->second.opened = true;
      auto* editor = qobject_cast<VekTextWidget*>(watched);
      editor->txtBox()->installEventFilter(this);
      if (editor->controlStyle() != VekTextWidget::AsTextBox)
        reported(*this, [&] { editor->setSelStart(0); });
    }
  }
  return QStyledItemDelegate::eventFilter(watched, event);
}

// The control whose line edit `watched` is; nullptr for anything else.
VekTextWidget* VekTextDelegate::controlOf(QObject* watched) const {
  auto* editor = qobject_cast<VekTextWidget*>(watched->parent());
  return editor && editor->txtBox() == watched ? editor : nullptr;
}

}  // namespace vektext::qt
