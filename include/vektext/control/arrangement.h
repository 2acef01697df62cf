#pragma once
// The margins of the control's arrangement (src/control/layout.cpp), in
// twips: what the layout leaves beside TxtBox for each style and border, and
// the least size it fits. The layout uses these; hosts size themselves from
// them instead of restating them.
//
//   style     border        TxtBox's width     beside it
//   spinner   any           W - 195 - 60       255: UpDown1 and the gaps around it
//   boxes     fixed single  W - 60             60:  the border's gap
//   boxes     none          W - 10             10

#include <cstdint>

#include "vektext/control/vek_text.h"
#include "vektext/platform/created_design.h"

namespace vektext::arrangement {

inline constexpr std::int32_t ButtonGap = 60;        // beside UpDown1; the gap inside a border
inline constexpr std::int32_t BareGap = 10;          // beside the text of a box without a border
inline constexpr std::int32_t ButtonHeightGap = 55;  // UpDown1 is this much less high than the control

// Twips of the control's width that are not TxtBox's, with UpDown1 as wide as created.
constexpr std::int32_t besideText(std::int32_t style, std::int32_t borderStyle) {
  if (style == AsSpinner) return created::UpDown1.width + ButtonGap;
  return borderStyle == FixedSingle ? ButtonGap : BareGap;
}

// The least outer size the arrangement fits: the spinner's button and the
// gaps beside it across, the button's height gap down.
inline constexpr std::int32_t LeastWidth = created::UpDown1.width + ButtonGap;
inline constexpr std::int32_t LeastHeight = ButtonHeightGap;

}  // namespace vektext::arrangement
