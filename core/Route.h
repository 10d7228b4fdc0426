// The route in memory: 101 points, index 0 the departure, then the en-route waypoints, then
// the destination and the alternate. Each point is a fixed-width copy of its facility
// record, blank-padded as stored, and holds the wind of the leg that ends there.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "core/Wind.h"

namespace skyplot {

constexpr int16_t kRouteCapacity = 100;  // highest point index

// One point of the route: a fixed-width copy of its facility record, blank-padded as stored.
struct RoutePoint {
  // The widths of the point's texts [characters].
  static constexpr size_t kNameWidth = 16, kStateWidth = 2, kIdentWidth = 4, kLatWidth = 7,
                          kLonWidth = 8, kFreqWidth = 6, kRunwaysWidth = 8, kRadioWidth = 6,
                          kWindWidth = 6;
  std::string name;
  std::string state;
  std::string ident;
  std::string latitude;         // LatLonText DD-MM.T [north]
  std::string longitude;        // LatLonText DDD-MM.T [west]
  std::string freqOrElevation;  // a waypoint's frequency or message (6), an airport's elevation (4)
  std::string runways;          // airports only, like the three radio fields
  std::string unicom;
  std::string tower;
  std::string atis;
  int16_t recordNumber = 0;  // in AIRPORT.DAT for 0, n and n + 1, else in SKYPLOT.DAT
  // The wind of the leg that ends here: from DDD [deg true], speed SSS [knots].
  std::string wind = kCalmWind;
};

struct Route {
  std::array<RoutePoint, kRouteCapacity + 1> points{};
  int16_t destinationIndex = 1;   // n: 1 when there are no en-route waypoints
  int16_t destinationRecord = 0;  // in AIRPORT.DAT
  int16_t alternateRecord = 0;    // in AIRPORT.DAT when > 0; 0 or -1: no alternate
};

// Every wind of the route calm, points 0 to 100.
inline void ClearWinds(Route& route) {
  for (RoutePoint& p : route.points) p.wind = kCalmWind;
}

}  // namespace skyplot
