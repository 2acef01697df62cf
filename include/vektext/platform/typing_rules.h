#pragma once
// The rules a text box follows for the user's typing and pasting, written once
// for every host (the headless box and each toolkit's line edit use these).
//
// The maximum length limits what the user produces, never what a program
// writes, so a box may hold more than its maximum. Counts are characters.
//
//   maximum 2, text "123", "3" selected:  typing inserts nothing,
//                                         a paste of "9" replaces "3" by nothing: "12"
//   maximum 4, text "12",  nothing selected: a paste of "345" takes "34"

#include <algorithm>
#include <cstdint>

namespace vektext::typing {

// How many characters of an insertion fit in place of the selection: a box
// holding `length` characters, `selected` of them selected, with maximum
// length `maxLength` (0 = no limit). Never negative; `wanted` when there is
// no limit.
constexpr std::int64_t fittingCharacters(std::int64_t maxLength, std::int64_t length,
                                         std::int64_t selected, std::int64_t wanted) {
  if (maxLength <= 0) return wanted;
  return std::clamp<std::int64_t>(maxLength - (length - selected), 0, wanted);
}

// A typed character goes in only when it fits whole; a full box takes nothing
// and keeps its selection.
constexpr bool typedCharacterFits(std::int64_t maxLength, std::int64_t length, std::int64_t selected) {
  return fittingCharacters(maxLength, length, selected, 1) == 1;
}

// A paste replaces the selection by as much of the pasted text as fits, which
// may be nothing: the selection is still replaced.
constexpr std::int64_t pastedCharacters(std::int64_t maxLength, std::int64_t length, std::int64_t selected,
                                        std::int64_t pasted) {
  return fittingCharacters(maxLength, length, selected, pasted);
}

}  // namespace vektext::typing
