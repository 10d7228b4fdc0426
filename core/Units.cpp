/*
 * Keeps the speed ratio private to two conversion functions, which distances share because statute
 * miles relate to nautical miles as mph to knots.
 */
#include "core/Units.h"

namespace skyplot {

namespace {

constexpr long double kKnotsPerRatio = 66.0L;  // 66 knots ...
constexpr long double kMphPerRatio = 76.0L;    // ... are 76 mph

}  // namespace

SpeedUnit SpeedUnitOfText(std::string_view speedText) {
  return speedText == "mph" ? SpeedUnit::Mph : SpeedUnit::Knots;
}

std::string_view DistanceUnitText(SpeedUnit unit) {
  return unit == SpeedUnit::Mph ? "sm" : "nm";
}

long double MphFromKnots(long double knots) {
  return knots / kKnotsPerRatio * kMphPerRatio;
}

long double KnotsFromMph(long double mph) {
  return mph / kMphPerRatio * kKnotsPerRatio;
}

float NauticalMiles(Distance d) {
  if (d.unit == SpeedUnit::Knots) return d.value;
  return static_cast<float>(KnotsFromMph(d.value));
}

std::string CourseText(Course course) {
  // Widened so that negating the lowest int cannot overflow. The sign is added after the padding,
  // so -5 becomes "-005".
  const long long value = course.degrees;
  std::string digits = std::to_string(value < 0 ? -value : value);
  if (digits.size() < 3) digits.insert(0, 3 - digits.size(), '0');
  return value < 0 ? "-" + digits : digits;
}

}  // namespace skyplot
