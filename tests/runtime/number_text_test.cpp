// Numbers as text and text as numbers: the display format, the general text
// form, the leading number and the strict reading.

#include "vektext/runtime/number_text.h"

#include <gtest/gtest.h>

#include <string>

#include "vektext/runtime/error.h"

namespace vektext {
namespace {

TEST(FormatFixed, RoundsAndPads) {
  struct Row {
    double v;
    std::int16_t places;
    const char* text;
  };
  for (const Row& r : {Row{0, 2, "0.00"}, Row{7, 2, "7.00"}, Row{12.5, 2, "12.50"},
                       Row{1234567.891, 2, "1234567.89"}, Row{-3.5, 2, "-3.50"}, Row{12.6, 0, "13"},
                       Row{99999, 0, "99999"}, Row{1234567, 0, "1234567"}, Row{0.125, 2, "0.12"},
                       Row{0.375, 2, "0.38"}, Row{2.5, 0, "2"}, Row{3.5, 0, "4"}, Row{-0.001, 2, "0.00"},
                       Row{-0.4, 0, "0"}, Row{5, -3, "5"}, Row{1e20, 1, "100000000000000000000.0"}}) {
    EXPECT_EQ(formatFixed(r.v, r.places), r.text) << r.v << " with " << r.places;
  }
}

TEST(GeneralText, FifteenSignificantDigits) {
  struct Row {
    double v;
    const char* text;
  };
  for (const Row& r : {Row{0, "0"}, Row{2.5, "2.5"}, Row{-3, "-3"}, Row{0.3, "0.3"}, Row{-0.0, "0"},
                       Row{99999999999999.0, "99999999999999"}, Row{999999999999999.0, "999999999999999"},
                       Row{1e15, "1E+15"}, Row{0.0001, "0.0001"}, Row{0.00001, "1E-05"}, Row{1.5e-7, "1.5E-07"},
                       Row{0.1 + 0.2, "0.3"}, Row{123456789.123456789, "123456789.123457"}}) {
    EXPECT_EQ(generalText(r.v), r.text) << r.v;
  }
  EXPECT_EQ(singleText(0.1f), "0.1");
  EXPECT_EQ(singleText(2.5f), "2.5");
}

TEST(IntLength, CountsTheFlooredNumber) {
  EXPECT_EQ(intLength(0), 1);
  EXPECT_EQ(intLength(999.5), 3);
  EXPECT_EQ(intLength(-2.5), 2);
  EXPECT_EQ(intLength(-0.5), 2);
  EXPECT_EQ(intLength(99999999999999.0), 14);
}

TEST(LeadingNumber, ReadsTheStartOfAText) {
  struct Row {
    const char* text;
    double v;
  };
  for (const Row& r : {Row{"12.5abc", 12.5}, Row{"  -7", -7}, Row{"+3.", 3}, Row{".5", 0.5}, Row{"abc", 0},
                       Row{"", 0}, Row{"1.2.3", 1.2}, Row{"1e5", 1}, Row{"- 5", 0}, Row{"0.00", 0}}) {
    EXPECT_EQ(leadingNumber(r.text), r.v) << r.text;
  }
  EXPECT_EQ(leadingNumber("0." + std::string(400, '0') + "1"), 0.0);
  try {
    leadingNumber(std::string(400, '9'));
    FAIL() << "no overflow";
  } catch (const Error& e) {
    EXPECT_EQ(e.number(), 6);
  }
}

TEST(StrictNumber, AcceptsOnlyAWholeNumber) {
  for (const char* yes : {"0", " 12.50 ", "-3", "+4", ".5", "5.", "\t7\t"}) EXPECT_TRUE(strictNumber(yes)) << yes;
  for (const char* no : {"", " ", "-", ".", "1e5", "1.2.3", "12a", "1 2", "0x10", "1,000"})
    EXPECT_FALSE(strictNumber(no)) << no;
  EXPECT_FALSE(strictNumber(std::string(400, '9')));
  EXPECT_EQ(*strictNumber(" 12.50 "), 12.5);
}

}  // namespace
}  // namespace vektext
