#pragma once
// System colours: a colour value with its top bit set names one of these by
// its low byte (0x8000000F is the button face). The drawing surface resolves
// a reference to the plain red-green-blue value it shows.

#include <cstddef>
#include <cstdint>

namespace vektext {

namespace systemColour {
// The colour value that names system colour `index`.
inline constexpr std::int32_t reference(std::uint32_t index) {
  return static_cast<std::int32_t>(0x80000000u | index);
}
// The system colours the control's design uses.
inline constexpr std::int32_t WindowBackground = reference(0x05);
inline constexpr std::int32_t WindowText = reference(0x08);
inline constexpr std::int32_t ButtonFace = reference(0x0F);
inline constexpr std::int32_t ButtonText = reference(0x12);
// How many system colours there are: references 0x80000000 to 0x80000018.
inline constexpr std::size_t count = 25;
}  // namespace systemColour

// The colour values a colour property accepts: a plain 24-bit colour (red in
// the lowest byte) or a reference to one of the system colours.
inline constexpr bool isColourValue(std::int32_t value) {
  const auto bits = static_cast<std::uint32_t>(value);
  return bits <= 0xFFFFFFu || (bits >= 0x80000000u && bits - 0x80000000u < systemColour::count);
}

// The plain colour that `colour` shows: its low 24 bits when it is not a
// reference, the table's value for a known reference. An unknown reference
// raises Invalid property value (380).
std::uint32_t resolveColour(std::int32_t colour);

}  // namespace vektext
