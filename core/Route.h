// The route in memory: 101 points, index 0 the departure, then the en-route waypoints, then
// the destination and the alternate. Each point holds its position and the wind of the leg
// that ends there as values, and the texts of its record that the log and the lists print.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/Position.h"
#include "core/Wind.h"

namespace skyplot {

constexpr int16_t kRouteCapacity = 100;  // highest point index

// One point of the route.
struct RoutePoint {
  // The widths of the point's texts [characters].
  static constexpr size_t kNameWidth = 16, kStateWidth = 2, kIdentWidth = 4, kLatWidth = 7,
                          kLonWidth = 8, kFreqWidth = 6, kRunwaysWidth = 8, kRadioWidth = 6;
  // The record's texts as printed, blank-padded as stored.
  std::string name;
  std::string state;
  std::string ident;
  std::string latText;          // Lat as stored, DD-MM.T [north]
  std::string lonText;          // Lon as stored, DDD-MM.T [west]
  std::string freqOrElevation;  // a waypoint's frequency or message (6), an airport's elevation (4)
  std::string runways;          // airports only, like the three radio fields
  std::string unicom;
  std::string tower;
  std::string atis;
  // Where the point lies: its position texts as read, once, where the point is made
  // (SetPointPosition), or a computed position rounded as its texts are written.
  Position position;
  int16_t recordNumber = 0;  // in AIRPORT.DAT for 0, n and n + 1, else in SKYPLOT.DAT
  Wind wind;                 // of the leg that ends here; calm until asked
};

// The point's position texts and the position they read as, together.
inline void SetPointPosition(RoutePoint& point, std::string latText, std::string lonText) {
  point.position = PositionOfTexts(latText, lonText);
  point.latText = std::move(latText);
  point.lonText = std::move(lonText);
}

struct Route {
  std::array<RoutePoint, kRouteCapacity + 1> points{};
  int16_t destinationIndex = 1;   // n: 1 when there are no en-route waypoints
  int16_t destinationRecord = 0;  // in AIRPORT.DAT
  int16_t alternateRecord = 0;    // in AIRPORT.DAT when > 0; 0 or -1: no alternate
};

// Every wind of the route calm, points 0 to 100.
inline void ClearWinds(Route& route) {
  for (RoutePoint& p : route.points) p.wind = Wind{};
}

}  // namespace skyplot
