// The computation without drawing: angle reduction, hex digits, the colour
// ramp, and the line list for an odd count.

#include "gradient/gradient_geometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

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

TEST(LineList, GrowsPastOneChunk) {
  const FirstLine line = firstLine(1200, 10, 0);
  const SweepStart start = sweepStart(line, 0, 1200, 10);
  const std::vector<PointL> list = lineList(line, start, 1200, 10);
  ASSERT_EQ(list.size(), 2u * 1201u);
  EXPECT_EQ(list.back().X, 1200);
}

}  // namespace
}  // namespace vektext::gradient
