// What a whole flight log costs: CalculateFlightPlan over a route of 101 points (98 en-route
// waypoints, the destination and the alternate: 100 legs) on the screen, with its pause after
// every leg answered at once. On the scripted terminal of the tests, which keeps a copy of
// the screen at every key wait, and on a terminal that only answers the keys, which shows
// what the log itself costs. The floor puts as many lines of the same length on the screen
// without working out or laying out anything: what any log of 100 legs pays.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <ctime>
#include <memory>
#include <optional>
#include <string>

#include "core/FlightLogData.h"
#include "core/Vartn.h"
#include "flightplan/FlightPlanMenu.h"
#include "shell/ProgramState.h"
#include "terminal/Key.h"
#include "terminal/Platform.h"
#include "terminal/Screen.h"
#include "terminal/Terminal.h"
#include "tests/support/ScriptedTerminal.h"

namespace skyplot {
namespace {

constexpr int kLegs = 100;

std::string Padded(std::string text, size_t width) {
  text.resize(width, ' ');
  return text;
}

void FillRoute(ProgramState& state) {
  Route& route = state.flightPlan.route;
  for (int k = 0; k <= kLegs; ++k) {
    RoutePoint& p = route.points[static_cast<size_t>(k)];
    char lat[32], lon[32], wind[32];
    std::snprintf(lat, sizeof lat, "%02d-%02d.%d", 30 + k % 17, (k * 7) % 60, k % 10);
    std::snprintf(lon, sizeof lon, "%03d-%02d.%d", 80 + (k * 3) % 40, (k * 11) % 60, k % 10);
    std::snprintf(wind, sizeof wind, "%03d%03d", 1 + (k * 37) % 360, (k * 13) % 40);
    p.name = Padded("POINT " + std::to_string(k), 16);
    p.ident = Padded("P" + std::to_string(k), 4);
    SetPointPosition(p, lat, lon);
    p.freqOrElevation = Padded("113.4", 6);
    p.runways = Padded("16/34", 8);
    p.unicom = Padded("122.8", 6);
    p.tower = Padded("118.3", 6);
    p.atis = Padded("", 6);
    p.wind = WindOfText(wind);
  }
  route.destinationIndex = kLegs - 1;
  route.alternateRecord = 1;
}

// Answers "S" and then Enter at every wait; keeps nothing.
class AnsweringTerminal : public Terminal {
 public:
  Key WaitKey(const Screen&) override {
    return first_ ? (first_ = false, CharKey('S')) : EnterKey();
  }
  std::optional<Key> PollKey(const Screen&) override { return std::nullopt; }
  void Idle(const Screen&) override {}
  void Restart() { first_ = true; }

 private:
  bool first_ = true;
};

struct LogSetup {
  Platform platform;
  ProgramState state{platform};
  LogSetup() {
    platform.today = [] {
      std::tm day{};
      day.tm_year = 124;
      day.tm_mon = 2;
      day.tm_mday = 7;
      return day;
    };
    LoadMagVarTable(state.flightPlan.magVarTable);
    state.flightPlan.routeCapacity = kRouteCapacity;
    state.aircraft.active = {"TEST PLANE", 120, SpeedUnit::Knots, 9.5f, FuelUnit::Gph};
    FillRoute(state);
  }
};

void BM_CalculateFlightPlan(benchmark::State& bench) {
  LogSetup setup;
  Platform& platform = setup.platform;
  ProgramState& state = setup.state;
  for (auto _ : bench) {
    bench.PauseTiming();
    auto terminal = std::make_unique<ScriptedTerminal>();
    terminal->Type("S");  // the screen only: a pause after every leg
    for (int i = 0; i < kLegs; ++i) terminal->Press(EnterKey());
    platform.console.terminal = terminal.get();
    bench.ResumeTiming();
    CalculateFlightPlan(state);
    bench.PauseTiming();
    if (terminal->KeysLeft() != 0) bench.SkipWithError("the log did not pause after every leg");
    platform.console.terminal = nullptr;
    terminal.reset();
    bench.ResumeTiming();
  }
  bench.SetItemsProcessed(bench.iterations() * kLegs);
}
BENCHMARK(BM_CalculateFlightPlan)->Unit(benchmark::kMicrosecond);

// The log on a terminal that answers every pause; `modelYear` takes the variation from the
// magnetic model instead of the chart.
void CalculateAnswered(benchmark::State& bench, std::optional<double> modelYear) {
  LogSetup setup;
  setup.state.flightPlan.magVarTable.modelYear = modelYear;
  AnsweringTerminal terminal;
  setup.platform.console.terminal = &terminal;
  for (auto _ : bench) {
    terminal.Restart();
    CalculateFlightPlan(setup.state);
  }
  bench.SetItemsProcessed(bench.iterations() * kLegs);
}

void BM_CalculateFlightPlanAnsweringTerminal(benchmark::State& bench) {
  CalculateAnswered(bench, std::nullopt);
}
BENCHMARK(BM_CalculateFlightPlanAnsweringTerminal)->Unit(benchmark::kMicrosecond);

// The same log with every leg's variation from the magnetic model (--variation wmm).
void BM_CalculateFlightPlanWithModel(benchmark::State& bench) {
  CalculateAnswered(bench, 2026.5);
}
BENCHMARK(BM_CalculateFlightPlanWithModel)->Unit(benchmark::kMicrosecond);

// The log's arithmetic alone, every leg of the same route worked out without writing it:
// what of the log above is the computation.
void BM_ComputeFlightLogOnly(benchmark::State& bench) {
  LogSetup setup;
  const FlightPlanState& plan = setup.state.flightPlan;
  for (auto _ : bench) {
    FlightLogData log =
        ComputeFlightLog(plan.route, setup.state.aircraft.active, ChartVariation(plan.magVarTable));
    benchmark::DoNotOptimize(log);
  }
  bench.SetItemsProcessed(bench.iterations() * kLegs);
}
BENCHMARK(BM_ComputeFlightLogOnly)->Unit(benchmark::kMicrosecond);

// The header (12 lines), the departure block and its separator (4), 4 lines a leg, and the
// heading, airport line and closing separator of the destination and of the alternate.
constexpr int kLogLines = 12 + 4 + 4 * kLegs + 2 * 3;

void BM_LogLinesFloor(benchmark::State& bench) {
  Screen screen;
  const std::string line(75, 'X');
  for (auto _ : bench) {
    ClearScreen(screen);
    for (int i = 0; i < kLogLines; ++i) {
      PutText(screen, line);
      PutLineEnd(screen);
    }
    benchmark::DoNotOptimize(screen);
  }
  bench.SetItemsProcessed(bench.iterations() * kLegs);
}
BENCHMARK(BM_LogLinesFloor)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace skyplot
