#include "vektext/host/constituent_placement.h"

#include <algorithm>

#include "vektext/runtime/error.h"

namespace vektext::host {

// ---- the area ----

void ConstituentArea::enlist(Constituent& constituent) {
  if (count_ < stack_.size()) stack_[count_++] = &constituent;
}

void ConstituentArea::placed(Constituent& constituent) {
  if (holds_ > 0) {
    constituent.pending_ = true;
  } else {
    apply(constituent);
  }
}

void ConstituentArea::release() {
  if (--holds_ > 0) return;
  for (std::size_t i = 0; i < count_; ++i) {
    if (stack_[i]->pending_) apply(*stack_[i]);
  }
}

void ConstituentArea::applyAll() {
  for (std::size_t i = 0; i < count_; ++i) placed(*stack_[i]);
}

void ConstituentArea::raise(Constituent& constituent) {
  auto* end = stack_.begin() + count_;
  auto* it = std::find(stack_.begin(), end, &constituent);
  if (it == end) return;
  std::rotate(it, it + 1, end);  // to the front, the others keep their order
  restack();
}

void ConstituentArea::restack() {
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
    restack();  // one made now goes where the control stacked it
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
  left_ = twips;
  area_.placed(*this);
}

void Constituent::setTop(std::int32_t twips) {
  top_ = twips;
  area_.placed(*this);
}

void Constituent::setWidth(std::int32_t twips) {
  if (twips < 0) throw Error(ErrorNumber::InvalidPropertyValue);
  width_ = twips;
  area_.placed(*this);
}

void Constituent::setHeight(std::int32_t twips) {
  if (twips < 0) throw Error(ErrorNumber::InvalidPropertyValue);
  height_ = twips;
  area_.placed(*this);
}

void Constituent::setVisible(bool visible) {
  visible_ = visible;
  area_.placed(*this);
}

void Constituent::zOrder() {
  area_.raise(*this);
}

}  // namespace vektext::host
