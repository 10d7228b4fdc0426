// The flight plan in memory: the route of 101 points (index 0 the departure, then the
// en-route waypoints, then the destination and the alternate; each point holds the wind of
// the leg that ends there), the variation chart, and what belongs to the plan's calculation:
// the last leg computed and the running totals.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "core/Vartn.h"

namespace skyplot {

constexpr int16_t kRouteCapacity = 100;  // highest point index

// The wind of a calm leg: direction 000 [deg true], speed 000 [knots].
inline constexpr const char* kCalmWind = "000000";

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
  int16_t storedRoutingUsed = 0;  // 1 when the en-route waypoints came from a saved routing
};

// The computed values of one leg, kept until the next leg is computed.
struct RouteLeg {
  float variationAtStart = 0;  // [deg, west positive] at the leg's first point
  float distanceNm = 0;        // [nm] great-circle distance
  float distanceSm = 0;        // [sm] the same
  float distance = 0;          // [nm] with knots, [sm] with mph
  float trueCourse = 0;        // [deg true] whole degrees, 0 to 360
  float magneticCourse = 0;    // [deg magnetic] whole degrees, 1 to 360
  std::string trueCourseText;  // 3 digits, zero-padded ("005")
  std::string magneticCourseText;
  float groundSpeed = 0;    // [speed unit]
  float drift = 0;          // [deg] drift angle
  char driftSide = ' ';     // 'R' drift to the right, 'L' to the left, ' ' none
  float legTime = 0;        // [minutes]; 0 when the ground speed is 0 or below
  float legFuel = 0;        // [fuel quantity unit]
  float totalDistance = 0;  // [distance unit] the distance total of the current unit
  std::string hoursText;    // 2 characters of the time total, a blank before one digit
  std::string minutesText;  // 2 digits of the time total
};

// Running over the legs of one calculation; all 0 before the first leg.
struct LegTotals {
  float time = 0;        // [minutes]
  float distanceNm = 0;  // [nm]
  float distanceSm = 0;  // [sm]
  float fuel = 0;        // [fuel quantity unit]
};

struct FlightPlanState {
  Route route;
  int16_t routeCapacity = 0;          // highest point index in use, set at start-up
  int16_t greatCircleGenerating = 0;  // 1 while the great circle route makes its points
  float greatCirclePlan = 0;          // 1 when the plan in memory came from the great circle
  std::string estimatedTimeEnRoute;   // "hh:mm" of the last calculation, for the filing form
  MagVarTable magVarTable;
  RouteLeg leg;             // the last leg computed
  LegTotals totals;         // of the calculation under way or last made
  int16_t airportLine = 0;  // 1 from an airport line of the log to the next leg's first line
};

// Every wind of the route calm, points 0 to 100.
inline void ClearWinds(Route& route) {
  for (RoutePoint& p : route.points) p.wind = kCalmWind;
}

}  // namespace skyplot
