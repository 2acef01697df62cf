// Numbers as text and text as numbers: the display format, the general text
// form, the leading number and the strict reading.

#include "vektext/runtime/number_text.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <optional>
#include <random>
#include <string>
#include <vector>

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

// A formatted number whose text is the value itself needs no reading back.
TEST(ExactlyFormatted, OnlyWhenTheTextIsTheValue) {
  struct Row {
    double v;
    std::int16_t places;
    std::optional<double> number;
  };
  for (const Row& r : {Row{1.5, 1, 1.5}, Row{1.5, 0, std::nullopt}, Row{0.1, 2, std::nullopt},
                       Row{0.1, 55, 0.1}, Row{0.1, 54, std::nullopt}, Row{3, 0, 3}, Row{3, -2, 3},
                       Row{-0.0, 2, 0.0}, Row{1e300, 0, 1e300}, Row{2.5, 0, std::nullopt},
                       Row{-0.375, 3, -0.375}, Row{5e-324, 1074, 5e-324}, Row{5e-324, 1073, std::nullopt}}) {
    EXPECT_EQ(exactlyFormatted(r.v, r.places), r.number) << r.v << " with " << r.places;
    if (r.number) {
      EXPECT_EQ(strictNumber(formatFixed(r.v, r.places)), r.number) << r.v;
    }
  }
  EXPECT_FALSE(std::signbit(*exactlyFormatted(-0.0, 2)));
}

// The number of a formatted value, worked out without the text, is the
// number the text reads as: on the halfway cases (ties to even on the exact
// binary value), values just beside them, negatives that round to zero, and
// random values at every number of decimals; beyond its bounds it leaves
// the reading to the text.
TEST(FormattedNumber, IsWhatTheTextReads) {
  struct Row {
    double v;
    std::int16_t places;
  };
  for (const Row& r : {Row{0.125, 2}, Row{0.375, 2}, Row{2.5, 0}, Row{3.5, 0}, Row{-2.5, 0}, Row{-0.001, 2},
                       Row{-0.4, 0}, Row{1.0 / 3, 2}, Row{2.675, 2}, Row{1.005, 2}, Row{0.5, 0}, Row{-0.5, 0},
                       Row{4503599627370495.5, 0}, Row{1e15 + 0.5, 0}, Row{0.1, 15}, Row{1e-7, 22}}) {
    const std::optional<double> worked = formattedNumber(r.v, r.places);
    ASSERT_TRUE(worked) << r.v << " with " << r.places;
    EXPECT_EQ(*worked, *strictNumber(formatFixed(r.v, r.places))) << r.v << " with " << r.places;
    EXPECT_EQ(std::signbit(*worked), std::signbit(*strictNumber(formatFixed(r.v, r.places)))) << r.v;
  }
  EXPECT_FALSE(formattedNumber(1e10 + 0.3, 6));  // beyond 2^52
  EXPECT_FALSE(formattedNumber(1.0 / 3, 23));    // beyond 22 decimals
  EXPECT_EQ(formattedNumber(0.1, 60), 0.1);      // but exact: the value itself
  std::mt19937_64 engine(99);
  std::uniform_real_distribution<double> unit(-1.0, 1.0);
  std::uniform_int_distribution<int> places(0, 22), magnitude(-12, 16);
  for (int round = 0; round < 200000; ++round) {
    const auto p = static_cast<std::int16_t>(places(engine));
    double v = unit(engine) * std::pow(10.0, magnitude(engine));
    if (round % 3 == 0)
      v = std::nearbyint(v * std::pow(10.0, p)) / std::pow(10.0, p) + (round % 2 ? 5e-3 : 0);
    if (round % 5 == 0) v = (std::floor(v) + 0.5) / std::pow(10.0, p % 6);  // near halfway
    const std::optional<double> worked = formattedNumber(v, p);
    if (!worked) continue;
    const std::optional<double> read = strictNumber(formatFixed(v, p));
    ASSERT_EQ(*worked, *read) << v << " with " << p;
    ASSERT_EQ(std::signbit(*worked), std::signbit(*read)) << v << " with " << p;
  }
}

TEST(GeneralText, FifteenSignificantDigits) {
  struct Row {
    double v;
    const char* text;
  };
  for (const Row& r :
       {Row{0, "0"}, Row{2.5, "2.5"}, Row{-3, "-3"}, Row{0.3, "0.3"}, Row{-0.0, "0"},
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
  for (const char* yes : {"0", " 12.50 ", "-3", "+4", ".5", "5.", "\t7\t"})
    EXPECT_TRUE(strictNumber(yes)) << yes;
  for (const char* no : {"", " ", "-", ".", "1e5", "1.2.3", "12a", "1 2", "0x10", "1,000"})
    EXPECT_FALSE(strictNumber(no)) << no;
  EXPECT_FALSE(strictNumber(std::string(400, '9')));
  EXPECT_EQ(*strictNumber(" 12.50 "), 12.5);
}

// Short texts of a sign, digits and points, as a number box shows them,
// are read a short way; with a blank in front (allowed, and read the
// general way) they must read the same, to the last bit and the sign of a
// zero, or be refused alike.
TEST(ShortNumbers, ReadLikeTheGeneralWay) {
  std::mt19937 engine(2718);
  const std::string alphabet = "0123456789.-x";
  std::uniform_int_distribution<std::size_t> length(1, 18), pick(0, alphabet.size() - 1), digit(0, 9);
  for (int round = 0; round < 200000; ++round) {
    std::string text;
    const std::size_t n = length(engine);
    for (std::size_t i = 0; i < n; ++i)
      text += round % 4 == 0 ? alphabet[pick(engine)] : alphabet[digit(engine)];
    if (round % 4 != 0 && n > 2) text[engine() % n] = '.';  // mostly numbers with a point somewhere
    if (round % 8 == 1) text.insert(0, "-");
    const double lead = leadingNumber(text), general = leadingNumber(" " + text);
    ASSERT_EQ(std::signbit(lead), std::signbit(general)) << text;
    ASSERT_EQ(lead, general) << text;
    const std::optional<double> strict = strictNumber(text), strictGeneral = strictNumber(" " + text);
    ASSERT_EQ(strict.has_value(), strictGeneral.has_value()) << text;
    if (strict) {
      ASSERT_EQ(*strict, *strictGeneral) << text;
      ASSERT_EQ(std::signbit(*strict), std::signbit(*strictGeneral)) << text;
    }
  }
}

// Texts as long as a text box holds are read from their leading digits; the
// rest only tells whether the number lies above the cut. A halfway case shows
// whether that was kept: 9007199254740993 lies halfway between two doubles.
TEST(LongNumbers, ReadLikeTheWholeText) {
  const std::string zeros(900, '0');
  struct Row {
    std::string text;
    double v;
  };
  const std::vector<Row> rows = {
      {"9007199254740993", 9007199254740992.0},                          // halfway: to even
      {"9007199254740993." + zeros, 9007199254740992.0},                 // still exactly halfway
      {"9007199254740993." + zeros + "1", 9007199254740994.0},           // just above: up
      {"9007199254740993" + zeros + "1" + "e-901", 9007199254740994.0},  // the same, long integer part
      {"0." + zeros + zeros + "15", 0.0},                                // below the smallest double
      {"0000" + zeros + "2.5" + zeros, 2.5},                             // leading and trailing zeros
      {"1." + std::string(30000, '5'), 1.5555555555555556},
  };
  for (const Row& r : rows) {
    EXPECT_EQ(*numericText(r.text), r.v) << r.text.substr(0, 40);
    if (r.text.find('e') != std::string::npos) continue;  // only conversions read exponents
    EXPECT_EQ(leadingNumber(r.text), r.v) << r.text.substr(0, 40);
    ASSERT_TRUE(strictNumber(r.text)) << r.text.substr(0, 40);
    EXPECT_EQ(*strictNumber(r.text), r.v) << r.text.substr(0, 40);
  }
  EXPECT_FALSE(strictNumber(std::string(30000, '5') + "x"));
  EXPECT_EQ(leadingNumber("12" + std::string(300, '0') + "x"), 1.2e301);
}

// Random long mantissas against the standard library reading the whole text.
TEST(LongNumbers, AgreeWithTheStandardReading) {
  std::mt19937 engine(12345);
  std::uniform_int_distribution<int> digit(0, 9), length(1, 2000), which(0, 3);
  for (int round = 0; round < 2000; ++round) {
    std::string text;
    const int intDigits = which(engine) == 0 ? 0 : length(engine) % 300;
    for (int i = 0; i < intDigits; ++i) text += static_cast<char>('0' + digit(engine));
    text += '.';
    const int fracDigits = length(engine);
    // Long runs of zeros and nines make the cut fall near halfway cases.
    const char run = which(engine) == 0 ? '0' : which(engine) == 1 ? '9' : 0;
    for (int i = 0; i < fracDigits; ++i) text += run && i > 20 ? run : static_cast<char>('0' + digit(engine));
    if (text == ".") continue;
    double expected = 0.0;
    auto res = std::from_chars(text.data(), text.data() + text.size(), expected);
    if (res.ec != std::errc()) continue;  // out of range: covered above
    ASSERT_EQ(*strictNumber(text), expected) << text;
    ASSERT_EQ(leadingNumber(text + "x5"), expected) << text;  // reads only as far as it must
  }
}

// A text read in two pieces reads as the two joined, wherever the cut falls:
// in the integer part, in a long run of decimals (zeros, or zeros with one
// non-zero digit far behind), just after the digits that count, or after
// the number's end; near a halfway case too.
TEST(LongNumbers, ReadInTwoPiecesLikeJoined) {
  const std::string halfway = "9007199254740993.";  // halfway between two doubles
  std::mt19937 engine(4242);
  std::uniform_int_distribution<int> digit(0, 9), length(1, 4000), kind(0, 5);
  for (int round = 0; round < 3000; ++round) {
    const int form = kind(engine);
    std::string text = form < 2 ? halfway : std::to_string(digit(engine)) + ".";
    if (form == 2) text = "0." + std::string(static_cast<std::size_t>(length(engine)) / 4, '0');
    const int decimals = length(engine);
    // Halfway followed by zeros alone, or by zeros and one digit far behind
    // them, which alone decides the rounding; else random digits, or a few
    // and then zeros.
    for (int i = 0; i < decimals; ++i)
      text += form < 2 || (form == 3 && i > 30) ? '0' : static_cast<char>('0' + digit(engine));
    if (form == 1) text[text.size() - 1 - static_cast<std::size_t>(digit(engine))] = '7';
    if (kind(engine) == 0) text += "x12";  // something after the number
    if (kind(engine) == 0) {               // or within what would be its decimals
      const std::size_t point = text.find('.');
      text[point + 1 + static_cast<std::size_t>(engine() % (text.size() - point - 1))] = 'y';
    }
    const auto cut = static_cast<std::size_t>(
        std::uniform_int_distribution<int>(0, static_cast<int>(text.size()))(engine));
    std::string start = text.substr(0, cut);
    const double joined = leadingNumberJoined(start, std::string_view(text).substr(cut));
    ASSERT_EQ(joined, leadingNumber(text))
        << text.substr(0, 40) << "... cut at " << cut << " of " << text.size();
  }
}

// Numbers next to the point halfway between two neighbouring doubles, where a
// reading that settles a number from its leading digits could round the
// wrong way: the halfway point itself (to even), and a trace above and below
// it far beyond the 19th digit.
TEST(LongNumbers, RoundCorrectlyNearHalfway) {
  std::mt19937_64 engine(2718);
  std::uniform_real_distribution<double> magnitude(-12.0, 12.0);
  for (int round = 0; round < 3000; ++round) {
    const double d = std::pow(10.0, magnitude(engine)) * (1.0 + static_cast<double>(engine() % 1000) / 7.0);
    const long double halfway = (static_cast<long double>(d) + std::nextafter(d, HUGE_VAL)) / 2;
    char buffer[200];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, halfway, std::chars_format::fixed, 80).ptr;
    std::string exact(buffer, end);  // the halfway point's decimals, exactly, then zeros
    while (exact.back() == '0') exact.pop_back();
    std::string below = exact;
    std::size_t last = below.size() - 1;
    while (below[last] == '0' || below[last] == '.') --last;
    --below[last];  // one less in its last digit, then nines: just under halfway
    below += std::string(40, '9');
    for (const std::string& text : {exact, exact + std::string(30, '0') + "1", below}) {
      double expected = 0.0;
      std::from_chars(text.data(), text.data() + text.size(), expected);
      ASSERT_EQ(leadingNumber(text), expected) << text;
      ASSERT_EQ(*strictNumber(text), expected) << text;
    }
  }
}

}  // namespace
}  // namespace vektext
