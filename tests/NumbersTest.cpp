/*
 * Checks rounding, narrowing to 16 bits and reading numbers from text, mostly at the values where
 * the result changes.
 */
#include "console/Numbers.h"

#include <gtest/gtest.h>

#include "console/Error.h"

namespace skyplot {
namespace {

TEST(NumbersTest, RoundHalfEvenGoesToTheEvenNeighbour) {
  struct Case {
    long double in, out;
  } cases[] = {{2.5L, 2}, {3.5L, 4}, {-2.5L, -2}, {16.5L, 16}, {49.5L, 50}, {0.49L, 0}, {1.51L, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<double>(c.in));
    EXPECT_EQ(RoundHalfEven(c.in), c.out);
  }
}

// The limit applies after rounding: 32767.4 becomes 32767 and fits, but the tie 32767.5 goes to
// the even 32768, one too many.
TEST(NumbersTest, ToInt16OverflowIsErrorSix) {
  EXPECT_EQ(ToInt16(32767.4L), 32767);
  EXPECT_EQ(ToInt16(-32768.0L), -32768);
  try {
    ToInt16(32767.5L);
    FAIL() << "no overflow";
  } catch (const SkyError& e) {
    EXPECT_EQ(e.code, ErrorCode::Overflow);
  }
}

// D marks a power of ten as E does; a mark without digits is dropped, so "1E" gives 1.
TEST(NumbersTest, ValueOfReadsTheLeadingNumber) {
  struct Case {
    const char* text;
    double value;
  } cases[] = {{" 100 ", 100}, {"12ABC", 12}, {"ABC", 0}, {"", 0},   {"-3.5", -3.5},
               {"1E3", 1000},  {"1D2", 100},  {"1E", 1}, {".5", 0.5}, {"+7x", 7}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_DOUBLE_EQ(ValueOf(c.text), c.value);
  }
  // ValueOf ignores trailing letters, but here they fail the whole text; outer blanks and empty
  // text pass.
  EXPECT_TRUE(IsNumberText("  12.5 "));
  EXPECT_TRUE(IsNumberText(""));
  EXPECT_FALSE(IsNumberText("12X"));
  EXPECT_FALSE(IsNumberText("ABC"));
}

}  // namespace
}  // namespace skyplot
