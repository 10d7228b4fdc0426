#include "stores/FindInt16.h"

namespace skyplot {

namespace {

// Slots compared per test: big blocks while nothing is found, then vector-sized blocks, then
// one slot at a time. Each block loop has a fixed length and no exit inside, so the compiler
// makes it vector compares ORed together, with one branch per block.
constexpr int kBigBlock = 256;
constexpr int kSmallBlock = 16;

template <int N>
[[gnu::always_inline]] inline bool BlockHolds(const int16_t* slots, int16_t value) {
  int16_t hit = 0;
  for (int j = 0; j < N; ++j) hit |= static_cast<int16_t>(-(slots[j] == value));
  return hit != 0;
}

[[gnu::always_inline]] inline int Search(const int16_t* table, int start, int16_t value,
                                         int count) {
  const int16_t* slots = table + start;
  int i = 0;
  while (i + kBigBlock <= count && !BlockHolds<kBigBlock>(slots + i, value)) i += kBigBlock;
  while (i + kSmallBlock <= count && !BlockHolds<kSmallBlock>(slots + i, value)) i += kSmallBlock;
  for (; i < count; ++i)
    if (slots[i] == value) return start + i;
  return -1;
}

}  // namespace

// On x86-64 the loader picks the AVX2 build where the processor has it, the baseline (SSE2)
// build elsewhere.
#if defined(__x86_64__) && defined(__GNUC__) && defined(__has_attribute)
#if __has_attribute(target_clones) && defined(__ELF__)
#define SKYPLOT_CLONES [[gnu::target_clones("avx2", "default")]]
#endif
#endif
#ifndef SKYPLOT_CLONES
#define SKYPLOT_CLONES
#endif

SKYPLOT_CLONES int FindInt16(const int16_t* table, int start, int16_t value, int count) {
  return Search(table, start, value, count);
}

int FindInt16Baseline(const int16_t* table, int start, int16_t value, int count) {
  return Search(table, start, value, count);
}

}  // namespace skyplot
