// TxtBox in front of Qt Quick's TextInput, in this order: the TextInput's
// set-up, the text box operations, colours and font, the event filter, keys,
// input methods, the user's edits, mouse, and the accessible description.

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
#include <algorithm>
#include <limits>

#include "units.h"
#include "utf16.h"
#include "vektext/platform/typing_rules.h"
#include "vektext/runtime/error.h"
#include "vektext/runtime/utf8.h"

namespace vektext::qml {

using qt::characterCount;
using qt::charactersBefore;
using qt::fromUtf8;
using qt::toUtf8;
using qt::unitsBefore;

namespace {

std::string clipboardText(QClipboard::Mode mode) {
  return toUtf8(QGuiApplication::clipboard()->text(mode));
}

// TextInput's horizontal alignments (TextInput.AlignLeft, AlignRight, AlignHCenter).
constexpr int kAlignments[] = {Qt::AlignLeft, Qt::AlignRight, Qt::AlignHCenter};

}  // namespace

QObject* accessibleAttachment(const QObject& item) {
  for (QObject* child : item.children()) {
    if (qstrcmp(child->metaObject()->className(), "QQuickAccessibleAttached") == 0) return child;
  }
  return nullptr;
}

TxtBoxInput::TxtBoxInput(HostGuard& guard, QQuickItem& input)
    : guard_(guard), input_(input), history_(guard) {
  input_.setObjectName(QStringLiteral("TxtBox"));
  const QMetaObject* meta = input_.metaObject();
  auto property = [meta](const char* name) { return meta->property(meta->indexOfProperty(name)); };
  props_ = {property("text"), property("cursorPosition"), property("selectionStart"),
            property("selectionEnd")};
  // Out of reach: TextInput's limit would also cut program writes. The user's limit is limit_.
  setInput("maximumLength", std::numeric_limits<int>::max());
  setInput("horizontalAlignment", kAlignments[alignment_]);
  setInput("verticalAlignment", static_cast<int>(Qt::AlignVCenter));
  setInput("selectByMouse", true);
  setInput("clip", true);
  input_.setAcceptHoverEvents(true);  // MouseMove is raised without a button held, too
  // Every button raises its mouse events; only the left one places the caret.
  input_.setAcceptedMouseButtons(Qt::LeftButton | Qt::RightButton | Qt::MiddleButton);
  input_.installEventFilter(this);
  accessible_ = accessibleAttachment(input_);
  connect(&input_, SIGNAL(textChanged()), this, SLOT(textChangedByInput()));
  connect(&input_, SIGNAL(enabledChanged()), this, SLOT(enabledChangedByInput()));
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

void TxtBoxInput::selectUnits(int start, int end) {
  if (start == end) {
    props_.cursorPosition.write(&input_, start);
  } else {
    QMetaObject::invokeMethod(&input_, "select", Q_ARG(int, start), Q_ARG(int, end));
  }
}

double TxtBoxInput::dpiY() const {
  const QQuickWindow* window = input_.window();
  const QScreen* screen = window ? window->screen() : QGuiApplication::primaryScreen();
  return screen ? screen->logicalDotsPerInchY() : qt::TwipsScale::kStandardDpi;
}

// ---- the text box operations ----

void TxtBoxInput::writeText(const std::string& text) {
  if (text == text_) return;
  history_.programWrite();  // the program's own text: what the user did before is gone
  {
    const QScopedValueRollback<bool> quiet(quiet_, true);
    const QScopedValueRollback<const std::string*> written(written_, &text);
    props_.text.write(&input_, fromUtf8(text));
    props_.cursorPosition.write(&input_, 0);
  }
  if (listener_) listener_->onChange();
}

void TxtBoxInput::textChangedByInput() {
  text_ = written_ ? *written_ : toUtf8(shownText());
  ++revision_;
  if (quiet_) return;
  // Changed behind this class's back (a host writing the TextInput itself):
  // the control hears of it like of any other change.
  guard_.run([&] {
    if (listener_) listener_->onChange();
  });
}

std::int32_t TxtBoxInput::selStart() const {
  const int start = selectionStartUnits();
  return charactersBefore(shownText(), start != selectionEndUnits() ? start : cursorUnits());
}

void TxtBoxInput::setSelStart(std::int32_t caret) {
  if (caret < 0) throw Error(ErrorNumber::InvalidPropertyValue);
  props_.cursorPosition.write(&input_, unitsBefore(shownText(), caret));  // beyond the end: the end
}

void TxtBoxInput::setTypingLimit(std::int32_t length) {
  if (length < 0) throw Error(ErrorNumber::InvalidPropertyValue);
  limit_ = length;
}

void TxtBoxInput::setBoxAlignment(std::int16_t alignment) {
  if (alignment < 0 || alignment > 2) throw Error(ErrorNumber::InvalidPropertyValue);
  alignment_ = alignment;
  setInput("horizontalAlignment", kAlignments[alignment]);
}

// ---- colours and font ----

void TxtBoxInput::setBackColor(std::int32_t colour) {
  if (!isColourValue(colour)) throw Error(ErrorNumber::InvalidPropertyValue);
  backColor_ = colour;
  if (looksChanged) looksChanged();
}

void TxtBoxInput::setForeColor(std::int32_t colour) {
  if (!isColourValue(colour)) throw Error(ErrorNumber::InvalidPropertyValue);
  foreColor_ = colour;
  applyColours();
}

void TxtBoxInput::setEnabled(bool enabled) {
  enabled_ = enabled;
  input_.setEnabled(enabled);
}

void TxtBoxInput::enabledChangedByInput() {
  applyColours();
  if (looksChanged) looksChanged();
}

// A locked box reads as a read-only field: no caret, and assistive tools
// are told it cannot be edited. Its editing goes through this class, which
// checks Locked itself.
void TxtBoxInput::setLocked(bool locked) {
  locked_ = locked;
  // TextInput puts the caret at the end when its read-only flag changes; the box keeps it.
  const int cursor = cursorUnits();
  const int start = selectionStartUnits();
  const int end = selectionEndUnits();
  setInput("readOnly", locked);
  selectUnits(start != end && cursor == start ? end : start, cursor);
  if (looksChanged) looksChanged();
}

void TxtBoxInput::setSurroundings(const QPalette& palette, const QFont& ambient) {
  palette_ = palette;
  const bool fontChanged = ambient_ != ambient;
  ambient_ = ambient;
  applyColours();
  if (fontChanged) {
    ++fontRevision_;
    setInput("font", shownFont());
  }
}

// The text in ForeColor, grey while disabled; the selection in the palette's highlight.
void TxtBoxInput::applyColours() {
  const QColor text = input_.isEnabled() ? qt::resolveColour(foreColor_, palette_)
                                         : palette_.color(QPalette::Disabled, QPalette::Text);
  setInput("color", text);
  setInput("selectionColor", palette_.color(QPalette::Active, QPalette::Highlight));
  setInput("selectedTextColor", palette_.color(QPalette::Active, QPalette::HighlightedText));
}

QColor TxtBoxInput::fieldColour() const {
  constexpr auto kWindowBackground = static_cast<std::int32_t>(0x80000005u);
  if (backColor_ == kWindowBackground) {
    if (!input_.isEnabled()) return palette_.color(QPalette::Disabled, QPalette::Base);
    if (locked_) return palette_.color(QPalette::Active, QPalette::Window);
  }
  return qt::resolveColour(backColor_, palette_);
}

// A box that was never given a font of its own shows the ambient font, and
// follows it when it changes; so does one given a font equal to it.
vektext::FontRef TxtBoxInput::boxFont() const {
  return font_ ? font_ : qt::fromQFont(ambient_, dpiY());
}

void TxtBoxInput::setBoxFont(vektext::FontRef font) {
  if (!font) throw Error(ErrorNumber::InvalidPropertyValue);
  if (qt::toQFont(*font, ambient_) == ambient_) {
    font_.reset();
  } else {
    font_ = std::move(font);
  }
  ++fontRevision_;
  setInput("font", shownFont());
}

QFont TxtBoxInput::shownFont() const {
  return font_ ? qt::toQFont(*font_, ambient_) : ambient_;
}

void TxtBoxInput::setPadding(qreal padding) {
  setInput("leftPadding", padding);
  setInput("rightPadding", padding);
}

// ---- the event filter ----

bool TxtBoxInput::eventFilter(QObject* watched, QEvent* event) {
  if (watched != &input_ || forwarding_) return false;
  // A disabled box hears nothing from the user, as Qt Quick delivers nothing
  // to it (an event sent to it straight is dropped the same way).
  if (!input_.isEnabled() && event->isInputEvent()) return true;
  switch (event->type()) {
    case QEvent::KeyPress: keyPress(*static_cast<QKeyEvent*>(event)); return true;
    case QEvent::KeyRelease: keyRelease(*static_cast<QKeyEvent*>(event)); return true;
    case QEvent::InputMethod: inputMethod(*static_cast<QInputMethodEvent*>(event)); return true;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove: return mouse(*static_cast<QMouseEvent*>(event));
    case QEvent::HoverMove:
      // Without a button held; with one, the grab brings MouseMove.
      if (QGuiApplication::mouseButtons() == Qt::NoButton) {
        raiseMouse(&vektext::TextBoxListener::onMouseMove, 0, *static_cast<QHoverEvent*>(event));
      }
      return false;
    case QEvent::FocusIn:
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

// ---- keys ----

// One action of the user: what it changed can be undone.
class TxtBoxInput::UserAction : public EditHistory::Action {
 public:
  explicit UserAction(TxtBoxInput& box)
      : Action(box.history_, box.text_, [&box] { return box.snapshot(); }) {}
};

TextSnapshot TxtBoxInput::snapshot() const {
  const int start = selectionStartUnits();
  const int end = selectionEndUnits();
  return {text_, start != end ? start : cursorUnits(), end - start};
}

void TxtBoxInput::keyPress(QKeyEvent& event) {
  const int key = event.key();
  const Qt::KeyboardModifiers modifiers = event.modifiers();
  const bool numeric = numericStyle && numericStyle();
  const qt::TypedCharacters characters =
      qt::charactersOf(key, modifiers, qt::typedTextOf(event, numeric, QLocale()));
  const qt::EditCommand command = qt::editCommandOf(event);
  bool used = !characters.isEmpty() || command != qt::EditCommand::None;
  UserAction action(*this);
  guard_.run([&] {
    std::int16_t KeyCode = qt::keyCodeOf(key, modifiers, event.text());
    std::int16_t Shift = qt::shiftStateOf(modifiers);
    if (listener_) listener_->onKeyDown(KeyCode, Shift);
    // A key code cleared by the host stops the box's own handling of the key;
    // the characters of the key still arrive. The clipboard and undo keys
    // act through the character they type (Ctrl+V types 22): after KeyPress,
    // so that a host cancelling the character cancels the paste. Those that
    // type none (Shift+Insert) act as keys.
    if (KeyCode != 0) {
      if (command == qt::EditCommand::None) {
        if (ownKey(event)) used = true;
      } else if (characters.isEmpty()) {
        run(command);
      }
    }
    for (const TypedCharacter& c : characters) {
      std::int16_t KeyAscii = c.code;
      if (listener_) listener_->onKeyPress(KeyAscii);
      if (command != qt::EditCommand::None && KeyAscii == c.code) {
        run(command);
      } else {
        afterKeyPress(c, KeyAscii);
      }
    }
  });
  // Enter and Escape go on to the form as well (its default and cancel
  // buttons), Tab moves the focus, and a key the box has no use for goes on
  // to the items that hold the box.
  const bool passOn = key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape ||
                      key == Qt::Key_Tab || key == Qt::Key_Backtab || !used;
  event.setAccepted(!passOn);
}

void TxtBoxInput::keyRelease(QKeyEvent& event) {
  // A key held down repeats KeyDown and KeyPress and raises one KeyUp.
  if (!event.isAutoRepeat()) {
    guard_.run([&] {
      std::int16_t KeyCode = qt::keyCodeOf(event.key(), event.modifiers(), event.text());
      std::int16_t Shift = qt::shiftStateOf(event.modifiers());
      if (listener_) listener_->onKeyUp(KeyCode, Shift);
    });
  }
  event.ignore();  // as TextInput: the release goes on to the items that hold the box
}

void TxtBoxInput::run(qt::EditCommand command) {
  switch (command) {
    case qt::EditCommand::Paste:
      replaceSelection(clipboardText(QClipboard::Clipboard), Insert::Pasted);
      break;
    case qt::EditCommand::Cut: cutSelection(); break;
    case qt::EditCommand::Copy: copySelection(); break;
    case qt::EditCommand::SelectAll: selectUnits(0, static_cast<int>(shownText().size())); break;
    case qt::EditCommand::Undo: undoRedo(false); break;
    case qt::EditCommand::Redo: undoRedo(true); break;
    case qt::EditCommand::None: break;
  }
}

bool TxtBoxInput::ownKey(QKeyEvent& event) {
  const bool plain =
      !(event.modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
  switch (event.key()) {
    case Qt::Key_Delete: deleteCharacter(true); return true;
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Home:
    case Qt::Key_End:
      if (plain) {
        moveCaret(event.key());
      } else {
        forward(event);  // Shift selects, Ctrl moves by words: TextInput's own
      }
      return true;
    case Qt::Key_Backspace:  // acts through its character
    case Qt::Key_Up:         // the spinner's keys; the box leaves the caret
    case Qt::Key_Down: return true;
    default: return false;
  }
}

// Left, Right, Home and End without modifiers, as caretAfterKey says.
void TxtBoxInput::moveCaret(int key) {
  const int caret =
      qt::caretAfterKey(key, shownText(), cursorUnits(), selectionStartUnits(), selectionEndUnits());
  props_.cursorPosition.write(&input_, caret);
}

void TxtBoxInput::afterKeyPress(const TypedCharacter& c, std::int16_t KeyAscii) {
  const typing::KeyPressEffect effect = typing::afterKeyPress(c.typed, c.code, KeyAscii);
  switch (effect.kind) {
    case typing::KeyPressEffect::Kind::DeleteBack: deleteCharacter(false); break;
    case typing::KeyPressEffect::Kind::Insert: replaceSelection(effect.text, Insert::Typed); break;
    case typing::KeyPressEffect::Kind::Nothing: break;
  }
}

// ---- input methods ----

// Committed text arrives like typed characters: KeyPress for each, then the
// box acts on the code the host left. The composition shown before the
// commit stays TextInput's.
void TxtBoxInput::inputMethod(QInputMethodEvent& event) {
  const QString commit = event.commitString();
  if (!commit.isEmpty()) {
    UserAction action(*this);
    for (const TypedCharacter& c : qt::charactersOf(Qt::Key_unknown, Qt::NoModifier, commit)) {
      const bool completed = guard_.run([&] {
        std::int16_t KeyAscii = c.code;
        if (listener_) listener_->onKeyPress(KeyAscii);
        afterKeyPress(c, KeyAscii);
      });
      if (!completed) break;
    }
    event.setCommitString(QString());
  }
  forward(event);
}

// ---- the user's edits ----

void TxtBoxInput::userEdit(const QString& text, int cursor, int anchor) {
  const std::string before = text_;
  {
    const QScopedValueRollback<bool> quiet(quiet_, true);
    props_.text.write(&input_, text);
    selectUnits(anchor, cursor);
  }
  if (text_ != before && listener_) listener_->onChange();
}

// Typing into a full box does nothing. A paste replaces the selection with
// as much as fits, which may be nothing: with the maximum length already
// passed by a longer program-written text, pasting over a selection removes
// the selection and inserts what room is left.
void TxtBoxInput::replaceSelection(std::string piece, Insert how) {
  if (locked_) return;
  const QString shown = shownText();
  int start = selectionStartUnits();
  int end = selectionEndUnits();
  if (start == end) start = end = cursorUnits();
  const auto length = static_cast<std::int64_t>(utf8::length(text_));
  const auto selected = static_cast<std::int64_t>(characterCount(shown.mid(start, end - start)));
  if (how == Insert::Typed && !typing::typedCharacterFits(limit_, length, selected)) return;
  const auto fits =
      typing::pastedCharacters(limit_, length, selected, static_cast<std::int64_t>(utf8::length(piece)));
  piece.resize(utf8::offsetOf(piece, static_cast<std::size_t>(fits)));
  if (piece.empty() && start == end) return;
  const QString inserted = fromUtf8(piece);
  const int caret = start + static_cast<int>(inserted.size());
  userEdit(shown.left(start) + inserted + shown.mid(end), caret, caret);
}

void TxtBoxInput::deleteCharacter(bool forward) {
  if (locked_) return;
  const QString shown = shownText();
  int start = selectionStartUnits();
  int end = selectionEndUnits();
  if (start == end) {
    const int caret = cursorUnits();
    start = forward ? caret : qt::previousCharacter(shown, caret);
    end = forward ? qt::nextCharacter(shown, caret) : caret;
  }
  if (start == end) return;
  userEdit(shown.left(start) + shown.mid(end), start, start);
}

void TxtBoxInput::copySelection() const {
  const int start = selectionStartUnits();
  const int end = selectionEndUnits();
  if (start != end) QGuiApplication::clipboard()->setText(shownText().mid(start, end - start));
}

void TxtBoxInput::cutSelection() {
  if (locked_ || selectionStartUnits() == selectionEndUnits()) return;
  copySelection();
  deleteCharacter(true);
}

void TxtBoxInput::undoRedo(bool redo) {
  if (locked_) return;
  if (!history_.canStep(redo)) return;
  // The old text comes back as an edit of the user's: the change processing
  // runs on it as on any other.
  const TextSnapshot target = history_.step(redo, snapshot());
  userEdit(fromUtf8(target.text), target.start + target.length, target.start);
}

void TxtBoxInput::paste(const std::string& text) {
  UserAction action(*this);
  guard_.run([&] { replaceSelection(text, Insert::Pasted); });
}

// ---- mouse ----

bool TxtBoxInput::raiseMouse(void (vektext::TextBoxListener::*notify)(std::int16_t&, std::int16_t&, float&,
                                                                      float&),
                             std::int16_t button, const QSinglePointEvent& event) {
  return guard_.run([&] {
    if (!listener_) return;
    const QQuickWindow* window = input_.window();
    const qt::TwipsScale scale = qt::TwipsScale::of(window ? window->screen() : nullptr);
    std::int16_t Button = button;
    std::int16_t Shift = qt::shiftStateOf(event.modifiers());
    auto X = static_cast<float>(scale.twipsX(event.position().x()));  // twips, in TxtBox's own coordinates
    auto Y = static_cast<float>(scale.twipsY(event.position().y()));
    (listener_->*notify)(Button, Shift, X, Y);
  });
}

// Each mouse event is raised first, then TextInput places the caret or
// selects as it does for the left button; an error raised by a handler ends
// the event there. The other buttons only raise their events (the middle
// one pastes the selection where the system has one).
bool TxtBoxInput::mouse(QMouseEvent& event) {
  switch (event.type()) {
    case QEvent::MouseButtonPress:
      if (!raiseMouse(&vektext::TextBoxListener::onMouseDown, qt::buttonMaskOf(event.button()), event) ||
          event.button() != Qt::LeftButton) {
        event.accept();  // the release comes here too
        return true;
      }
      clickArmed_ = true;
      return false;
    case QEvent::MouseMove:
      if (!raiseMouse(&vektext::TextBoxListener::onMouseMove, qt::buttonMaskOf(event.buttons()), event))
        return true;
      return false;
    case QEvent::MouseButtonDblClick:
      if (event.button() == Qt::LeftButton) {
        clickArmed_ = false;  // the release that ends a double click is no click
        if (!guard_.run([&] {
              if (listener_) listener_->onDblClick();
            }))
          return true;
      }
      return false;
    default: break;
  }
  // The release: MouseUp, TextInput's own release, then Click for a left
  // press and release within the box.
  const bool left = event.button() == Qt::LeftButton;
  const bool click = left && clickArmed_ && input_.contains(event.position());
  if (left) clickArmed_ = false;
  if (!raiseMouse(&vektext::TextBoxListener::onMouseUp, qt::buttonMaskOf(event.button()), event)) return true;
  if (event.button() == Qt::MiddleButton && QGuiApplication::clipboard()->supportsSelection()) {
    // Pasting the selection with the middle button: through the box's own paste.
    event.accept();
    UserAction action(*this);
    if (!guard_.run([&] { replaceSelection(clipboardText(QClipboard::Selection), Insert::Pasted); }))
      return true;
  } else if (left) {
    forward(event);
  } else {
    event.accept();
  }
  if (click) {
    guard_.run([&] {
      if (listener_) listener_->onClick();
    });
  }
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
  const bool bounded = numeric && maximum > minimum;
  input_.setProperty("value", numeric ? QVariant(value) : QVariant());
  input_.setProperty("minimumValue", bounded ? QVariant(minimum) : QVariant());
  input_.setProperty("maximumValue", bounded ? QVariant(maximum) : QVariant());
  input_.setProperty("stepSize", numeric ? QVariant(step) : QVariant());
}

void TxtBoxInput::announceValue(double value) {
  if (!QAccessible::isActive()) return;
  QAccessibleValueChangeEvent changed(&input_, value);
  QAccessible::updateAccessibility(&changed);
}

QuickTextBox::QuickTextBox(ClientArea& area, TxtBoxInput& box)
    : Placement(area, "TxtBox", created::TxtBox), box_(box) {
  attach(box.input());
}

}  // namespace vektext::qml
