/*
 * Builds a route between two airports, either direct or as a chain of computed points along the
 * great circle. The direct route is stored first in both cases, because Generate reads its two
 * ends from points 0 and 1 before it spreads the chain over the array. The winds are asked for
 * last, when the destination has its final index.
 */
#include "flightplan/GreatCircleRoute.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/GreatCircle.h"
#include "core/Position.h"
#include "core/Units.h"
#include "facilities/FindFacility.h"
#include "flightplan/RouteEntry.h"
#include "flightplan/Winds.h"
#include "shell/ProgramState.h"
#include "shell/Prompts.h"
#include "terminal/Console.h"
#include "terminal/OutputDevice.h"
#include "text/OutputTemplate.h"

namespace skyplot {

namespace {

// FilingForm.cpp recognizes a generated route by this exact text in point 1, so the two constants
// must change together.
constexpr const char* kGeneratedIdent = "DIR";

void ShowProgress(ProgramState& state, int k) {
  Console& console = state.console();
  // The fixed position makes each count overwrite the one before.
  Locate(console.screen, 12, 20);
  OutputDevice screen = ScreenOutput(console);
  WriteText(screen, "COMPUTING WAYPOINT #");
  WriteNumber(screen, k, NumberKind::Integer);
  EndLine(screen);
  ConsoleIdle(console);
}

// Points 0 (departure) to m + 1 (destination) of the generated route; every generated point
// takes its other fields from the destination's record.
void Generate(ProgramState& state, float legDistance, const FacilityRecord& destinationRecord) {
  FlightPlanState& plan = state.flightPlan;
  Route& route = plan.route;
  const RoutePoint departure = route.points[0];
  const RoutePoint destination = route.points[1];
  // The leg distance is typed in the current distance unit.
  const float step = NauticalMiles({legDistance, state.aircraft.active.LegSpeedUnit()});
  // All positions are computed before the loop below starts to overwrite point 1, which still
  // holds the destination.
  const std::vector<GreatCirclePoint> generated =
      GreatCirclePoints(plan.magVarTable, departure.position, destination.position, step,
                        plan.routeCapacity, [&](int k) { ShowProgress(state, k); });
  int16_t k = 1;
  for (const GreatCirclePoint& generatedPoint : generated) {
    RoutePoint& point = route.points[static_cast<size_t>(k)];
    // The destination's record must be copied first, as the fields set after it replace parts of
    // that copy.
    StoreRoutePoint(point, destinationRecord);
    point.latText = generatedPoint.latText;
    point.lonText = generatedPoint.lonText;
    point.position = generatedPoint.position;
    point.name = GreatCircleName(point.latText, point.lonText);
    point.ident = kGeneratedIdent;
    point.freqOrElevation = "#" + NumberText(k, NumberKind::Integer);
    point.recordNumber = 0;
    ++k;
  }
  // After the loop k is one past the last generated point: 3 generated points fill 1 to 3, and the
  // destination goes to 4. The array ends at 100, so there must be at most 99 generated points.
  StoreRoutePoint(route.points[static_cast<size_t>(k)], destinationRecord);
  route.points[static_cast<size_t>(k)].recordNumber = route.destinationRecord;
  route.destinationIndex = k;
}

}  // namespace

Next GreatCircleRoute(ProgramState& state) {
  FlightPlanState& plan = state.flightPlan;
  const std::optional<RouteAirports> airports = EnterDepartureAndDestination(state);
  if (!airports) return Next::MainMenu;

  ClearScreen(state.screen());
  Locate(state.screen(), 12, 20);
  const auto legDistance = static_cast<float>(NumericLineInput(state.console(), "Leg Distance"));
  ClearScreen(state.screen());

  if (legDistance == 0) {
    // The direct route, as a typed route without waypoints.
    StoreDirectRoute(state, *airports);
    return FinishRouteEntry(state);
  }

  StoreDirectRoute(state, *airports);
  plan.greatCirclePlan = true;
  Generate(state, legDistance, airports->destination);
  EnterRouteWinds(state);
  return Next::FlightPlanMenu;
}

}  // namespace skyplot
