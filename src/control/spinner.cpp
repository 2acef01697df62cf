// Spinner stepping: StepUp and StepDown, bound to UpDown1's halves and to the
// Up and Down arrows. A step starts from the number the text shows, adds or
// subtracts Increment, clamps to the bound it passed (or with Wrap jumps to
// the opposite one) and shows the result in the display format. The upper
// bound applies only while MaxValue is above 0; the lower one always.
//
// The user's steps pass one gate, as a spin box's stepEnabled gates its keys,
// buttons, wheel and timer: the control and its text box enabled and the box
// not locked; and a spinner for every way but the button halves, which show
// only on a spinner once it is laid out. Hosts ask the same gate for the
// ways they add (a wheel, a menu).

#include "vektext/control/vek_text.h"
#include "vektext/platform/key_codes.h"
#include "vektext/runtime/number_text.h"

namespace vektext {

bool vekText::userMayStep() const {
  return UserControl.enabled() && TxtBox.enabled() && !TxtBox.locked();
}

bool vekText::StepEnabled() const {
  return f_.Style == AsSpinner && userMayStep();
}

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
  if (!StepEnabled()) return;
  if (KeyCode == keys::Up) StepUp();
  if (KeyCode == keys::Down) {
    TxtBox.setSelStart(0);
    StepDown();
  }
}

void vekText::onUpClick() {
  if (userMayStep()) StepUp();
}

void vekText::onDownClick() {
  if (userMayStep()) StepDown();
}

}  // namespace vektext
