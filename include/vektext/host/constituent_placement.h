#pragma once
// Where the constituents of a control are placed on a toolkit host, whatever they
// are made of (widgets or Qt Quick items): their twips as the control set
// them, the stacking order it asked for, and the batching of placements
// while the control is at work.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "vektext/platform/created_design.h"
#include "vektext/platform/widgets.h"

namespace vektext::host {

class Constituent;

// The constituents of one control. While the control is at work (a setter,
// a Paint, a Resize) it may move and restack a constituent several times;
// the placements and the stacking order are only recorded then, and when
// the work is done each constituent that moved is placed once, and the
// constituents are stacked once if their order changed. A placement that
// sets what a constituent already has is no move. A constituent that is
// hidden whenever the work is done is never made: a number box has no
// button and no button field at all.
class ConstituentArea {
 public:
  ConstituentArea() = default;
  ConstituentArea(const ConstituentArea&) = delete;
  ConstituentArea& operator=(const ConstituentArea&) = delete;

  // Placements made while held reach their constituents at the last release.
  void hold() { ++holds_; }
  void release();
  // Every constituent again, as after the client area or the resolution changed.
  void applyAll();

  // Names from front to back, as the control stacked them.
  std::vector<std::string> frontToBack() const;

 protected:
  virtual ~ConstituentArea() = default;
  // Told when a batch of placements and the stacking that followed are
  // done: a host that derives one placement from others (a widget cut
  // where a constituent it draws covers it) finishes it here.
  virtual void settled() {}

 private:
  friend class Constituent;
  void enlist(Constituent& constituent);
  void placed(Constituent& constituent);
  void raise(Constituent& constituent);
  void apply(Constituent& constituent);
  // Stacks the made constituents as the control ordered them, unless the
  // host has them in that order already.
  void restack();

  std::array<Constituent*, 3> stack_{};    // back to front, as the control ordered them
  std::array<Constituent*, 3> stacked_{};  // back to front, as the host last stacked them
  std::size_t count_ = 0;
  int holds_ = 0;
  bool madeSinceStacked_ = false;  // a constituent was made after the host last stacked them
};

// One constituent's placement. The twips are kept as the control set them
// and read back unchanged; the host puts the constituent where they say in
// pixels at its resolution, cut to the client area, so that nothing covers
// the border. A constituent that extends below the client area (TxtBox is
// as high as the whole control) therefore centres its text in what shows.
class Constituent : public virtual vektext::Widget {
 public:
  Constituent(const Constituent&) = delete;
  Constituent& operator=(const Constituent&) = delete;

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

  const char* name() const { return name_; }              // its designer name: "TxtBox"
  const ConstituentArea& area() const { return area_; }  // the area it belongs to

 protected:
  // The constituent `name` of `area`, at its created place.
  Constituent(ConstituentArea& area, const char* name, const created::Place& created);
  ~Constituent() override = default;

  // Whether the host's widget or item exists yet.
  virtual bool made() const = 0;
  // Makes it on first showing; false when this constituent has none to make.
  virtual bool makeNow() = 0;
  // Puts the made widget or item where the twips say, shown or hidden.
  virtual void place() = 0;
  // Stacks the made widget or item as number `fromBack` from the back; the
  // area calls it for every made constituent, back to front.
  virtual void stackAt(std::size_t fromBack) = 0;

 private:
  friend class ConstituentArea;
  ConstituentArea& area_;
  const char* name_;
  std::int32_t left_, top_, width_, height_;  // twips, relative to the client area
  bool visible_ = true;
  bool pending_ = false;  // placed while the area was held
};

}  // namespace vektext::host
