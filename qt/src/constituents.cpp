/*
 * Lays the control's constituents out on its container and paints the drawn ones. Each constituent
 * is placed in twips; ClientArea turns those into pixels cut to the client area and keeps a fixed
 * list of the drawn constituents. A drawn constituent, such as the up-down pair, only records its
 * pixel rectangle, visibility and stacking, and is painted by the container. Placement sizes the
 * one real widget so that a drawn constituent stacked above it cuts its right side. When a drawn
 * one moves, restyles or restacks, it repaints the container and marks the area changed, and
 * settled() refits the widget once when a refit is pending.
 */
#include "constituents.h"

#include <QPainter>
#include <QPixmapCache>
#include <QStyle>
#include <utility>

#include "units.h"

namespace vektext::qt {
namespace {

// Where twips of the client area land in the container's pixels, cut to
// the client area so that nothing covers the border.
QRect pixelsOf(const ClientArea& area, const host::Constituent& c) {
  // For example, with the client rectangle at (2,2) and a constituent scaling to (0,0,30,20), the
  // result is (2,2,30,20), then cut to whatever part of it lies inside the client rectangle.
  const QRect client = area.rect();
  const QRect twips = area.scale().pixelRect(c.left(), c.top(), c.width(), c.height());
  return twips.translated(client.topLeft()) & client;
}

}  // namespace

// ---- the client area ----

bool ClientArea::rescale() {
  const TwipsScale now = TwipsScale::of(container_);
  // An unchanged DPI returns false, so a caller can skip laying out again.
  if (now.dpiX() == scale_.dpiX() && now.dpiY() == scale_.dpiY()) return false;
  scale_ = now;
  return true;
}

void ClientArea::addDrawn(Drawn& constituent) {
  // The list has a fixed capacity; a constituent beyond it is not recorded, and then never cuts
  // the widget.
  if (drawnCount_ < std::size(drawn_)) drawn_[drawnCount_++] = &constituent;
}

void ClientArea::settled() {
  if (!refit_) return;
  // Cleared before fitting, so a settle reached again from inside fit does not fit a second time.
  refit_ = false;
  if (widget_ && widget_->widget()) widget_->fit();
}

QRect ClientArea::uncovered(QRect r, std::size_t widgetFromBack) const {
  // Only a drawn constituent that is shown and stacked at or in front of the widget cuts it, and
  // only from the right: with r spanning 0..99 and a cover starting at 80, r ends at 79; a cover
  // starting at or left of r's left edge leaves r as it is.
  for (std::size_t i = 0; i < drawnCount_; ++i) {
    const Drawn& d = *drawn_[i];
    if (!d.shown() || d.fromBack() < widgetFromBack) continue;
    const QRect cover = d.covers();
    if (cover.intersects(r) && cover.left() > r.left()) r.setRight(std::min(r.right(), cover.left() - 1));
  }
  return r;
}

// ---- the widget's placement ----

void Placement::fit() {
  const QRect r = area_.uncovered(pixelsOf(area_, *this), fromBack_);
  // Geometry and visibility are set only when they differ, so a fit with nothing changed sends the
  // widget no events.
  if (widget_->geometry() != r) widget_->setGeometry(r);
  if (widget_->isHidden() == visible()) widget_->setVisible(visible());
}

// One widget among drawn constituents: its place in the stack decides only
// which of them cut it.
void Placement::stackAt(std::size_t fromBack) {
  if (fromBack_ == fromBack) return;
  fromBack_ = fromBack;
  area_.changed();
}

// ---- drawn constituents ----

Drawn::Drawn(ClientArea& area, const char* name, const created::Place& created)
    : Constituent(area, name, created), area_(area) {
  // Each drawn constituent registers itself as it is built, so uncovered() can consult it.
  area.addDrawn(*this);
}

void Drawn::place() {
  const QRect r = pixelsOf(area_, *this);
  // restyled() runs before the early return, not inside the condition, so the style's button
  // rectangles are refreshed even when nothing else changed.
  const bool restyledNow = restyled();
  if (r == rect_ && visible() == shown_ && !restyledNow) return;
  rect_ = r;
  shown_ = visible();
  // The container paints drawn constituents, so a change repaints it, and marking the area changed
  // lets the widget be cut again.
  area_.container().update();
  area_.changed();
}

void Drawn::stackAt(std::size_t fromBack) {
  if (fromBack_ == fromBack) return;
  fromBack_ = fromBack;
  area_.container().update();
  area_.changed();
}

// ---- UpDown1 ----

QtUpDown::QtUpDown(ClientArea& area, HostGuard& guard, std::function<bool()> spinBoxFrame)
    : Drawn(area, "UpDown1", created::UpDown1),
      spinBoxFrame_(std::move(spinBoxFrame)),
      presses_(guard, area.container(), [this] { this->area().container().update(covers()); }) {}

QStyleOptionSpinBox QtUpDown::styleOption(const QRect& rect) const {
  const QWidget& container = area().container();
  QStyleOptionSpinBox option;
  option.initFrom(&container);
  option.rect = rect;
  option.buttonSymbols = QAbstractSpinBox::UpDownArrows;
  option.subControls = QStyle::SC_SpinBoxUp | QStyle::SC_SpinBoxDown;
  option.stepEnabled = QAbstractSpinBox::StepUpEnabled | QAbstractSpinBox::StepDownEnabled;
  option.frame = false;
  // While a half is held down, the style draws that half as active and sunken.
  if (presses_.sunken()) {
    option.activeSubControls = presses_.held() == ButtonHalf::Up ? QStyle::SC_SpinBoxUp : QStyle::SC_SpinBoxDown;
    option.state |= QStyle::State_Sunken;
  }
  return option;
}

bool QtUpDown::restyled() {
  QRect up, down;
  // Only with a spin-box frame does the style place the buttons over the whole container;
  // otherwise both rectangles stay empty and the pair covers only its own rectangle.
  if (spinBoxFrame_()) {
    const QWidget& container = area().container();
    QStyleOptionSpinBox option = styleOption(container.rect());
    option.frame = true;
    const QStyle* style = container.style();
    up = style->subControlRect(QStyle::CC_SpinBox, &option, QStyle::SC_SpinBoxUp, &container);
    down = style->subControlRect(QStyle::CC_SpinBox, &option, QStyle::SC_SpinBoxDown, &container);
  }
  // Returns true only when the style's rectangles moved, which makes place() repaint.
  if (up == styleUp_ && down == styleDown_) return false;
  styleUp_ = up;
  styleDown_ = down;
  return true;
}

QRect QtUpDown::covers() const {
  if (!shown()) return {};
  // The union of the pair's own rectangle and the style's button rectangles, so a framed style's
  // buttons also cut the widget.
  return shownRect() | styleUp_ | styleDown_;
}

ButtonHalf QtUpDown::halfAt(QPoint at) const {
  if (!shown()) return ButtonHalf::None;
  if (styleUp_.contains(at)) return ButtonHalf::Up;
  if (styleDown_.contains(at)) return ButtonHalf::Down;
  const QRect own = shownRect();
  if (!own.contains(at)) return ButtonHalf::None;
  // For a pair 21 pixels high at top 0, y 10 gives 10 < 10.5, the upper half, and y 11 the lower.
  return at.y() - own.top() < own.height() / 2.0 ? ButtonHalf::Up : ButtonHalf::Down;
}

// The whole field as the style draws a QDoubleSpinBox's: frame, field in
// TxtBox's colour, the buttons with their background and separator.
void QtUpDown::paintSpinBox(QPainter& painter, const QPalette& colours, bool focused) const {
  const QWidget& container = area().container();
  QStyleOptionSpinBox option = styleOption(container.rect());
  option.palette = colours;
  option.frame = true;
  option.subControls |= QStyle::SC_SpinBoxFrame | QStyle::SC_SpinBoxEditField;
  if (focused) option.state |= QStyle::State_HasFocus;
  container.style()->drawComplexControl(QStyle::CC_SpinBox, &option, &painter, &container);
}

// The pair in its own rectangle, on the field's colour.
void QtUpDown::paint(QPainter& painter, const QPalette& colours) const {
  const QRect rect = shownRect();
  if (rect.isEmpty()) return;
  painter.drawPixmap(rect.topLeft(), picture(rect, colours));
}

// The style's spin-box buttons; a style whose buttons would mostly not fit
// the pair's rectangle gets two bevelled halves with the spin-box arrows
// instead, which fit any size. Drawn once per size, state, palette and
// style and kept in Qt's pixmap cache.
QPixmap QtUpDown::picture(const QRect& rect, const QPalette& colours) const {
  const QWidget& container = area().container();
  const QColor base = colours.color(QPalette::Base);
  const qreal ratio = container.devicePixelRatioF();
  const bool sunken = presses_.sunken();
  // The key holds every input that changes the picture, so a press, a disabled container, a new
  // palette or another style draws afresh.
  const QString key = QStringLiteral("vektext-updown-%1x%2@%3-%4%5-%6-%7-%8-%9")
                          .arg(rect.width())
                          .arg(rect.height())
                          .arg(ratio)
                          .arg(static_cast<int>(presses_.held()))
                          .arg(sunken ? 's' : 'r')
                          .arg(container.isEnabled() ? 'e' : 'd')
                          .arg(colours.cacheKey())
                          .arg(base.rgba())
                          .arg(container.style()->name());
  QPixmap picture;
  if (QPixmapCache::find(key, &picture)) return picture;
  // The pixmap is made in device pixels and tagged with the ratio, so it paints at the pair's
  // logical size and stays sharp.
  picture = QPixmap(rect.size() * ratio);
  picture.setDevicePixelRatio(ratio);
  picture.fill(base);
  QPainter painter(&picture);
  const QRect local(QPoint(0, 0), rect.size());
  QStyleOptionSpinBox spin = styleOption(local);
  spin.palette = colours;
  const QStyle* style = container.style();
  const QRect buttons = style->subControlRect(QStyle::CC_SpinBox, &spin, QStyle::SC_SpinBoxUp, &container) |
                        style->subControlRect(QStyle::CC_SpinBox, &spin, QStyle::SC_SpinBoxDown, &container);
  const QRect shown = local & buttons;
  // The style's buttons are used when at least three quarters of their width and height fit: 12 of
  // 16 pixels gives 48 >= 48 and passes, 11 of 16 does not.
  if (shown.width() * 4 >= buttons.width() * 3 && shown.height() * 4 >= buttons.height() * 3) {
    style->drawComplexControl(QStyle::CC_SpinBox, &spin, &painter, &container);
  } else {
    // The upper half gets the smaller part of an odd height: 21 pixels give 10 above and 11 below.
    const int upper = local.height() / 2;
    for (ButtonHalf half : {ButtonHalf::Up, ButtonHalf::Down}) {
      QStyleOptionButton bevel;
      bevel.initFrom(&container);
      bevel.palette = colours;
      bevel.rect = half == ButtonHalf::Up ? QRect(0, 0, local.width(), upper)
                                          : QRect(0, upper, local.width(), local.height() - upper);
      bevel.state |= (sunken && presses_.held() == half) ? QStyle::State_Sunken : QStyle::State_Raised;
      style->drawPrimitive(QStyle::PE_PanelButtonCommand, &bevel, &painter, &container);
      QStyleOption arrow;
      arrow.initFrom(&container);
      arrow.palette = colours;
      arrow.state = bevel.state;
      // Each arrow is inset one pixel inside its bevel so the bevel's edge stays visible.
      arrow.rect = bevel.rect.adjusted(1, 1, -1, -1);
      style->drawPrimitive(half == ButtonHalf::Up ? QStyle::PE_IndicatorSpinUp : QStyle::PE_IndicatorSpinDown,
                           &arrow, &painter, &container);
    }
  }
  // The painter is ended before the pixmap is cached, so the cached copy holds the finished
  // drawing.
  painter.end();
  QPixmapCache::insert(key, picture);
  return picture;
}

}  // namespace vektext::qt
