// VekTextWidget: the container of the control's three constituents and the
// host of one vekText.
//
//   Private              the control's site: constituents, container operations, event raising
//   construction         constituents as created, border, focus, InitProperties when placed anew
//   properties           typed setters and getters over the control's variant interface
//   Qt events            resize -> Resize, first show -> queued Paint, wheel -> steps,
//                        focus leaving the control -> ExitFocus, palette and screen changes

#include "vektext/qt/vek_text_widget.h"

#include <QAccessible>
#include <QApplication>
#include <QPaintEvent>
#include <QResizeEvent>
#include <QWheelEvent>
#include <cstdlib>

#include "about_dialog.h"
#include "accessibility.h"
#include "constituents.h"
#include "host_guard.h"
#include "txt_box.h"
#include "units.h"
#include "vektext/control/vek_text.h"
#include "vektext/runtime/error.h"

namespace vektext::qt {
namespace {

constexpr std::int32_t kCreatedWidth = 1605;   // twips
constexpr std::int32_t kCreatedHeight = 495;
constexpr std::int32_t kSunkenBorder = 30;     // a 3-D border: 2 pixels at 96 dpi
constexpr std::int32_t kFlatBorder = 15;       // a flat border: 1 pixel at 96 dpi
constexpr int kWheelNotch = 120;               // angle delta of one wheel notch

std::string latin1(const QString& text) { return text.toLatin1().toStdString(); }

}  // namespace

// ---- the site ----

struct VekTextWidget::Private final : vektext::ControlSite, vektext::Container {
  explicit Private(VekTextWidget& owner)
      : q(owner),
        guard([this](int number, const std::string& description) {
          Q_EMIT q.error(number, QString::fromStdString(description));
        }),
        client(new QWidget(&owner)),
        edit(new TxtBoxEdit(guard, client)),
        frame(new FieldFrame(client)),
        button(new UpDownButton(guard, client)),
        txt(*edit),
        field(*frame, 1455, 0, 210, 500),
        upDown(*button) {}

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
    if (value < 0 || value > 1) throw Error(ErrorNumber::InvalidPropertyValue);
    appearanceValue = value;
    applyBorder();
  }
  std::int16_t borderStyle() const override { return borderValue; }
  void setBorderStyle(std::int16_t style) override {
    if (style < 0 || style > 1) throw Error(ErrorNumber::InvalidPropertyValue);
    borderValue = style;
    applyBorder();
  }
  bool enabled() const override { return !q.testAttribute(Qt::WA_ForceDisabled); }
  void setEnabled(bool enabled) override { q.setEnabled(enabled); }
  std::int32_t width() const override { return twipsWidth; }
  std::int32_t height() const override { return twipsHeight; }
  vektext::FontRef ambientFont() const override { return fromQFont(q.font(), q.logicalDpiY()); }
  void propertyChanged(std::string_view name) override {
    Q_EMIT q.propertyChanged(QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())));
  }
  void raiseChange() override {
    Q_EMIT q.change();
    if (QAccessible::isActive()) {
      QAccessibleValueChangeEvent changed(&q, q.value());
      QAccessible::updateAccessibility(&changed);
    }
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

  // The border as BorderStyle and Appearance ask, scaled with the resolution,
  // and the client area inside it, where the constituents live.
  void applyBorder() {
    const TwipsScale scale = TwipsScale::of(q);
    if (borderValue == FixedSingle && appearanceValue == 1) {
      q.setFrameStyle(QFrame::Panel | QFrame::Sunken);
      q.setLineWidth(std::max(1, scale.pixelsX(kSunkenBorder)));
    } else if (borderValue == FixedSingle) {
      q.setFrameStyle(QFrame::Box | QFrame::Plain);
      q.setLineWidth(std::max(1, scale.pixelsX(kFlatBorder)));
    } else {
      q.setFrameStyle(QFrame::NoFrame);
    }
    client->setGeometry(q.contentsRect());
  }

  // The constituents again at the current resolution.
  void applyGeometry() {
    txt.applyGeometry();
    field.applyGeometry();
    upDown.applyGeometry();
    applyBorder();
  }

  // The focus went from TxtBox to `now`: ExitFocus unless it stayed inside.
  void focusLeft() {
    const QWidget* now = QApplication::focusWidget();
    if (now && (now == &q || q.isAncestorOf(now))) return;
    wheelRemainder = 0;
    guard.run([&] { control->ExitFocus(); });
  }

  VekTextWidget& q;
  HostGuard guard;
  QWidget* client;        // the area inside the border; the constituents' parent
  TxtBoxEdit* edit;       // TxtBox
  FieldFrame* frame;      // Text2
  UpDownButton* button;   // UpDown1
  QtTextBox txt;
  Placement field;
  QtUpDown upDown;
  std::unique_ptr<vekText> control;
  std::unique_ptr<QtAboutPlatform> about;    // made when the about dialog first opens
  std::int32_t twipsWidth = kCreatedWidth;   // outer size in twips, border included
  std::int32_t twipsHeight = kCreatedHeight;
  QSize hintTwips{kCreatedWidth, kCreatedHeight};  // the size the host asked for
  QSize notifiedSize;                        // the pixel size of the last Resize sent
  int resizesSent = 0;                       // Resize notifications sent by resizeEvent
  int wheelRemainder = 0;                    // wheel angle not yet turned into a step
  std::int16_t appearanceValue = 1;          // 0 flat, 1 3-D
  std::int16_t borderValue = 0;              // 0 none, 1 fixed single
  bool paintOnShow = true;
  bool shown = false;                        // shown at least once
  bool paintQueued = false;
};

// ---- construction ----

VekTextWidget::VekTextWidget(QWidget* parent) : VekTextWidget(Start::PlacedAnew, parent) {}

VekTextWidget::VekTextWidget(Start start, QWidget* parent) : QFrame(parent), d_(std::make_unique<Private>(*this)) {
  installAccessibility();
  d_->control = std::make_unique<vekText>(*d_);
  d_->edit->focusLeft = [this](Qt::FocusReason) { d_->focusLeft(); };
  d_->edit->setColourSource(this);
  setFocusPolicy(Qt::StrongFocus);
  setFocusProxy(d_->edit);
  d_->applyBorder();
  resize(TwipsScale::of(*this).pixelSize(kCreatedWidth, kCreatedHeight));
  d_->notifiedSize = size();
  if (start == Start::PlacedAnew) d_->guard.run([&] { d_->control->InitProperties(); });
}

VekTextWidget::~VekTextWidget() {
  d_->control.reset();  // detaches from the constituents
  delete d_->client;    // the constituents go before the adapters that refer to them
}

vekText& VekTextWidget::control() { return *d_->control; }
ControlSite& VekTextWidget::site() { return *d_; }
QLineEdit* VekTextWidget::txtBox() const { return d_->edit; }
QWidget* VekTextWidget::text2() const { return d_->frame; }
QWidget* VekTextWidget::upDown1() const { return d_->button; }

// ---- properties ----

int VekTextWidget::maxLength() { return d_->control->MaxLength(); }
void VekTextWidget::setMaxLength(int length) { d_->control->setMaxLength(std::int32_t{length}); }
int VekTextWidget::decPlaces() const { return d_->control->DecPlaces(); }
void VekTextWidget::setDecPlaces(int places) { d_->control->setDecPlaces(std::int32_t{places}); }
double VekTextWidget::value() const { return d_->control->Value(); }
void VekTextWidget::setValue(double value) { d_->control->setValue(value); }
QString VekTextWidget::text() const {
  const std::string bytes = d_->control->Text();
  return QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()));
}
void VekTextWidget::setText(const QString& text) { d_->control->setText(latin1(text)); }
VekTextWidget::vekStyle VekTextWidget::controlStyle() const { return static_cast<vekStyle>(d_->control->Style()); }
void VekTextWidget::setControlStyle(int style) { d_->control->setStyle(std::int32_t{style}); }
float VekTextWidget::increment() const { return d_->control->Increment(); }
void VekTextWidget::setIncrement(float increment) { d_->control->setIncrement(increment); }
double VekTextWidget::maxValue() const { return d_->control->MaxValue(); }
void VekTextWidget::setMaxValue(double value) { d_->control->setMaxValue(value); }
double VekTextWidget::minValue() const { return d_->control->MinValue(); }
void VekTextWidget::setMinValue(double value) { d_->control->setMinValue(value); }
bool VekTextWidget::wrap() const { return d_->control->Wrap(); }
void VekTextWidget::setWrap(bool wrap) { d_->control->setWrap(wrap); }
int VekTextWidget::alignment() const { return d_->control->Alignment(); }
void VekTextWidget::setAlignment(int alignment) { d_->control->setAlignment(std::int32_t{alignment}); }
int VekTextWidget::appearance() const { return d_->control->Appearance(); }
void VekTextWidget::setAppearance(int appearance) { d_->control->setAppearance(std::int32_t{appearance}); }
quint32 VekTextWidget::backColor() const { return static_cast<quint32>(d_->control->BackColor()); }
void VekTextWidget::setBackColor(quint32 colour) { d_->control->setBackColor(static_cast<std::int32_t>(colour)); }
VekTextWidget::vekBorderStyle VekTextWidget::borderStyle() const {
  return static_cast<vekBorderStyle>(d_->control->BorderStyle());
}
void VekTextWidget::setBorderStyle(int style) { d_->control->setBorderStyle(std::int32_t{style}); }
bool VekTextWidget::controlEnabled() const { return d_->control->Enabled(); }
void VekTextWidget::setControlEnabled(bool enabled) { d_->control->setEnabled(enabled); }
QFont VekTextWidget::controlFont() const { return d_->edit->font(); }
void VekTextWidget::setControlFont(const QFont& font) {
  d_->control->setFont(fromQFont(font, logicalDpiY()));
}
quint32 VekTextWidget::foreColor() const { return static_cast<quint32>(d_->control->ForeColor()); }
void VekTextWidget::setForeColor(quint32 colour) { d_->control->setForeColor(static_cast<std::int32_t>(colour)); }
bool VekTextWidget::hideSelection() const { return d_->control->HideSelection(); }
bool VekTextWidget::locked() const { return d_->control->Locked(); }
void VekTextWidget::setLocked(bool locked) { d_->control->setLocked(locked); }
bool VekTextWidget::multiLine() const { return d_->control->MultiLine(); }
int VekTextWidget::selStart() const { return d_->control->SelStart(); }
void VekTextWidget::setSelStart(int caret) { d_->control->setSelStart(std::int32_t{caret}); }

QColor VekTextWidget::resolvedColour(quint32 colour) const {
  return resolveColour(static_cast<std::int32_t>(colour), palette());
}

int VekTextWidget::propMaxLength() {
  int length = d_->control->fields().MaxLength;
  d_->guard.run([&] { length = maxLength(); });
  return length;
}
void VekTextWidget::propSetMaxLength(int length) { d_->guard.run([&] { setMaxLength(length); }); }
void VekTextWidget::propSetDecPlaces(int places) { d_->guard.run([&] { setDecPlaces(places); }); }
void VekTextWidget::propSetValue(double value) { d_->guard.run([&] { setValue(value); }); }
void VekTextWidget::propSetText(const QString& text) { d_->guard.run([&] { setText(text); }); }
void VekTextWidget::propSetStyle(vekStyle style) { d_->guard.run([&] { setControlStyle(style); }); }
void VekTextWidget::propSetIncrement(float increment) { d_->guard.run([&] { setIncrement(increment); }); }
void VekTextWidget::propSetMaxValue(double value) { d_->guard.run([&] { setMaxValue(value); }); }
void VekTextWidget::propSetMinValue(double value) { d_->guard.run([&] { setMinValue(value); }); }
void VekTextWidget::propSetWrap(bool wrap) { d_->guard.run([&] { setWrap(wrap); }); }
void VekTextWidget::propSetAlignment(int alignment) { d_->guard.run([&] { setAlignment(alignment); }); }
void VekTextWidget::propSetAppearance(int appearance) { d_->guard.run([&] { setAppearance(appearance); }); }
void VekTextWidget::propSetBackColor(quint32 colour) { d_->guard.run([&] { setBackColor(colour); }); }
void VekTextWidget::propSetBorderStyle(vekBorderStyle style) { d_->guard.run([&] { setBorderStyle(style); }); }
void VekTextWidget::propSetEnabled(bool enabled) { d_->guard.run([&] { setControlEnabled(enabled); }); }
void VekTextWidget::propSetFont(const QFont& font) { d_->guard.run([&] { setControlFont(font); }); }
void VekTextWidget::propSetForeColor(quint32 colour) { d_->guard.run([&] { setForeColor(colour); }); }
void VekTextWidget::propSetLocked(bool locked) { d_->guard.run([&] { setLocked(locked); }); }
void VekTextWidget::propSetSelStart(int caret) { d_->guard.run([&] { setSelStart(caret); }); }

// ---- the host's side ----

void VekTextWidget::stepUp() { d_->control->StepUp(); }
void VekTextWidget::stepDown() { d_->control->StepDown(); }

void VekTextWidget::showAboutBox() {
  d_->guard.run([&] { d_->control->ShowAboutBox(); });
}

QSize VekTextWidget::twipsSize() const { return {d_->twipsWidth, d_->twipsHeight}; }

void VekTextWidget::setTwipsSize(int width, int height) {
  if (width < 0 || height < 0) throw Error(ErrorNumber::InvalidPropertyValue);
  d_->twipsWidth = width;
  d_->twipsHeight = height;
  d_->hintTwips = {width, height};
  updateGeometry();
  // Qt's resize sends Resize from resizeEvent; errors raised there come back
  // to this caller. A widget not shown yet, or one whose pixel size stays,
  // gets no resize event now: Resize is sent here instead.
  HostGuard::Collecting collecting(d_->guard);
  const int sentBefore = d_->resizesSent;
  resize(TwipsScale::of(*this).pixelSize(width, height));
  if (d_->resizesSent == sentBefore) {
    d_->notifiedSize = size();
    d_->guard.run([&] { d_->control->Resize(); });
  }
  collecting.raise();
}

bool VekTextWidget::paintOnShow() const { return d_->paintOnShow; }
void VekTextWidget::setPaintOnShow(bool paint) { d_->paintOnShow = paint; }

void VekTextWidget::requestPaint() {
  if (d_->paintQueued) return;
  d_->paintQueued = true;
  // Queued: Paint rewrites the text and moves the constituents, which must
  // not happen inside Qt's own painting or in the middle of the caller's work.
  QMetaObject::invokeMethod(
      this,
      [this] {
        d_->paintQueued = false;
        d_->guard.run([&] { d_->control->Paint(); });
      },
      Qt::QueuedConnection);
}

QSize VekTextWidget::sizeHint() const {
  return TwipsScale::of(*this).pixelSize(d_->hintTwips.width(), d_->hintTwips.height());
}

QSize VekTextWidget::minimumSizeHint() const { return {0, 0}; }

// ---- Qt events ----

void VekTextWidget::resizeEvent(QResizeEvent* event) {
  QFrame::resizeEvent(event);
  d_->client->setGeometry(contentsRect());
  // A size that does not come from the twips the host set is measured anew.
  const TwipsScale scale = TwipsScale::of(*this);
  if (size() != scale.pixelSize(d_->twipsWidth, d_->twipsHeight)) {
    d_->twipsWidth = scale.wholeTwipsX(width());
    d_->twipsHeight = scale.wholeTwipsY(height());
  }
  if (size() == d_->notifiedSize) return;  // the first show repeats the size as created
  d_->notifiedSize = size();
  ++d_->resizesSent;
  d_->guard.run([&] { d_->control->Resize(); });
}

void VekTextWidget::showEvent(QShowEvent* event) {
  QFrame::showEvent(event);
  if (d_->shown) return;
  d_->shown = true;
  if (d_->paintOnShow) requestPaint();
}

// The wheel steps a spinner that has the focus, once per notch; over any
// other control it goes on to the form, so scrolling never changes a value.
void VekTextWidget::wheelEvent(QWheelEvent* event) {
  const int delta = event->angleDelta().y();
  const bool steps = d_->control->Style() == AsSpinner && d_->edit->hasFocus() && isEnabled() &&
                     !d_->edit->locked() && delta != 0;
  if (!steps) {
    event->ignore();
    return;
  }
  event->accept();
  d_->wheelRemainder += delta;
  const int notches = d_->wheelRemainder / kWheelNotch;
  d_->wheelRemainder -= notches * kWheelNotch;
  for (int i = 0; i < std::abs(notches); ++i) {
    const bool completed = d_->guard.run([&] {
      if (notches > 0) {
        d_->control->StepUp();
      } else {
        d_->control->StepDown();
      }
    });
    if (!completed) break;
  }
}

void VekTextWidget::changeEvent(QEvent* event) {
  if (event->type() == QEvent::PaletteChange) d_->edit->applyColours();
  QFrame::changeEvent(event);
}

// The border is all this frame draws, and it lies outside the contents
// rectangle, where the constituents are. A repaint of a constituent (every
// keystroke repaints TxtBox, which lets its parents show through at its
// corners) reaches this widget clipped to the constituent's area: drawing the
// border then would change no pixel, so it is left out.
void VekTextWidget::paintEvent(QPaintEvent* event) {
  if (contentsRect().contains(event->rect())) return;
  QFrame::paintEvent(event);
}

bool VekTextWidget::event(QEvent* event) {
  if (event->type() == QEvent::ScreenChangeInternal) d_->applyGeometry();
  return QFrame::event(event);
}

}  // namespace vektext::qt
