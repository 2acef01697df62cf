#pragma once
// The control's text is UTF-8 with positions in characters (code points);
// Qt's is UTF-16 with positions in code units, where a character beyond
// U+FFFF takes two. The adapter converts at its boundary with these, and
// never puts a position between the two halves of such a character.

#include <QString>
#include <string>
#include <string_view>

namespace vektext::qt {

QString fromUtf8(std::string_view text);
std::string toUtf8(const QString& text);

// Characters in the first `units` code units of `text` (a position inside a
// pair counts the pair's character as not yet begun).
int charactersBefore(const QString& text, int units);
// Code units taken by the first `characters` characters; text.size() when
// the text has fewer.
int unitsBefore(const QString& text, int characters);
int characterCount(const QString& text);

// The code-unit position one character before or after `units`.
int previousCharacter(const QString& text, int units);
int nextCharacter(const QString& text, int units);

// Where the caret goes in `shown` on Left, Right, Home or End (Qt's keys)
// without modifiers: Left and Right collapse a selection (`start` to `end`,
// empty when none) to its start or end, otherwise move by one character;
// Home and End go to the ends.
int caretAfterKey(int key, const QString& shown, int caret, int start, int end);

}  // namespace vektext::qt
