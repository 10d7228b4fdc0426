#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/FindInt16.h"

namespace skyplot {
namespace {

// The search looks at start .. start + count - 1 only, and returns the first equal index.
TEST(FindInt16Test, FindsTheFirstEqualSlotInsideTheRangeOnly) {
  std::vector<int16_t> table(100, 0);
  table[5] = 7;
  table[40] = 7;
  table[41] = 7;
  table[99] = -3;
  table[17] = 32767;
  struct Case {
    const char* name;
    int start;
    int16_t value;
    int count;
    int expected;
  } cases[] = {
      {"value at the start itself", 5, 7, 1, 5},
      {"value only beyond the last slot", 6, 7, 34, -1},  // 6..39; the next 7 is at 40
      {"value at the last slot", 6, 7, 35, 40},
      {"first of two in a row", 1, 7, 99, 5},
      {"first after the start", 6, 7, 94, 40},
      {"tail slot after whole blocks", 1, -3, 99, 99},
      {"inside a later block", 1, 32767, 99, 17},
      {"not in the table", 0, 12, 100, -1},
      {"zero from slot 0", 0, 0, 100, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(FindInt16(table.data(), c.start, c.value, c.count), c.expected);
  }
}

// Every position of every range length up to three blocks: the block loop and the tail must
// agree with a plain scan wherever the value sits, and must not read past the range.
TEST(FindInt16Test, AgreesWithAPlainScanAtEveryPosition) {
  for (int count = 1; count <= 50; ++count) {
    for (int at = 0; at <= count; ++at) {
      // Exactly `count` slots on the heap, so a read past the range is caught by ASan.
      std::vector<int16_t> table(static_cast<size_t>(count), 1);
      if (at < count) table[static_cast<size_t>(at)] = 2;
      int expected = at < count ? at : -1;
      ASSERT_EQ(FindInt16(table.data(), 0, 2, count), expected)
          << "count " << count << ", value at " << at;
    }
  }
}

}  // namespace
}  // namespace skyplot
