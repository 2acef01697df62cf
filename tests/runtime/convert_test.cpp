// Conversions the setters apply: rounding halves to even, overflow, mismatch.

#include "vektext/runtime/convert.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>

#include "runtime/arith16.h"
#include "vektext/runtime/error.h"

namespace vektext {
namespace {

// Returns the number of the Error f throws, or 0 if f returns normally; any other exception
// propagates to the test.
std::int32_t errorNumber(const std::function<void()>& f) {
  try {
    f();
  } catch (const Error& e) {
    return e.number();
  }
  return 0;
}

TEST(ToInteger, RoundsHalvesToEven) {
  struct Row {
    Variant v;
    std::int16_t expected;
  };
  // Halves go to the even neighbour, texts are trimmed and read, True gives -1 and an empty
  // Variant gives 0.
  for (const Row& r :
       {Row{2.5, 2}, Row{3.5, 4}, Row{-2.5, -2}, Row{"10.5", 10}, Row{" 11.5 ", 12}, Row{"1E3", 1000},
        Row{true, -1}, Row{Variant(), 0}, Row{32767.4, 32767}, Row{-32768.5, -32768}}) {
    EXPECT_EQ(toInteger(r.v), r.expected);
  }
}

TEST(ToInteger, RefusesWhatDoesNotFit) {
  // 32767.5 rounds to even, giving 32768, which is past the 16-bit limit, so it raises error 6;
  // unreadable text raises 13.
  EXPECT_EQ(errorNumber([] { toInteger(32767.5); }), 6);
  EXPECT_EQ(errorNumber([] { toInteger(-32768.6); }), 6);
  EXPECT_EQ(errorNumber([] { toInteger(std::numeric_limits<double>::quiet_NaN()); }), 6);
  EXPECT_EQ(errorNumber([] { toInteger("12abc"); }), 13);
  EXPECT_EQ(errorNumber([] { toInteger(""); }), 13);
  EXPECT_EQ(errorNumber([] { toInteger(Variant(std::make_shared<Font>())); }), 13);
}

TEST(ToLongAndColour, KeepThirtyTwoBits) {
  EXPECT_EQ(toLong(2147483647.0), 2147483647);
  EXPECT_EQ(errorNumber([] { toLong(2147483648.0); }), 6);
  // toColour keeps the 32-bit pattern of values up to 2^32 - 1, so 2147483653 and -2147483643 both
  // give 0x80000005.
  EXPECT_EQ(toColour(2147483653.0), static_cast<std::int32_t>(0x80000005u));
  EXPECT_EQ(toColour(-2147483643), static_cast<std::int32_t>(0x80000005u));
  EXPECT_EQ(errorNumber([] { toColour(4294967296.0); }), 6);
}

TEST(ToBoolAndText, FollowTheHostsWords) {
  EXPECT_TRUE(toBool("True"));
  EXPECT_FALSE(toBool("false"));
  // Any non-zero number counts as true, including one read from text such as "2".
  EXPECT_TRUE(toBool(-1));
  EXPECT_TRUE(toBool("2"));
  EXPECT_EQ(errorNumber([] { toBool("maybe"); }), 13);
  EXPECT_EQ(toText(2.5), "2.5");
  EXPECT_EQ(toText(std::int16_t{7}), "7");
  EXPECT_EQ(toText(true), "True");
  EXPECT_EQ(toText(Variant()), "");
}

TEST(Arith16, OverflowIsAnError) {
  EXPECT_EQ(add16(32766, 1), 32767);
  // Overflow raises error 6 rather than wrapping.
  EXPECT_EQ(errorNumber([] { add16(32767, 1); }), 6);
  EXPECT_EQ(errorNumber([] { sub16(-32768, 1); }), 6);
}

}  // namespace
}  // namespace vektext
