// What one leg of the flight log costs: the whole leg arithmetic (variation lookup, distance,
// course, wind triangle, time, fuel, totals and texts) over a ring of positions with winds.
// The floor is the extended sines, cosines and arctangents the formulas of one leg need,
// over the same positions: what any leg computed in that precision pays.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "bench/LegRing.h"
#include "core/ComputeLeg.h"
#include "core/Position.h"
#include "core/Vartn.h"
#include "core/Wind.h"

namespace skyplot {
namespace {

using bench::LegBetween;
using bench::LegRing;
using bench::RingPoint;

void BM_ComputeLegValues(benchmark::State& state) {
  MagVarTable table;
  LoadMagVarTable(table);
  const std::vector<RingPoint> points = LegRing();
  LegTotals totals;
  size_t k = 0;
  for (auto _ : state) {
    const RingPoint& from = points[k];
    const RingPoint& to = points[(k + 1) % points.size()];
    // The route keeps texts: each leg reads its positions and wind as the flight log does.
    RouteLeg r = ComputeLegValues(table, LegBetween(from, to), totals);
    benchmark::DoNotOptimize(r);
    k = (k + 1) % points.size();
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ComputeLegValues);

void BM_LegMathFloor(benchmark::State& state) {
  const std::vector<RingPoint> points = LegRing();
  std::vector<long double> latitudes;
  for (const RingPoint& p : points)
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
