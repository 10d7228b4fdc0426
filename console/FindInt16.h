// The linear search over a table of 16-bit keys that every index lookup runs on: the inner
// loop of the program, kept tight over contiguous memory.
#pragma once

#include <cstdint>

namespace skyplot {

// The first index i with start <= i <= start + count - 1 and table[i] == value, or -1.
// The caller guarantees count >= 1 and that the range lies within the table.
int FindInt16(const int16_t* table, int start, int16_t value, int count);

}  // namespace skyplot
