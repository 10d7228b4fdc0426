/*
 * Turns text into numbers and floating values into 16- and 32-bit integers. ValueOf and
 * IsNumberText share one scanner: the first takes the number at the start and ignores what
 * follows, the second accepts nothing but spaces around it. The integer conversions round first
 * and check the range afterwards, failing rather than wrapping.
 */
#include "console/Numbers.h"

#include <cmath>
#include <cstdlib>
#include <string>

#include "console/Error.h"

namespace skyplot {

long double RoundHalfEven(long double value) {
  if (!std::isfinite(value)) return value;
  long double floor = std::floor(value);
  long double diff = value - floor;
  if (diff > 0.5L) return floor + 1;
  if (diff < 0.5L) return floor;
  // An exact half goes to the even neighbour: 2.5 gives 2, 3.5 gives 4, and -2.5 (floor -3, odd)
  // gives -2.
  return std::fmod(floor, 2.0L) == 0 ? floor : floor + 1;
}

int16_t ToInt16(long double value) {
  long double r = RoundHalfEven(value);
  // Written as a negated range test so that NaN, which fails both comparisons, is refused as well.
  // 32767.4 rounds to 32767 and passes; 32767.5 rounds to 32768 and fails.
  if (!(r >= -32768.0L && r <= 32767.0L)) Fail(ErrorCode::Overflow, "value does not fit a 16-bit integer");
  return static_cast<int16_t>(r);
}

int32_t ToInt32(long double value) {
  long double r = RoundHalfEven(value);
  if (!(r >= -2147483648.0L && r <= 2147483647.0L))
    Fail(ErrorCode::Overflow, "value does not fit a 32-bit integer");
  return static_cast<int32_t>(r);
}

namespace {

// Length of the number at the start of `text` (after `pos`), 0 when there is none; the
// number's characters, with D turned into E, are appended to `out`.
size_t ScanNumber(std::string_view text, size_t pos, std::string& out) {
  size_t i = pos;
  std::string s;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) s += text[i++];
  size_t digits = 0;
  while (i < text.size() && text[i] >= '0' && text[i] <= '9') s += text[i++], ++digits;
  if (i < text.size() && text[i] == '.') {
    s += text[i++];
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') s += text[i++], ++digits;
  }
  // A lone sign or point is no number, and `out` stays untouched.
  if (digits == 0) return 0;
  if (i < text.size() && (text[i] == 'E' || text[i] == 'e' || text[i] == 'D' || text[i] == 'd')) {
    size_t j = i + 1;
    std::string e = "E";
    if (j < text.size() && (text[j] == '+' || text[j] == '-')) e += text[j++];
    size_t expDigits = 0;
    while (j < text.size() && text[j] >= '0' && text[j] <= '9') e += text[j++], ++expDigits;
    // The exponent counts only when it has a digit: "12E+" scans as "12" with length 2, so ValueOf
    // gives 12 while IsNumberText refuses the text for its leftover "E+".
    if (expDigits > 0) {
      s += e;
      i = j;
    }
  }
  out += s;
  return i - pos;
}

}  // namespace

double ValueOf(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  std::string number;
  if (ScanNumber(text, i, number) == 0) return 0.0;
  return std::strtod(number.c_str(), nullptr);
}

bool IsNumberText(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  if (i == text.size()) return true;
  std::string number;
  size_t n = ScanNumber(text, i, number);
  if (n == 0) return false;
  i += n;
  while (i < text.size() && text[i] == ' ') ++i;
  return i == text.size();
}

}  // namespace skyplot
