#pragma once
// The constituents as Qt Quick items: where all three are placed (twips in
// the container's client area, held back while the control is busy, cut to
// the client area), Text2 (the field behind the button) and UpDown1 (the
// button pair, pressed and held as Qt Quick's buttons repeat).

#include <QBasicTimer>
#include <QColor>
#include <QPalette>
#include <QPointer>
#include <QQuickItem>
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "host_guard.h"
#include "look.h"
#include "units.h"
#include "vektext/platform/created_design.h"
#include "vektext/platform/widgets.h"

namespace vektext::qml {

using vektext::qt::HostGuard;
using vektext::qt::TwipsScale;

class Placement;

// What the constituents are drawn with; the container keeps it up to date
// and tells them to draw again.
struct Appearance {
  Style style = Style::Fusion;
  QPalette palette;  // as paletteOf gives it
  QColor field;      // the text box's colour
};

// The container's client area: the rectangle inside its border where the
// constituents live, the stacking order the control asked for, and the
// batching of placements. While the control is at work (a setter, a Paint,
// a Resize) it may move a constituent several times; the placements are
// only recorded then, and each item is moved once when the work is done.
// A constituent that is hidden whenever the work is done is never made: a
// number box has no button and no button field at all.
class ClientArea {
 public:
  // `rect` gives the client area in the container's coordinates.
  ClientArea(QQuickItem& container, std::function<QRectF()> rect)
      : container_(container), rect_(std::move(rect)) {}

  QQuickItem& container() const { return container_; }
  QRectF rect() const { return rect_(); }
  // Twips at the logical resolution of the container's screen.
  TwipsScale scale() const;

  // Placements made while held reach their items at the last release.
  void hold() { ++holds_; }
  void release();
  // Every constituent again, as after the client area or the resolution changed.
  void applyAll();

  // Names from front to back, as the control stacked them.
  std::vector<std::string> frontToBack() const;

 private:
  friend class Placement;
  void enlist(Placement& placement);
  void placed(Placement& placement);
  void raise(Placement& placement);
  void apply(Placement& placement);
  void restack();

  QQuickItem& container_;
  std::function<QRectF()> rect_;
  std::array<Placement*, 3> stack_{};  // back to front
  std::size_t count_ = 0;
  int holds_ = 0;
};

// Placement of one constituent. The twips are kept as the control set them
// and read back unchanged; the item is put where they say in pixels at its
// screen's logical resolution, cut to the client area, so that nothing covers
// the border. A constituent that extends below the client area (TxtBox is as
// high as the whole control) therefore centres its text in what shows.
class Placement : public virtual vektext::Widget {
 public:
  Placement(ClientArea& area, const char* name, const created::Place& created);
  Placement(const Placement&) = delete;
  Placement& operator=(const Placement&) = delete;

  std::int32_t left() const override { return left_; }
  void setLeft(std::int32_t twips) override;
  std::int32_t top() const override { return top_; }
  void setTop(std::int32_t twips) override;
  std::int32_t width() const override { return width_; }
  void setWidth(std::int32_t twips) override;  // negative: error 380
  std::int32_t height() const override { return height_; }
  void setHeight(std::int32_t twips) override;  // negative: error 380
  bool visible() const override { return visible_; }
  void setVisible(bool visible) override;
  void zOrder() override;

  const char* name() const { return name_; }
  QQuickItem* item() const { return item_; }  // nullptr while not made
  ClientArea& area() const { return area_; }

 protected:
  // The item, for a constituent made with the control.
  void attach(QQuickItem& item) { item_ = &item; }
  // Makes the item of a constituent made when it is first shown.
  virtual QQuickItem* make() { return nullptr; }

 private:
  friend class ClientArea;
  ClientArea& area_;
  const char* name_;
  QPointer<QQuickItem> item_;
  std::int32_t left_, top_, width_, height_;  // twips, relative to the client area
  bool visible_ = true;
  bool pending_ = false;  // placed while the area was held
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

// UpDown1: two halves, each a button. A press on a half clicks it at once;
// held down, it clicks again after a delay and then at a steady rate (300 and
// 100 ms, as Qt Quick's buttons repeat), while the pointer stays on it:
//
//   state    event                               action                         next
//   idle     left press on a half                click it, start the delay      delay
//   delay    delay over                          click if the pointer is on it  repeat
//   repeat   repeat tick                         click if the pointer is on it  repeat
//   delay,   release, grab lost, hidden,         stop the timer                 idle
//   repeat   disabled, or an error raised by a click
//
// Moving off the half only pauses the clicks (the half is drawn raised);
// moving back resumes them. The second press of a double click clicks again.
class ButtonPairItem final : public QQuickItem {
 public:
  static constexpr int kRepeatDelay = 300;     // ms before a held half repeats
  static constexpr int kRepeatInterval = 100;  // ms between repeats

  ButtonPairItem(HostGuard& guard, const Appearance& appearance, QQuickItem* parent);
  void setListener(vektext::UpDownListener* listener) { listener_ = listener; }

 protected:
  QSGNode* updatePaintNode(QSGNode* node, UpdatePaintNodeData* data) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseUngrabEvent() override;
  void timerEvent(QTimerEvent* event) override;
  void itemChange(ItemChange change, const ItemChangeData& data) override;

 private:
  enum class Half : std::uint8_t { None, Up, Down };
  Half halfAt(QPointF position) const;
  void click(Half half);
  void stop();

  HostGuard& guard_;
  const Appearance& appearance_;
  vektext::UpDownListener* listener_ = nullptr;
  QBasicTimer timer_;          // the initial delay, then the repeat ticks
  Half pressed_ = Half::None;  // the half held down; None when idle
  bool over_ = false;          // the pointer is on the half held down
  bool repeating_ = false;     // the initial delay is over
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
