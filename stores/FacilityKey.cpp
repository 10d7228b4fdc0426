#include "stores/FacilityKey.h"

#include <array>
#include <cstring>

namespace skyplot {

namespace {

// Weights of the first to fourth letter or digit.
constexpr int kWeights[4] = {17576, 676, 26, 1};
// Brings the largest sum ("ZZZZ", 475254) under the top of a 16-bit key.
constexpr float kKeyDivisor = 7.3f;
constexpr float kKeyOffset = 32767.0f;
constexpr float kRoundingBias = 12582912.0f;  // 1.5 x 2^23

// What each character code counts: the three steps in this order fold upper-case letters
// to 1..26 and digits to 1..10; anything that does not land in 1..26 counts 0 and is skipped.
constexpr std::array<uint8_t, 256> kCharValues = [] {
  std::array<uint8_t, 256> values{};
  for (int code = 0; code < 256; ++code) {
    int v = code;
    if (v > 64) v -= 64;
    if (v >= 97 && v <= 122) v -= 96;
    if (v >= 48 && v <= 57) v -= 47;
    values[static_cast<size_t>(code)] = v >= 1 && v <= 26 ? static_cast<uint8_t>(v) : 0;
  }
  return values;
}();

}  // namespace

int16_t FacilityKey(std::string_view text) {
  if (text.size() >= 4 && std::memcmp(text.data(), "    ", 4) == 0) return kBlankKey;
  // Every sum is a whole number below 2^24, so summing in integers gives exactly the sum a
  // single-precision accumulator reaches.
  int sum = 0;
  int taken = 0;
  for (char c : text) {
    const int v = kCharValues[static_cast<unsigned char>(c)];
    if (v == 0) continue;
    sum += v * kWeights[taken];
    if (++taken == 4) break;
  }
  // The quotient is rounded to single before the offset is taken off; the difference is
  // exact in single, so only the final rounding remains. It lies within -32767..32336 and
  // is rounded in the default mode, to the nearest with a half going to the even neighbour.
  // Adding 1.5 x 2^23 leaves no bits below the units, so the sum itself is that rounding
  // (for any |value| below 2^22), with no call into the maths library.
  const float quotient = static_cast<float>(sum) / kKeyDivisor;
  const float shifted = quotient - kKeyOffset;
  const float rounded = (shifted + kRoundingBias) - kRoundingBias;
  return static_cast<int16_t>(rounded);
}

}  // namespace skyplot
