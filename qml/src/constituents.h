#pragma once
// The constituents as Qt Quick items: where all three are placed (twips in
// the container's client area, vektext/host/constituent_placement.h), Text2 (the field behind the button) and
// UpDown1 (the button pair, pressed and held as Qt Quick's buttons repeat).

#include <QColor>
#include <QPalette>
#include <QPointer>
#include <QQuickItem>
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "button_pair_presses.h"
#include "host_guard.h"
#include "look.h"
#include "units.h"
#include "vektext/host/constituent_placement.h"
#include "vektext/platform/created_design.h"
#include "vektext/platform/widgets.h"

namespace vektext::qml {

using vektext::qt::HostGuard;
using vektext::qt::TwipsScale;

// What the constituents are drawn with; the container keeps it up to date
// and tells them to draw again.
struct Appearance {
  Style style = Style::Fusion;
  QPalette palette;  // as paletteOf gives it
  QColor field;      // the text box's colour
};

// The container's client area: the rectangle inside its border where the
// constituents live.
class ClientArea final : public host::ConstituentArea {
 public:
  // `rect` gives the client area in the container's coordinates.
  ClientArea(QQuickItem& container, std::function<QRectF()> rect)
      : container_(container), rect_(std::move(rect)) {}

  QQuickItem& container() const { return container_; }
  QRectF rect() const { return rect_(); }
  // Twips at the logical resolution of the container's screen.
  TwipsScale scale() const;

 private:
  QQuickItem& container_;
  std::function<QRectF()> rect_;
};

// A constituent made of a Qt Quick item, put in pixels at its screen's
// logical resolution.
class Placement : public host::Constituent {
 public:
  Placement(ClientArea& area, const char* name, const created::Place& created)
      : Constituent(area, name, created), area_(area) {}

  QQuickItem* item() const { return item_; }  // nullptr while not made
  ClientArea& area() const { return area_; }

 protected:
  // The item, for a constituent made with the control.
  void attach(QQuickItem& item) { item_ = &item; }
  // Makes the item of a constituent made when it is first shown.
  virtual QQuickItem* make() { return nullptr; }

 private:
  bool made() const override { return item_ != nullptr; }
  bool makeNow() override;
  void place() override;
  void stackAt(std::size_t fromBack) override;

  ClientArea& area_;
  QPointer<QQuickItem> item_;
};

// Text2: the field behind the up-down button, in the text box's colour, so
// that box and button read as one field. It takes no focus and no mouse.
class FieldItem final : public QQuickItem {
 public:
  FieldItem(const Appearance& appearance, QQuickItem* parent);

 protected:
  QSGNode* updatePaintNode(QSGNode* node, UpdatePaintNodeData* data) override;

 private:
  const Appearance& appearance_;
};

// UpDown1: two halves, each a button, pressed and held as
// button_pair_presses.h says, repeating after 300 ms and then every 100 ms,
// as Qt Quick's buttons repeat. The second press of a double click clicks
// again.
class ButtonPairItem final : public QQuickItem {
 public:
  static constexpr int kRepeatDelay = 300;     // ms before a held half repeats
  static constexpr int kRepeatInterval = 100;  // ms between repeats

  ButtonPairItem(HostGuard& guard, const Appearance& appearance, QQuickItem* parent);
  void setListener(vektext::UpDownListener* listener) { presses_.setListener(listener); }

 protected:
  QSGNode* updatePaintNode(QSGNode* node, UpdatePaintNodeData* data) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseUngrabEvent() override;
  void timerEvent(QTimerEvent* event) override;
  void itemChange(ItemChange change, const ItemChangeData& data) override;

 private:
  using Half = qt::ButtonHalf;
  Half halfAt(QPointF position) const;

  const Appearance& appearance_;
  qt::ButtonPairPresses presses_;
};

class QuickUpDown final : public Placement, public vektext::UpDown {
 public:
  QuickUpDown(ClientArea& area, HostGuard& guard, const Appearance& appearance);
  void setListener(vektext::UpDownListener* listener) override;

 protected:
  QQuickItem* make() override;

 private:
  HostGuard& guard_;
  const Appearance& appearance_;
  vektext::UpDownListener* listener_ = nullptr;  // kept until the button is made
};

class QuickField final : public Placement {
 public:
  QuickField(ClientArea& area, const Appearance& appearance);

 protected:
  QQuickItem* make() override;

 private:
  const Appearance& appearance_;
};

}  // namespace vektext::qml
