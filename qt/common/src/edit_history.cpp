/*
 * Keeps bounded undo and redo stacks of text snapshots: an Action flagged outer_ pushes its
 * before-snapshot when it ends, and step swaps a snapshot between the stacks, setting restored_ so
 * that closing actions then record nothing.
 */
#include "edit_history.h"

namespace vektext::qt {

EditHistory::Action::~Action() {
  --history_.actions_;
  // An undo or redo keeps its own account.
  if (!outer_ || history_.restored_ || box_ == before_.text) return;
  history_.guard_.run([&] {
    // At kSteps snapshots the oldest goes first, so this push stays within kSteps; a new edit also
    // clears every redo step.
    if (history_.undo_.size() == kSteps) history_.undo_.erase(history_.undo_.begin());
    history_.undo_.push_back(std::move(before_));
    history_.redo_.clear();
  });
}

TextSnapshot EditHistory::step(bool redo, TextSnapshot now) {
  std::vector<TextSnapshot>& from = redo ? redo_ : undo_;
  std::vector<TextSnapshot>& to = redo ? undo_ : redo_;
  // The stack stepped from must not be empty: back() of an empty vector is undefined.
  TextSnapshot target = std::move(from.back());
  from.pop_back();
  to.push_back(std::move(now));
  restored_ = true;
  return target;
}

}  // namespace vektext::qt
