// Which colour values the colour properties accept, on every host, and how
// the software surface shows the system colours.

#include <gtest/gtest.h>

#include <cstdint>

#include "vektext/platform/system_colours.h"
#include "vektext/runtime/error.h"

namespace vektext {
namespace {

struct ColourCase {
  const char* what;
  std::uint32_t bits;
  bool valid;
};

// Each edge is tested from both sides: 0xFFFFFF is the last plain colour and 0x1000000 is one past
// 24 bits, while 0x80000018 is accepted and 0x80000019 is not.
constexpr ColourCase kColourCases[] = {
    {"black", 0x000000, true},
    {"white", 0xFFFFFF, true},
    {"above 24 bits", 0x1000000, false},
    {"first system colour", 0x80000000, true},
    {"last system colour", 0x80000018, true},
    {"no such system colour", 0x80000019, false},
    {"negative", 0xFFFFFFFF, false},
};

TEST(ColourValues, PlainColoursAndKnownSystemColoursOnly) {
  for (const ColourCase& c : kColourCases) {
    // Casting to int32 makes every value with the top bit set negative; the system colours and the
    // last case are negative this way.
    const auto value = static_cast<std::int32_t>(c.bits);
    EXPECT_EQ(isColourValue(value), c.valid) << c.what;
    if (c.valid) {
      EXPECT_NO_THROW(resolveColour(value)) << c.what;
    } else if (value < 0) {
      EXPECT_THROW(resolveColour(value), Error) << c.what;
    }
  }
}

TEST(ColourValues, SystemColoursShowTheirTableValue) {
  EXPECT_EQ(resolveColour(systemColour::ButtonFace), 0xF0F0F0u);
  EXPECT_EQ(resolveColour(systemColour::WindowBackground), 0xFFFFFFu);
  // A plain colour comes back unchanged.
  EXPECT_EQ(resolveColour(0x123456), 0x123456u);
}

}  // namespace
}  // namespace vektext
