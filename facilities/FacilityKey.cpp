#include "facilities/FacilityKey.h"

#include "console/Numbers.h"

namespace skyplot {

namespace {

// Weights of the first to fourth letter or digit.
constexpr float kWeights[4] = {17576.0f, 676.0f, 26.0f, 1.0f};
// Brings the largest sum ("ZZZZ", 475254) under the top of a 16-bit key.
constexpr float kKeyDivisor = 7.3f;
constexpr float kKeyOffset = 32767.0f;

}  // namespace

int16_t FacilityKey(std::string_view text) {
  if (text.substr(0, 4) == "    ") return kBlankKey;
  float sum = 0.0f;  // every partial sum is a whole number below 2^24: exact in single
  size_t taken = 0;
  for (char c : text) {
    int v = static_cast<unsigned char>(c);
    // The three steps in this order: they fold upper-case letters to 1..26 and digits to
    // 1..10; anything that does not land in 1..26 is skipped.
    if (v > 64) v -= 64;
    if (v >= 97 && v <= 122) v -= 96;
    if (v >= 48 && v <= 57) v -= 47;
    if (v < 1 || v > 26) continue;
    sum += static_cast<float>(v) * kWeights[taken];
    if (++taken == 4) break;
  }
  // The quotient is rounded to single before the offset is taken off; the difference is
  // exact in single, so only the final rounding (half to even) remains.
  float quotient = sum / kKeyDivisor;
  float shifted = quotient - kKeyOffset;
  return ToInt16(static_cast<long double>(shifted));
}

}  // namespace skyplot
