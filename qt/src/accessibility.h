#pragma once
// What accessibility tools see of the control: a spin box (or an editable
// text) whose value is the number shown and whose text is TxtBox's text, so
// that a screen reader announces the number.

namespace vektext::qt {

// Registers the control's accessible interface with Qt (once per process).
void installAccessibility();

}  // namespace vektext::qt
