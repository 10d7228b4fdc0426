#include "core/Wind.h"

#include "core/Numbers.h"

namespace skyplot {

namespace {

// The number a text begins with, to the nearest whole number (a half to even), kept inside
// 16 bits.
int WholeValue(std::string_view text) {
  const long double r = RoundHalfEven(ValueOf(text));
  if (!(r > -32768.0L)) return -32768;
  if (r > 32767.0L) return 32767;
  return static_cast<int>(r);
}

}  // namespace

WindTexts SplitWind(std::string_view wind) {
  WindTexts parts;
  parts.direction = wind.substr(0, kWindPartWidth);
  parts.speed = wind.size() < kWindPartWidth ? wind : wind.substr(wind.size() - kWindPartWidth);
  return parts;
}

Wind WindOfText(std::string_view wind) {
  const WindTexts parts = SplitWind(wind);
  return {WholeValue(parts.direction), WholeValue(parts.speed)};
}

namespace {

std::string PartText(int value) {
  // The three digits straight, for every direction and speed of three digits.
  static_assert(kWindPartWidth == 3);
  if (value >= 0 && value <= 999) {
    return {static_cast<char>('0' + value / 100), static_cast<char>('0' + value / 10 % 10),
            static_cast<char>('0' + value % 10)};
  }
  std::string digits = std::to_string(value < 0 ? -static_cast<long>(value) : value);
  if (digits.size() < kWindPartWidth) digits.insert(0, kWindPartWidth - digits.size(), '0');
  return value < 0 ? "-" + digits : digits;
}

}  // namespace

std::string WindDirectionText(const Wind& wind) {
  return PartText(wind.direction);
}

std::string WindSpeedText(const Wind& wind) {
  return PartText(wind.speed);
}

}  // namespace skyplot
