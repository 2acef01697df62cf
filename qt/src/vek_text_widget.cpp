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
//                        focus leaving the control -> ExitFocus, palette and screen changes,
//                        the pair's presses; the frame, Text2 and UpDown1 drawn

#include "vek_text_widget_site.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QMetaMethod>
#include <QPaintEvent>
#include <QPainter>
#include <QPixmapCache>
#include <QResizeEvent>
#include <QStyleOptionFrame>
#include <QStyleOptionSpinBox>
#include <QTimerEvent>
#include <QWheelEvent>
#include <QWindow>
#include <algorithm>
#include <vector>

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
    : HostSite([this](int number, const std::string& description) {
                 Q_EMIT q.error(number, QString::fromStdString(description));
               }),
      q(owner),
      clientArea(owner),
      edit(new TxtBoxEdit(guard, &owner)),
      box(clientArea, *edit),
      field(clientArea),
      upDown(clientArea, guard, [this] { return sunken(); }) {
  clientArea.setWidgetConstituent(box);
}

vektext::AboutPlatform* VekTextWidget::Site::aboutPlatform() {
  if (!about) about = std::make_unique<QtAboutPlatform>(guard, q);
  return about.get();
}

void VekTextWidget::Site::propertyChanged(std::string_view name) {
  static const QMetaMethod signal = QMetaMethod::fromSignal(&VekTextWidget::propertyChanged);
  if (q.isSignalConnected(signal)) {
    Q_EMIT q.propertyChanged(QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())));
  }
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

// ---- painting ----

// The widget's palette with TxtBox's colour for the field: the widget's own
// where they agree, else one made once for every control with the same
// palette and colour. Styles keep what they draw by the palette's cache
// key, so controls that share a palette share those pictures too.
const QPalette& VekTextWidget::Site::fieldColours() const {
  const QPalette& own = q.palette();
  const QBrush& base = edit->palette().base();
  if (own.base() == base) return own;
  struct Composed {
    qint64 from = -1;  // the widget's palette, by its cache key
    QBrush base;       // TxtBox's colour
    QPalette palette;  // the two together
  };
  static Composed recent[4];
  static std::size_t next = 0;
  for (const Composed& c : recent) {
    if (c.from == own.cacheKey() && c.base == base) return c.palette;
  }
  Composed& made = recent[next++ % std::size(recent)];
  made.from = own.cacheKey();
  made.base = base;
  made.palette = own;
  made.palette.setBrush(QPalette::Base, base);
  return made.palette;
}

// The sunken frame as the style draws a line edit's, with TxtBox's focus
// and read-only states. Drawn once per size, state, palette and style and
// kept in Qt's pixmap cache, as styles keep a spin box's: the controls of
// a form mostly share a few.
QPixmap VekTextWidget::Site::framePicture(const QPalette& colours) const {
  QStyleOptionFrame option;
  option.initFrom(&q);
  option.palette = colours;
  option.lineWidth = q.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &q);
  option.midLineWidth = 0;
  option.state |= QStyle::State_Sunken;
  if (edit->isReadOnly()) option.state |= QStyle::State_ReadOnly;
  option.features = QStyleOptionFrame::None;
  const qreal ratio = q.devicePixelRatioF();
  const QString key = QStringLiteral("vektext-frame-%1x%2@%3-%4-%5-%6-%7")
                          .arg(option.rect.width())
                          .arg(option.rect.height())
                          .arg(ratio)
                          .arg(static_cast<int>(option.state))
                          .arg(static_cast<int>(option.direction))
                          .arg(colours.cacheKey())
                          .arg(q.style()->name());
  QPixmap picture;
  if (QPixmapCache::find(key, &picture)) return picture;
  picture = QPixmap(option.rect.size() * ratio);
  picture.setDevicePixelRatio(ratio);
  picture.fill(Qt::transparent);
  QPainter painter(&picture);
  q.style()->drawPrimitive(QStyle::PE_PanelLineEdit, &option, &painter, &q);
  painter.end();
  QPixmapCache::insert(key, picture);
  return picture;
}

// ---- exposure ----

ExposureWatch::ExposureWatch(QWindow& window) : QObject(&window) {
  window.installEventFilter(this);
}

ExposureWatch& ExposureWatch::of(QWindow& window) {
  for (QObject* child : window.children()) {
    if (auto* watch = dynamic_cast<ExposureWatch*>(child)) return *watch;
  }
  return *new ExposureWatch(window);
}

void ExposureWatch::add(Listener& listener) {
  listener.exposureIndex = listeners_.size();
  listeners_.push_back(&listener);
}

void ExposureWatch::remove(Listener& listener) {
  const std::size_t index = listener.exposureIndex;
  if (index >= listeners_.size() || listeners_[index] != &listener) return;
  listeners_[index] = listeners_.back();
  listeners_[index]->exposureIndex = index;
  listeners_.pop_back();
}

bool ExposureWatch::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Expose && static_cast<QWindow*>(watched)->isExposed()) {
    for (Listener* listener : listeners_) listener->exposed();
  }
  return false;
}

// Qt repaints a window that is uncovered from its own backing store, so
// the window's exposure is watched to send Paint then, too.
void VekTextWidget::Site::watchExposure() {
  QWindow* shownIn = q.window()->windowHandle();
  if (shownIn == exposing) return;
  if (exposing) ExposureWatch::of(*exposing).remove(*this);
  exposing = shownIn;
  if (shownIn) ExposureWatch::of(*shownIn).add(*this);
}

void VekTextWidget::Site::exposed() {
  if (autoPaint && q.isVisible()) requestPaint();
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
  if (d_->exposing) ExposureWatch::of(*d_->exposing).remove(*d_);
  d_->edit->focusLeft = nullptr;
  d_->control.reset();  // detaches from the constituents
  delete d_->edit;      // before the box that refers to it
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
  return nullptr;  // drawn by this widget
}
QWidget* VekTextWidget::upDown1() const {
  return nullptr;  // drawn by this widget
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
  d_->watchExposure();
}

// The window's exposure is watched by one filter of its own (ExposureWatch);
// this widget filters nothing.
bool VekTextWidget::eventFilter(QObject* watched, QEvent* event) {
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
      update();
      break;
    case QEvent::StyleChange:
    case QEvent::FontChange:
      d_->frameChanged();
      d_->clientArea.applyAll();  // the style's buttons may cover TxtBox elsewhere
      updateGeometry();
      break;
    case QEvent::LocaleChange: d_->followSeparator(); break;
    case QEvent::EnabledChange:
      if (!isEnabled()) d_->upDown.presses().stop();
      break;
    default: break;
  }
  QWidget::changeEvent(event);
}

// The field's frame around all three constituents, as a line edit draws
// its own: the style's panel with the focus and read-only states of TxtBox,
// in TxtBox's colour; a flat border is a plain line. A spinner with a
// sunken border is drawn whole as the style draws a spin box: its frame,
// its field and its buttons. Where no constituent covers the client area,
// the field's colour shows, which is also all Text2 shows. TxtBox paints
// its own rectangle, so its repaints never reach this.
void VekTextWidget::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QPalette& colours = d_->fieldColours();
  const int border = d_->borderPixels(d_->scale());
  const bool pair = d_->upDown.shown();
  if (border > 0 && d_->appearance() == 1) {
    if (pair) {
      d_->upDown.paintSpinBox(painter, colours, d_->edit->hasFocus());
      return;
    }
    painter.drawPixmap(0, 0, d_->framePicture(colours));
    return;
  }
  painter.fillRect(contentsRect(), colours.base());
  if (border > 0) {
    painter.setPen(QPen(colours.color(QPalette::WindowText), border));
    painter.setBrush(Qt::NoBrush);
    const qreal half = border / 2.0;
    painter.drawRect(QRectF(rect()).adjusted(half, half, -half, -half));
  }
  if (pair) d_->upDown.paint(painter, colours);
}

// The pair's presses: a left press on a half clicks it and holds it down
// (button_pair_presses.h); a press elsewhere goes on to the form, as a
// press on a field's margin does. The second press of a double click has
// already clicked.
bool VekTextWidget::Site::pairEvent(QEvent* event) {
  ButtonPairPresses& presses = upDown.presses();
  switch (event->type()) {
    case QEvent::MouseButtonPress: {
      auto* mouse = static_cast<QMouseEvent*>(event);
      const ButtonHalf half =
          mouse->button() == Qt::LeftButton ? upDown.halfAt(mouse->position().toPoint()) : ButtonHalf::None;
      if (half == ButtonHalf::None) return false;
      presses.press(half, q.style()->styleHint(QStyle::SH_SpinBox_ClickAutoRepeatThreshold, nullptr, &q));
      return true;
    }
    case QEvent::MouseButtonDblClick:
      return upDown.halfAt(static_cast<QMouseEvent*>(event)->position().toPoint()) != ButtonHalf::None;
    case QEvent::MouseMove:
      if (presses.held() == ButtonHalf::None) return false;
      presses.moveTo(upDown.halfAt(static_cast<QMouseEvent*>(event)->position().toPoint()));
      return true;
    case QEvent::MouseButtonRelease:
      if (presses.held() == ButtonHalf::None) return false;
      if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) presses.stop();
      return true;
    case QEvent::Timer:
      return presses.tick(static_cast<QTimerEvent*>(event)->timerId(),
                          q.style()->styleHint(QStyle::SH_SpinBox_ClickAutoRepeatRate, nullptr, &q));
    case QEvent::Hide: presses.stop(); return false;
    default: return false;
  }
}

bool VekTextWidget::event(QEvent* event) {
  // Only these reach the pair: others (a child added) arrive while the site
  // is still being made.
  switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::MouseButtonRelease:
    case QEvent::Timer:
    case QEvent::Hide:
      if (d_->pairEvent(event)) {
        event->accept();
        return true;
      }
      break;
    default: break;
  }
  switch (event->type()) {
    case QEvent::ScreenChangeInternal:
    case QEvent::ParentChange:
      // Another screen may have another resolution.
      if (d_->clientArea.rescale() || event->type() == QEvent::ScreenChangeInternal) {
        d_->frameChanged();
        d_->clientArea.applyAll();
      }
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
