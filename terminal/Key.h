// A key as the PC keyboard delivers it: one character code, or code 0 with the scan code of
// an extended key (arrows, Home, End, PgUp, PgDn, Insert, Delete, F1..F10).
#pragma once

#include <cstdint>

namespace skyplot {

struct Key {
  uint8_t code = 0;  // the character; 0 for an extended key
  uint8_t scan = 0;  // the scan code of an extended key
  bool operator==(const Key&) const = default;
  bool Extended() const { return code == 0; }
};

namespace scan {
constexpr uint8_t kF1 = 59;
constexpr uint8_t kF10 = 68;
constexpr uint8_t kHome = 71;
constexpr uint8_t kUp = 72;
constexpr uint8_t kPgUp = 73;
constexpr uint8_t kLeft = 75;
constexpr uint8_t kRight = 77;
constexpr uint8_t kEnd = 79;
constexpr uint8_t kDown = 80;
constexpr uint8_t kPgDn = 81;
constexpr uint8_t kInsert = 82;
constexpr uint8_t kDelete = 83;
}  // namespace scan

constexpr uint8_t kEnterCode = 13;
constexpr uint8_t kBackspaceCode = 8;
constexpr uint8_t kEscCode = 27;

inline Key CharKey(char c) {
  return Key{static_cast<uint8_t>(c), 0};
}
inline Key ExtendedKey(uint8_t scanCode) {
  return Key{0, scanCode};
}
inline Key FunctionKey(int n) {
  return ExtendedKey(static_cast<uint8_t>(scan::kF1 + n - 1));
}
inline Key EnterKey() {
  return Key{kEnterCode, 0};
}

}  // namespace skyplot
