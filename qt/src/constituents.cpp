#include "constituents.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyleOption>
#include <QStylePainter>

#include "units.h"
#include "vektext/runtime/error.h"

namespace vektext::qt {

// ---- placement ----

Placement::Placement(QWidget& widget, std::int32_t left, std::int32_t top, std::int32_t width,
                     std::int32_t height)
    : widget_(widget), left_(left), top_(top), width_(width), height_(height) {
  applyGeometry();
}

void Placement::setLeft(std::int32_t twips) {
  left_ = twips;
  applyGeometry();
}

void Placement::setTop(std::int32_t twips) {
  top_ = twips;
  applyGeometry();
}

void Placement::setWidth(std::int32_t twips) {
  if (twips < 0) throw Error(ErrorNumber::InvalidPropertyValue);
  width_ = twips;
  applyGeometry();
}

void Placement::setHeight(std::int32_t twips) {
  if (twips < 0) throw Error(ErrorNumber::InvalidPropertyValue);
  height_ = twips;
  applyGeometry();
}

void Placement::applyGeometry() {
  widget_.setGeometry(TwipsScale::of(widget_).pixelRect(left_, top_, width_, height_));
}

// ---- Text2 ----

FieldFrame::FieldFrame(QWidget* parent) : QFrame(parent) {
  setFocusPolicy(Qt::NoFocus);
  setObjectName(QStringLiteral("Text2"));
}

void FieldFrame::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  QStyleOptionFrame option;
  option.initFrom(this);
  option.lineWidth = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, this);
  option.midLineWidth = 0;
  option.state |= QStyle::State_Sunken;
  style()->drawPrimitive(QStyle::PE_PanelLineEdit, &option, &painter, this);
}

// ---- UpDown1 ----

UpDownButton::UpDownButton(HostGuard& guard, QWidget* parent) : QWidget(parent), guard_(guard) {
  setFocusPolicy(Qt::NoFocus);
  setObjectName(QStringLiteral("UpDown1"));
}

UpDownButton::Half UpDownButton::halfAt(QPointF position) const {
  if (!rect().contains(position.toPoint())) return Half::None;
  return position.y() < height() / 2.0 ? Half::Up : Half::Down;
}

QRect UpDownButton::halfRect(Half half) const {
  const int upper = height() / 2;
  return half == Half::Up ? QRect(0, 0, width(), upper) : QRect(0, upper, width(), height() - upper);
}

void UpDownButton::paintEvent(QPaintEvent*) {
  QStylePainter painter(this);
  for (Half half : {Half::Up, Half::Down}) {
    QStyleOptionButton bevel;
    bevel.initFrom(this);
    bevel.rect = halfRect(half);
    bevel.state |= (pressed_ == half && over_) ? QStyle::State_Sunken : QStyle::State_Raised;
    painter.drawPrimitive(QStyle::PE_PanelButtonCommand, bevel);

    QStyleOption arrow;
    arrow.initFrom(this);
    arrow.state = bevel.state;
    arrow.rect = bevel.rect.adjusted(1, 1, -1, -1);
    painter.drawPrimitive(half == Half::Up ? QStyle::PE_IndicatorSpinUp : QStyle::PE_IndicatorSpinDown, arrow);
  }
}

void UpDownButton::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || pressed_ != Half::None) return;
  const Half half = halfAt(event->position());
  if (half == Half::None) return;
  pressed_ = half;
  over_ = true;
  repeating_ = false;
  update();
  timer_.start(style()->styleHint(QStyle::SH_SpinBox_ClickAutoRepeatThreshold, nullptr, this), this);
  click(half);
}

void UpDownButton::mouseMoveEvent(QMouseEvent* event) {
  if (pressed_ == Half::None) return;
  const bool over = halfAt(event->position()) == pressed_;
  if (over != over_) {
    over_ = over;
    update();
  }
}

void UpDownButton::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) stop();
}

void UpDownButton::mouseDoubleClickEvent(QMouseEvent*) {
  // The second press of a double click has already clicked.
}

void UpDownButton::timerEvent(QTimerEvent* event) {
  if (event->timerId() != timer_.timerId()) {
    QWidget::timerEvent(event);
    return;
  }
  if (!repeating_) {
    repeating_ = true;
    timer_.start(style()->styleHint(QStyle::SH_SpinBox_ClickAutoRepeatRate, nullptr, this), this);
  }
  if (over_) click(pressed_);
}

void UpDownButton::hideEvent(QHideEvent* event) {
  stop();
  QWidget::hideEvent(event);
}

void UpDownButton::changeEvent(QEvent* event) {
  if (event->type() == QEvent::EnabledChange && !isEnabled()) stop();
  QWidget::changeEvent(event);
}

void UpDownButton::click(Half half) {
  const bool completed = guard_.run([&] {
    if (!listener_) return;
    if (half == Half::Up) {
      listener_->onUpClick();
    } else {
      listener_->onDownClick();
    }
  });
  if (!completed) stop();  // an error ends the repeat: it would only fail again
}

void UpDownButton::stop() {
  timer_.stop();
  if (pressed_ != Half::None) update();
  pressed_ = Half::None;
  over_ = false;
  repeating_ = false;
}

QtUpDown::QtUpDown(UpDownButton& button) : Placement(button, 1455, 15, 195, 435), button_(button) {}

}  // namespace vektext::qt
