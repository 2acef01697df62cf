#pragma once
// The text a Qt host's box shows, and the text the control holds. They are
// the same but for the decimal separator: with the locale's option on, a
// number box or spinner shows the locale's separator where the control's
// text has its point ("4.25" on show as "4,25" in German), character for
// character, so positions and lengths stay the same. The control's text,
// Text, Value, the events, traces and form files keep the point.

#include <QChar>
#include <QLocale>
#include <QString>
#include <string>
#include <string_view>

namespace vektext::qt {

// The separator shown in place of the point: the locale's when the option
// is on in a numeric style and the locale's is one character; else the point.
QChar shownSeparator(bool localeOption, bool numericStyle, const QLocale& locale);

// The control's text as shown, and a shown text (typed, pasted, written by
// an assistive tool or a program through the toolkit) as the control's:
// the separator is its point again. With the point as separator, plain
// conversions.
QString shownForm(std::string_view text, QChar separator);
std::string controlForm(const QString& shown, QChar separator);

}  // namespace vektext::qt
