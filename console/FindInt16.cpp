#include "console/FindInt16.h"

#include <cstring>

namespace skyplot {

namespace {

// The first equal slot of `slots[from..count-1]`, one comparison at a time.
int ScanTail(const int16_t* slots, int from, int16_t value, int count) {
  for (int i = from; i < count; ++i) {
    if (slots[i] == value) return i;
  }
  return -1;
}

}  // namespace

#if defined(__GNUC__)

namespace {

// Eight slots compared at once. The compiler lowers this to the target's vector compare
// (SSE2 on every x86-64), whatever optimisation level it was asked for.
typedef int16_t EightSlots __attribute__((vector_size(16)));
constexpr int kBlock = 32;  // four vectors per test: one branch per 64 bytes

EightSlots Load(const int16_t* at) {
  EightSlots v;
  std::memcpy(&v, at, sizeof v);  // the table need not be 16-byte aligned
  return v;
}

}  // namespace

int FindInt16(const int16_t* table, int start, int16_t value, int count) {
  const int16_t* slots = table + start;
  const EightSlots wanted = EightSlots{} + value;
  int i = 0;
  // Whole blocks: the OR of the four compares tells, without a branch inside, whether the
  // block holds the value; the tail scan then finds the first one in it.
  for (; i + kBlock <= count; i += kBlock) {
    EightSlots hit = (Load(slots + i) == wanted) | (Load(slots + i + 8) == wanted) |
                     (Load(slots + i + 16) == wanted) | (Load(slots + i + 24) == wanted);
    uint64_t low, high;
    std::memcpy(&low, &hit, sizeof low);
    std::memcpy(&high, reinterpret_cast<const char*>(&hit) + sizeof low, sizeof high);
    if ((low | high) != 0) break;
  }
  int found = ScanTail(slots, i, value, count);
  return found < 0 ? -1 : start + found;
}

#else

int FindInt16(const int16_t* table, int start, int16_t value, int count) {
  int found = ScanTail(table + start, 0, value, count);
  return found < 0 ? -1 : start + found;
}

#endif

}  // namespace skyplot
