// What follows every change of TxtBox's text, whoever made it, and the commit
// when the focus leaves a spinner.
//
// Re-entry: writing a different text into TxtBox runs onChange again inside
// the write. Each inner pass finds the text complete, records it, raises its
// own Change and returns; the outer pass then reads the text and DotPos afresh
// and goes on. So one edit can raise several Change events, the inner first.

#include <algorithm>
#include <optional>
#include <string>

#include "control/rules.h"
#include "vektext/control/vek_text.h"
#include "vektext/runtime/number_text.h"
#include "vektext/runtime/utf8.h"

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
  textChanging();
  if (f_.Style != AsTextBox) {
    const std::uint64_t thisPass = textChanges_;
    const bool lastTextOnShow = lastTextOnShow_;
    const std::int16_t arrivalCaret = position16(TxtBox.selStart());
    const std::string& text = TxtBox.text();  // read only before the first write below
    f_.DotPos = position16(pointOnShow());

    if (f_.DecPlaces > 0) {
      if (f_.DotPos == 0) {
        // The point was removed or the field emptied: undo the edit.
        TxtBox.setText(f_.LastText);
      } else {
        // Exactly DecPlaces decimals: fill missing ones with zeros, cut extra
        // ones. A complete text would be written back unchanged, which runs
        // nothing, so it is left as it is.
        const std::size_t wanted =
            static_cast<std::size_t>(f_.DotPos) + static_cast<std::size_t>(f_.DecPlaces);
        const bool ascii = asciiOnShow();  // then characters are bytes; else they are counted
        const std::size_t length = ascii ? text.size() : utf8::length(text);
        if (length != wanted) {
          std::string fitted(text, 0, ascii ? std::min(text.size(), wanted) : utf8::offsetOf(text, wanted));
          fitted.append(wanted - std::min(length, wanted), '0');
          TxtBox.setText(fitted);
        }
        // An inner pass may already have put the zero in front of a leading point.
        if (f_.DotPos == 1) TxtBox.setText(std::string(1, '0').append(TxtBox.text()));
      }
    } else {
      // Whole numbers: no point and what follows it; never empty.
      if (f_.DotPos > 0) TxtBox.setText(text.substr(0, text.find('.')));
      if (TxtBox.text().empty()) TxtBox.setText(generalText(f_.MinValue));
    }

    // A text that is still no number (letters pasted or written by the host)
    // is rejected: back to the last accepted text. When LastText no longer
    // survives the rules (stored properties read since, or MaxLength and
    // DecPlaces changed), the pass that runs inside that write rejects again;
    // a rejection inside a rejection shows the formatted Value instead, which
    // always survives, so the chain ends.
    std::optional<double> shown = numberOnShow();
    if (!shown) {
      if (rejecting_ == 0 && strictNumber(f_.LastText)) {
        const RejectionScope scope(rejecting_);
        TxtBox.setText(f_.LastText);
      } else {
        TxtBox.setText(FormatValue(f_.Value));
      }
      shown = numberOnShow();
    }

    TxtBox.setSelStart(arrivalCaret);
    // LastText is the text accepted: already so when the text is LastText's
    // own write and this pass wrote nothing.
    if (!lastTextOnShow || textChanges_ != thisPass) f_.LastText = TxtBox.text();
    if (shown) f_.Value = *shown;
  }
  UserControl.raiseChange();
}

// The focus left the control: a spinner brings a number beyond a bound back
// to it, or with Wrap to the opposite bound. A MaxValue of 0 or less sets no
// upper bound; both comparisons are strict. Value ends as the number on show,
// also when the bound rounds to the text already there.
void vekText::ExitFocus() {
  if (f_.Style != AsSpinner) return;
  if (leadingNumberOnShow() > f_.MaxValue && f_.MaxValue > 0) {
    f_.Value = f_.Wrap ? f_.MinValue : f_.MaxValue;
    showValue(FormatValue(f_.Value));
  }
  if (leadingNumberOnShow() < f_.MinValue) {
    f_.Value = f_.Wrap ? f_.MaxValue : f_.MinValue;
    showValue(FormatValue(f_.Value));
  }
}

}  // namespace vektext
