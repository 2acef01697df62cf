// The control's state, as a host puts it back after a call that failed.

#include "vektext/control/vek_text.h"

namespace vektext {

vekText::State vekText::state() const {
  return {f_, TxtBox.text(), TxtBox.selStart()};
}

void vekText::restore(const State& state) {
  f_ = state.fields;
  shown_ = {};  // the text is read anew when asked
  writing_.reset();
  // The text goes back without the change processing: it was the text on
  // show with these very fields.
  TxtBox.setListener(nullptr);
  try {
    TxtBox.setText(state.text);
    TxtBox.setSelStart(state.caret);
    if (f_.MaxLength >= 0) TxtBox.setMaxLength(f_.MaxLength);
  } catch (...) {
    TxtBox.setListener(this);
    throw;
  }
  TxtBox.setListener(this);
  PlaceConstituents();
  LayoutForStyle();
}

}  // namespace vektext
