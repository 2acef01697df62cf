/*
 * Converts between the text the box shows and the control's text by swapping the decimal point one
 * character for the other, choosing the separator from the locale and the numeric style.
 */
#include "shown_text.h"

#include "utf16.h"

namespace vektext::qt {

QChar shownSeparator(bool localeOption, bool numericStyle, const QLocale& locale) {
  const QString separator = locale.decimalPoint();
  // A separator longer than one character falls back to the point, which keeps the swap
  // one-for-one and the positions unchanged.
  if (!localeOption || !numericStyle || separator.size() != 1) return QLatin1Char('.');
  return separator.front();
}

QString shownForm(std::string_view text, QChar separator) {
  QString shown = fromUtf8(text);
  if (separator != QLatin1Char('.')) shown.replace(QLatin1Char('.'), separator);
  return shown;
}

std::string controlForm(const QString& shown, QChar separator) {
  if (separator == QLatin1Char('.')) return toUtf8(shown);
  QString text = shown;
  text.replace(separator, QLatin1Char('.'));
  return toUtf8(text);
}

}  // namespace vektext::qt
