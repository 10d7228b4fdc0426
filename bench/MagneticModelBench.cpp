// What the magnetic model costs against the program's chart: the variation of one leg's
// starting point from the chart (the whole-degree position and the interpolation between
// four grid values) and from the World Magnetic Model (a degree-12 spherical-harmonic sum),
// over the same ring of positions; and a flight log's leg arithmetic for 100 legs with the
// model's declination worked out for every leg beside it. The chart is the floor.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include "core/ComputeLeg.h"
#include "core/MagneticModel.h"
#include "core/Position.h"
#include "core/Vartn.h"
#include "core/Wind.h"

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
    const Position at = PositionOfTexts(p.lat, p.lon);
    float v =
        LookupMagVar(table, VariationDegrees(at.latitude), VariationDegrees(at.westLongitude));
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
      LegInput leg{PositionOfTexts(from.lat, from.lon),
                   PositionOfTexts(to.lat, to.lon),
                   WindOfText(to.wind),
                   {120, SpeedUnit::Knots},
                   9.5f,
                   false};
      RouteLeg r = ComputeLegValues(table, leg, totals);
      benchmark::DoNotOptimize(r);
    }
    benchmark::DoNotOptimize(declinations);
  }
  state.SetItemsProcessed(state.iterations() * (kLegs - 1));
}
BENCHMARK(BM_HundredLegsWithModel)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace skyplot
