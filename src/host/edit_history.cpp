#include "vektext/host/edit_history.h"

#include <new>

namespace vektext::host {

EditHistory::Action::~Action() {
  --history_.actions_;
  // An undo or redo keeps its own account.
  if (!outer_ || history_.restored_ || box_ == before_.text) return;
  try {
    if (history_.undo_.size() == kSteps) history_.undo_.erase(history_.undo_.begin());
    history_.undo_.push_back(std::move(before_));
    history_.redo_.clear();
  } catch (const std::bad_alloc&) {
    // The step is lost; the text and the steps kept so far are not.
  }
}

TextSnapshot EditHistory::step(bool redo, TextSnapshot now) {
  std::vector<TextSnapshot>& from = redo ? redo_ : undo_;
  std::vector<TextSnapshot>& to = redo ? undo_ : redo_;
  TextSnapshot target = std::move(from.back());
  from.pop_back();
  to.push_back(std::move(now));
  restored_ = true;
  return target;
}

}  // namespace vektext::host
