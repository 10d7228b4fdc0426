// The ring of route points the leg benchmarks fly around: 100 stored position texts north
// of 30 N between 80 and 120 W, each with the wind of the leg that ends there, and the leg
// between two of them built as the flight log builds it, reading the texts.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "core/ComputeLeg.h"
#include "core/Position.h"
#include "core/Wind.h"

namespace skyplot::bench {

struct RingPoint {
  std::string lat, lon, wind;  // DD-MM.T, DDD-MM.T, DDDSSS as a route point keeps them
};

inline std::vector<RingPoint> LegRing() {
  std::vector<RingPoint> points;
  for (int i = 0; i < 100; ++i) {
    char lat[32], lon[32], wind[32];
    std::snprintf(lat, sizeof lat, "%02d-%02d.%d", 30 + i % 17, (i * 7) % 60, i % 10);
    std::snprintf(lon, sizeof lon, "%03d-%02d.%d", 80 + (i * 3) % 40, (i * 11) % 60, i % 10);
    std::snprintf(wind, sizeof wind, "%03d%03d", 1 + (i * 37) % 360, (i * 13) % 40);
    points.push_back({lat, lon, wind});
  }
  return points;
}

// The leg from `from` to `to` at 120 knots and 9.5 an hour, the texts read as the log does.
inline LegInput LegBetween(const RingPoint& from, const RingPoint& to) {
  return {PositionOfTexts(from.lat, from.lon),
          PositionOfTexts(to.lat, to.lon),
          WindOfText(to.wind),
          {120, SpeedUnit::Knots},
          9.5f,
          false};
}

}  // namespace skyplot::bench
