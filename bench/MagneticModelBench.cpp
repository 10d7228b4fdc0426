// What the magnetic model costs against the program's chart: the variation of one leg's
// starting point from the chart (the whole-degree position and the interpolation between
// four grid values) and from the World Magnetic Model (a degree-12 spherical-harmonic sum),
// over the same ring of positions; and the leg arithmetic of a 100-leg log with either
// source. The chart is the floor.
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

// The leg arithmetic of a 100-leg log over the ring, its variation from the chart (argument
// 0, the floor) or from the model on a day (1), through the leg's own seam.
void BM_HundredLegs(benchmark::State& state) {
  MagVarTable table;
  LoadMagVarTable(table);
  if (state.range(0) == 1) table.modelYear = kToday;
  const std::vector<Point> points = Points();
  int64_t legs = 0;
  for (auto _ : state) {
    LegTotals totals;
    for (size_t k = 0; k < points.size(); ++k) {  // 100 legs round the ring
      const Point& to = points[(k + 1) % points.size()];
      RouteLeg r = ComputeLegValues(table, LegBetween(points[k], to), totals);
      benchmark::DoNotOptimize(r);
      ++legs;
    }
  }
  state.SetLabel(state.range(0) == 1 ? "model" : "chart");
  state.SetItemsProcessed(legs);
}
BENCHMARK(BM_HundredLegs)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace skyplot
