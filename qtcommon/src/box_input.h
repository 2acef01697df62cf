#pragma once
// Qt's input events at the text box, for both toolkits' boxes (the widget's
// line edit and the Qt Quick item's text input): each event read in the
// platform's terms and run through the shared editing (host::EditingTextBox)
// inside the error boundary. The boxes keep only what their toolkit does
// with an event afterwards.

#include <QKeyEvent>
#include <QLocale>
#include <QSinglePointEvent>
#include <QString>

#include "host_guard.h"
#include "units.h"
#include "vektext/host/editing_text_box.h"

namespace vektext::qt {

// A key press: KeyDown, the box's own key or command, KeyPress for each
// character. True when the box takes the key; Enter, Escape and Tab go on to
// the form as well (its default and cancel buttons, the focus chain), and so
// does a key the box has no use for.
bool pressKey(host::EditingTextBox& box, HostGuard& guard, const QKeyEvent& event, bool numericStyle,
              const QLocale& locale);
// A key release: KeyUp, once for a key held down.
void releaseKey(host::EditingTextBox& box, HostGuard& guard, const QKeyEvent& event);
// The text an input method committed arrives like typed characters: KeyPress
// for each, then the box acts on the code the handler left; one user action,
// ended by an error.
void commitText(host::EditingTextBox& box, HostGuard& guard, const QString& commit);

// The focus came to the box. In the numeric styles, by Tab, Backtab or a
// label's shortcut, the caret goes to the start with nothing selected:
// typing inserts at the caret (a digit at the start replaces a leading
// zero), so a selection would promise a replacement typing does not make.
// Otherwise the toolkit's own placement stays (a click puts the caret where
// it clicked; a text box selects its text as a line edit does).
void focusEntered(host::EditingTextBox& box, bool numericStyle, Qt::FocusReason reason);

// The mouse over the box, positions in twips in the box's own coordinates.
// Each is false when a handler raised an error: the event ends there.
bool mouseDown(host::EditingTextBox& box, HostGuard& guard, const QSinglePointEvent& event,
               const TwipsScale& scale);
bool mouseMove(host::EditingTextBox& box, HostGuard& guard, const QSinglePointEvent& event,
               const TwipsScale& scale);
// `click` tells whether the release ends a click, to be raised (clicked())
// once the toolkit has handled the release.
bool mouseUp(host::EditingTextBox& box, HostGuard& guard, const QSinglePointEvent& event,
             const TwipsScale& scale, bool inside, bool& click);
bool doubleClicked(host::EditingTextBox& box, HostGuard& guard);
void clicked(host::EditingTextBox& box, HostGuard& guard);
// The middle button pastes the system's selection through the box's own
// paste (where the system has a selection). False when an error ended it.
// `separator` is the decimal separator the box shows for the point.
bool pasteSelection(host::EditingTextBox& box, HostGuard& guard, QChar separator);

}  // namespace vektext::qt
