#pragma once
// The control as its design creates it, before any layout: the container's
// size and each constituent's place, in twips. Every host builds its widgets
// from these; the layout later overwrites all but TxtBox's left and top and
// UpDown1's width.
//
//   container   1605 x 495
//   TxtBox      left 0,    top 0,  1455 x 500   the text box that takes the typing
//   Text2       left 1455, top 0,   210 x 500   the frame behind the button pair
//   UpDown1     left 1455, top 15,  195 x 435   the button pair

#include <cstdint>

namespace vektext::created {

// A constituent's place: its left and top edges and its size.
struct Place {
  std::int32_t left, top, width, height;  // twips
};

// The container's size.
inline constexpr std::int32_t ContainerWidth = 1605;
inline constexpr std::int32_t ContainerHeight = 495;
// Each constituent's place.
inline constexpr Place TxtBox{0, 0, 1455, 500};
inline constexpr Place Text2{1455, 0, 210, 500};
inline constexpr Place UpDown1{1455, 15, 195, 435};

}  // namespace vektext::created
