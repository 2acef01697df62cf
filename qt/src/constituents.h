#pragma once
// The constituents beside the text box: where all three are placed (twips
// in the container's client area, held back while the control is busy and
// clipped to the client area), Text2 (the field behind the button) and
// UpDown1 (an up-down button pair drawn with the style's spin-box arrows).

#include <QBasicTimer>
#include <QPixmap>
#include <QWidget>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "host_guard.h"
#include "vektext/platform/created_design.h"
#include "vektext/platform/widgets.h"

namespace vektext::qt {

class Placement;

// The container's client area: the rectangle inside its border where the
// constituents live, the stacking order the control asked for, and the
// batching of placements. While the control is at work (a setter, a Paint,
// a Resize) it may move a constituent several times; the placements are
// only recorded then, and each widget is moved once when the work is done.
// A constituent that is hidden whenever the work is done is never made: a
// number box has no button and no button field at all.
class ClientArea {
 public:
  explicit ClientArea(QWidget& container) : container_(container) {}

  QWidget& container() const { return container_; }
  QRect rect() const { return container_.contentsRect(); }

  // Placements made while held reach their widgets at the last release.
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

  QWidget& container_;
  std::array<Placement*, 3> stack_{};  // back to front
  std::size_t count_ = 0;
  int holds_ = 0;
};

// Placement of one constituent. The twips are kept as the control set them
// and read back unchanged; the widget is put where they say in pixels at its
// current resolution, cut to the client area, so that nothing covers the
// border. A constituent that extends below the client area (TxtBox is as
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
  QWidget* widget() const { return widget_; }  // nullptr while not made
  ClientArea& area() const { return area_; }

 protected:
  // The widget, for a constituent made with the control.
  void attach(QWidget& widget) { widget_ = &widget; }
  // Makes the widget of a constituent made when it is first shown.
  virtual QWidget* make() { return nullptr; }

 private:
  friend class ClientArea;
  ClientArea& area_;
  const char* name_;
  QWidget* widget_ = nullptr;
  std::int32_t left_, top_, width_, height_;  // twips, relative to the client area
  bool visible_ = true;
  bool pending_ = false;  // placed while the area was held
};

// Text2: the field behind the up-down button, in the text box's own colour
// so that box and button read as one field. It takes no focus and passes its
// mouse events on to the container.
class FieldFrame final : public QWidget {
 public:
  FieldFrame(const QWidget& colourOf, QWidget* parent);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  const QWidget& colourOf_;  // TxtBox, whose background this field shows
};

// UpDown1: two halves, each a button with the style's spin-box arrow. A press
// on a half clicks it at once; held down, it clicks again after the style's
// initial delay and then at its repeat rate, while the pointer stays on it:
//
//   state    event                               action                         next
//   idle     left press on a half                click it, start the delay      delay
//   delay    delay over                          click if the pointer is on it  repeat
//   repeat   repeat tick                         click if the pointer is on it  repeat
//   delay,   release, hidden, disabled, or an    stop the timer                 idle
//   repeat   error raised by a click
//
// Moving off the half only pauses the clicks (the half is drawn raised);
// moving back resumes them. A double click is two presses: two clicks.
// Each half is drawn once per size, state, palette and style and kept in
// Qt's pixmap cache; the button covers its whole rectangle, so a click
// repaints nothing beneath it.
class UpDownButton final : public QWidget {
 public:
  UpDownButton(HostGuard& guard, const QWidget& colourOf, QWidget* parent);
  void setListener(vektext::UpDownListener* listener) { listener_ = listener; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void timerEvent(QTimerEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  enum class Half : std::uint8_t { None, Up, Down };
  Half halfAt(QPointF position) const;
  QRect halfRect(Half half) const;
  QPixmap picture(Half pressed, bool sunken) const;
  void click(Half half);
  void stop();

  HostGuard& guard_;
  const QWidget& colourOf_;  // TxtBox, whose background the pair is drawn on
  vektext::UpDownListener* listener_ = nullptr;
  QBasicTimer timer_;          // the initial delay, then the repeat ticks
  Half pressed_ = Half::None;  // the half held down; None when idle
  bool over_ = false;          // the pointer is on the half held down
  bool repeating_ = false;     // the initial delay is over
};

class QtUpDown final : public Placement, public vektext::UpDown {
 public:
  QtUpDown(ClientArea& area, HostGuard& guard, const QWidget& colourOf);
  void setListener(vektext::UpDownListener* listener) override;

 protected:
  QWidget* make() override;

 private:
  HostGuard& guard_;
  const QWidget& colourOf_;
  vektext::UpDownListener* listener_ = nullptr;  // kept until the button is made
};

class QtField final : public Placement {
 public:
  QtField(ClientArea& area, const QWidget& colourOf);

 protected:
  QWidget* make() override;

 private:
  const QWidget& colourOf_;
};

}  // namespace vektext::qt
