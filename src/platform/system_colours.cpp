// The table of system colours the software surface shows: a light theme of
// white windows, black text and grey buttons.

#include "vektext/platform/system_colours.h"

#include <array>

#include "vektext/runtime/error.h"

namespace vektext {
namespace {

// Indexed by the low byte of the reference; values have red in the low byte.
constexpr std::array<std::uint32_t, systemColour::count> kSystemColours = {
    0xC8C8C8,  // 0x00 scroll bar
    0x000000,  // 0x01 desktop
    0xD1B499,  // 0x02 active caption
    0xDBCDBF,  // 0x03 inactive caption
    0xF0F0F0,  // 0x04 menu bar
    0xFFFFFF,  // 0x05 window background
    0x646464,  // 0x06 window frame
    0x000000,  // 0x07 menu text
    0x000000,  // 0x08 window text
    0x000000,  // 0x09 caption text
    0xB4B4B4,  // 0x0A active border
    0xFCF7F4,  // 0x0B inactive border
    0xABABAB,  // 0x0C application workspace
    0xD77800,  // 0x0D highlight
    0xFFFFFF,  // 0x0E highlighted text
    0xF0F0F0,  // 0x0F button face
    0xA0A0A0,  // 0x10 button shadow
    0x6D6D6D,  // 0x11 grey text
    0x000000,  // 0x12 button text
    0x000000,  // 0x13 inactive caption text
    0xFFFFFF,  // 0x14 button highlight
    0x696969,  // 0x15 3-D dark shadow
    0xE3E3E3,  // 0x16 3-D light
    0x000000,  // 0x17 tooltip text
    0xE1FFFF,  // 0x18 tooltip background
};

}  // namespace

std::uint32_t resolveColour(std::int32_t colour) {
  if (colour >= 0) return static_cast<std::uint32_t>(colour) & 0xFFFFFFu;
  const std::uint32_t index = static_cast<std::uint32_t>(colour) & 0x7FFFFFFFu;
  if (index >= kSystemColours.size()) throw Error(ErrorNumber::InvalidPropertyValue);
  return kSystemColours[index];
}

}  // namespace vektext
