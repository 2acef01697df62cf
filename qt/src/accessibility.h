#pragma once
// What accessibility tools see of the control, as of a QDoubleSpinBox: the
// object with the focus (TxtBox) is a spin box in the numeric styles, an
// editable text in the text box style, named from the control's accessible
// name or buddy label, with the number, its bounds and its changes; the
// control itself is its plain container.

#include <QAccessible>
#include <functional>

namespace vektext::qt {

// Registers the control's accessible interface with Qt (once per process).
void installAccessibility();

// Tells assistive tools of a change. A watcher, when set, sees every event
// sent through here, also where Qt passes none on (no assistive tool
// listening, the offscreen platform): the tests check what is announced.
void announce(QAccessibleEvent& event);
// Whether anything listens: an event not made costs nothing.
bool announcing();
void watchAnnouncements(std::function<void(const QAccessibleEvent&)> watcher);

}  // namespace vektext::qt
