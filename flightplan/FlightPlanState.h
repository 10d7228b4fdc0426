// The flight plan in memory: 101 points, index 0 the departure, then the en-route
// waypoints, then the destination and the alternate; each point holds the wind of the leg
// that ends there.
#pragma once

#include <array>
#include <cstdint>

namespace skyplot {

constexpr int kRouteCapacity = 100;  // highest point index

struct RoutePoint {
  int16_t windDirection = 0;  // [deg true], calm is 0 from 0
  int16_t windSpeed = 0;      // [speedUnit]
};

struct Route {
  std::array<RoutePoint, kRouteCapacity + 1> points{};
};

// Every wind of the route calm, points 0 to 100.
inline void ClearWinds(Route& route) {
  for (RoutePoint& p : route.points) p.windDirection = 0, p.windSpeed = 0;
}

}  // namespace skyplot
