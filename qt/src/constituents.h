#pragma once
// The constituents beside the text box: the placement in twips that all three
// share, Text2 (a frame that looks like a text box field) and UpDown1 (an
// up-down button pair drawn with the style's spin-box arrows).

#include <QBasicTimer>
#include <QFrame>
#include <QWidget>
#include <cstdint>

#include "host_guard.h"
#include "vektext/platform/widgets.h"

namespace vektext::qt {

// Placement of one constituent. The twips are kept as the control set them
// and the widget is put where they say in pixels at its current resolution;
// every set moves the widget at once.
class Placement : public virtual vektext::Widget {
 public:
  Placement(QWidget& widget, std::int32_t left, std::int32_t top, std::int32_t width, std::int32_t height);

  std::int32_t left() const override { return left_; }
  void setLeft(std::int32_t twips) override;
  std::int32_t top() const override { return top_; }
  void setTop(std::int32_t twips) override;
  std::int32_t width() const override { return width_; }
  void setWidth(std::int32_t twips) override;    // negative: error 380
  std::int32_t height() const override { return height_; }
  void setHeight(std::int32_t twips) override;   // negative: error 380
  bool visible() const override { return !widget_.isHidden(); }
  void setVisible(bool visible) override { widget_.setVisible(visible); }
  void zOrder() override { widget_.raise(); }

  // Puts the widget where its twips say (again after the resolution changed).
  void applyGeometry();

 private:
  QWidget& widget_;
  std::int32_t left_, top_, width_, height_;  // twips, relative to the container's client area
};

// Text2: the field behind the up-down button. It is only placed, shown and
// hidden; it takes no focus and passes its mouse events on to the container.
class FieldFrame final : public QFrame {
 public:
  explicit FieldFrame(QWidget* parent);

 protected:
  void paintEvent(QPaintEvent* event) override;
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
class UpDownButton final : public QWidget {
 public:
  UpDownButton(HostGuard& guard, QWidget* parent);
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
  void click(Half half);
  void stop();

  HostGuard& guard_;
  vektext::UpDownListener* listener_ = nullptr;
  QBasicTimer timer_;          // the initial delay, then the repeat ticks
  Half pressed_ = Half::None;  // the half held down; None when idle
  bool over_ = false;          // the pointer is on the half held down
  bool repeating_ = false;     // the initial delay is over
};

class QtUpDown final : public Placement, public vektext::UpDown {
 public:
  explicit QtUpDown(UpDownButton& button);
  void setListener(vektext::UpDownListener* listener) override { button_.setListener(listener); }

 private:
  UpDownButton& button_;
};

}  // namespace vektext::qt
