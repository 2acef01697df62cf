#pragma once
// The constituents beside the text box: where all three are placed (twips
// in the container's client area, vektext/host/constituent_placement.h), Text2 (the field behind the button) and
// UpDown1 (an up-down button pair drawn with the style's spin-box arrows).

#include <QPixmap>
#include <QWidget>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "button_pair_presses.h"
#include "vektext/host/constituent_placement.h"
#include "host_guard.h"
#include "vektext/platform/created_design.h"
#include "vektext/platform/widgets.h"

namespace vektext::qt {

// The container's client area: the rectangle inside its border where the
// constituents live.
class ClientArea final : public host::ConstituentArea {
 public:
  explicit ClientArea(QWidget& container) : container_(container) {}

  QWidget& container() const { return container_; }
  QRect rect() const { return container_.contentsRect(); }

 private:
  QWidget& container_;
};

// A constituent made of a widget, put in pixels at the container's current
// resolution.
class Placement : public host::Constituent {
 public:
  Placement(ClientArea& area, const char* name, const created::Place& created)
      : Constituent(area, name, created), area_(area) {}

  QWidget* widget() const { return widget_; }  // nullptr while not made
  ClientArea& area() const { return area_; }

 protected:
  // The widget, for a constituent made with the control.
  void attach(QWidget& widget) { widget_ = &widget; }
  // Makes the widget of a constituent made when it is first shown.
  virtual QWidget* make() { return nullptr; }

 private:
  bool made() const override { return widget_ != nullptr; }
  bool makeNow() override;
  void place() override;
  void stackAt(std::size_t fromBack) override;

  ClientArea& area_;
  QWidget* widget_ = nullptr;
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

// UpDown1: two halves, each a button with the style's spin-box arrow,
// pressed and held as button_pair_presses.h says, with the style's initial
// delay and repeat rate. A double click is two presses: two clicks.
// Each half is drawn once per size, state, palette and style and kept in
// Qt's pixmap cache; the button covers its whole rectangle, so a click
// repaints nothing beneath it.
class UpDownButton final : public QWidget {
 public:
  UpDownButton(HostGuard& guard, const QWidget& colourOf, QWidget* parent);
  void setListener(vektext::UpDownListener* listener) { presses_.setListener(listener); }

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
  using Half = ButtonHalf;
  Half halfAt(QPointF position) const;
  QRect halfRect(Half half) const;
  QPixmap picture(Half pressed, bool sunken) const;

  const QWidget& colourOf_;  // TxtBox, whose background the pair is drawn on
  ButtonPairPresses presses_;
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
