#pragma once
// `vektext-demo --screenshot DIR`: renders the main window with each control
// in a typical state, each control alone, and the about dialog to PNG files.

#include <QString>
#include <QStringList>

namespace vektext::demo {

// Returns the files written; an empty list when something could not be
// rendered or saved (the reason is printed on standard error).
QStringList writeScreenshots(const QString& directory);

}  // namespace vektext::demo
