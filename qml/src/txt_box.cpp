// TxtBox on the Qt Quick item, in this order: the TextInput's set-up and
// properties, the event filter, keys and the input method, the mouse, the
// accessible description, then the text box operations over the TextInput.

#include "txt_box.h"

#include <QAccessible>
#include <QClipboard>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLocale>
#include <QMouseEvent>
#include <QQuickWindow>
#include <QScopedValueRollback>
#include <QScreen>
#include <limits>

#include "accessible_range.h"
#include "box_input.h"
#include "shown_text.h"
#include "units.h"
#include "utf16.h"
#include "vektext/platform/created_design.h"
#include "vektext/platform/system_colours.h"
#include "vektext/runtime/error.h"

namespace vektext::qml {

using qt::accessibleRange;
using qt::AccessibleRange;
using qt::fromUtf8;
using qt::toUtf8;

namespace {

// TextInput's horizontal alignments (TextInput.AlignLeft, AlignRight, AlignHCenter).
constexpr int kAlignments[] = {Qt::AlignLeft, Qt::AlignRight, Qt::AlignHCenter};

}  // namespace

QObject* accessibleAttachment(const QObject& item) {
  for (QObject* child : item.children()) {
    if (qstrcmp(child->metaObject()->className(), "QQuickAccessibleAttached") == 0) return child;
  }
  return nullptr;
}

TxtBoxInput::TxtBoxInput(HostGuard& guard, QQuickItem& input) : guard_(guard), input_(input) {
  input_.setObjectName(QStringLiteral("TxtBox"));
  const QMetaObject* meta = input_.metaObject();
  auto property = [meta](const char* name) { return meta->property(meta->indexOfProperty(name)); };
  props_ = {property("text"), property("cursorPosition"), property("selectionStart"),
            property("selectionEnd")};
  // Out of reach: TextInput's limit would also cut program writes. The user's limit is the box's.
  setInput("maximumLength", std::numeric_limits<int>::max());
  setInput("horizontalAlignment", kAlignments[1]);
  setInput("verticalAlignment", static_cast<int>(Qt::AlignVCenter));
  setInput("selectByMouse", true);
  setInput("clip", true);
  input_.setAcceptHoverEvents(true);  // MouseMove is raised without a button held, too
  // Every button raises its mouse events; only the left one places the caret.
  input_.setAcceptedMouseButtons(Qt::LeftButton | Qt::RightButton | Qt::MiddleButton);
  input_.installEventFilter(this);
  accessible_ = accessibleAttachment(input_);
  connect(&input_, SIGNAL(textChanged()), this, SLOT(textChangedByInput()));
  connect(&input_, &QQuickItem::enabledChanged, this, [this] {
    if (box_) box_->enabledChangedByInput();
  });
}

// Changed behind the box's back (a host writing the TextInput itself): the
// control hears of it like of any other change.
void TxtBoxInput::textChangedByInput() {
  if (box_ && !box_->writing())
    guard_.run([&] { box_->changedByToolkit(qt::controlForm(shownText(), box_->separator())); });
}

TxtBoxInput::~TxtBoxInput() {
  input_.removeEventFilter(this);
}

void TxtBoxInput::setInput(const char* name, const QVariant& value) {
  input_.setProperty(name, value);
}

QString TxtBoxInput::shownText() const {
  return props_.text.read(&input_).toString();
}
int TxtBoxInput::cursorUnits() const {
  return props_.cursorPosition.read(&input_).toInt();
}
int TxtBoxInput::selectionStartUnits() const {
  return props_.selectionStart.read(&input_).toInt();
}
int TxtBoxInput::selectionEndUnits() const {
  return props_.selectionEnd.read(&input_).toInt();
}

void TxtBoxInput::selectUnits(int anchor, int cursor) {
  if (anchor == cursor) {
    props_.cursorPosition.write(&input_, cursor);
  } else {
    QMetaObject::invokeMethod(&input_, "select", Q_ARG(int, anchor), Q_ARG(int, cursor));
  }
}

qt::TwipsScale TxtBoxInput::scale() const {
  const QQuickWindow* window = input_.window();
  return qt::TwipsScale::of(window ? window->screen() : nullptr);
}

// ---- the event filter ----

bool TxtBoxInput::eventFilter(QObject* watched, QEvent* event) {
  if (watched != &input_ || forwarding_ || !box_) return false;
  // A disabled box hears nothing from the user, as Qt Quick delivers nothing
  // to it (an event sent to it straight is dropped the same way).
  if (!input_.isEnabled() && event->isInputEvent()) return true;
  switch (event->type()) {
    case QEvent::KeyPress: keyPress(*static_cast<QKeyEvent*>(event)); return true;
    case QEvent::KeyRelease:
      qt::releaseKey(*box_, guard_, *static_cast<QKeyEvent*>(event));
      event->ignore();  // as TextInput: the release goes on to the items that hold the box
      return true;
    case QEvent::InputMethod: inputMethod(*static_cast<QInputMethodEvent*>(event)); return true;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove: return mouse(*static_cast<QMouseEvent*>(event));
    case QEvent::HoverMove:
      // Without a button held; with one, the grab brings MouseMove.
      if (QGuiApplication::mouseButtons() == Qt::NoButton) {
        qt::mouseMove(*box_, guard_, *static_cast<QHoverEvent*>(event), scale());
      }
      return false;
    case QEvent::FocusIn:
      qt::focusEntered(*box_, numericStyle && numericStyle(), static_cast<QFocusEvent*>(event)->reason());
      if (focusChanged) focusChanged();
      return false;
    case QEvent::FocusOut: {
      if (focusChanged) focusChanged();
      const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
      if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason && focusLeft) focusLeft();
      return false;
    }
    case QEvent::DynamicPropertyChange:
      // An assistive tool set the value of the spin box.
      if (!describing_ && static_cast<QDynamicPropertyChangeEvent*>(event)->propertyName() == "value" &&
          valueWritten) {
        const QVariant value = input_.property("value");
        if (value.isValid()) valueWritten(value.toDouble());
      }
      return false;
    default: return false;
  }
}

void TxtBoxInput::forward(QEvent& event) {
  const QScopedValueRollback<bool> forwarding(forwarding_, true);
  QCoreApplication::sendEvent(&input_, &event);
}

// ---- keys and the input method ----

void TxtBoxInput::keyPress(QKeyEvent& event) {
  const bool numeric = numericStyle && numericStyle();
  const QScopedValueRollback<QEvent*> inProgress(keyInProgress_, &event);
  event.setAccepted(qt::pressKey(*box_, guard_, event, numeric, QLocale()));
}

// The composition shown before the commit stays TextInput's.
void TxtBoxInput::inputMethod(QInputMethodEvent& event) {
  const QString commit = event.commitString();
  if (!commit.isEmpty()) {
    qt::commitText(*box_, guard_, commit);
    event.setCommitString(QString());
  }
  forward(event);
}

void TxtBoxInput::paste(const std::string& text) {
  guard_.run([&] { box_->paste(text); });
}

// ---- the mouse ----

// Each mouse event is raised first, then TextInput places the caret or
// selects as it does for the left button; an error raised by a handler ends
// the event there. The other buttons only raise their events (the middle
// one pastes the selection where the system has one).
bool TxtBoxInput::mouse(QMouseEvent& event) {
  const qt::TwipsScale twips = scale();
  switch (event.type()) {
    case QEvent::MouseButtonPress:
      if (!qt::mouseDown(*box_, guard_, event, twips) || event.button() != Qt::LeftButton) {
        event.accept();  // the release comes here too
        return true;
      }
      return false;
    case QEvent::MouseMove: return !qt::mouseMove(*box_, guard_, event, twips);
    case QEvent::MouseButtonDblClick:
      if (event.button() == Qt::LeftButton && !qt::doubleClicked(*box_, guard_)) return true;
      return false;
    default: break;
  }
  // The release: MouseUp, TextInput's own release, then Click for a left
  // press and release within the box.
  bool click = false;
  if (!qt::mouseUp(*box_, guard_, event, twips, input_.contains(event.position()), click)) return true;
  if (event.button() == Qt::MiddleButton && QGuiApplication::clipboard()->supportsSelection()) {
    event.accept();
    if (!qt::pasteSelection(*box_, guard_, box_->separator())) return true;
  } else if (event.button() == Qt::LeftButton) {
    forward(event);
  } else {
    event.accept();
  }
  if (click) qt::clicked(*box_, guard_);
  return true;
}

// ---- the accessible description ----

// The box has the focus, so assistive tools meet the control there: a spin
// box with the control's value and bounds in the numeric styles, an editable
// text in the text box style, named as the control is.
void TxtBoxInput::describe(const QString& name, bool numeric, double value, double minimum, double maximum,
                           double step) {
  if (accessible_) {
    accessible_->setProperty("role",
                             QVariant::fromValue(numeric ? QAccessible::SpinBox : QAccessible::EditableText));
    accessible_->setProperty("name", name);
  }
  const QScopedValueRollback<bool> describing(describing_, true);
  // QAccessible reads a spin box's value and bounds from these properties.
  const AccessibleRange range = accessibleRange(minimum, maximum);
  input_.setProperty("value", numeric ? QVariant(value) : QVariant());
  input_.setProperty("minimumValue", numeric ? QVariant(range.minimum) : QVariant());
  input_.setProperty("maximumValue", numeric ? QVariant(range.maximum) : QVariant());
  input_.setProperty("stepSize", numeric ? QVariant(step) : QVariant());
}

void TxtBoxInput::announceValue(double value) {
  if (!QAccessible::isActive()) return;
  QAccessibleValueChangeEvent changed(&input_, value);
  QAccessible::updateAccessibility(&changed);
}

// ---- the text box operations over the TextInput ----

QuickTextBox::QuickTextBox(ClientArea& area, TxtBoxInput& input)
    : Placement(area, "TxtBox", created::TxtBox), input_(input) {
  attach(input.input());
  input.box_ = this;
}

// Positions the control sees count characters; TextInput's count UTF-16
// units, and a character beyond U+FFFF is never split.
host::Selection QuickTextBox::selection() const {
  const QString shown = input_.shownText();
  const int start = input_.selectionStartUnits();
  const int end = input_.selectionEndUnits();
  if (start != end) return qt::selectionOf(shown, start, end);
  return {qt::charactersBefore(shown, input_.cursorUnits()), 0};
}

void QuickTextBox::showSelection(host::Selection selection) {
  const qt::UnitRange units = qt::unitsOf(input_.shownText(), selection);
  input_.selectUnits(units.start, units.end);  // beyond the end: the end
}

void QuickTextBox::showText(const std::string& text, host::Selection selection) {
  input_.props_.text.write(&input_.input_, qt::shownForm(text, separator_));
  showSelection(selection);
}

void QuickTextBox::setSeparator(QChar separator) {
  if (separator == separator_) return;
  separator_ = separator;
  showAgain();
}

void QuickTextBox::toolkitKey() {
  if (input_.keyInProgress_) input_.forward(*input_.keyInProgress_);  // Shift selects, Ctrl moves by words
}

// What is pasted and copied is what the TextInput shows: the separator on
// show stands for the point.
std::string QuickTextBox::clipboardText() {
  return qt::controlForm(QGuiApplication::clipboard()->text(QClipboard::Clipboard), separator_);
}

void QuickTextBox::toClipboard(const std::string& text) {
  QGuiApplication::clipboard()->setText(qt::shownForm(text, separator_));
}

void QuickTextBox::alignmentChanged() {
  input_.setInput("horizontalAlignment", kAlignments[alignment()]);
}

void QuickTextBox::coloursChanged() {
  applyColours();
  if (looksChanged) looksChanged();
}

// A locked box reads as a read-only field: no caret, and assistive tools
// are told it cannot be edited. Its editing goes through the box, which
// checks Locked itself.
void QuickTextBox::lockedChanged() {
  // TextInput puts the caret at the end when its read-only flag changes; the box keeps it.
  const int cursor = input_.cursorUnits();
  const int start = input_.selectionStartUnits();
  const int end = input_.selectionEndUnits();
  input_.setInput("readOnly", locked());
  input_.selectUnits(start != end && cursor == start ? end : start, cursor);
  if (looksChanged) looksChanged();
}

void QuickTextBox::setEnabled(bool enabled) {
  enabled_ = enabled;
  input_.input().setEnabled(enabled);
}

void QuickTextBox::enabledChangedByInput() {
  applyColours();
  if (looksChanged) looksChanged();
}

void QuickTextBox::setSurroundings(const QPalette& palette, const QFont& ambient) {
  palette_ = palette;
  const bool fontChanged = ambient_ != ambient;
  ambient_ = ambient;
  applyColours();
  if (fontChanged) {
    ++fontRevision_;
    input_.setInput("font", shownFont());
  }
}

// The text in ForeColor, grey while disabled; the selection in the palette's highlight.
void QuickTextBox::applyColours() {
  const QColor text = input_.input().isEnabled() ? qt::resolveColour(foreColor(), palette_)
                                                 : palette_.color(QPalette::Disabled, QPalette::Text);
  input_.setInput("color", text);
  input_.setInput("selectionColor", palette_.color(QPalette::Active, QPalette::Highlight));
  input_.setInput("selectedTextColor", palette_.color(QPalette::Active, QPalette::HighlightedText));
}

QColor QuickTextBox::fieldColour() const {
  if (backColor() == systemColour::WindowBackground) {
    if (!input_.input().isEnabled()) return palette_.color(QPalette::Disabled, QPalette::Base);
  }
  return qt::resolveColour(backColor(), palette_);
}

double QuickTextBox::dpiY() const {
  return input_.scale().dpiY();
}

// A box that was never given a font of its own shows the ambient font, and
// follows it when it changes; so does one given a font equal to it.
vektext::FontRef QuickTextBox::font() const {
  return font_ ? font_ : qt::fromQFont(ambient_, dpiY());
}

void QuickTextBox::setFont(vektext::FontRef font) {
  if (!font) throw Error(ErrorNumber::InvalidPropertyValue);
  if (qt::toQFont(*font, ambient_) == ambient_) {
    font_.reset();
  } else {
    font_ = std::move(font);
  }
  ++fontRevision_;
  input_.setInput("font", shownFont());
}

QFont QuickTextBox::shownFont() const {
  return font_ ? qt::toQFont(*font_, ambient_) : ambient_;
}

void QuickTextBox::setPadding(qreal padding) {
  input_.setInput("leftPadding", padding);
  input_.setInput("rightPadding", padding);
}

}  // namespace vektext::qml
