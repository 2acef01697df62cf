// What follows every change of TxtBox's text, whoever made it, and the commit
// when the focus leaves a spinner.
//
// Re-entry: writing a different text into TxtBox runs onChange again inside
// the write. Each inner pass finds the text complete, records it, raises its
// own Change and returns; the outer pass then reads the text and DotPos afresh
// and goes on. So one edit can raise several Change events, the inner first.

#include <string>

#include "control/rules.h"
#include "vektext/control/vek_text.h"
#include "vektext/runtime/number_text.h"

namespace vektext {
namespace {

// Counts the rejections in progress on the stack, also when an error ends one.
class RejectionScope {
 public:
  explicit RejectionScope(int& depth) : depth_(depth) { ++depth_; }
  ~RejectionScope() { --depth_; }
  RejectionScope(const RejectionScope&) = delete;
  RejectionScope& operator=(const RejectionScope&) = delete;

 private:
  int& depth_;
};

}  // namespace

void vekText::onChange() {
  if (f_.Style != AsTextBox) {
    const std::int16_t arrivalCaret = position16(TxtBox.selStart());
    std::string text = TxtBox.text();
    f_.DotPos = position16(static_cast<std::int64_t>(pointPosition(text)));

    if (f_.DecPlaces > 0) {
      if (f_.DotPos == 0) {
        // The point was removed or the field emptied: undo the edit.
        TxtBox.setText(f_.LastText);
      } else {
        // Exactly DecPlaces decimals: fill missing ones with zeros, cut extra ones.
        const std::size_t wanted = static_cast<std::size_t>(f_.DotPos) + static_cast<std::size_t>(f_.DecPlaces);
        if (text.size() > wanted) {
          text.resize(wanted);
        } else {
          text.append(wanted - text.size(), '0');
        }
        TxtBox.setText(text);
        // An inner pass may already have put the zero in front of a leading point.
        if (f_.DotPos == 1) TxtBox.setText(std::string(1, '0').append(TxtBox.text()));
      }
    } else {
      // Whole numbers: no point and what follows it; never empty.
      if (f_.DotPos > 0) TxtBox.setText(text.substr(0, static_cast<std::size_t>(f_.DotPos - 1)));
      if (TxtBox.text().empty()) TxtBox.setText(generalText(f_.MinValue));
    }

    // A text that is still no number (letters pasted or written by the host)
    // is rejected: back to the last accepted text. When LastText no longer
    // survives the rules (stored properties read since, or MaxLength and
    // DecPlaces changed), the pass that runs inside that write rejects again;
    // a rejection inside a rejection shows the formatted Value instead, which
    // always survives, so the chain ends.
    if (!strictNumber(TxtBox.text())) {
      if (rejecting_ == 0 && strictNumber(f_.LastText)) {
        const RejectionScope scope(rejecting_);
        TxtBox.setText(f_.LastText);
      } else {
        TxtBox.setText(FormatValue(f_.Value));
      }
    }

    TxtBox.setSelStart(arrivalCaret);
    f_.LastText = TxtBox.text();
    if (auto number = strictNumber(f_.LastText)) f_.Value = *number;
  }
  UserControl.raiseChange();
}

// The focus left the control: a spinner brings a number beyond a bound back
// to it, or with Wrap to the opposite bound. A MaxValue of 0 or less sets no
// upper bound; both comparisons are strict. Value ends as the number on show,
// also when the bound rounds to the text already there.
void vekText::ExitFocus() {
  if (f_.Style != AsSpinner) return;
  if (LeadingNumber(TxtBox.text()) > f_.MaxValue && f_.MaxValue > 0) {
    f_.Value = f_.Wrap ? f_.MinValue : f_.MaxValue;
    showValue(FormatValue(f_.Value));
  }
  if (LeadingNumber(TxtBox.text()) < f_.MinValue) {
    f_.Value = f_.Wrap ? f_.MaxValue : f_.MinValue;
    showValue(FormatValue(f_.Value));
  }
}

}  // namespace vektext
