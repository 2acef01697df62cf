// VekTextWidget: the container of the control's three constituents and the
// host of one vekText.
//
//   Private              the control's site: client area, constituents, container operations,
//                        event raising, the Qt signals that follow the control's state
//   entries              every call into the control: placements batched, signals after it
//   form loads           property writes before first use, collected and read as one
//   construction         constituents as created, border, focus, InitProperties when placed anew
//   properties           typed setters and getters over the control's variant interface
//   size                 hints from the font and the style, as a spin box has them
//   Qt events            resize -> Resize and Paint, show and expose -> Paint, wheel -> steps,
//                        focus leaving the control -> ExitFocus, palette and screen changes

#include "vektext/qt/vek_text_widget.h"

#include <QAccessible>
#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMetaMethod>
#include <QPaintEvent>
#include <QPainter>
#include <QPointer>
#include <QResizeEvent>
#include <QStyleOptionFrame>
#include <QStyleOptionSpinBox>
#include <QWheelEvent>
#include <QWindow>
#include <algorithm>
#include <cstdlib>

#include "about_dialog.h"
#include "accessibility.h"
#include "constituents.h"
#include "host_guard.h"
#include "txt_box.h"
#include "units.h"
#include "utf16.h"
#include "vektext/control/vek_text.h"
#include "vektext/platform/created_design.h"
#include "vektext/platform/property_store.h"
#include "vektext/runtime/convert.h"
#include "vektext/runtime/error.h"

namespace vektext::qt {
namespace {

constexpr std::int32_t kCreatedWidth = created::ContainerWidth;  // twips
constexpr std::int32_t kCreatedHeight = created::ContainerHeight;
// The least size the control's arrangement fits: the spinner's button and
// the gaps beside it (195 + 60), and the button's height above nothing (55).
constexpr std::int32_t kLeastWidth = 255;
constexpr std::int32_t kLeastHeight = 55;
constexpr std::int32_t kSunkenBorder = 30;  // a 3-D border: 2 pixels at 96 dpi
constexpr std::int32_t kFlatBorder = 15;    // a flat border: 1 pixel at 96 dpi
constexpr int kWheelNotch = 120;            // angle delta of one wheel notch
// What the arrangement leaves beside TxtBox's text, in twips: the button and
// its gaps for the spinner, the border's gap for the boxes (the layout makes
// TxtBox W - 255, W - 60 or W - 10 wide).
constexpr std::int32_t kSpinnerChrome = 255;
constexpr std::int32_t kBorderedChrome = 60;
constexpr std::int32_t kBareChrome = 10;
constexpr int kLongestSample = 18;  // characters a size hint makes room for, at most

// A Qt value as the variant a stored property holds.
Variant storedVariant(const QVariant& value) {
  switch (value.metaType().id()) {
    case QMetaType::Bool: return value.toBool();
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong: {
      const qlonglong n = value.toLongLong();
      // Colours beyond 0x7FFFFFFF are kept as their 32-bit pattern.
      if (n >= -2147483648LL && n <= 4294967295LL)
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(n));
      return static_cast<double>(n);
    }
    case QMetaType::Float: return value.toFloat();
    case QMetaType::Double: return value.toDouble();
    case QMetaType::QString: return toUtf8(value.toString());
    case QMetaType::QFont: return fromQFont(value.value<QFont>(), 96);
    case QMetaType::UnknownType: return Empty{};
    default:
      if (value.canConvert<QString>()) return toUtf8(value.toString());
      throw Error(ErrorNumber::TypeMismatch);
  }
}

}  // namespace

// ---- the site ----

struct VekTextWidget::Private final : vektext::ControlSite, vektext::Container {
  explicit Private(VekTextWidget& owner)
      : q(owner),
        guard([this](int number, const std::string& description) {
          Q_EMIT q.error(number, QString::fromStdString(description));
        }),
        area(owner),
        edit(new TxtBoxEdit(guard, &owner)),
        txt(area, *edit),
        field(area, *edit),
        upDown(area, guard, *edit) {}

  // ControlSite
  vektext::TextBox& txtBox() override { return txt; }
  vektext::Widget& text2() override { return field; }
  vektext::UpDown& upDown1() override { return upDown; }
  vektext::Container& userControl() override { return *this; }
  vektext::AboutPlatform* aboutPlatform() override {
    if (!about) about = std::make_unique<QtAboutPlatform>(guard, q);
    return about.get();
  }

  // Container
  std::int16_t appearance() const override { return appearanceValue; }
  void setAppearance(std::int16_t value) override {
    appearanceValue = checkedFrameSetting(value);
    applyBorder();
  }
  std::int16_t borderStyle() const override { return borderValue; }
  void setBorderStyle(std::int16_t style) override {
    borderValue = checkedFrameSetting(style);
    applyBorder();
  }
  bool enabled() const override { return !q.testAttribute(Qt::WA_ForceDisabled); }
  void setEnabled(bool enabled) override { q.setEnabled(enabled); }
  std::int32_t width() const override { return twipsWidth; }
  std::int32_t height() const override { return twipsHeight; }
  vektext::FontRef ambientFont() const override { return fromQFont(q.font(), q.logicalDpiY()); }
  void propertyChanged(std::string_view name) override {
    Q_EMIT q.propertyChanged(QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())));
    followState();
  }
  void raiseChange() override {
    Q_EMIT q.change();
    followState();
  }
  void raiseClick() override { Q_EMIT q.click(); }
  void raiseDblClick() override { Q_EMIT q.dblClick(); }
  void raiseKeyDown(std::int16_t& KeyCode, std::int16_t& Shift) override { Q_EMIT q.keyDown(KeyCode, Shift); }
  void raiseKeyPress(std::int16_t& KeyAscii) override { Q_EMIT q.keyPress(KeyAscii); }
  void raiseKeyUp(std::int16_t& KeyCode, std::int16_t& Shift) override { Q_EMIT q.keyUp(KeyCode, Shift); }
  void raiseMouseDown(std::int16_t& Button, std::int16_t& Shift, float& X, float& Y) override {
    Q_EMIT q.mouseDown(Button, Shift, X, Y);
  }
  void raiseMouseMove(std::int16_t& Button, std::int16_t& Shift, float& X, float& Y) override {
    Q_EMIT q.mouseMove(Button, Shift, X, Y);
  }
  void raiseMouseUp(std::int16_t& Button, std::int16_t& Shift, float& X, float& Y) override {
    Q_EMIT q.mouseUp(Button, Shift, X, Y);
  }

  // The border as BorderStyle and Appearance ask, scaled with the resolution:
  // the client area inside it, where the constituents live.
  int borderPixels() const {
    if (borderValue != FixedSingle) return 0;
    const TwipsScale scale = TwipsScale::of(q);
    return std::max(1, scale.pixelsX(appearanceValue == 1 ? kSunkenBorder : kFlatBorder));
  }
  void applyBorder() {
    const int b = borderPixels();
    if (q.contentsMargins() != QMargins(b, b, b, b)) {
      q.setContentsMargins(b, b, b, b);
      area.applyAll();
    }
    q.update();
  }

  // The constituents again at the current resolution.
  void applyGeometry() {
    applyBorder();
    area.applyAll();
  }

  // The focus went from TxtBox to `now`: ExitFocus unless it stayed inside;
  // then editing is finished, and whoever filters the container's events
  // (an item delegate, a widget mapper) sees the focus leave it.
  void focusLeft(Qt::FocusReason reason) {
    const QWidget* now = QApplication::focusWidget();
    if (now && (now == &q || q.isAncestorOf(now))) return;
    wheelRemainder = 0;
    if (!control) return;
    const bool committed = guard.run([&] {
      Entry entry(*this);
      control->ExitFocus();
    });
    if (!committed) return;
    Q_EMIT q.editingFinished();
    QFocusEvent left(QEvent::FocusOut, reason);
    QCoreApplication::sendEvent(&q, &left);
  }

  // ---- stepping ----

  // The steps the adapter adds (wheel, context menu) pass the control's own
  // gate, as the arrows and the button pair do.
  bool canStep() const { return control->StepEnabled(); }
  bool step(bool up) {
    return guard.run([&] {
      Entry entry(*this);
      if (up) {
        control->StepUp();
      } else {
        control->StepDown();
      }
    });
  }
  // The spinner's entries in TxtBox's context menu.
  void addSteps(QMenu& menu) {
    if (control->Style() != AsSpinner) return;
    menu.addSeparator();
    QAction* up =
        menu.addAction(QCoreApplication::translate("VekTextWidget", "Step &up"), &q, [this] { step(true); });
    QAction* down = menu.addAction(QCoreApplication::translate("VekTextWidget", "Step &down"), &q,
                                   [this] { step(false); });
    up->setEnabled(canStep());
    down->setEnabled(canStep());
  }

  // ---- entries ----

  // One call into the control from the host or from Qt. The constituents
  // are moved once, when the outermost entry ends; the Qt signals that
  // follow the control's state are sent then (and at each Change, inside).
  class Entry {
   public:
    explicit Entry(Private& d) : d_(d) {
      d_.settle();
      d_.area.hold();
      ++d_.depth;
    }
    ~Entry() {
      d_.guard.run([&] { d_.area.release(); });  // making a constituent may fail; a destructor must not raise
      if (--d_.depth == 0) d_.afterEntry();
    }
    Entry(const Entry&) = delete;
    Entry& operator=(const Entry&) = delete;

   private:
    Private& d_;
  };

  void afterEntry() noexcept {
    followState();
    updateHints();
  }

  // valueChanged and textChanged for what changed since they were last sent.
  void followState() noexcept {
    if (!control) return;
    const double v = control->fields().Value;
    const std::uint64_t revision = edit->revision();
    if (revision != textRevision) {
      textRevision = revision;
      static const QMetaMethod textSignal = QMetaMethod::fromSignal(&VekTextWidget::textChanged);
      if (q.isSignalConnected(textSignal)) {
        guard.run([&] { Q_EMIT q.textChanged(fromUtf8(edit->utf8Text())); });
      }
    }
    if (v != lastValue) {
      lastValue = v;
      guard.run([&] {
        Q_EMIT q.valueChanged(v);
        // Announced by the object with the focus, as a spin box announces it.
        if (control->Style() != AsTextBox && announcing()) {
          QAccessibleValueChangeEvent changed(edit, v);
          announce(changed);
        }
      });
    }
  }

  // ---- form loads ----

  // Property writes before the control is first used are a form being
  // loaded (Designer, QUiLoader, uic): kept here and read in one go.
  bool loading() const { return !settled; }
  void stage(std::string_view key, Variant value) {
    if (!staged) {
      staged = std::make_unique<PropertyStore>();
      // The event loop ends the load if nothing else uses the control first.
      QMetaObject::invokeMethod(
          &q, [this] { settle(); }, Qt::QueuedConnection);
    }
    staged->set(key, value);
  }
  void settle() {
    if (settled) return;
    settled = true;
    if (!staged) return;
    std::unique_ptr<PropertyStore> values = std::move(staged);
    guard.run([&] {
      Entry entry(*this);
      readStored(*values);
    });
  }
  // A read through the property system: the form's value while a form
  // loads, else the control's own; it never ends the load.
  template <class T, class Convert, class Own>
  T peek(std::string_view key, Convert convert, Own own) {
    T result{};
    guard.run([&] {
      const Variant* given = nullptr;
      if (staged) {
        for (const auto& [name, value] : staged->entries())
          if (name == key) given = &value;
      }
      result = given ? static_cast<T>(convert(*given)) : static_cast<T>(own());
    });
    return result;
  }
  // A write through the property system: kept while a form loads,
  // otherwise the setter, its errors going to the error signal.
  template <class Set>
  void write(std::string_view key, Variant stored, Set&& set) {
    if (loading()) {
      guard.run([&] { stage(key, std::move(stored)); });
    } else {
      guard.run(std::forward<Set>(set));
    }
  }
  // The stored values over what the control holds now, read as a load.
  void readStored(const PropertyStore& values) {
    PropertyStore bag;
    control->WriteProperties(bag);
    for (const auto& [key, value] : values.entries()) bag.set(key, value);
    control->ReadProperties(bag);
    q.requestPaint();
  }

  // ---- size ----

  // What the hints depend on; when it changed, layouts are told.
  struct HintBasis {
    std::int16_t maxLength = 0, decPlaces = 0, border = 0;
    std::int32_t style = 0;
    QFont font;
    bool operator==(const HintBasis&) const = default;
  };
  HintBasis hintBasis() const {
    const vekTextFields& f = control->fields();
    return {f.MaxLength, f.DecPlaces, borderValue, f.Style, edit->font()};
  }
  void updateHints() noexcept {
    if (!control) return;
    HintBasis now = hintBasis();
    if (now == basis) return;
    basis = std::move(now);
    q.updateGeometry();
  }
  // The text the width is made for: the longest number the control shows
  // (as many digits as MaxLength leaves, with the decimals), or, for a text
  // box, what a line edit makes room for.
  QString widthSample() const {
    const vekTextFields& f = control->fields();
    if (f.Style == AsTextBox) return QString(17, QLatin1Char('x'));
    const int decimals = std::clamp<int>(f.DecPlaces, 0, kLongestSample);
    const int length = f.MaxLength > 0 ? f.MaxLength : 14 + (decimals > 0 ? decimals + 1 : 0);
    const int digits = std::clamp(length - (decimals > 0 ? decimals + 1 : 0), 1, kLongestSample);
    QString sample(digits, QLatin1Char('9'));
    if (decimals > 0) sample += QLatin1Char('.') + QString(decimals, QLatin1Char('9'));
    return sample.left(kLongestSample);
  }
  // Height as a QDoubleSpinBox with this font and style has it: its line
  // edit's height through the style's spin box; width as the arrangement
  // needs it around the text.
  QSize hint(bool minimum) const {
    const vekTextFields& f = control->fields();
    const QFontMetrics metrics(edit->font());
    const int text =
        minimum && f.Style == AsTextBox ? metrics.maxWidth() : metrics.horizontalAdvance(widthSample());
    const int editWidth = text + 2 + 2 * 2;  // the cursor; a frameless line edit's margins
    const std::int32_t chrome = f.Style == AsSpinner         ? kSpinnerChrome
                                : borderValue == FixedSingle ? kBorderedChrome
                                                             : kBareChrome;
    const TwipsScale scale = TwipsScale::of(q);
    QStyleOptionSpinBox option;
    option.initFrom(&q);
    option.frame = true;
    option.buttonSymbols =
        f.Style == AsSpinner ? QAbstractSpinBox::UpDownArrows : QAbstractSpinBox::NoButtons;
    option.subControls = QStyle::SC_SpinBoxEditField;
    if (q.style()->styleHint(QStyle::SH_SpinBox_ButtonsInsideFrame, nullptr, &q))
      option.subControls |= QStyle::SC_SpinBoxFrame;
    if (f.Style == AsSpinner) option.subControls |= QStyle::SC_SpinBoxUp | QStyle::SC_SpinBoxDown;
    const int editHeight = minimum ? edit->minimumSizeHint().height() : edit->sizeHint().height();
    const QSize styled =
        q.style()->sizeFromContents(QStyle::CT_SpinBox, &option, QSize(editWidth, editHeight), &q);
    return {editWidth + scale.pixelsX(chrome), styled.height()};
  }

  VekTextWidget& q;
  HostGuard guard;
  ClientArea area;
  TxtBoxEdit* edit;  // TxtBox
  QtTextBox txt;
  QtField field;    // Text2, made when first shown
  QtUpDown upDown;  // UpDown1, made when first shown
  std::unique_ptr<vekText> control;
  std::unique_ptr<QtAboutPlatform> about;   // made when the about dialog first opens
  std::unique_ptr<PropertyStore> staged;    // a form's property writes, until first use
  QPointer<QWindow> exposing;               // the window whose exposure sends Paint
  HintBasis basis;                          // what the size hints were last made from
  std::int32_t twipsWidth = kCreatedWidth;  // outer size in twips, border included
  std::int32_t twipsHeight = kCreatedHeight;
  QSize notifiedSize;                // the pixel size of the last Resize sent
  double lastValue = 0;              // as last sent by valueChanged
  std::uint64_t textRevision = 0;    // TxtBox's text as last sent by textChanged
  int resizesSent = 0;               // Resize notifications sent by resizeEvent
  int wheelRemainder = 0;            // wheel angle not yet turned into a step
  int depth = 0;                     // entries in progress
  std::int16_t appearanceValue = 1;  // 0 flat, 1 3-D
  std::int16_t borderValue = 0;      // 0 none, 1 fixed single
  bool autoPaint = true;
  bool paintQueued = false;
  bool settled = false;  // used since it was made: writes are setters
};

// ---- construction ----

VekTextWidget::VekTextWidget(QWidget* parent) : VekTextWidget(Start::PlacedAnew, parent) {}

VekTextWidget::VekTextWidget(Start start, QWidget* parent)
    : QWidget(parent), d_(std::make_unique<Private>(*this)) {
  installAccessibility();
  d_->control = std::make_unique<vekText>(*d_);
  d_->edit->focusLeft = [this](Qt::FocusReason reason) { d_->focusLeft(reason); };
  d_->edit->setColourSource(this);
  d_->edit->numericStyle = [this] { return d_->control && d_->control->Style() != AsTextBox; };
  d_->edit->extendMenu = [this](QMenu& menu) { d_->addSteps(menu); };
  setFocusPolicy(Qt::StrongFocus);
  setFocusProxy(d_->edit);
  // Like a spin box: as high as the font needs, as wide as the layout gives.
  setSizePolicy(QSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed, QSizePolicy::SpinBox));
  resize(TwipsScale::of(*this).pixelSize(kCreatedWidth, kCreatedHeight));
  d_->notifiedSize = size();
  d_->area.hold();
  d_->applyBorder();
  if (start == Start::PlacedAnew) d_->guard.run([&] { d_->control->InitProperties(); });
  d_->area.release();
  d_->lastValue = d_->control->fields().Value;
  d_->textRevision = d_->edit->revision();
  d_->basis = d_->hintBasis();
}

VekTextWidget::~VekTextWidget() {
  d_->edit->focusLeft = nullptr;
  d_->control.reset();  // detaches from the constituents
  // The constituents go before the adapters that refer to them.
  for (QWidget* w : {d_->field.widget(), d_->upDown.widget(), static_cast<QWidget*>(d_->edit)}) delete w;
}

vekText& VekTextWidget::control() {
  d_->settle();
  return *d_->control;
}
ControlSite& VekTextWidget::site() {
  d_->settle();
  return *d_;
}
QLineEdit* VekTextWidget::txtBox() const {
  d_->settle();
  return d_->edit;
}
QWidget* VekTextWidget::text2() const {
  return d_->field.widget();
}
QWidget* VekTextWidget::upDown1() const {
  return d_->upDown.widget();
}

// ---- properties ----

int VekTextWidget::maxLength() {
  Private::Entry entry(*d_);
  return d_->control->MaxLength();
}
void VekTextWidget::setMaxLength(int length) {
  Private::Entry entry(*d_);
  d_->control->setMaxLength(std::int32_t{length});
}
int VekTextWidget::decPlaces() const {
  d_->settle();
  return d_->control->DecPlaces();
}
void VekTextWidget::setDecPlaces(int places) {
  Private::Entry entry(*d_);
  d_->control->setDecPlaces(std::int32_t{places});
}
double VekTextWidget::value() const {
  d_->settle();
  return d_->control->Value();
}
void VekTextWidget::setValue(double value) {
  Private::Entry entry(*d_);
  d_->control->setValue(value);
}
QString VekTextWidget::text() const {
  d_->settle();
  return fromUtf8(d_->control->Text());
}
void VekTextWidget::setText(const QString& text) {
  Private::Entry entry(*d_);
  d_->control->setText(toUtf8(text));
}
VekTextWidget::vekStyle VekTextWidget::controlStyle() const {
  d_->settle();
  return static_cast<vekStyle>(d_->control->Style());
}
void VekTextWidget::setControlStyle(int style) {
  Private::Entry entry(*d_);
  d_->control->setStyle(std::int32_t{style});
}
float VekTextWidget::increment() const {
  d_->settle();
  return d_->control->Increment();
}
void VekTextWidget::setIncrement(float increment) {
  Private::Entry entry(*d_);
  d_->control->setIncrement(increment);
}
double VekTextWidget::maxValue() const {
  d_->settle();
  return d_->control->MaxValue();
}
void VekTextWidget::setMaxValue(double value) {
  Private::Entry entry(*d_);
  d_->control->setMaxValue(value);
}
double VekTextWidget::minValue() const {
  d_->settle();
  return d_->control->MinValue();
}
void VekTextWidget::setMinValue(double value) {
  Private::Entry entry(*d_);
  d_->control->setMinValue(value);
}
bool VekTextWidget::wrap() const {
  d_->settle();
  return d_->control->Wrap();
}
void VekTextWidget::setWrap(bool wrap) {
  Private::Entry entry(*d_);
  d_->control->setWrap(wrap);
}
int VekTextWidget::alignment() const {
  d_->settle();
  return d_->control->Alignment();
}
void VekTextWidget::setAlignment(int alignment) {
  Private::Entry entry(*d_);
  d_->control->setAlignment(std::int32_t{alignment});
}
int VekTextWidget::appearance() const {
  d_->settle();
  return d_->control->Appearance();
}
void VekTextWidget::setAppearance(int appearance) {
  Private::Entry entry(*d_);
  d_->control->setAppearance(std::int32_t{appearance});
}
quint32 VekTextWidget::backColor() const {
  d_->settle();
  return static_cast<quint32>(d_->control->BackColor());
}
void VekTextWidget::setBackColor(quint32 colour) {
  Private::Entry entry(*d_);
  d_->control->setBackColor(static_cast<std::int32_t>(colour));
}
VekTextWidget::vekBorderStyle VekTextWidget::borderStyle() const {
  d_->settle();
  return static_cast<vekBorderStyle>(d_->control->BorderStyle());
}
void VekTextWidget::setBorderStyle(int style) {
  Private::Entry entry(*d_);
  d_->control->setBorderStyle(std::int32_t{style});
}
bool VekTextWidget::controlEnabled() const {
  d_->settle();
  return d_->control->Enabled();
}
void VekTextWidget::setControlEnabled(bool enabled) {
  Private::Entry entry(*d_);
  d_->control->setEnabled(enabled);
}
QFont VekTextWidget::controlFont() const {
  d_->settle();
  return d_->edit->font();
}
void VekTextWidget::setControlFont(const QFont& font) {
  Private::Entry entry(*d_);
  d_->control->setFont(fromQFont(font, logicalDpiY()));
}
quint32 VekTextWidget::foreColor() const {
  d_->settle();
  return static_cast<quint32>(d_->control->ForeColor());
}
void VekTextWidget::setForeColor(quint32 colour) {
  Private::Entry entry(*d_);
  d_->control->setForeColor(static_cast<std::int32_t>(colour));
}
bool VekTextWidget::hideSelection() const {
  return d_->control->HideSelection();
}  // never stored
bool VekTextWidget::locked() const {
  d_->settle();
  return d_->control->Locked();
}
void VekTextWidget::setLocked(bool locked) {
  Private::Entry entry(*d_);
  d_->control->setLocked(locked);
}
bool VekTextWidget::multiLine() const {
  return d_->control->MultiLine();
}  // never stored
int VekTextWidget::selStart() const {
  d_->settle();
  return d_->control->SelStart();
}
void VekTextWidget::setSelStart(int caret) {
  Private::Entry entry(*d_);
  d_->control->setSelStart(std::int32_t{caret});
}

QColor VekTextWidget::resolvedColour(quint32 colour) const {
  return resolveColour(static_cast<std::int32_t>(colour), palette());
}

// The property system's side: during a form load the values are kept for
// the load; afterwards each is a setter whose errors go to the error signal.
int VekTextWidget::propMaxLength() const {
  return d_->peek<int>("MaxLength", toInteger, [&] {
    if (d_->loading()) return d_->control->fields().MaxLength;
    return d_->control->MaxLength();  // which hands the length to TxtBox, as the property's getter does
  });
}
int VekTextWidget::propDecPlaces() const {
  return d_->peek<int>("DecPlaces", toInteger, [&] { return d_->control->DecPlaces(); });
}
double VekTextWidget::propValue() const {
  return d_->peek<double>("Value", toDouble, [&] { return d_->control->Value(); });
}
QString VekTextWidget::propText() const {
  return fromUtf8(d_->peek<std::string>("Text", toText, [&] { return d_->control->Text(); }));
}
VekTextWidget::vekStyle VekTextWidget::propStyle() const {
  return static_cast<vekStyle>(d_->peek<std::int32_t>("Style", toLong, [&] { return d_->control->Style(); }));
}
float VekTextWidget::propIncrement() const {
  return d_->peek<float>("Increment", toSingle, [&] { return d_->control->Increment(); });
}
double VekTextWidget::propMaxValue() const {
  return d_->peek<double>("MaxValue", toDouble, [&] { return d_->control->MaxValue(); });
}
double VekTextWidget::propMinValue() const {
  return d_->peek<double>("MinValue", toDouble, [&] { return d_->control->MinValue(); });
}
bool VekTextWidget::propWrap() const {
  return d_->peek<bool>("Wrap", toBool, [&] { return d_->control->Wrap(); });
}
int VekTextWidget::propAlignment() const {
  return d_->peek<int>("Alignment", toInteger, [&] { return d_->control->Alignment(); });
}
int VekTextWidget::propAppearance() const {
  return d_->peek<int>("Appearance", toInteger, [&] { return d_->control->Appearance(); });
}
quint32 VekTextWidget::propBackColor() const {
  return static_cast<quint32>(
      d_->peek<std::int32_t>("BackColor", toColour, [&] { return d_->control->BackColor(); }));
}
VekTextWidget::vekBorderStyle VekTextWidget::propBorderStyle() const {
  return static_cast<vekBorderStyle>(
      d_->peek<int>("BorderStyle", toInteger, [&] { return d_->control->BorderStyle(); }));
}
bool VekTextWidget::propEnabled() const {
  return d_->peek<bool>("Enabled", toBool, [&] { return d_->control->Enabled(); });
}
QFont VekTextWidget::propFont() const {
  const FontRef given = d_->peek<FontRef>("Font", toFont, [&] { return d_->control->Font(); });
  return given ? toQFont(*given, QWidget::font()) : d_->edit->font();
}
quint32 VekTextWidget::propForeColor() const {
  return static_cast<quint32>(
      d_->peek<std::int32_t>("ForeColor", toColour, [&] { return d_->control->ForeColor(); }));
}
bool VekTextWidget::propLocked() const {
  return d_->peek<bool>("Locked", toBool, [&] { return d_->control->Locked(); });
}
int VekTextWidget::propSelStart() const {
  return d_->peek<int>("SelStart", toLong, [&] { return d_->control->SelStart(); });
}

void VekTextWidget::propSetMaxLength(int length) {
  d_->write("MaxLength", std::int32_t{length}, [&] { setMaxLength(length); });
}
void VekTextWidget::propSetDecPlaces(int places) {
  d_->write("DecPlaces", std::int32_t{places}, [&] { setDecPlaces(places); });
}
void VekTextWidget::propSetValue(double value) {
  d_->write("Value", value, [&] { setValue(value); });
}
void VekTextWidget::propSetText(const QString& text) {
  d_->write("Text", toUtf8(text), [&] { setText(text); });
}
void VekTextWidget::propSetStyle(vekStyle style) {
  d_->write("Style", std::int32_t{style}, [&] { setControlStyle(style); });
}
void VekTextWidget::propSetIncrement(float increment) {
  d_->write("Increment", increment, [&] { setIncrement(increment); });
}
void VekTextWidget::propSetMaxValue(double value) {
  d_->write("MaxValue", value, [&] { setMaxValue(value); });
}
void VekTextWidget::propSetMinValue(double value) {
  d_->write("MinValue", value, [&] { setMinValue(value); });
}
void VekTextWidget::propSetWrap(bool wrap) {
  d_->write("Wrap", wrap, [&] { setWrap(wrap); });
}
void VekTextWidget::propSetAlignment(int alignment) {
  d_->write("Alignment", std::int32_t{alignment}, [&] { setAlignment(alignment); });
}
void VekTextWidget::propSetAppearance(int appearance) {
  d_->write("Appearance", std::int32_t{appearance}, [&] { setAppearance(appearance); });
}
void VekTextWidget::propSetBackColor(quint32 colour) {
  d_->write("BackColor", static_cast<std::int32_t>(colour), [&] { setBackColor(colour); });
}
void VekTextWidget::propSetBorderStyle(vekBorderStyle style) {
  d_->write("BorderStyle", std::int32_t{style}, [&] { setBorderStyle(style); });
}
void VekTextWidget::propSetEnabled(bool enabled) {
  d_->write("Enabled", enabled, [&] { setControlEnabled(enabled); });
}
void VekTextWidget::propSetFont(const QFont& font) {
  d_->write("Font", fromQFont(font, logicalDpiY()), [&] { setControlFont(font); });
}
void VekTextWidget::propSetForeColor(quint32 colour) {
  d_->write("ForeColor", static_cast<std::int32_t>(colour), [&] { setForeColor(colour); });
}
void VekTextWidget::propSetLocked(bool locked) {
  d_->write("Locked", locked, [&] { setLocked(locked); });
}
void VekTextWidget::propSetSelStart(int caret) {
  d_->write("SelStart", std::int32_t{caret}, [&] { setSelStart(caret); });
}

// ---- the host's side ----

void VekTextWidget::stepUp() {
  Private::Entry entry(*d_);
  d_->control->StepUp();
}
void VekTextWidget::stepDown() {
  Private::Entry entry(*d_);
  d_->control->StepDown();
}

void VekTextWidget::readProperties(const QVariantMap& stored) {
  PropertyStore values;
  for (auto it = stored.cbegin(); it != stored.cend(); ++it)
    values.set(toUtf8(it.key()), storedVariant(it.value()));
  Private::Entry entry(*d_);
  d_->readStored(values);
}

void VekTextWidget::showAboutBox() {
  d_->guard.run([&] {
    Private::Entry entry(*d_);
    d_->control->ShowAboutBox();
  });
}

QSize VekTextWidget::twipsSize() const {
  return {d_->twipsWidth, d_->twipsHeight};
}

void VekTextWidget::setTwipsSize(int width, int height) {
  if (width < 0 || height < 0) throw Error(ErrorNumber::InvalidPropertyValue);
  d_->settle();
  d_->twipsWidth = width;
  d_->twipsHeight = height;
  // Qt's resize sends Resize from resizeEvent; errors raised there come back
  // to this caller. A widget not shown yet, or one whose pixel size stays,
  // gets no resize event now: Resize is sent here instead.
  HostGuard::Collecting collecting(d_->guard);
  const int sentBefore = d_->resizesSent;
  resize(TwipsScale::of(*this).pixelSize(width, height));
  if (d_->resizesSent == sentBefore) {
    d_->notifiedSize = size();
    d_->guard.run([&] {
      Private::Entry entry(*d_);
      d_->control->Resize();
    });
  }
  collecting.raise();
}

bool VekTextWidget::autoPaint() const {
  return d_->autoPaint;
}
void VekTextWidget::setAutoPaint(bool paint) {
  d_->autoPaint = paint;
}

void VekTextWidget::requestPaint() {
  if (d_->paintQueued) return;
  d_->paintQueued = true;
  // Queued: Paint rewrites the text and moves the constituents, which must
  // not happen inside Qt's own painting or in the middle of the caller's work.
  QMetaObject::invokeMethod(
      this,
      [this] {
        d_->paintQueued = false;
        d_->guard.run([&] {
          Private::Entry entry(*d_);
          d_->control->Paint();
        });
      },
      Qt::QueuedConnection);
}

// ---- size ----

QSize VekTextWidget::sizeHint() const {
  return d_->hint(false);
}
QSize VekTextWidget::minimumSizeHint() const {
  return d_->hint(true);
}

// ---- Qt events ----

void VekTextWidget::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  d_->area.applyAll();  // the client area changed with the size
  // A size that does not come from the twips the host set is measured anew,
  // and never below the least size the arrangement fits.
  const TwipsScale scale = TwipsScale::of(*this);
  if (size() != scale.pixelSize(d_->twipsWidth, d_->twipsHeight)) {
    d_->twipsWidth = std::max(kLeastWidth, scale.wholeTwipsX(width()));
    d_->twipsHeight = std::max(kLeastHeight, scale.wholeTwipsY(height()));
  }
  if (size() == d_->notifiedSize) return;  // the first show repeats the size as created
  d_->notifiedSize = size();
  ++d_->resizesSent;
  d_->guard.run([&] {
    Private::Entry entry(*d_);
    d_->control->Resize();
  });
  if (d_->autoPaint) requestPaint();
}

void VekTextWidget::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  d_->settle();
  if (!d_->autoPaint) return;
  requestPaint();
  // Qt repaints a window that is uncovered from its own backing store, so
  // the window's exposure is watched to send Paint then, too.
  QWindow* shownIn = window()->windowHandle();
  if (shownIn != d_->exposing) {
    if (d_->exposing) d_->exposing->removeEventFilter(this);
    d_->exposing = shownIn;
    if (shownIn) shownIn->installEventFilter(this);
  }
}

bool VekTextWidget::eventFilter(QObject* watched, QEvent* event) {
  if (watched == d_->exposing && event->type() == QEvent::Expose && d_->autoPaint && isVisible() &&
      static_cast<QWindow*>(watched)->isExposed()) {
    requestPaint();
  }
  return QWidget::eventFilter(watched, event);
}

// The wheel steps a spinner that has the focus, once per notch; over any
// other control it goes on to the form, so scrolling never changes a value.
void VekTextWidget::wheelEvent(QWheelEvent* event) {
  const int delta = event->angleDelta().y();
  const bool steps = d_->canStep() && d_->edit->hasFocus() && delta != 0;
  if (!steps) {
    event->ignore();
    return;
  }
  event->accept();
  d_->wheelRemainder += delta;
  const int notches = d_->wheelRemainder / kWheelNotch;
  d_->wheelRemainder -= notches * kWheelNotch;
  for (int i = 0; i < std::abs(notches); ++i) {
    if (!d_->step(notches > 0)) break;  // an error would only repeat
  }
}

void VekTextWidget::changeEvent(QEvent* event) {
  switch (event->type()) {
    case QEvent::PaletteChange:
      d_->edit->applyColours();
      for (QWidget* w : {d_->field.widget(), d_->upDown.widget()})
        if (w) w->update();
      break;
    case QEvent::StyleChange:
    case QEvent::FontChange:
      d_->applyBorder();
      updateGeometry();
      break;
    default: break;
  }
  QWidget::changeEvent(event);
}

// The field's frame around all three constituents, as a line edit draws
// its own: the style's panel with the focus and read-only states of TxtBox,
// in TxtBox's colour; a flat border is a plain line. Where no constituent
// covers the client area, the field's colour shows. The constituents cover
// their own rectangles, so their repaints never reach this.
void VekTextWidget::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  QPalette colours = palette();
  colours.setBrush(QPalette::Base, d_->edit->palette().base());
  const int border = d_->borderPixels();
  if (border > 0 && d_->appearanceValue == 1) {
    QStyleOptionFrame option;
    option.initFrom(this);
    option.palette = colours;
    option.lineWidth = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, this);
    option.midLineWidth = 0;
    option.state |= QStyle::State_Sunken;
    if (d_->edit->isReadOnly()) option.state |= QStyle::State_ReadOnly;
    option.features = QStyleOptionFrame::None;
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &option, &painter, this);
    return;
  }
  painter.fillRect(contentsRect(), colours.base());
  if (border > 0) {
    painter.setPen(QPen(colours.color(QPalette::WindowText), border));
    painter.setBrush(Qt::NoBrush);
    const qreal half = border / 2.0;
    painter.drawRect(QRectF(rect()).adjusted(half, half, -half, -half));
  }
}

bool VekTextWidget::event(QEvent* event) {
  switch (event->type()) {
    case QEvent::ScreenChangeInternal: d_->applyGeometry(); break;
    case QEvent::KeyPress: {
      // Enter reaches the container after TxtBox has handled it, on its way
      // to the form's default button.
      const int key = static_cast<QKeyEvent*>(event)->key();
      if (key == Qt::Key_Return || key == Qt::Key_Enter) Q_EMIT editingFinished();
      break;
    }
    default: break;
  }
  return QWidget::event(event);
}

}  // namespace vektext::qt
