// What one leg of the flight log costs: the whole leg arithmetic (variation lookup, distance,
// course, wind triangle, time, fuel, totals and texts) over a ring of positions with winds.
// The floor is the extended sines, cosines and arctangents the formulas of one leg need,
// over the same positions: what any leg computed in that precision pays.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "core/ComputeLeg.h"
#include "core/Position.h"
#include "core/Vartn.h"
#include "core/Wind.h"

namespace skyplot {
namespace {

struct Point {
  std::string lat, lon, wind;
};

std::vector<Point> Points() {
  std::vector<Point> points;
  for (int i = 0; i < 100; ++i) {
    char lat[32], lon[32], wind[32];
    std::snprintf(lat, sizeof lat, "%02d-%02d.%d", 30 + i % 17, (i * 7) % 60, i % 10);
    std::snprintf(lon, sizeof lon, "%03d-%02d.%d", 80 + (i * 3) % 40, (i * 11) % 60, i % 10);
    std::snprintf(wind, sizeof wind, "%03d%03d", 1 + (i * 37) % 360, (i * 13) % 40);
    points.push_back({lat, lon, wind});
  }
  return points;
}

void BM_ComputeLegValues(benchmark::State& state) {
  MagVarTable table;
  LoadMagVarTable(table);
  const std::vector<Point> points = Points();
  LegTotals totals;
  size_t k = 0;
  for (auto _ : state) {
    const Point& from = points[k];
    const Point& to = points[(k + 1) % points.size()];
    // The route keeps texts: each leg reads its positions and wind as the flight log does.
    LegInput leg{PositionOfTexts(from.lat, from.lon),
                 PositionOfTexts(to.lat, to.lon),
                 WindOfText(to.wind),
                 {120, SpeedUnit::Knots},
                 9.5f,
                 false};
    RouteLeg r = ComputeLegValues(table, leg, totals);
    benchmark::DoNotOptimize(r);
    k = (k + 1) % points.size();
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ComputeLegValues);

void BM_LegMathFloor(benchmark::State& state) {
  const std::vector<Point> points = Points();
  std::vector<long double> latitudes;
  for (const Point& p : points)
    latitudes.push_back(Radians(CoordinateOfText(p.lat, kLatDegreeDigits)));
  size_t k = 0;
  for (auto _ : state) {
    const long double lat1 = latitudes[k];
    const long double lat2 = latitudes[(k + 1) % latitudes.size()];
    long double s1, c1, s2, c2, sd, cd;
    sincosl(lat1, &s1, &c1);  // both latitudes
    sincosl(lat2, &s2, &c2);
    const long double x = s1 * s2 + c1 * c2 * std::cos(lat2 - lat1);  // the longitudes' cosine
    const long double d = 1.5708L - std::atan(x / std::sqrt(1 - x * x + 1e-12L));
    sincosl(d, &sd, &cd);  // the central angle
    const long double y = (s2 - s1 * cd) / (sd * c1);
    const long double c = 1.5708L - std::atan(y / std::sqrt(1 + y * y));
    // The wind triangle's sine and cosine.
    long double r = std::sin(c / 60) + std::cos((c - d) / 54);
    benchmark::DoNotOptimize(r);
    k = (k + 1) % latitudes.size();
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_LegMathFloor);

}  // namespace
}  // namespace skyplot
