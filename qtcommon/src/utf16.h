#pragma once
// The control's text is UTF-8 with positions in characters (code points);
// Qt's is UTF-16 with positions in code units, where a character beyond
// U+FFFF takes two. The adapter converts at its boundary with these, and
// never puts a position between the two halves of such a character.

#include <QString>
#include <string>
#include <string_view>

#include "vektext/host/editing_text_box.h"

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

// A selection of the toolkit's (code units from `start` to `end`, either
// way round) in characters, and back: the caret of a selection is at its end.
host::Selection selectionOf(const QString& shown, int start, int end);
struct UnitRange {
  int start, end;
};
UnitRange unitsOf(const QString& shown, host::Selection selection);

}  // namespace vektext::qt
