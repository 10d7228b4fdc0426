#include "text/OutputTemplate.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string_view>

#include "core/Error.h"

namespace skyplot {
namespace {

// A non-negative number as 16 significant decimal digits: value = 0.d1d2...d16 x 10^point,
// so `point` digits stand before the decimal point (it may be 0 or negative). Every value
// shown is first brought to this form, which is why digits past the 16th never matter.
struct Digits16 {
  std::string digits;  // exactly 16 characters; the first is not 0 unless the value is 0
  int point = 1;
};

Digits16 ToDigits16(double magnitude) {
  // to_chars gives the correctly rounded decimal of the stored binary value, and unlike
  // printf it writes "." and "e" whatever locale the pilot's environment names.
  char buffer[32];
  const std::to_chars_result r =
      std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::scientific, 15);
  // "d.ddddddddddddddde+dd": 16 digits around the point, then the exponent of the first.
  if (r.ec != std::errc() || r.ptr - buffer < 21 || buffer[1] != '.' || buffer[17] != 'e') {
    Fail(ErrorCode::Overflow, "a number without a decimal form");
  }
  Digits16 d;
  d.digits.assign(1, buffer[0]);
  d.digits.append(buffer + 2, 15);
  const char* p = buffer + 18;
  if (*p == '+') ++p;
  int exponent = 0;
  std::from_chars(p, r.ptr, exponent);
  d.point = d.digits[0] == '0' ? 1 : exponent + 1;
  return d;
}

// The value as its kind stores it. A Single handed over as a double (an expression not yet
// stored) is rounded to single precision first, so that its 7 digits are those of the
// stored number; one beyond single range is an overflow, as storing it would be.
double StoredValue(double value, NumberKind kind) {
  if (!std::isfinite(value)) Fail(ErrorCode::Overflow, "a number that is not finite");
  if (kind != NumberKind::Single) return value;
  if (std::fabs(value) > std::numeric_limits<float>::max()) {
    Fail(ErrorCode::Overflow, "a number beyond single precision");
  }
  return static_cast<float>(value);
}

// Adds one unit in the last place of a digit string; "999" becomes "1000".
void Increment(std::string& digits) {
  for (size_t i = digits.size(); i-- > 0;) {
    if (digits[i] != '9') {
      ++digits[i];
      return;
    }
    digits[i] = '0';
  }
  digits.insert(digits.begin(), '1');
}

// The first `count` digits, rounded half up on the next one; the carry may lengthen the
// result by one digit ("9996" to 3 gives "1000").
std::string RoundToCount(const std::string& digits, int count) {
  if (count >= static_cast<int>(digits.size())) return digits;
  std::string kept = digits.substr(0, static_cast<size_t>(count));
  if (digits[static_cast<size_t>(count)] >= '5') Increment(kept);
  return kept;
}

// `count` significant digits, rounded half up. Returns the digits and sets `point` to the
// digits before the decimal point, as in Digits16.
std::string SignificantDigits(const Digits16& d, int count, int& point) {
  point = d.point;
  std::string kept = RoundToCount(d.digits, count);
  if (static_cast<int>(kept.size()) > count) {  // carried into a new leading digit
    kept.pop_back();
    ++point;
  }
  return kept;
}

// "1.234E-05": the first digit, the others after a point, the letter, the exponent of the
// first digit with its sign and two digits (three from 100 on).
std::string ExponentText(const std::string& digits, int point, NumberKind kind) {
  std::string text(1, digits[0]);
  if (digits.size() > 1) text += "." + digits.substr(1);
  int exponent = digits[0] == '0' ? 0 : point - 1;
  text += kind == NumberKind::Double ? 'D' : 'E';
  text += exponent < 0 ? '-' : '+';
  std::string power = std::to_string(std::abs(exponent));
  if (power.size() < 2) power.insert(power.begin(), '0');
  return text + power;
}

int SignificantDigitsOf(NumberKind kind) {
  return kind == NumberKind::Long || kind == NumberKind::Double ? 16 : 7;
}

// The rounded magnitude as whole units of its field's last decimal place, straight from the
// binary value where that gives the digits of the 16-digit form. The product with a power of
// ten up to 10^4 is exact: in double for a value of 24 bits (a Single, an Integer) or 32 (a
// Long), in extended precision for a Double (53 + 14 bits). Below 10^14 units the 16-digit
// form moves the value by less than a unit in 10^15 of it, which can only part the two
// roundings when the value lies that close to a half unit. Those values, the wide ones and
// the fields of more decimals take the digit string.
template <class Real>
bool ExactUnits(Real magnitude, int decimals, uint64_t& units) {
  static constexpr Real kPowersOfTen[] = {1, 10, 100, 1000, 10000};
  if (decimals > 4) return false;
  const Real scaled = magnitude * kPowersOfTen[decimals];
  if (!(scaled < Real(1e14))) return false;
  const auto whole = static_cast<uint64_t>(scaled);  // truncation is the floor here
  const Real fraction = scaled - static_cast<Real>(whole);
  const Real half = Real(0.5);
  if ((fraction > half ? fraction - half : half - fraction) <= scaled * Real(1e-15)) return false;
  units = whole + (fraction > half ? 1 : 0);
  return true;
}

bool UnitsFromBinary(double magnitude, int decimals, NumberKind kind, uint64_t& units) {
  if (kind == NumberKind::Double) return ExactUnits<long double>(magnitude, decimals, units);
  return ExactUnits<double>(magnitude, decimals, units);
}

// The same from the 16-digit form, cut after the field's last decimal and rounded half up on
// the first digit cut off.
std::string UnitsFromDigits(const Digits16& d, int decimals) {
  const int kept = d.point + decimals;
  if (kept >= 16) return d.digits + std::string(static_cast<size_t>(kept - 16), '0');
  if (kept > 0) return RoundToCount(d.digits, kept);
  if (kept == 0 && d.digits[0] >= '5') return "1";  // the first cut digit is the leading one
  return {};
}

// A number in a numeric field, written at `out` (room for `room` characters; the characters
// written come back): the 16-digit magnitude rounded half away from zero at the field's last
// decimal, the sign from the unrounded value, "%" in front when it overflows.
size_t NumericFieldInto(char* out, size_t room, const TemplateField& field, double stored,
                        NumberKind kind) {
  const double value = StoredValue(stored, kind);
  const bool negative = value < 0;
  const double magnitude = std::fabs(value);
  const size_t decimals = field.hasPoint ? static_cast<size_t>(field.decimals) : 0;

  char binary[24];
  std::string fromDigits;
  std::string_view units;
  uint64_t binaryUnits = 0;
  if (UnitsFromBinary(magnitude, static_cast<int>(decimals), kind, binaryUnits)) {
    const std::to_chars_result r = std::to_chars(binary, binary + sizeof binary, binaryUnits);
    units = std::string_view(binary, static_cast<size_t>(r.ptr - binary));
  } else {
    fromDigits = UnitsFromDigits(ToDigits16(magnitude), static_cast<int>(decimals));
    units = fromDigits;
  }
  // The digits before the point without leading zeros, and the D after it (zeros in front
  // of a small fraction's digits).
  std::string_view whole;
  std::string_view fraction = units;
  if (units.size() > decimals) {
    whole = units.substr(0, units.size() - decimals);
    fraction = units.substr(whole.size());
  }
  const size_t fractionZeros = decimals - fraction.size();
  whole.remove_prefix(std::min(whole.find_first_not_of('0'), whole.size()));
  const size_t commas = field.grouping && !whole.empty() ? (whole.size() - 1) / 3 : 0;

  const int positions = field.integerPositions;
  const int needed = static_cast<int>(whole.size() + commas) + (negative ? 1 : 0);
  char piece[kNumericFieldRoom];
  char* at = piece;
  if (needed - positions <= 4) {
    // The field's columns (24 at most), or "%" and up to 4 columns past them.
    if (needed <= positions) {
      const bool leadingZero = whole.empty() && needed < positions;
      const auto blanks = static_cast<size_t>(positions - needed - (leadingZero ? 1 : 0));
      std::memset(at, ' ', blanks);
      at += blanks;
      if (negative) *at++ = '-';
      if (leadingZero) *at++ = '0';
    } else {
      *at++ = '%';
      if (negative) *at++ = '-';
    }
    for (size_t i = 0; i < whole.size(); ++i) {
      if (commas > 0 && i > 0 && (whole.size() - i) % 3 == 0) *at++ = ',';
      *at++ = whole[i];
    }
    if (field.hasPoint) {
      *at++ = '.';
      std::memset(at, '0', fractionZeros);
      at += fractionZeros;
      std::memcpy(at, fraction.data(), fraction.size());
      at += fraction.size();
    }
  } else {
    // Far too wide: exponent form, as many significant digits as the field has places (16
    // at most, the point and an exponent of 5).
    int point = 0;
    const int count = std::min(16, std::max(1, positions - 1) + static_cast<int>(decimals));
    const std::string digits = SignificantDigits(ToDigits16(magnitude), count, point);
    const std::string exponent = ExponentText(digits, point, kind);
    *at++ = '%';
    *at++ = negative ? '-' : ' ';
    std::memcpy(at, exponent.data(), exponent.size());
    at += exponent.size();
  }
  const auto size = static_cast<size_t>(at - piece);
  if (size > room) Fail(ErrorCode::IllegalFunctionCall, "no room for a numeric field");
  std::memcpy(out, piece, size);
  return size;
}

}  // namespace

OutputTemplate::OutputTemplate(std::string text) : text_(std::move(text)) {
  const std::string& t = text_;
  const size_t n = t.size();
  std::string literal;
  size_t i = 0;
  while (i < n) {
    const char c = t[i];
    if (c == '_') {  // the next character is literal; a final "_" stands for itself
      literal += i + 1 < n ? t[i + 1] : '_';
      i += 2;
      continue;
    }
    if (c == '#' || (c == '.' && i + 1 < n && t[i + 1] == '#')) {
      TemplateField field;
      field.numeric = true;
      for (; i < n && (t[i] == '#' || t[i] == ','); ++i) {
        ++field.integerPositions;
        if (t[i] == ',') field.grouping = true;
      }
      if (i < n && t[i] == '.') {
        field.hasPoint = true;
        for (++i; i < n && t[i] == '#'; ++i) ++field.decimals;
      }
      literals_.back() = std::move(literal);
      literal.clear();
      fields_.push_back(field);
      literals_.emplace_back();
      continue;
    }
    if (c == '\\') {
      size_t close = i + 1;
      while (close < n && t[close] == ' ') ++close;
      if (close < n && t[close] == '\\') {
        TemplateField field;
        field.width = static_cast<int>(close - i + 1);
        literals_.back() = std::move(literal);
        literal.clear();
        fields_.push_back(field);
        literals_.emplace_back();
        i = close + 1;
        continue;
      }
    }
    literal += c;
    ++i;
  }
  literals_.back() = std::move(literal);
}

const TemplateField& OutputTemplate::CheckedField(size_t index, bool numeric) const {
  if (fields_.empty()) Fail(ErrorCode::IllegalFunctionCall, "template without a field: " + text_);
  if (index >= fields_.size()) Fail(ErrorCode::IllegalFunctionCall, "no such field: " + text_);
  const TemplateField& field = fields_[index];
  if (field.numeric && field.NominalWidth() > kMaxNumericFieldWidth) {
    Fail(ErrorCode::IllegalFunctionCall, "numeric field wider than 24: " + text_);
  }
  if (field.numeric && !numeric)
    Fail(ErrorCode::TypeMismatch, "a text for a numeric field: " + text_);
  if (!field.numeric && numeric)
    Fail(ErrorCode::TypeMismatch, "a number for a string field: " + text_);
  return field;
}

std::string OutputTemplate::FieldText(size_t index, std::string_view text) const {
  std::string cell(static_cast<size_t>(CheckedField(index, false).width), ' ');
  WriteField(cell.data(), cell.size(), index, text);
  return cell;
}

std::string OutputTemplate::FieldText(size_t index, double value, NumberKind kind) const {
  char cell[kNumericFieldRoom];
  return {cell, WriteField(cell, sizeof cell, index, value, kind)};
}

size_t OutputTemplate::WriteField(char* out, size_t room, size_t index,
                                  std::string_view text) const {
  const auto width = static_cast<size_t>(CheckedField(index, false).width);
  if (width > room) Fail(ErrorCode::IllegalFunctionCall, "no room for a field: " + text_);
  const size_t kept = std::min(text.size(), width);
  if (kept > 0) std::memcpy(out, text.data(), kept);
  std::memset(out + kept, ' ', width - kept);
  return width;
}

size_t OutputTemplate::WriteField(char* out, size_t room, size_t index, double value,
                                  NumberKind kind) const {
  return NumericFieldInto(out, room, CheckedField(index, true), value, kind);
}

std::string OutputTemplate::Fill(std::initializer_list<std::string_view> fieldTexts) const {
  if (fieldTexts.size() > fields_.size()) {
    Fail(ErrorCode::IllegalFunctionCall, "more texts than fields: " + text_);
  }
  size_t length = literals_[0].size();
  size_t next = 0;
  for (std::string_view text : fieldTexts) length += text.size() + literals_[++next].size();
  std::string out(length, ' ');
  char* at = out.data();
  auto put = [&at](std::string_view piece) {
    if (!piece.empty()) std::memcpy(at, piece.data(), piece.size());
    at += piece.size();
  };
  put(literals_[0]);
  next = 0;
  for (std::string_view text : fieldTexts) {
    put(text);
    put(literals_[++next]);
  }
  return out;
}

std::string OutputTemplate::Format(const std::vector<PrintValue>& values) const {
  if (fields_.empty()) Fail(ErrorCode::IllegalFunctionCall, "template without a field: " + text_);
  std::string out = literals_[0];
  size_t next = 0;
  for (const PrintValue& value : values) {
    if (next == fields_.size()) {  // more values than fields: the template starts over
      out += literals_[0];
      next = 0;
    }
    if (value.IsText()) {
      out += FieldText(next, std::get<std::string>(value.value));
    } else {
      out += FieldText(next, std::get<double>(value.value), value.kind);
    }
    out += literals_[next + 1];
    ++next;
  }
  return out;
}

std::string NumberText(double stored, NumberKind kind) {
  const double value = StoredValue(stored, kind);
  std::string text(1, value < 0 ? '-' : ' ');
  if (value == 0) return text + "0";
  const int m = SignificantDigitsOf(kind);
  int point = 0;
  std::string digits = SignificantDigits(ToDigits16(std::fabs(value)), m, point);
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
  const int k = static_cast<int>(digits.size());
  const int e = point - k;  // the power of ten of the last digit
  if (std::abs(e) > m || k + e > m) return text + ExponentText(digits, point, kind);
  if (e >= 0) return text + digits + std::string(static_cast<size_t>(e), '0');
  if (point > 0) {
    return text + digits.substr(0, static_cast<size_t>(point)) + "." +
           digits.substr(static_cast<size_t>(point));
  }
  return text + "." + std::string(static_cast<size_t>(-point), '0') + digits;
}

}  // namespace skyplot
