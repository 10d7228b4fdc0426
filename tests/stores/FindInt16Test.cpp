#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "stores/FindInt16.h"

namespace skyplot {
namespace {

using Search = int (*)(const int16_t*, int, int16_t, int);

struct Variant {
  const char* name;
  Search search;
};
// The build the machine runs and the baseline build behind it.
const Variant kVariants[] = {{"FindInt16", FindInt16}, {"FindInt16Baseline", FindInt16Baseline}};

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
  for (const Variant& v : kVariants) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(v.name) + ": " + c.name);
      EXPECT_EQ(v.search(table.data(), c.start, c.value, c.count), c.expected);
    }
  }
}

// Every start up to a vector block past the first and every length up to three big blocks
// and a part (a big block is 256 slots): the value in the last slot of the range is found,
// the same value just before the start and just after the end is not. Each table ends with
// that after-the-end slot, so a read further than it is caught by the address sanitizer and
// a read of it gives a wrong answer.
TEST(FindInt16Test, EveryStartAndLengthUpToThreeBigBlocks) {
  constexpr int kMaxCount = 3 * 256 + 40;
  constexpr int kMaxStart = 17;
  for (const Variant& v : kVariants) {
    for (int start = 0; start <= kMaxStart; ++start) {
      for (int count = 1; count <= kMaxCount; ++count) {
        std::vector<int16_t> table(static_cast<size_t>(start + count + 1), 1);
        if (start > 0) table[static_cast<size_t>(start - 1)] = 2;
        table[static_cast<size_t>(start + count)] = 2;
        ASSERT_EQ(v.search(table.data(), start, 2, count), -1)
            << v.name << ": start " << start << ", count " << count;
        table[static_cast<size_t>(start + count - 1)] = 2;
        ASSERT_EQ(v.search(table.data(), start, 2, count), start + count - 1)
            << v.name << ": start " << start << ", count " << count;
      }
    }
  }
}

// Over three big blocks and a part, the value at each position in turn: the block that holds
// it, and the vector inside that block, must hand over to the slot that holds it.
TEST(FindInt16Test, FindsTheValueAtEveryPositionOfALongRange) {
  constexpr int kCount = 3 * 256 + 37;
  for (const Variant& v : kVariants) {
    for (int start : {0, 1, 7}) {
      std::vector<int16_t> table(static_cast<size_t>(start + kCount), -5);
      for (int at = start; at < start + kCount; ++at) {
        table[static_cast<size_t>(at)] = 9;
        ASSERT_EQ(v.search(table.data(), start, 9, kCount), at)
            << v.name << ": start " << start << ", value at " << at;
        table[static_cast<size_t>(at)] = -5;
      }
    }
  }
}

}  // namespace
}  // namespace skyplot
