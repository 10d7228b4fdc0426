// Winds and temperatures aloft as a forecast gives them: each station's wind and temperature
// by level, the wind at any altitude (interpolated between the levels around it as a vector),
// the wind of a leg from the station nearest the leg's middle, and the window of hours the
// forecast is for. Values in, values out; the bulletin's text is read in exchange/.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/Position.h"
#include "core/Route.h"
#include "core/Wind.h"

namespace skyplot {

// One level of a station's forecast.
struct AloftLevel {
  int altitude = 0;  // [ft]
  // From [deg true, 10 to 360] at [knots]; light and variable is calm: direction 0, speed 0.
  Wind wind;
  std::optional<int> temperature;  // [deg C]; none where the forecast gives none
};

// A station of the forecast: its identifier and the levels it has a forecast for, lowest
// first (a level near the station's elevation has none and is left out).
struct AloftStation {
  std::string ident;
  std::vector<AloftLevel> levels;
};

// A wind and a temperature at one altitude, rounded: the direction to whole degrees 1 to 360
// and the speed to whole knots (halves to even), calm (0 at 0) below 1 knot; the temperature
// to whole degrees [deg C].
struct AloftValue {
  Wind wind;
  std::optional<int> temperature;
};

// The station's forecast at `altitudeFt` [ft]: between two levels, the north and east parts
// of their winds interpolated linearly by altitude; below the lowest level that level's wind;
// above the highest none (nor for a station without levels). The temperature likewise, over
// the levels that give one.
std::optional<AloftValue> ForecastAt(const AloftStation& station, double altitudeFt);

// A station with the position its identifier's record gives it.
struct PlacedStation {
  AloftStation station;
  GeoPosition position;  // [deg north, deg west]
};

// Great-circle distance [nm] between two positions, on a sphere of 3437.75 nm per radian.
double DistanceNm(GeoPosition a, GeoPosition b);

// The middle of a leg: the mean of its ends' latitudes and of their longitudes [deg].
GeoPosition LegMiddle(GeoPosition from, GeoPosition to);

// The wind of a leg and where it came from.
struct LegForecast {
  size_t station = 0;     // index of the station used, in the list given
  double distanceNm = 0;  // [nm] from the leg's middle to that station
  AloftValue value;
};

// The leg's wind at `altitudeFt` [ft]: the forecast of the station nearest the leg's middle
// among those with a forecast at that altitude (the first of the list on a tie); none when no
// station has one.
std::optional<LegForecast> LegForecastAt(std::span<const PlacedStation> stations, GeoPosition from,
                                         GeoPosition to, double altitudeFt);

// A forecast made ready for routes: its stations placed, and the cruising altitude.
struct RouteForecast {
  std::string source;     // where it came from, as the pilot named it (the file)
  double altitudeFt = 0;  // [ft]
  std::vector<PlacedStation> stations;
};

// The forecast of each leg of `route` up to the one ending at point `lastPoint`: entry k - 1
// is the leg from point k - 1 to point k, from the stored positions of its ends; none for a
// leg no station has a forecast for.
std::vector<std::optional<LegForecast>> RouteLegForecasts(const Route& route, int16_t lastPoint,
                                                          const RouteForecast& forecast);

// The forecast winds stored in the legs of `route` up to the one ending at point `lastPoint`.
// Returns the legs no station has a forecast for, by their end point's index; when there is
// one, no wind is changed.
std::vector<int16_t> SetForecastWinds(Route& route, int16_t lastPoint,
                                      const RouteForecast& forecast);

// A wind as the route keeps it: each part held to the three digits of its printed field.
Wind RouteWind(const Wind& wind);

// A moment of a bulletin as it writes one, "ddhhmmZ": the day of the month and the time
// [UTC].
struct BulletinTime {
  int day = 1;     // 1 to 31
  int hour = 0;    // 0 to 24
  int minute = 0;  // 0 to 59
};

// Minutes since 1970-01-01 00:00 UTC of a calendar date and time [UTC]; none for a date that
// does not exist (February 30) or a time outside 00:00 to 24:00.
std::optional<int64_t> UtcMinutes(int year, int month, int day, int hour, int minute);

// The hours a bulletin is for, [from, to] in minutes since 1970-01-01 UTC.
struct UseWindow {
  int64_t from = 0;
  int64_t to = 0;
};

// The FOR USE window of a bulletin valid at `valid`, "FOR USE hhmm-hhmmZ" given as minutes
// of the day [0 to 1440]: the window runs from the last `forUseFrom` at or before the valid
// time to the first `forUseTo` at or after it, so that one crossing midnight ends the next
// day. The bulletin names no month: the valid day is taken in the month of `flight` [minutes
// since 1970 UTC], or in the month before or after where that puts it nearer the flight (a
// flight on the 1st with a bulletin of the 31st). None when the day is in none of them.
std::optional<UseWindow> ForUseWindow(BulletinTime valid, int forUseFrom, int forUseTo,
                                      int64_t flight);

}  // namespace skyplot
