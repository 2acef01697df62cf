#include "constituents.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPixmapCache>
#include <QStyleOptionSpinBox>
#include <algorithm>

#include "units.h"
#include "vektext/runtime/error.h"

namespace vektext::qt {

// ---- placement ----

bool Placement::makeNow() {
  widget_ = make();
  return widget_ != nullptr;
}

void Placement::place() {
  const QRect client = area_.rect();
  const QRect twips = TwipsScale::of(area_.container()).pixelRect(left(), top(), width(), height());
  widget_->setGeometry(twips.translated(client.topLeft()) & client);
  widget_->setVisible(visible());
}

// Called back to front: each raised above those behind it.
void Placement::stackAt(std::size_t) {
  widget_->raise();
}

// ---- Text2 ----

FieldFrame::FieldFrame(const QWidget& colourOf, QWidget* parent) : QWidget(parent), colourOf_(colourOf) {
  setFocusPolicy(Qt::NoFocus);
  setObjectName(QStringLiteral("Text2"));
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void FieldFrame::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), colourOf_.palette().base());
}

QtField::QtField(ClientArea& area, const QWidget& colourOf)
    : Placement(area, "Text2", created::Text2), colourOf_(colourOf) {}

QWidget* QtField::make() {
  return new FieldFrame(colourOf_, &area().container());
}

// ---- UpDown1 ----

UpDownButton::UpDownButton(HostGuard& guard, const QWidget& colourOf, QWidget* parent)
    : QWidget(parent), colourOf_(colourOf), presses_(guard, *this, [this] { update(); }) {
  setFocusPolicy(Qt::NoFocus);
  setObjectName(QStringLiteral("UpDown1"));
  setAttribute(Qt::WA_OpaquePaintEvent);
}

UpDownButton::Half UpDownButton::halfAt(QPointF position) const {
  if (!rect().contains(position.toPoint())) return Half::None;
  return position.y() < height() / 2.0 ? Half::Up : Half::Down;
}

QRect UpDownButton::halfRect(Half half) const {
  const int upper = height() / 2;
  return half == Half::Up ? QRect(0, 0, width(), upper) : QRect(0, upper, width(), height() - upper);
}

// The pair as the style draws a spin box's buttons, on the field's colour.
// A style whose buttons would mostly not fit the pair's width gets two
// bevelled halves with the spin-box arrows instead, which fit any size.
QPixmap UpDownButton::picture(Half pressed, bool sunken) const {
  const QBrush base = colourOf_.palette().base();
  const qreal ratio = devicePixelRatioF();
  const QString key = QStringLiteral("vektext-updown-%1x%2@%3-%4%5-%6-%7-%8-%9")
                          .arg(width())
                          .arg(height())
                          .arg(ratio)
                          .arg(static_cast<int>(pressed))
                          .arg(sunken ? 's' : 'r')
                          .arg(isEnabled() ? 'e' : 'd')
                          .arg(palette().cacheKey())
                          .arg(base.color().rgba())
                          .arg(style()->name());
  QPixmap picture;
  if (QPixmapCache::find(key, &picture)) return picture;
  picture = QPixmap(size() * ratio);
  picture.setDevicePixelRatio(ratio);
  picture.fill(base.color());
  QPainter painter(&picture);
  QStyleOptionSpinBox spin;
  spin.initFrom(this);
  spin.rect = rect();
  spin.frame = false;
  spin.buttonSymbols = QAbstractSpinBox::UpDownArrows;
  spin.subControls = QStyle::SC_SpinBoxUp | QStyle::SC_SpinBoxDown;
  spin.stepEnabled = QAbstractSpinBox::StepUpEnabled | QAbstractSpinBox::StepDownEnabled;
  if (sunken) {
    spin.activeSubControls = pressed == Half::Up ? QStyle::SC_SpinBoxUp : QStyle::SC_SpinBoxDown;
    spin.state |= QStyle::State_Sunken;
  }
  const QRect buttons = style()->subControlRect(QStyle::CC_SpinBox, &spin, QStyle::SC_SpinBoxUp, this) |
                        style()->subControlRect(QStyle::CC_SpinBox, &spin, QStyle::SC_SpinBoxDown, this);
  const QRect shown = rect() & buttons;
  if (shown.width() * 4 >= buttons.width() * 3 && shown.height() * 4 >= buttons.height() * 3) {
    style()->drawComplexControl(QStyle::CC_SpinBox, &spin, &painter, this);
  } else {
    for (Half half : {Half::Up, Half::Down}) {
      QStyleOptionButton bevel;
      bevel.initFrom(this);
      bevel.rect = halfRect(half);
      bevel.state |= (sunken && pressed == half) ? QStyle::State_Sunken : QStyle::State_Raised;
      style()->drawPrimitive(QStyle::PE_PanelButtonCommand, &bevel, &painter, this);
      QStyleOption arrow;
      arrow.initFrom(this);
      arrow.state = bevel.state;
      arrow.rect = bevel.rect.adjusted(1, 1, -1, -1);
      style()->drawPrimitive(half == Half::Up ? QStyle::PE_IndicatorSpinUp : QStyle::PE_IndicatorSpinDown,
                             &arrow, &painter, this);
    }
  }
  painter.end();
  QPixmapCache::insert(key, picture);
  return picture;
}

void UpDownButton::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.drawPixmap(0, 0, picture(presses_.held(), presses_.sunken()));
}

void UpDownButton::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  presses_.press(halfAt(event->position()),
                 style()->styleHint(QStyle::SH_SpinBox_ClickAutoRepeatThreshold, nullptr, this));
}

void UpDownButton::mouseMoveEvent(QMouseEvent* event) {
  presses_.moveTo(halfAt(event->position()));
}

void UpDownButton::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) presses_.stop();
}

void UpDownButton::mouseDoubleClickEvent(QMouseEvent*) {
  // The second press of a double click has already clicked.
}

void UpDownButton::timerEvent(QTimerEvent* event) {
  const int repeat = style()->styleHint(QStyle::SH_SpinBox_ClickAutoRepeatRate, nullptr, this);
  if (!presses_.tick(event->timerId(), repeat)) QWidget::timerEvent(event);
}

void UpDownButton::hideEvent(QHideEvent* event) {
  presses_.stop();
  QWidget::hideEvent(event);
}

void UpDownButton::changeEvent(QEvent* event) {
  if (event->type() == QEvent::EnabledChange && !isEnabled()) presses_.stop();
  QWidget::changeEvent(event);
}

QtUpDown::QtUpDown(ClientArea& area, HostGuard& guard, const QWidget& colourOf)
    : Placement(area, "UpDown1", created::UpDown1), guard_(guard), colourOf_(colourOf) {}

void QtUpDown::setListener(vektext::UpDownListener* listener) {
  listener_ = listener;
  if (auto* button = static_cast<UpDownButton*>(widget())) button->setListener(listener);
}

QWidget* QtUpDown::make() {
  auto* button = new UpDownButton(guard_, colourOf_, &area().container());
  button->setListener(listener_);
  return button;
}

}  // namespace vektext::qt
