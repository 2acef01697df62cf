#pragma once
// Undo and redo for a text box: the text and selection before each user
// action that changed the text. A program write of another text, outside the
// user's actions, forgets them, as a line edit does.

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace vektext::host {

// A text box's text and selection, positions in characters.
struct TextSnapshot {
  std::string text;         // the box's text, UTF-8
  std::int32_t start = 0;   // the caret, or the selection's start
  std::int32_t length = 0;  // the selection's length
};

class EditHistory {
 public:
  // One action of the user (a key, a paste, an edit from an assistive tool
  // or an input method). Actions opened inside it are part of it. When the
  // outermost ends with another text than it began with, the snapshot taken
  // at its start can be undone. A step that cannot be kept (no memory left)
  // is dropped; the text itself is never touched.
  class Action {
   public:
    // `box` is the text box's text, read at the end; `take` gives its
    // snapshot, taken only for the outermost action of a history in use.
    template <class TakeSnapshot>
    Action(EditHistory& history, const std::string& box, TakeSnapshot&& take)
        : history_(history), box_(box), outer_(history.actions_++ == 0 && history.enabled_) {
      if (!outer_) return;
      before_ = std::forward<TakeSnapshot>(take)();
      history_.restored_ = false;
    }
    ~Action();
    Action(const Action&) = delete;
    Action& operator=(const Action&) = delete;

   private:
    EditHistory& history_;
    const std::string& box_;
    bool outer_;
    TextSnapshot before_;
  };

  // A box without undo (the headless host's) keeps no steps and takes no snapshots.
  void setEnabled(bool enabled) { enabled_ = enabled; }

  // A program write: forgets every step, unless the user's action made it.
  void programWrite() {
    if (actions_ > 0) return;
    undo_.clear();
    redo_.clear();
  }

  // Whether a step is there to undo, to redo, or either way.
  bool canUndo() const { return !undo_.empty(); }
  bool canRedo() const { return !redo_.empty(); }
  bool canStep(bool redo) const { return redo ? canRedo() : canUndo(); }
  // Takes the latest undo (or redo) step and keeps `now` for the other way.
  // The box then restores the step as a user action of its own, which is
  // not recorded again. Only when canStep(redo).
  TextSnapshot step(bool redo, TextSnapshot now);

 private:
  static constexpr std::size_t kSteps = 100;  // undo steps kept

  std::vector<TextSnapshot> undo_;  // before each user action, the latest last
  std::vector<TextSnapshot> redo_;  // what undo took back, the latest last
  int actions_ = 0;                 // user actions in progress
  bool restored_ = false;           // the user action in progress is an undo or redo
  bool enabled_ = true;
};

}  // namespace vektext::host
