// Speeds, distances and courses with their units. The speed unit is knots (distances in
// nautical miles) or miles per hour (statute miles); the program's one ratio between them,
// 66 knots to 76 mph, is written here and nowhere else.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace skyplot {

enum class SpeedUnit { Knots, Mph };
// Gallons or pounds per hour; the fuel on board is in gallons or pounds alike.
enum class FuelUnit { Gph, Pph };

// The units as the aircraft table stores them: "mph" and "knots", "gph" and "pph"; none for
// any other text (an entry never filled in).
std::optional<SpeedUnit> SpeedUnitOfText(std::string_view speedText);
std::optional<FuelUnit> FuelUnitOfText(std::string_view fuelText);
// The stored texts back; "" for none.
std::string_view SpeedUnitText(std::optional<SpeedUnit> unit);
std::string_view FuelUnitText(std::optional<FuelUnit> unit);
// "sm" with mph, "nm" with knots.
std::string_view DistanceUnitText(SpeedUnit unit);
// The fuel on board: "lbs" with pph, "gals" with gph or none.
std::string_view FuelQuantityText(std::optional<FuelUnit> unit);

// 66 knots are 76 mph: the value is divided first, then multiplied, in extended precision;
// the caller rounds or stores the result as its own rule says.
long double MphFromKnots(long double knots);  // also statute miles from nautical miles
long double KnotsFromMph(long double mph);    // also nautical miles from statute miles

// A speed in its unit: [knots] or [mph].
struct Speed {
  float value = 0;
  SpeedUnit unit = SpeedUnit::Knots;
};

// A distance in the unit that goes with a speed unit: [nm] with knots, [sm] with mph.
struct Distance {
  float value = 0;
  SpeedUnit unit = SpeedUnit::Knots;
};
// The distance in nautical miles [nm], stored single.
float NauticalMiles(Distance d);

// A course in whole degrees [deg], true or magnetic as the name of the value says: 0 to 360
// for a true course, 1 to 360 for a magnetic one.
struct Course {
  int degrees = 0;
};
// Three digits, zero-padded: 5 is "005", 360 is "360".
std::string CourseText(Course course);

}  // namespace skyplot
