#include "vektext/host/constituent_placement.h"

#include <algorithm>

#include "vektext/runtime/error.h"

namespace vektext::host {

// ---- the area ----

// A constituent is placed at the first release after it joined, wherever
// the control leaves it.
void ConstituentArea::enlist(Constituent& constituent) {
  if (count_ < stack_.size()) stack_[count_++] = &constituent;
  constituent.pending_ = true;
}

void ConstituentArea::placed(Constituent& constituent) {
  constituent.pending_ = true;
  if (holds_ == 0) {
    apply(constituent);
    restack();
    settled();
  }
}

void ConstituentArea::release() {
  if (--holds_ > 0) return;
  for (std::size_t i = 0; i < count_; ++i) {
    if (stack_[i]->pending_) apply(*stack_[i]);
  }
  restack();
  settled();
}

void ConstituentArea::applyAll() {
  hold();
  for (std::size_t i = 0; i < count_; ++i) placed(*stack_[i]);
  release();
}

void ConstituentArea::raise(Constituent& constituent) {
  auto* end = stack_.begin() + count_;
  auto* it = std::find(stack_.begin(), end, &constituent);
  if (it == end) return;
  std::rotate(it, it + 1, end);  // to the front, the others keep their order
  if (holds_ == 0) {
    restack();
    settled();
  }
}

// The host is asked only when the order of the made constituents differs
// from the one it last set (a refresh raises Text2, then UpDown1: the order
// it ends with is usually the one it began with).
void ConstituentArea::restack() {
  if (stack_ == stacked_ && !madeSinceStacked_) return;
  stacked_ = stack_;
  madeSinceStacked_ = false;
  for (std::size_t i = 0; i < count_; ++i) {
    if (stack_[i]->made()) stack_[i]->stackAt(i);
  }
}

std::vector<std::string> ConstituentArea::frontToBack() const {
  std::vector<std::string> names;
  for (std::size_t i = count_; i-- > 0;) names.emplace_back(stack_[i]->name_);
  return names;
}

void ConstituentArea::apply(Constituent& c) {
  c.pending_ = false;
  if (!c.made()) {
    if (!c.visible_) return;  // nothing to show: not made yet
    if (!c.makeNow()) return;
    madeSinceStacked_ = true;  // one made now goes where the control stacked it
  }
  c.place();
}

// ---- one constituent ----

Constituent::Constituent(ConstituentArea& area, const char* name, const created::Place& created)
    : area_(area),
      name_(name),
      left_(created.left),
      top_(created.top),
      width_(created.width),
      height_(created.height) {
  area_.enlist(*this);
}

void Constituent::setLeft(std::int32_t twips) {
  if (left_ == twips) return;
  left_ = twips;
  area_.placed(*this);
}

void Constituent::setTop(std::int32_t twips) {
  if (top_ == twips) return;
  top_ = twips;
  area_.placed(*this);
}

void Constituent::setWidth(std::int32_t twips) {
  if (twips < 0) throw Error(ErrorNumber::InvalidPropertyValue);
  if (width_ == twips) return;
  width_ = twips;
  area_.placed(*this);
}

void Constituent::setHeight(std::int32_t twips) {
  if (twips < 0) throw Error(ErrorNumber::InvalidPropertyValue);
  if (height_ == twips) return;
  height_ = twips;
  area_.placed(*this);
}

void Constituent::setVisible(bool visible) {
  if (visible_ == visible) return;
  visible_ = visible;
  area_.placed(*this);
}

void Constituent::zOrder() {
  area_.raise(*this);
}

}  // namespace vektext::host
