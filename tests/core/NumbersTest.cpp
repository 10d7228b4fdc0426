#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "core/Error.h"
#include "core/Numbers.h"
#include "tests/support/FileTestSupport.h"

namespace skyplot {
namespace {

using testing::ExpectSkyError;

TEST(NumbersTest, RoundHalfEvenGoesToTheEvenNeighbour) {
  struct Case {
    long double in, out;
  } cases[] = {
      {2.5L, 2},         {3.5L, 4},
      {-2.5L, -2},       {-3.5L, -4},
      {0.5L, 0},         {-0.5L, 0},
      {1.5L, 2},         {16.5L, 16},  // 19 mph in knots: 19 / 76 * 66
      {49.5L, 50},                     // 57 mph in knots
      {0.49L, 0},        {1.51L, 2},
      {-1.51L, -2},      {2.5000001L, 3},
      {32766.5L, 32766}, {1e18L + 0.5L, 1e18L},  // far beyond 16 bits the rule still holds
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<double>(c.in));
    EXPECT_EQ(RoundHalfEven(c.in), c.out);
  }
}

TEST(NumbersTest, RoundHalfEvenOverManyValuesAndHalves) {
  // Against the rule worked with a floor and the parity of the whole number, over values
  // near and far, the exact halves among them, up to and beyond the 64-bit integers.
  auto rule = [](long double v) {
    const long double whole = std::floor(v);
    const long double diff = v - whole;
    if (diff != 0.5L) return diff < 0.5L ? whole : whole + 1;
    return std::fmod(whole, 2.0L) == 0 ? whole : whole + 1;
  };
  std::mt19937_64 random(62);
  for (int i = 0; i < 200000; ++i) {
    const int scale = static_cast<int>(random() % 70);
    long double v = std::ldexp(static_cast<long double>(random() >> 11), scale - 53);
    if (i % 3 == 0) v = std::floor(v) + 0.5L;  // a half
    if (i % 2 == 0) v = -v;
    SCOPED_TRACE(static_cast<double>(v));
    ASSERT_EQ(RoundHalfEven(v), rule(v));
  }
  const long double infinity = std::numeric_limits<long double>::infinity();
  EXPECT_EQ(RoundHalfEven(-infinity), -infinity);
  EXPECT_TRUE(std::isnan(RoundHalfEven(std::numeric_limits<long double>::quiet_NaN())));
}

TEST(NumbersTest, FloorOfIsTheFloorAndWholeToIntTheConversion) {
  // Against std::floor: halves, whole numbers and their nearest neighbours on both sides,
  // values beyond 2^63 (all whole), the signed zeros, infinities and NaN.
  const long double infinity = std::numeric_limits<long double>::infinity();
  std::vector<long double> values = {0.0L,     -0.0L,     0.5L,  -0.5L,  2.5L,     -2.5L,
                                     1e-4000L, -1e-4000L, 1e30L, -1e30L, infinity, -infinity};
  std::mt19937_64 random(23);
  for (int i = 0; i < 100000; ++i) {
    const int scale = static_cast<int>(random() % 80);
    long double v = std::ldexp(static_cast<long double>(random()), scale - 64);
    if (i % 4 == 0) v = std::floor(v) + 0.5L;
    if (i % 4 == 1) v = std::nextafter(std::floor(v), -infinity);
    if (i % 4 == 2) v = std::nextafter(std::floor(v), infinity);
    values.push_back(i % 2 == 0 ? -v : v);
  }
  for (const long double v : values) {
    SCOPED_TRACE(static_cast<double>(v));
    const long double floor = FloorOf(v);
    ASSERT_EQ(floor, std::floor(v));
    ASSERT_EQ(std::signbit(floor), std::signbit(std::floor(v)));
  }
  EXPECT_TRUE(std::isnan(FloorOf(std::numeric_limits<long double>::quiet_NaN())));

  for (const long double whole :
       {0.0L, -0.0L, 1.0L, -1.0L, 360.0L, -360.0L, 2147483647.0L, -2147483648.0L}) {
    EXPECT_EQ(WholeToInt(whole), static_cast<int>(whole));
  }
}

TEST(NumbersTest, ToInt16OverflowIsErrorSix) {
  struct Case {
    long double in;
    int16_t out;
  } fits[] = {
      {32767.4L, 32767}, {-32768.0L, -32768}, {-32768.5L, -32768}, {104.0L, 104}, {-0.4L, 0}};
  for (const Case& c : fits) {
    SCOPED_TRACE(static_cast<double>(c.in));
    EXPECT_EQ(ToInt16(c.in), c.out);
  }
  for (long double in : {32767.5L, -32769.0L, -32768.6L, 1e10L,
                         static_cast<long double>(std::numeric_limits<double>::infinity()),
                         static_cast<long double>(std::nan(""))}) {
    SCOPED_TRACE(static_cast<double>(in));
    ExpectSkyError(ErrorCode::Overflow, [&] { ToInt16(in); });
  }
}

TEST(NumbersTest, ValueOfReadsTheLeadingNumber) {
  struct Case {
    const char* text;
    double value;
  } cases[] = {
      {" 100 ", 100},   {"12ABC", 12}, {"ABC", 0},   {"", 0},
      {"-3.5", -3.5},   {"1E3", 1000}, {"1D2", 100}, {"1e-2", 0.01},
      {"1E+2", 100},    {"1E", 1},  // an exponent letter without digits is not part of the number
      {"2E+", 2},       {".5", 0.5},   {"5.", 5},    {"-.25", -0.25},
      {"+7x", 7},       {".", 0},      {"-", 0},     {"\t 8", 8},
      {"16/34", 16},     // runways: the number the text begins with
      {"122.8", 122.8},  // a frequency
      {"1.2.3", 1.2},    // at most one point
      {"007", 7},       {"0.000", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_DOUBLE_EQ(ValueOf(c.text), c.value);
  }
}

TEST(NumbersTest, ValueOfIsTheNearestDouble) {
  // Texts of 1 to 20 digits, a point anywhere or none, a sign now and then, and something
  // after the number: each read as the C library reads the same number, to the last bit.
  std::mt19937 random(15);
  for (int i = 0; i < 100000; ++i) {
    std::string text = i % 5 == 0 ? "-" : i % 7 == 0 ? "+" : "";
    const int digits = 1 + static_cast<int>(random() % 20);
    const int point = static_cast<int>(random() % static_cast<unsigned>(digits + 2));
    for (int d = 0; d < digits; ++d) {
      if (d == point) text += '.';
      text += static_cast<char>('0' + random() % 10);
    }
    const std::string number = text;
    text += i % 4 == 0 ? "/34" : " ";
    SCOPED_TRACE(text);
    ASSERT_EQ(ValueOf(text), std::strtod(number.c_str(), nullptr));
  }
}

TEST(NumbersTest, ValueOfBeyondTheRangeOfADouble) {
  EXPECT_EQ(ValueOf("1E400"), std::numeric_limits<double>::infinity());
  EXPECT_EQ(ValueOf("-1D99999999999"), -std::numeric_limits<double>::infinity());
  EXPECT_EQ(ValueOf("1E-400"), 0.0);
  EXPECT_EQ(ValueOf("0.0000001E-320"), 0.0);
  // Many digits before a large negative exponent still count as large, not as too small.
  EXPECT_EQ(ValueOf("123456789E-2"), 1234567.89);
  ExpectSkyError(ErrorCode::Overflow, [] { ToInt16(ValueOf("1E400")); });
}

TEST(NumbersTest, ValueOfReadsThePointWhateverTheLocale) {
  // A pilot's environment may name a locale with a decimal comma; "12.5" stays 12.5.
  const std::string before = std::setlocale(LC_NUMERIC, nullptr);
  if (std::setlocale(LC_NUMERIC, "de_DE.UTF-8") == nullptr &&
      std::setlocale(LC_NUMERIC, "fr_FR.UTF-8") == nullptr)
    GTEST_SKIP() << "no decimal-comma locale installed";
  const double value = ValueOf("12.5");
  std::setlocale(LC_NUMERIC, before.c_str());
  EXPECT_DOUBLE_EQ(value, 12.5);
}

TEST(NumbersTest, IsNumberTextAcceptsOneWholeNumberOrNothing) {
  struct Case {
    const char* text;
    bool number;
  } cases[] = {
      {"  12.5 ", true}, {"", true},     {"   ", true},  // an empty line is 0
      {"-3", true},      {"+4", true},   {"1E3", true},  {"2.5D-1", true}, {".5", true},
      {"\t7\t", true},   {"12X", false}, {"ABC", false}, {"1 2", false},   {"1,2", false},
      {"1.2.3", false},  {"-", false},   {".", false},   {"1E", false},  // the letter is left over
      {"16/34", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(IsNumberText(c.text), c.number);
  }
}

}  // namespace
}  // namespace skyplot
