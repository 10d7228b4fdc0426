// What a great circle route costs to generate at the most waypoints a route holds: 99 steps,
// each a course-only leg computation toward the destination and one mid-latitude sailing
// step, with the position texts made and read back.
#include <benchmark/benchmark.h>

#include <vector>

#include "core/GreatCircle.h"
#include "core/Position.h"
#include "core/Vartn.h"
#include "shell/FlightPlanState.h"

namespace skyplot {
namespace {

void BM_GreatCirclePoints99(benchmark::State& state) {
  MagVarTable table;
  LoadMagVarTable(table);
  for (auto _ : state) {
    // Some 3268 nm in steps of 10 nm: cut at 99 waypoints.
    std::vector<GreatCirclePoint> points =
        GreatCirclePoints(table, PositionOfTexts("30-00.0", "080-00.0"),
                          PositionOfTexts("60-00.0", "150-00.0"), 10, kRouteCapacity);
    benchmark::DoNotOptimize(points);
  }
  state.SetItemsProcessed(state.iterations() * 99);
}
BENCHMARK(BM_GreatCirclePoints99);

}  // namespace
}  // namespace skyplot
