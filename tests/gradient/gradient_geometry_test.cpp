// The computation without drawing: angle reduction, hex digits, the colour
// ramp against its definition, and the counted line list against the list
// built entry by entry.

#include "gradient/gradient_geometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "gradient/wide_vectors.h"
#include "vektext/runtime/convert.h"

namespace vektext::gradient {
namespace {

TEST(AngleReduction, KeepsAnglesWithin0To360) {
  const struct {
    double in;
    float out;
  } rows[] = {{-45, 315},   {720, 0},  {360, 0},  {-0.00001, 360},
              {45.5, 45.5}, {-360, 0}, {-0.0, 0}, {1e-30, 1e-30f}};
  for (const auto& r : rows) EXPECT_EQ(reduceAngle(r.in), r.out) << r.in;
}

TEST(AngleReduction, HugeAnglesStayInRange) {
  // Here x − 360·floor(x/360) alone would give −64.
  const double x = static_cast<float>(4.05828367e17);
  const float r = reduceAngle(x);
  EXPECT_GE(r, 0.0f);
  EXPECT_LE(r, 360.0f);
  EXPECT_EQ(r, static_cast<float>(std::fmod(x, 360.0)));
}

TEST(AngleReduction, NotFiniteIsOverflow) {
  for (double x : {std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
                   std::numeric_limits<double>::quiet_NaN()}) {
    try {
      reduceAngle(x);
      ADD_FAILURE() << x;
    } catch (const Error& e) {
      EXPECT_EQ(e.number(), 6);
    }
  }
}

TEST(HexDigits, PaddedOrCutToThePattern) {
  EXPECT_EQ(padLeft("FF", "000000"), "0000FF");
  EXPECT_EQ(padLeft("A", "00"), "0A");
  EXPECT_EQ(padLeft("1234567", "000000"), "123456");
  EXPECT_EQ(hexText(255), "FF");
  EXPECT_EQ(hexText(0), "0");
  EXPECT_EQ(hexText(static_cast<std::int32_t>(0x80000005u)), "80000005");
}

TEST(ColorRamp, StepsFromOneStepAfterColor1ToColor2) {
  const struct {
    std::int32_t c1, c2, n;
    std::vector<std::int32_t> want;
  } rows[] = {
      {255, 0, 4, {191, 127, 64, 0}},  // −127.5 goes to −128
      {0, 2, 4, {0, 1, 2, 2}},         // the first step, 0.5, goes to 0
      {255, 0, 3, {170, 85, 0}},
      {0x102030, 0x102030, 2, {0x102030, 0x102030}},  // equal channels: a step of 0, no fault
      {0x000000, 0xFF0000, 1, {0xFF0000}},            // blue only
      {0x1000000, 0, 1, {0}},                         // above 24 bits: digits 100000 read, blue 0x10
      {0x1FFFFFF, 0x1FFFFFF, 1, {0x1FFFFF}},
  };
  for (const auto& r : rows) {
    std::vector<std::int32_t> list;
    EXPECT_EQ(buildColorRamp(r.c1, r.c2, r.n, list), r.n);
    EXPECT_EQ(list, r.want) << std::hex << r.c1 << " to " << r.c2;
  }
}

// Channel by channel as the ramp is defined: start + nearest(i × step) in
// 64-bit floats, the step a 32-bit float, ties to the even neighbour.
std::int32_t rampByDefinition(std::int32_t c1, std::int32_t c2, std::int32_t n, std::int32_t k) {
  auto channel = [&](int shift) {
    const int from = (c1 >> shift) & 0xFF, to = (c2 >> shift) & 0xFF;
    const float step = static_cast<float>(static_cast<double>(to - from) / static_cast<float>(n));
    return from + static_cast<int>(std::nearbyint(static_cast<double>(static_cast<float>(k + 1)) * step));
  };
  return channel(16) * 65536 + channel(8) * 256 + channel(0);
}

// The integer rounding against the definition: every count up to a few
// thousand for a handful of colour pairs (steps of every exponent, ties),
// both the whole list, filled four at a time with wide vectors and one at a
// time without, and each colour on its own.
TEST(ColorRamp, MatchesTheDefinitionForEveryCount) {
  const std::pair<std::int32_t, std::int32_t> pairs[] = {
      {0x0000FF, 0x000000}, {0x000000, 0x000002}, {0xFFFFFF, 0x000000}, {0x10E0F0, 0x200A00},
      {0x7F8081, 0x807F01}, {0x000000, 0x010203}, {0xABCDEF, 0xABCDEF}};
  for (auto [c1, c2] : pairs) {
    for (std::int32_t n = 1; n <= 3000; n += (n < 300 ? 1 : 37)) {
      std::vector<std::int32_t> list, portable;
      buildColorRamp(c1, c2, n, list);
      raster::limitVectorWidth(raster::VectorWidth::None);
      buildColorRamp(c1, c2, n, portable);
      raster::limitVectorWidth(raster::VectorWidth::Bits512);
      ASSERT_EQ(portable, list) << std::hex << c1 << " to " << c2 << std::dec << ", n " << n;
      const ColorRamp ramp(c1, c2, n);
      for (std::int32_t k = 0; k < n; ++k) {
        const std::int32_t want = rampByDefinition(c1, c2, n, k);
        ASSERT_EQ(list[static_cast<std::size_t>(k)], want)
            << std::hex << c1 << " to " << c2 << std::dec << ", n " << n << ", k " << k;
        ASSERT_EQ(ramp.colour(k), want)
            << std::hex << c1 << " to " << c2 << std::dec << ", n " << n << ", k " << k;
      }
    }
  }
}

// A ramp of one colour ends on Color2's channels exactly as its padded hex
// digits give them: its bytes up to 0xFFFFFF, the first six of seven or
// eight digits beyond, negative values as their 32 bits.
TEST(ColorRamp, ChannelsReadFromTheHexDigits) {
  std::vector<std::int32_t> colours = {
      0,         1,         0xFF,       0xABCDEF,   0xFFFFFF, 0x1000000,
      0x1234567, 0xFFFFFFF, 0x10000000, 0x7FFFFFFF, -1,       static_cast<std::int32_t>(0x80000005u)};
  for (std::uint32_t v = 0x1F; colours.size() < 200; v = v * 2654435761u + 12345u)
    colours.push_back(static_cast<std::int32_t>(v));
  for (std::int32_t c : colours) {
    const std::string digits = padLeft(hexText(c), "000000");
    const auto want = static_cast<std::int32_t>(std::stoul(digits, nullptr, 16));
    EXPECT_EQ(ColorRamp(0, c, 1).colour(0), want) << std::hex << c;
  }
}

TEST(ColorRamp, NoColoursIsAnError) {
  std::vector<std::int32_t> list;
  EXPECT_THROW(buildColorRamp(255, 0, 0, list), Error);
}

TEST(LineList, OddCountKeepsTheUnpairedEntry) {
  const FirstLine line = firstLine(100, 50, 80);
  const SweepStart start = sweepStart(line, 80, 100, 50);
  EXPECT_EQ(start.sweep, Sweep::Upward);
  const std::vector<PointL> list = lineList(line, start, 100, 50);
  ASSERT_EQ(list.size(), 151u);
  EXPECT_EQ(list[150].X, 121);  // line 75's first end, never drawn
  EXPECT_EQ(list[150].Y, 0);
}

// The list as the sweep builds it: entry by entry while either of the last
// two entries is short of the far edge.
std::vector<PointL> appendedList(const FirstLine& line, const SweepStart& start, std::int32_t W,
                                 std::int32_t H) {
  std::vector<PointL> list = {{nearestLong(start.OX + static_cast<double>(line.P0.X)),
                               nearestLong(start.OY + static_cast<double>(line.P0.Y))},
                              {nearestLong(start.OX + static_cast<double>(line.P1.X)),
                               nearestLong(start.OY + static_cast<double>(line.P1.Y))}};
  auto short_ = [&](const PointL& e) {
    switch (start.sweep) {
      case Sweep::Rightward: return e.X < W;
      case Sweep::Leftward: return e.X > 0;
      case Sweep::Downward: return e.Y < H;
      case Sweep::Upward: return e.Y > 0;
    }
    return false;
  };
  while (short_(list[list.size() - 1]) || short_(list[list.size() - 2])) {
    const PointL& e = list[list.size() - 2];
    list.push_back({e.X + start.dX, e.Y + start.dY});
  }
  return list;
}

TEST(LineList, CountedEqualsAppended) {
  const std::pair<int, int> sizes[] = {{2, 2},    {3, 2},    {2, 3},     {7, 3},
                                       {100, 50}, {50, 100}, {296, 195}, {1200, 10}};
  for (auto [w, h] : sizes) {
    for (int tenth = 0; tenth < 3600; tenth += 13) {
      const float angle = static_cast<float>(tenth) / 10.0f;
      const FirstLine line = firstLine(w, h, angle);
      const SweepStart start = sweepStart(line, angle, w, h);
      const std::vector<PointL> want = appendedList(line, start, w, h);
      const std::vector<PointL> got = lineList(line, start, w, h);
      ASSERT_EQ(got.size(), want.size()) << w << "x" << h << " at " << angle;
      for (std::size_t j = 0; j < want.size(); ++j)
        ASSERT_TRUE(got[j].X == want[j].X && got[j].Y == want[j].Y)
            << w << "x" << h << " at " << angle << ": " << j;
    }
  }
}

TEST(LineList, GrowsPastOneChunk) {
  const FirstLine line = firstLine(1200, 10, 0);
  const SweepStart start = sweepStart(line, 0, 1200, 10);
  const std::vector<PointL> list = lineList(line, start, 1200, 10);
  ASSERT_EQ(list.size(), 2u * 1201u);
  EXPECT_EQ(list.back().X, 1200);
}

}  // namespace
}  // namespace vektext::gradient
