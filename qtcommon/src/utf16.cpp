/*
 * Converts text between UTF-8 strings and QString, and maps positions between UTF-16 code units
 * and characters (code points). secondHalfAt marks the low half of a surrogate pair. Counting
 * skips those units, so each pair counts once, and the stepping functions jump over them.
 */
#include "utf16.h"

#include <QByteArray>
#include <utility>

namespace vektext::qt {
namespace {

// A low half that follows a high half: the second unit of one character.
bool secondHalfAt(const QString& text, int i) {
  return i > 0 && i < text.size() && text.at(i).isLowSurrogate() && text.at(i - 1).isHighSurrogate();
}

}  // namespace

QString fromUtf8(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

std::string toUtf8(const QString& text) {
  const QByteArray bytes = text.toUtf8();
  return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

int charactersBefore(const QString& text, int units) {
  int characters = 0;
  for (int i = 0; i < units && i < text.size(); ++i)
    if (!secondHalfAt(text, i)) ++characters;
  // For "a😀" at unit 2, units 0 and 1 are counted as 2 characters, and this step brings the result
  // back to 1.
  if (secondHalfAt(text, units)) --characters;  // inside a pair: its character has not begun
  return characters;
}

int unitsBefore(const QString& text, int characters) {
  int units = 0;
  for (int seen = 0; units < text.size(); ++units) {
    if (secondHalfAt(text, units)) continue;
    // For "a😀b" and 2 characters, unit 0 counts "a", unit 1 counts the pair, unit 2 is skipped,
    // and 3 is returned.
    if (seen++ == characters) return units;
  }
  return static_cast<int>(text.size());
}

int characterCount(const QString& text) {
  return charactersBefore(text, static_cast<int>(text.size()));
}

int previousCharacter(const QString& text, int units) {
  if (units <= 0) return 0;
  --units;
  // Stepping back from 3 in "a😀b" lands on low half 2, so the result is 1.
  return secondHalfAt(text, units) ? units - 1 : units;
}

int nextCharacter(const QString& text, int units) {
  if (units >= text.size()) return static_cast<int>(text.size());
  ++units;
  return secondHalfAt(text, units) ? units + 1 : units;
}

host::Selection selectionOf(const QString& shown, int start, int end) {
  if (end < start) std::swap(start, end);
  const int from = charactersBefore(shown, start);
  return {from, charactersBefore(shown, end) - from};
}

UnitRange unitsOf(const QString& shown, host::Selection selection) {
  const int start = unitsBefore(shown, selection.start);
  // An empty selection gives end equal to start, without a second scan.
  const int end = selection.length > 0 ? unitsBefore(shown, selection.start + selection.length) : start;
  return {start, end};
}

}  // namespace vektext::qt
