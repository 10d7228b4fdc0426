#include "core/Numbers.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <system_error>

#include "core/Error.h"

namespace skyplot {

int16_t ToInt16(long double value) {
  long double r = RoundHalfEven(value);
  if (!(r >= -32768.0L && r <= 32767.0L))
    Fail(ErrorCode::Overflow, "value does not fit a 16-bit integer");
  return static_cast<int16_t>(r);
}

namespace {

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}
bool IsBlank(char c) {
  return c == ' ' || c == '\t';
}

// The number found at the start of a text: its sign, the mantissa and exponent as the
// decimal text std::from_chars reads, and the power of ten of its first significant digit
// (to tell a number too large for a double from one too small).
struct ScannedNumber {
  size_t length = 0;  // characters taken from the text; 0 when no number starts there
  bool negative = false;
  std::string unsignedText;
  long magnitude = 0;
};

ScannedNumber ScanNumber(std::string_view text, size_t pos) {
  ScannedNumber n;
  size_t i = pos;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) n.negative = text[i++] == '-';
  size_t digits = 0;
  long integerDigits = 0;    // significant digits before the point
  long zerosAfterPoint = 0;  // zeros between the point and the first significant digit
  bool significant = false;
  while (i < text.size() && IsDigit(text[i])) {
    if (text[i] != '0') significant = true;
    if (significant) ++integerDigits;
    n.unsignedText += text[i++];
    ++digits;
  }
  if (i < text.size() && text[i] == '.') {
    n.unsignedText += text[i++];
    while (i < text.size() && IsDigit(text[i])) {
      if (!significant && text[i] == '0') ++zerosAfterPoint;
      if (text[i] != '0') significant = true;
      n.unsignedText += text[i++];
      ++digits;
    }
  }
  if (digits == 0) return ScannedNumber{};
  long exponent = 0;
  if (i < text.size() && (text[i] == 'E' || text[i] == 'e' || text[i] == 'D' || text[i] == 'd')) {
    size_t j = i + 1;
    std::string e = "E";
    bool negativeExponent = false;
    if (j < text.size() && (text[j] == '+' || text[j] == '-')) {
      negativeExponent = text[j] == '-';
      e += text[j++];
    }
    size_t expDigits = 0;
    while (j < text.size() && IsDigit(text[j])) {
      // Saturates far beyond any double, so a runaway exponent cannot overflow the count.
      if (exponent < 1000000) exponent = exponent * 10 + (text[j] - '0');
      e += text[j++];
      ++expDigits;
    }
    if (expDigits > 0) {
      n.unsignedText += e;
      i = j;
      if (negativeExponent) exponent = -exponent;
    } else {
      exponent = 0;  // "1E" is the number 1 followed by a letter
    }
  }
  n.magnitude = (integerDigits > 0 ? integerDigits - 1 : -(zerosAfterPoint + 1)) + exponent;
  n.length = i - pos;
  return n;
}

// The value of a scanned number, read in the C locale's terms whatever the process locale
// says (a decimal comma locale must not change what "12.5" means). Too large gives infinity
// with the sign, too small gives zero.
double ValueOfScanned(const ScannedNumber& n) {
  double value = 0.0;
  const char* first = n.unsignedText.data();
  const char* last = first + n.unsignedText.size();
  auto [end, ec] = std::from_chars(first, last, value, std::chars_format::general);
  if (ec == std::errc::result_out_of_range) value = n.magnitude > 0 ? HUGE_VAL : 0.0;
  (void)end;
  return n.negative ? -value : value;
}

// The common number of a record field or a typed answer, up to 15 digits with or without
// a point and no exponent, read without the general scan: its digits as a whole number
// (exact in a double) divided by a power of ten (exact up to 10^22) is one correctly rounded
// division, the same double from_chars gives. Anything else is left to the general scan.
std::optional<double> ShortDecimalValue(std::string_view text, size_t i) {
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  constexpr int kMostDigits = 15;
  uint64_t mantissa = 0;
  int digits = 0;
  int decimals = 0;
  bool point = false;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (IsDigit(c)) {
      if (++digits > kMostDigits) return std::nullopt;
      mantissa = mantissa * 10 + static_cast<uint64_t>(c - '0');
      if (point) ++decimals;
    } else if (c == '.' && !point) {
      point = true;
    } else {
      break;
    }
  }
  if (digits == 0) return std::nullopt;
  if (i < text.size() && (text[i] == 'E' || text[i] == 'e' || text[i] == 'D' || text[i] == 'd'))
    return std::nullopt;
  static constexpr double kPowers[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                       1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
  const double value = static_cast<double>(mantissa) / kPowers[static_cast<size_t>(decimals)];
  return negative ? -value : value;
}

}  // namespace

double ValueOf(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && IsBlank(text[i])) ++i;
  if (const std::optional<double> value = ShortDecimalValue(text, i)) return *value;
  ScannedNumber n = ScanNumber(text, i);
  if (n.length == 0) return 0.0;
  return ValueOfScanned(n);
}

bool IsNumberText(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && IsBlank(text[i])) ++i;
  if (i == text.size()) return true;
  ScannedNumber n = ScanNumber(text, i);
  if (n.length == 0) return false;
  i += n.length;
  while (i < text.size() && IsBlank(text[i])) ++i;
  return i == text.size();
}

}  // namespace skyplot
