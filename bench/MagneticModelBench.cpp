// What the magnetic model costs against the program's chart: the variation of one leg's
// starting point from the chart (the whole-degree position and the interpolation between
// four grid values) and from the World Magnetic Model (a degree-12 spherical-harmonic sum),
// over the same ring of positions; and a flight log's leg arithmetic for 100 legs with the
// model's declination worked out for every leg beside it. The chart is the floor.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include "bench/LegRing.h"
#include "core/ComputeLeg.h"
#include "core/MagneticModel.h"
#include "core/Position.h"
#include "core/Vartn.h"
#include "core/Wind.h"

namespace skyplot {
namespace {

constexpr int kLegs = 100;
constexpr double kToday = 2026.5;  // [decimal year]

using bench::LegBetween;
using bench::RingPoint;

// The leg ring's points with their positions in decimal degrees for the model.
struct Point : RingPoint {
  double latitude, westLongitude;  // [deg]
};

std::vector<Point> Points() {
  std::vector<Point> points;
  for (const RingPoint& p : bench::LegRing()) {
    const GeoPosition at = DecimalPosition(PositionOfTexts(p.lat, p.lon));
    points.push_back({p, at.latitude, at.westLongitude});
  }
  return points;
}

void BM_VariationChartPerLeg(benchmark::State& state) {
  MagVarTable table;
  LoadMagVarTable(table);
  const std::vector<Point> points = Points();
  size_t k = 0;
  for (auto _ : state) {
    const Point& p = points[k];
    float v = VariationAt(table, PositionOfTexts(p.lat, p.lon));
    benchmark::DoNotOptimize(v);
    k = (k + 1) % points.size();
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_VariationChartPerLeg);

void BM_VariationModelPerLeg(benchmark::State& state) {
  const std::vector<Point> points = Points();
  size_t k = 0;
  for (auto _ : state) {
    const Point& p = points[k];
    double d = MagneticDeclination(p.latitude, -p.westLongitude, kToday);
    benchmark::DoNotOptimize(d);
    k = (k + 1) % points.size();
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_VariationModelPerLeg);

// The 100 legs of a log, each with its leg arithmetic and the model's declination at its
// start: what the model adds to a whole log.
void BM_HundredLegsWithModel(benchmark::State& state) {
  MagVarTable table;
  LoadMagVarTable(table);
  const std::vector<Point> points = Points();
  for (auto _ : state) {
    LegTotals totals;
    double declinations = 0;
    for (size_t k = 0; k + 1 < points.size(); ++k) {
      const Point& from = points[k];
      const Point& to = points[k + 1];
      declinations += MagneticDeclination(from.latitude, -from.westLongitude, kToday);
      RouteLeg r = ComputeLegValues(table, LegBetween(from, to), totals);
      benchmark::DoNotOptimize(r);
    }
    benchmark::DoNotOptimize(declinations);
  }
  state.SetItemsProcessed(state.iterations() * (kLegs - 1));
}
BENCHMARK(BM_HundredLegsWithModel)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace skyplot
