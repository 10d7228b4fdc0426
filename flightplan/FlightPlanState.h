// The flight plan in memory: the route of 101 points (index 0 the departure, then the
// en-route waypoints, then the destination and the alternate; each point holds the wind of
// the leg that ends there) and what belongs to the plan's calculation.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace skyplot {

constexpr int16_t kRouteCapacity = 100;  // highest point index

struct RoutePoint {
  int16_t windDirection = 0;  // [deg true], calm is 0 from 0
  int16_t windSpeed = 0;      // [speedUnit]
};

struct Route {
  std::array<RoutePoint, kRouteCapacity + 1> points{};
};

struct FlightPlanState {
  Route route;
  int16_t routeCapacity = 0;          // highest point index in use, set at start-up
  int16_t greatCircleGenerating = 0;  // 1 while the great circle route makes its points
  float greatCirclePlan = 0;          // 1 when the plan in memory came from the great circle
  std::string estimatedTimeEnRoute;   // "h:mm" of the last calculation, for the filing form
};

// Every wind of the route calm, points 0 to 100.
inline void ClearWinds(Route& route) {
  for (RoutePoint& p : route.points) p.windDirection = 0, p.windSpeed = 0;
}

}  // namespace skyplot
