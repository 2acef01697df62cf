// TxtBox's notifications that reach the host unchanged. Each raises the
// control's event with TxtBox's own argument variables, so what the host's
// handler leaves in them is what TxtBox goes on with. KeyPress, KeyDown and
// Change are raised by key_filter.cpp, spinner.cpp and change_processing.cpp.

#include "vektext/control/vek_text.h"

namespace vektext {

void vekText::onClick() {
  UserControl.raiseClick();
}

void vekText::onDblClick() {
  UserControl.raiseDblClick();
}

void vekText::onKeyUp(std::int16_t& KeyCode, std::int16_t& Shift) {
  UserControl.raiseKeyUp(KeyCode, Shift);
}

// Mouse positions stay in TxtBox's coordinates.
void vekText::onMouseDown(std::int16_t& Button, std::int16_t& Shift, float& X, float& Y) {
  UserControl.raiseMouseDown(Button, Shift, X, Y);
}

void vekText::onMouseMove(std::int16_t& Button, std::int16_t& Shift, float& X, float& Y) {
  UserControl.raiseMouseMove(Button, Shift, X, Y);
}

void vekText::onMouseUp(std::int16_t& Button, std::int16_t& Shift, float& X, float& Y) {
  UserControl.raiseMouseUp(Button, Shift, X, Y);
}

}  // namespace vektext
