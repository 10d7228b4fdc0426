// What the magnetic model costs against the program's chart: the variation of one leg's
// starting point from the chart (the whole-degree position and the interpolation between
// four grid values) and from the World Magnetic Model (a degree-12 spherical-harmonic sum),
// over the same ring of positions; and the leg arithmetic of a 100-leg log with either
// source. The chart is the floor.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include "core/MagneticModel.h"
#include "core/Vartn.h"
#include "flightplan/ComputeLeg.h"

namespace skyplot {
namespace {

constexpr int kLegs = 100;
constexpr double kToday = 2026.5;  // [decimal year]

struct Point {
  std::string lat, lon, wind;
  double latitude, westLongitude;  // [deg]
};

// The ring of the leg benchmark, north of 30 N and between 80 and 120 W.
std::vector<Point> Points() {
  std::vector<Point> points;
  for (int i = 0; i < kLegs; ++i) {
    char lat[32], lon[32], wind[32];
    const int latDeg = 30 + i % 17, latMin = (i * 7) % 60, lonDeg = 80 + (i * 3) % 40;
    const int lonMin = (i * 11) % 60, tenths = i % 10;
    std::snprintf(lat, sizeof lat, "%02d-%02d.%d", latDeg, latMin, tenths);
    std::snprintf(lon, sizeof lon, "%03d-%02d.%d", lonDeg, lonMin, tenths);
    std::snprintf(wind, sizeof wind, "%03d%03d", 1 + (i * 37) % 360, (i * 13) % 40);
    points.push_back({lat, lon, wind, latDeg + (latMin + tenths / 10.0) / 60,
                      lonDeg + (lonMin + tenths / 10.0) / 60});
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
    float v = LookupMagVar(table, VariationDegrees(p.lat, 2), VariationDegrees(p.lon, 3));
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

// The leg arithmetic of a 100-leg log (the 100 points as a ring), its variation from the
// chart (argument 0, the floor) or from the model on a day (1), through the leg's own seam.
void BM_HundredLegs(benchmark::State& state) {
  MagVarTable table;
  LoadMagVarTable(table);
  if (state.range(0) == 1) table.modelYear = kToday;
  const std::vector<Point> points = Points();
  for (auto _ : state) {
    LegTotals totals;
    for (size_t k = 0; k < points.size(); ++k) {
      const Point& from = points[k];
      const Point& to = points[(k + 1) % points.size()];
      LegInput leg{from.lat, from.lon, to.lat, to.lon, to.wind, 120, "knots", 9.5f, false};
      RouteLeg r = ComputeLegValues(table, leg, totals);
      benchmark::DoNotOptimize(r);
    }
  }
  state.SetLabel(state.range(0) == 1 ? "model" : "chart");
  state.SetItemsProcessed(state.iterations() * kLegs);
}
BENCHMARK(BM_HundredLegs)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace skyplot
