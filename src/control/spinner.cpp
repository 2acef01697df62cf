// Spinner stepping: StepUp and StepDown, bound to UpDown1's halves and to the
// Up and Down arrows. A step starts from the number the text shows, adds or
// subtracts Increment, clamps to the bound it passed (or with Wrap jumps to
// the opposite one) and shows the result in the display format. The upper
// bound applies only while MaxValue is above 0; the lower one always.
// A locked control does not step for the user.

#include "vektext/control/vek_text.h"
#include "vektext/platform/key_codes.h"
#include "vektext/runtime/number_text.h"

namespace vektext {
void vekText::StepUp() {
  f_.Value = leadingNumberOnShow() + static_cast<double>(f_.Increment);
  if (f_.MaxValue > 0 && f_.Value > f_.MaxValue) f_.Value = f_.Wrap ? f_.MinValue : f_.MaxValue;
  showValue(FormatValue(f_.Value));
  f_.LastText = TxtBox.text();
}

void vekText::StepDown() {
  f_.Value = leadingNumberOnShow() - static_cast<double>(f_.Increment);
  if (f_.Value < f_.MinValue) f_.Value = f_.Wrap ? f_.MaxValue : f_.MinValue;
  showValue(FormatValue(f_.Value));
  f_.LastText = TxtBox.text();
}

void vekText::onKeyDown(std::int16_t& KeyCode, std::int16_t& Shift) {
  UserControl.raiseKeyDown(KeyCode, Shift);
  if (f_.Style != AsSpinner || TxtBox.locked()) return;
  if (KeyCode == keys::Up) StepUp();
  if (KeyCode == keys::Down) {
    TxtBox.setSelStart(0);
    StepDown();
  }
}

void vekText::onUpClick() {
  if (!TxtBox.locked()) StepUp();
}

void vekText::onDownClick() {
  if (!TxtBox.locked()) StepDown();
}

}  // namespace vektext
