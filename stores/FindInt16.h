// The linear search over a table of 16-bit keys that every index lookup runs on: the inner
// loop of the program, a plain loop over contiguous memory that the compiler turns into the
// widest vector compares of the machine it runs on.
#pragma once

#include <cstdint>

namespace skyplot {

// The first index i with start <= i <= start + count - 1 and table[i] == value, or -1.
// The caller guarantees count >= 1 and that the range lies within the table.
int FindInt16(const int16_t* table, int start, int16_t value, int count);

// The same search compiled for the baseline instruction set only: what FindInt16 runs on a
// machine without wider vectors, callable here so that it is held to the same answers.
int FindInt16Baseline(const int16_t* table, int start, int16_t value, int count);

}  // namespace skyplot
