#pragma once
// The constituents on the widget: where all three are placed (twips in the
// container's client area, vektext/host/constituent_placement.h), TxtBox a
// line edit of its own, Text2 (the field behind the button) and UpDown1 (an
// up-down button pair) drawn by the container itself, as QAbstractSpinBox
// draws its frame and buttons around its line edit. A spinner is then one
// widget and its line edit, as a QDoubleSpinBox is: each widget more would
// be made, polished, shown and painted again for every control of a form.

#include <QPixmap>
#include <QRect>
#include <QStyleOptionSpinBox>
#include <QWidget>
#include <cstddef>
#include <functional>

#include "button_pair_presses.h"
#include "host_guard.h"
#include "units.h"
#include "vektext/host/constituent_placement.h"
#include "vektext/platform/created_design.h"
#include "vektext/platform/widgets.h"

namespace vektext::qt {

class Drawn;
class Placement;

// The container's client area: the rectangle inside its border where the
// constituents live.
class ClientArea final : public host::ConstituentArea {
 public:
  explicit ClientArea(QWidget& container) : container_(container), scale_(TwipsScale::of(container)) {}

  QWidget& container() const { return container_; }
  QRect rect() const { return container_.contentsRect(); }
  // The container's logical resolution, as last taken; rescale() takes it
  // again (another screen, another parent) and tells whether it changed.
  const TwipsScale& scale() const { return scale_; }
  bool rescale();

  // The constituent with a widget of its own (TxtBox) and those drawn by
  // the container, in the order they were made.
  void setWidgetConstituent(Placement& constituent) { widget_ = &constituent; }
  void addDrawn(Drawn& constituent);
  // A constituent moved, showed, hid or changed places in the stack: the
  // widget is placed again when the placements have settled, cut where a
  // drawn one in front of it covers it.
  void changed() { refit_ = true; }
  // Where the widget's rectangle `r` shows: its right part under a drawn
  // constituent in front of it is cut off, as a widget beneath is hidden
  // by one above.
  QRect uncovered(QRect r, std::size_t widgetFromBack) const;

 private:
  void settled() override;

  QWidget& container_;
  TwipsScale scale_;
  Placement* widget_ = nullptr;
  Drawn* drawn_[2] = {nullptr, nullptr};
  std::size_t drawnCount_ = 0;
  bool refit_ = false;  // the widget is to be placed again
};

// The constituent with a widget of its own (TxtBox), put in pixels at the
// container's current resolution. A placement that leaves its rectangle and
// visibility as they are touches the widget not at all.
class Placement : public host::Constituent {
 public:
  Placement(ClientArea& area, const char* name, const created::Place& created)
      : Constituent(area, name, created), area_(area) {}

  QWidget* widget() const { return widget_; }
  ClientArea& area() const { return area_; }
  // The widget placed where the twips and the drawn constituents in front
  // of it say (when the area's placements have settled).
  void fit();

 protected:
  void attach(QWidget& widget) { widget_ = &widget; }

 private:
  bool made() const override { return widget_ != nullptr; }
  bool makeNow() override { return widget_ != nullptr; }
  void place() override { area_.changed(); }
  void stackAt(std::size_t fromBack) override;

  ClientArea& area_;
  QWidget* widget_ = nullptr;
  std::size_t fromBack_ = 0;  // its place in the stack, 0 the back
};

// A constituent the container draws: its rectangle in pixels, cut to the
// client area, and its place in the stack. Nothing is made for it.
class Drawn : public host::Constituent {
 protected:
  // Told when placed, before its rectangle is compared with the last one:
  // true when what it covers changed otherwise (the container's size or style).
  virtual bool restyled() { return false; }

 public:
  Drawn(ClientArea& area, const char* name, const created::Place& created);

  ClientArea& area() const { return area_; }
  bool shown() const { return shown_; }
  // Its rectangle in the container's pixels; empty while hidden.
  QRect shownRect() const { return shown_ ? rect_ : QRect(); }
  // What it covers of the widgets beneath it (the pair: the buttons the
  // style draws, which may reach past its twips).
  virtual QRect covers() const { return shownRect(); }
  std::size_t fromBack() const { return fromBack_; }

 private:
  bool made() const override { return true; }
  bool makeNow() override { return true; }
  void place() override;
  void stackAt(std::size_t fromBack) override;

  ClientArea& area_;
  QRect rect_;
  bool shown_ = false;
  std::size_t fromBack_ = 0;
};

// Text2: the field behind the up-down button, in the text box's colour so
// that box and button read as one field; the container fills its client
// area with that colour, so Text2 needs no drawing of its own. A press on
// it goes to the container's parent, as a press on a field's margin does.
class QtField final : public Drawn {
 public:
  explicit QtField(ClientArea& area) : Drawn(area, "Text2", created::Text2) {}
};

// UpDown1: two halves, each a button, pressed and held as
// button_pair_presses.h says, with the style's initial delay and repeat
// rate. A double click is two presses: two clicks. With a sunken border the
// container draws the whole field as the style draws a spin box (frame,
// field and buttons at the style's places, which take in UpDown1's
// rectangle); otherwise the pair is drawn in UpDown1's own rectangle, with
// the style's spin-box buttons where they fit and bevelled halves where
// they do not. Each half takes the presses on what is drawn of it.
class QtUpDown final : public Drawn, public vektext::UpDown {
 public:
  // `spinBoxFrame` tells whether the container has a sunken border.
  QtUpDown(ClientArea& area, HostGuard& guard, std::function<bool()> spinBoxFrame);
  void setListener(vektext::UpDownListener* listener) override { presses_.setListener(listener); }

  // The buttons the style draws in a spin box of the container's size
  // (with a sunken border), and UpDown1's own rectangle.
  QRect covers() const override;
  // The half at a point of the container, None off the pair.
  ButtonHalf halfAt(QPoint at) const;
  ButtonPairPresses& presses() { return presses_; }

  // Draws the pair in its own rectangle (no sunken border) or the field as
  // a spin box with the frame (a sunken border), with `colours`.
  void paint(QPainter& painter, const QPalette& colours) const;
  void paintSpinBox(QPainter& painter, const QPalette& colours, bool focused) const;

 private:
  QStyleOptionSpinBox styleOption(const QRect& rect) const;
  QPixmap picture(const QRect& rect, const QPalette& colours) const;
  bool restyled() override;

  // Where the style puts a spin box's buttons in the container; kept from
  // one placement to the next (the container's size and style place them).
  QRect styleUp_, styleDown_;
  std::function<bool()> spinBoxFrame_;  // the container has a sunken border
  ButtonPairPresses presses_;
};

}  // namespace vektext::qt
