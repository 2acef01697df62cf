// VekTextWidget: the container of the control's three constituents and the
// host of one vekText. The rules every Qt host shares are in HostSite
// (qtcommon/src/host_site.h); this file gives them widgets:
//
//   Site                 the client area and the constituents as widgets, the border as
//                        contents margins, the control's events as Qt signals, the Qt
//                        signals that follow the control's state, size hints from the style
//   form loads           property writes before first use, read as one load
//   construction         constituents as created, border, focus, InitProperties when placed anew
//   properties           typed setters and getters over the control's own
//   Qt events            resize -> Resize and Paint, show and expose -> Paint, wheel -> steps,
//                        focus leaving the control -> ExitFocus, palette and screen changes

#include "vek_text_widget_site.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMetaMethod>
#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QStyleOptionFrame>
#include <QStyleOptionSpinBox>
#include <QWheelEvent>
#include <QWindow>
#include <algorithm>

#include "accessibility.h"
#include "units.h"
#include "utf16.h"
#include "vektext/control/arrangement.h"
#include "vektext/host/host_container.h"
#include "vektext/platform/created_design.h"
#include "vektext/runtime/error.h"

namespace vektext::qt {

// ---- the site ----

VekTextWidget::Site::Site(VekTextWidget& owner)
    : HostSite(owner,
               [this](int number, const std::string& description) {
                 Q_EMIT q.error(number, QString::fromStdString(description));
               }),
      q(owner),
      clientArea(owner),
      edit(new TxtBoxEdit(guard, &owner)),
      box(clientArea, *edit),
      field(clientArea, *edit),
      upDown(clientArea, guard, *edit) {}

vektext::AboutPlatform* VekTextWidget::Site::aboutPlatform() {
  if (!about) about = std::make_unique<QtAboutPlatform>(guard, q);
  return about.get();
}

void VekTextWidget::Site::propertyChanged(std::string_view name) {
  Q_EMIT q.propertyChanged(QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())));
  followState();
}

void VekTextWidget::Site::raiseChange() {
  Q_EMIT q.change();
  followState();
}

// The border as BorderStyle and Appearance ask, scaled with the resolution:
// the client area inside it, where the constituents live.
void VekTextWidget::Site::frameChanged() {
  const int b = borderPixels(scale());
  if (q.contentsMargins() != QMargins(b, b, b, b)) {
    q.setContentsMargins(b, b, b, b);
    clientArea.applyAll();
  }
  q.update();
}

// The focus went from TxtBox to another widget: ExitFocus unless it stayed
// inside; then editing is finished, and whoever filters the container's
// events (an item delegate, a widget mapper) sees the focus leave it.
void VekTextWidget::Site::focusLeft(Qt::FocusReason reason) {
  const QWidget* now = QApplication::focusWidget();
  if (now && (now == &q || q.isAncestorOf(now))) return;
  if (!exitFocus()) return;
  Q_EMIT q.editingFinished();
  QFocusEvent left(QEvent::FocusOut, reason);
  QCoreApplication::sendEvent(&q, &left);
}

// The spinner's entries in TxtBox's context menu.
void VekTextWidget::Site::addSteps(QMenu& menu) {
  if (control->Style() != AsSpinner) return;
  menu.addSeparator();
  QAction* up =
      menu.addAction(QCoreApplication::translate("VekTextWidget", "Step &up"), &q, [this] { step(true); });
  QAction* down =
      menu.addAction(QCoreApplication::translate("VekTextWidget", "Step &down"), &q, [this] { step(false); });
  up->setEnabled(canStep());
  down->setEnabled(canStep());
}

void VekTextWidget::Site::afterEntry() noexcept {
  followSeparator();
  followState();
  updateHints();
}

// valueChanged and textChanged for what changed since they were last sent.
void VekTextWidget::Site::followState() noexcept {
  if (!control) return;
  const double v = control->fields().Value;
  if (box.revision() != textRevision) {
    textRevision = box.revision();
    static const QMetaMethod textSignal = QMetaMethod::fromSignal(&VekTextWidget::textChanged);
    if (q.isSignalConnected(textSignal)) {
      guard.run([&] { Q_EMIT q.textChanged(fromUtf8(box.text())); });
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

// Property writes before the control is first used are a form being loaded
// (Designer, QUiLoader, uic); the event loop ends the load if nothing else
// uses the control first.
void VekTextWidget::Site::staged() {
  if (loadQueued) return;
  loadQueued = true;
  QMetaObject::invokeMethod(
      &q, [this] { finishLoad(); }, Qt::QueuedConnection);
}

void VekTextWidget::Site::finishLoad() {
  if (loaded_) return;
  loaded_ = true;
  const std::unique_ptr<PropertyStore> values = load.take();
  if (!values) return;
  guard.run([&] { readStored(*values, host::TextOnLoad::Given); });
}

// ---- size ----

VekTextWidget::Site::HintBasis VekTextWidget::Site::hintBasis() const {
  const vekTextFields& f = control->fields();
  return {f.MaxLength, f.DecPlaces, borderStyle(), f.Style, edit->font()};
}

void VekTextWidget::Site::updateHints() noexcept {
  if (!control) return;
  HintBasis now = hintBasis();
  if (now == basis) return;
  basis = std::move(now);
  q.updateGeometry();
}

// Height as a QDoubleSpinBox with this font and style has it: its line
// edit's height through the style's spin box; width as the arrangement
// needs it around the longest text (a text box: what a line edit makes room for).
QSize VekTextWidget::Site::hint(bool minimum) const {
  const vekTextFields& f = control->fields();
  const QFontMetrics metrics(edit->font());
  const QString sample = f.Style == AsTextBox ? QString(17, QLatin1Char('x'))
                                              : QString::fromLatin1(host::numberWidthSample(f).c_str());
  const int text = minimum && f.Style == AsTextBox ? metrics.maxWidth() : metrics.horizontalAdvance(sample);
  const int editWidth = text + 2 + 2 * 2;  // the cursor; a frameless line edit's margins
  QStyleOptionSpinBox option;
  option.initFrom(&q);
  option.frame = true;
  option.buttonSymbols = f.Style == AsSpinner ? QAbstractSpinBox::UpDownArrows : QAbstractSpinBox::NoButtons;
  option.subControls = QStyle::SC_SpinBoxEditField;
  if (q.style()->styleHint(QStyle::SH_SpinBox_ButtonsInsideFrame, nullptr, &q))
    option.subControls |= QStyle::SC_SpinBoxFrame;
  if (f.Style == AsSpinner) option.subControls |= QStyle::SC_SpinBoxUp | QStyle::SC_SpinBoxDown;
  const int editHeight = minimum ? edit->minimumSizeHint().height() : edit->sizeHint().height();
  const QSize styled = q.style()->sizeFromContents(QStyle::CT_SpinBox, &option, QSize(editWidth, editHeight), &q);
  return {editWidth + scale().pixelsX(arrangement::besideText(f.Style, borderStyle())), styled.height()};
}

// ---- construction ----

VekTextWidget::VekTextWidget(QWidget* parent) : VekTextWidget(Start::PlacedAnew, parent) {}

// The accessible interfaces are installed before the first widget's parts
// are made: Qt keeps the interface it first made for an object, and one
// made for TxtBox before them would be a plain line edit's for good.
std::unique_ptr<VekTextWidget::Site> VekTextWidget::makeSite(VekTextWidget& owner) {
  installAccessibility();
  return std::make_unique<Site>(owner);
}

VekTextWidget::VekTextWidget(Start start, QWidget* parent) : QWidget(parent), d_(makeSite(*this)) {
  Site& site = *d_;
  site.control = std::make_unique<vekText>(site);
  site.edit->focusLeft = [this](Qt::FocusReason reason) { d_->focusLeft(reason); };
  site.box.setColourSource(this);
  site.edit->numericStyle = [this] { return d_->control && d_->control->Style() != AsTextBox; };
  site.edit->extendMenu = [this](QMenu& menu) { d_->addSteps(menu); };
  setFocusPolicy(Qt::StrongFocus);
  setFocusProxy(site.edit);
  // Like a spin box: as high as the font needs, as wide as the layout gives.
  setSizePolicy(QSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed, QSizePolicy::SpinBox));
  resize(site.scale().pixelSize(created::ContainerWidth, created::ContainerHeight));
  site.setNotifiedSize(size());
  site.clientArea.hold();
  site.frameChanged();
  if (start == Start::PlacedAnew) site.guard.run([&] { site.control->InitProperties(); });
  site.clientArea.release();
  site.lastValue = site.control->fields().Value;
  site.textRevision = site.box.revision();
  site.basis = site.hintBasis();
}

VekTextWidget::~VekTextWidget() {
  d_->edit->focusLeft = nullptr;
  d_->control.reset();  // detaches from the constituents
  // The constituents go before the adapters that refer to them.
  for (QWidget* w : {d_->field.widget(), d_->upDown.widget(), static_cast<QWidget*>(d_->edit)}) delete w;
}

vekText& VekTextWidget::control() {
  d_->finishLoad();
  return *d_->control;
}
ControlSite& VekTextWidget::site() {
  d_->finishLoad();
  return *d_;
}
QLineEdit* VekTextWidget::txtBox() const {
  d_->finishLoad();
  return d_->edit;
}
QWidget* VekTextWidget::text2() const {
  return d_->field.widget();
}
QWidget* VekTextWidget::upDown1() const {
  return d_->upDown.widget();
}

// ---- properties ----

// The property system's side: during a form load the values are kept for
// the load; afterwards each is a setter whose errors go to the error signal.
QVariant VekTextWidget::readProperty(const char* name) const {
  return d_->readProperty(name);
}
void VekTextWidget::writeProperty(const char* name, const QVariant& value) {
  d_->writeProperty(name, value);
}

// The typed side: the control's getters and setters, with their rules. A
// value a setter refuses goes to the error signal and leaves the control as
// it was.
int VekTextWidget::maxLength() {
  // The getter hands the stored length to TxtBox; a length TxtBox would
  // refuse stays in the field and is read without it.
  d_->finishLoad();
  const int length = d_->control->fields().MaxLength;
  if (length >= 0) d_->enter([&] { d_->control->MaxLength(); });
  return length;
}
void VekTextWidget::setMaxLength(int length) {
  d_->call([&] { d_->control->setMaxLength(std::int32_t{length}); });
}
int VekTextWidget::decPlaces() const {
  d_->finishLoad();
  return d_->control->DecPlaces();
}
void VekTextWidget::setDecPlaces(int places) {
  d_->call([&] { d_->control->setDecPlaces(std::int32_t{places}); });
}
double VekTextWidget::value() const {
  d_->finishLoad();
  return d_->control->Value();
}
void VekTextWidget::setValue(double value) {
  d_->call([&] { d_->control->setValue(value); });
}
QString VekTextWidget::text() const {
  d_->finishLoad();
  return fromUtf8(d_->control->Text());
}
void VekTextWidget::setText(const QString& text) {
  d_->call([&] { d_->control->setText(toUtf8(text)); });
}
VekTextWidget::vekStyle VekTextWidget::controlStyle() const {
  d_->finishLoad();
  return static_cast<vekStyle>(d_->control->Style());
}
void VekTextWidget::setControlStyle(int style) {
  d_->call([&] { d_->control->setStyle(std::int32_t{style}); });
}
float VekTextWidget::increment() const {
  d_->finishLoad();
  return d_->control->Increment();
}
void VekTextWidget::setIncrement(float increment) {
  d_->call([&] { d_->control->setIncrement(increment); });
}
double VekTextWidget::maxValue() const {
  d_->finishLoad();
  return d_->control->MaxValue();
}
void VekTextWidget::setMaxValue(double value) {
  d_->call([&] { d_->control->setMaxValue(value); });
}
double VekTextWidget::minValue() const {
  d_->finishLoad();
  return d_->control->MinValue();
}
void VekTextWidget::setMinValue(double value) {
  d_->call([&] { d_->control->setMinValue(value); });
}
bool VekTextWidget::wrap() const {
  d_->finishLoad();
  return d_->control->Wrap();
}
void VekTextWidget::setWrap(bool wrap) {
  d_->call([&] { d_->control->setWrap(wrap); });
}
int VekTextWidget::alignment() const {
  d_->finishLoad();
  return d_->control->Alignment();
}
void VekTextWidget::setAlignment(int alignment) {
  d_->call([&] { d_->control->setAlignment(std::int32_t{alignment}); });
}
int VekTextWidget::appearance() const {
  d_->finishLoad();
  return d_->control->Appearance();
}
void VekTextWidget::setAppearance(int appearance) {
  d_->call([&] { d_->control->setAppearance(std::int32_t{appearance}); });
}
quint32 VekTextWidget::backColor() const {
  d_->finishLoad();
  return static_cast<quint32>(d_->control->BackColor());
}
void VekTextWidget::setBackColor(quint32 colour) {
  d_->call([&] { d_->control->setBackColor(static_cast<std::int32_t>(colour)); });
}
VekTextWidget::vekBorderStyle VekTextWidget::borderStyle() const {
  d_->finishLoad();
  return static_cast<vekBorderStyle>(d_->control->BorderStyle());
}
void VekTextWidget::setBorderStyle(int style) {
  d_->call([&] { d_->control->setBorderStyle(std::int32_t{style}); });
}
bool VekTextWidget::controlEnabled() const {
  d_->finishLoad();
  return d_->control->Enabled();
}
void VekTextWidget::setControlEnabled(bool enabled) {
  d_->call([&] { d_->control->setEnabled(enabled); });
}
QFont VekTextWidget::controlFont() const {
  d_->finishLoad();
  return d_->edit->font();
}
void VekTextWidget::setControlFont(const QFont& font) {
  d_->call([&] { d_->control->setFont(fromQFont(font, logicalDpiY())); });
}
quint32 VekTextWidget::foreColor() const {
  d_->finishLoad();
  return static_cast<quint32>(d_->control->ForeColor());
}
void VekTextWidget::setForeColor(quint32 colour) {
  d_->call([&] { d_->control->setForeColor(static_cast<std::int32_t>(colour)); });
}
bool VekTextWidget::hideSelection() const {
  return d_->control->HideSelection();
}  // never stored
bool VekTextWidget::locked() const {
  d_->finishLoad();
  return d_->control->Locked();
}
void VekTextWidget::setLocked(bool locked) {
  d_->call([&] { d_->control->setLocked(locked); });
}
bool VekTextWidget::multiLine() const {
  return d_->control->MultiLine();
}  // never stored
int VekTextWidget::selStart() const {
  d_->finishLoad();
  return d_->control->SelStart();
}
void VekTextWidget::setSelStart(int caret) {
  d_->call([&] { d_->control->setSelStart(std::int32_t{caret}); });
}

QColor VekTextWidget::resolvedColour(quint32 colour) const {
  return resolveColour(static_cast<std::int32_t>(colour), palette());
}

// ---- the host's side ----

void VekTextWidget::stepUp() {
  d_->call([&] { d_->control->StepUp(); });
}
void VekTextWidget::stepDown() {
  d_->call([&] { d_->control->StepDown(); });
}

void VekTextWidget::readProperties(const QVariantMap& stored) {
  d_->finishLoad();
  d_->readStored(stored);
}

bool VekTextWidget::localeDecimalPoint() const {
  return d_->localeDecimalPoint;
}
void VekTextWidget::setLocaleDecimalPoint(bool localePoint) {
  d_->localeDecimalPoint = localePoint;
  d_->followSeparator();
}

bool VekTextWidget::designTime() const {
  return d_->designTime;
}
void VekTextWidget::setDesignTime(bool designTime) {
  d_->designTime = designTime;
}

void VekTextWidget::showAboutBox() {
  d_->enter([&] { d_->control->ShowAboutBox(); });
}

QSize VekTextWidget::twipsSize() const {
  return {d_->width(), d_->height()};
}

void VekTextWidget::setTwipsSize(int width, int height) {
  d_->finishLoad();
  d_->setHostSize(width, height);
}

bool VekTextWidget::autoPaint() const {
  return d_->autoPaint;
}
void VekTextWidget::setAutoPaint(bool paint) {
  d_->autoPaint = paint;
}

void VekTextWidget::requestPaint() {
  d_->requestPaint();
}

// ---- size ----

QSize VekTextWidget::sizeHint() const {
  return d_->hint(false);
}
QSize VekTextWidget::minimumSizeHint() const {
  return d_->hint(true);
}

// ---- Qt events ----

// Qt's own resizes below the least size the arrangement fits lay the control
// out at that least size, cut off at the widget's edges.
void VekTextWidget::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  d_->sized(size());
}

void VekTextWidget::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  d_->finishLoad();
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
  event->setAccepted(d_->wheel(event->angleDelta().y(), d_->edit->hasFocus()));
}

void VekTextWidget::changeEvent(QEvent* event) {
  switch (event->type()) {
    case QEvent::PaletteChange:
      d_->box.applyColours();
      for (QWidget* w : {d_->field.widget(), d_->upDown.widget()})
        if (w) w->update();
      break;
    case QEvent::StyleChange:
    case QEvent::FontChange:
      d_->frameChanged();
      updateGeometry();
      break;
    case QEvent::LocaleChange: d_->followSeparator(); break;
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
  const int border = d_->borderPixels(d_->scale());
  if (border > 0 && d_->appearance() == 1) {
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
    case QEvent::ScreenChangeInternal:
      d_->frameChanged();
      d_->clientArea.applyAll();
      break;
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
