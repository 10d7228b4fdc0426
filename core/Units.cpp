/*
 * Translates unit texts to enum values and back, converts between the knot and mph scales, and
 * writes courses as digits. Both conversions use the same two ratio constants, and a distance is
 * converted by the speed formula because it carries a speed unit. No state is kept, so the
 * functions can be called in any order.
 */
#include "core/Units.h"

namespace skyplot {

namespace {

constexpr long double kKnotsPerRatio = 66.0L;  // 66 knots ...
constexpr long double kMphPerRatio = 76.0L;    // ... are 76 mph

}  // namespace

// The match is exact: "MPH" or a blank-padded "mph " gives none.
std::optional<SpeedUnit> SpeedUnitOfText(std::string_view speedText) {
  if (speedText == "mph") return SpeedUnit::Mph;
  if (speedText == "knots") return SpeedUnit::Knots;
  return std::nullopt;
}

std::optional<FuelUnit> FuelUnitOfText(std::string_view fuelText) {
  if (fuelText == "gph") return FuelUnit::Gph;
  if (fuelText == "pph") return FuelUnit::Pph;
  return std::nullopt;
}

std::string_view SpeedUnitText(std::optional<SpeedUnit> unit) {
  if (!unit) return "";
  return *unit == SpeedUnit::Mph ? "mph" : "knots";
}

std::string_view FuelUnitText(std::optional<FuelUnit> unit) {
  if (!unit) return "";
  return *unit == FuelUnit::Pph ? "pph" : "gph";
}

// An empty optional compares unequal to Pph, so none falls through to "gals" without a separate
// test.
std::string_view FuelQuantityText(std::optional<FuelUnit> unit) {
  return unit == FuelUnit::Pph ? "lbs" : "gals";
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

// A value already in knots units passes through untouched; 152 sm becomes 152 / 76 * 66 = 132 nm,
// narrowed to single only at the end.
float NauticalMiles(Distance d) {
  if (d.unit == SpeedUnit::Knots) return d.value;
  return static_cast<float>(KnotsFromMph(d.value));
}

std::string CourseText(Course course) {
  // The three digits straight, for every course a leg can have.
  if (course.degrees >= 0 && course.degrees <= 999) {
    const int d = course.degrees;
    return {static_cast<char>('0' + d / 100), static_cast<char>('0' + d / 10 % 10),
            static_cast<char>('0' + d % 10)};
  }
  // Widened before negation, so that the lowest int has a positive counterpart; the zeros go in
  // before the sign, making -5 "-005".
  const long long value = course.degrees;
  std::string digits = std::to_string(value < 0 ? -value : value);
  if (digits.size() < 3) digits.insert(0, 3 - digits.size(), '0');
  return value < 0 ? "-" + digits : digits;
}

}  // namespace skyplot
