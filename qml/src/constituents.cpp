/*
 * Places the constituents as Qt Quick items inside the container's client area and defines the
 * items for Text2 and UpDown1. A Placement gets its item from make() the first time it is made;
 * place() then converts its twips to pixels with the screen's scale and clips the result to the
 * client area, and stackAt() orders siblings by z. FieldItem paints one rectangle in the field
 * colour. ButtonPairItem passes mouse presses, moves, releases and timer ticks to a
 * ButtonPairPresses, which repaints the item through update(). Appearance is held by reference and
 * read at each paint, so the container's copy must outlive the items.
 */
#include "constituents.h"

#include <QMouseEvent>
#include <QQuickWindow>
#include <QSGNode>
#include <algorithm>

#include "vektext/runtime/error.h"

namespace vektext::qml {

// ---- the client area ----

TwipsScale ClientArea::scale() const {
  const QQuickWindow* window = container_.window();
  // Before the container is in a window there is no screen, and the scale is taken for a null
  // screen.
  return TwipsScale::of(window ? window->screen() : nullptr);
}

// ---- placement ----

bool Placement::makeNow() {
  // The default make returns null, so makeNow fails for a constituent whose item is attached
  // rather than made.
  item_ = make();
  return item_ != nullptr;
}

void Placement::place() {
  const QRectF client = area_.rect();
  const QRectF twips = area_.scale().pixelRect(left(), top(), width(), height());
  // The rectangle is clipped to the client area: with the client at (2, 2, 100, 20) and the item
  // at (90, 0, 30, 20), it is shown at (92, 2, 10, 20).
  const QRectF shown = twips.translated(client.topLeft()) & client;
  item_->setPosition(shown.topLeft());
  item_->setSize(shown.size());
  item_->setVisible(visible());
}

// Items stack by z among their siblings: back to front, 1 to 3.
void Placement::stackAt(std::size_t fromBack) {
  // fromBack 0 gives z 1, so z stays above the default of 0 of the container's other children.
  item_->setZ(static_cast<qreal>(fromBack + 1));
}

// ---- Text2 ----

FieldItem::FieldItem(const Appearance& appearance, QQuickItem* parent)
    : QQuickItem(parent), appearance_(appearance) {
  setObjectName(QStringLiteral("Text2"));
  setFlag(ItemHasContents);
}

QSGNode* FieldItem::updatePaintNode(QSGNode* node, UpdatePaintNodeData*) {
  // The root node is made once; drawField reuses the rectangle nodes under it at every later
  // paint.
  if (!node) node = new QSGNode;
  drawField(*node, *window(), boundingRect(), appearance_.field);
  return node;
}

QuickField::QuickField(ClientArea& area, const Appearance& appearance)
    : Placement(area, "Text2", created::Text2), appearance_(appearance) {}

QQuickItem* QuickField::make() {
  return new FieldItem(appearance_, &area().container());
}

// ---- UpDown1 ----

ButtonPairItem::ButtonPairItem(HostGuard& guard, const Appearance& appearance, QQuickItem* parent)
    : QQuickItem(parent), appearance_(appearance), presses_(guard, *this, [this] { update(); }) {
  setObjectName(QStringLiteral("UpDown1"));
  setFlag(ItemHasContents);
  setAcceptedMouseButtons(Qt::LeftButton);
}

ButtonPairItem::Half ButtonPairItem::halfAt(QPointF position) const {
  if (!boundingRect().contains(position)) return Half::None;
  // The split is floor(height / 2), as in drawButtons: with a height of 21, y below 10 is Up and
  // the other 11 rows are Down.
  return position.y() < std::floor(height() / 2) ? Half::Up : Half::Down;
}

QSGNode* ButtonPairItem::updatePaintNode(QSGNode* node, UpdatePaintNodeData*) {
  if (!node) node = new QSGNode;
  ButtonsLook look;
  look.style = appearance_.style;
  look.rect = boundingRect();
  // 0 draws no half pressed, 1 the upper and 2 the lower, the values drawButtons compares with its
  // half numbers.
  look.pressed = !presses_.sunken() ? 0 : presses_.held() == Half::Up ? 1 : 2;
  look.enabled = isEnabled();
  look.field = appearance_.field;
  drawButtons(*node, *window(), look, appearance_.palette);
  return node;
}

void ButtonPairItem::mousePressEvent(QMouseEvent* event) {
  const Half half = event->button() == Qt::LeftButton ? halfAt(event->position()) : Half::None;
  // A press on a half is the button's; any other goes on to the items beneath.
  event->accept();
  // When presses_ refuses the press, the event is ignored and goes on to the items beneath.
  if (!presses_.press(half, kRepeatDelay)) event->ignore();
}

void ButtonPairItem::mouseMoveEvent(QMouseEvent* event) {
  presses_.moveTo(halfAt(event->position()));
}

void ButtonPairItem::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) presses_.stop();
}

void ButtonPairItem::mouseUngrabEvent() {
  // A lost grab ends a held half, so it does not keep repeating with no release to come.
  presses_.stop();
}

void ButtonPairItem::timerEvent(QTimerEvent* event) {
  // Timer events that are not the repeat timer of presses_ go to the base class.
  if (!presses_.tick(event->timerId(), kRepeatInterval)) QQuickItem::timerEvent(event);
}

void ButtonPairItem::itemChange(ItemChange change, const ItemChangeData& data) {
  // A held half stops when the item is hidden or disabled, and a change in enabled repaints it in
  // the other colour group.
  if ((change == ItemVisibleHasChanged || change == ItemEnabledHasChanged) && !data.boolValue)
    presses_.stop();
  if (change == ItemEnabledHasChanged) update();
  QQuickItem::itemChange(change, data);
}

QuickUpDown::QuickUpDown(ClientArea& area, HostGuard& guard, const Appearance& appearance)
    : Placement(area, "UpDown1", created::UpDown1), guard_(guard), appearance_(appearance) {}

void QuickUpDown::setListener(vektext::UpDownListener* listener) {
  listener_ = listener;
  // item() is null until make has run; when it is not null, it is the ButtonPairItem that make
  // created.
  if (auto* button = static_cast<ButtonPairItem*>(item())) button->setListener(listener);
}

QQuickItem* QuickUpDown::make() {
  auto* button = new ButtonPairItem(guard_, appearance_, &area().container());
  // A listener set before the button existed is passed on here.
  button->setListener(listener_);
  return button;
}

}  // namespace vektext::qml
