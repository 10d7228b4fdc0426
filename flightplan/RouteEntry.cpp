#include "flightplan/RouteEntry.h"

#include <array>
#include <string>
#include <string_view>

#include "facilities/FacilityRecords.h"
#include "facilities/FindFacility.h"
#include "facilities/Indexes.h"
#include "flightplan/SavedRouting.h"
#include "flightplan/Winds.h"
#include "shell/ErrorTrap.h"
#include "shell/Locations.h"
#include "shell/ProgramState.h"
#include "shell/Prompts.h"
#include "terminal/Console.h"
#include "terminal/OutputDevice.h"
#include "text/OutputTemplate.h"

namespace skyplot {

namespace {

constexpr std::array<std::string_view, 2> kWaypointLabels = {"FIRST", "NEXT"};

const OutputTemplate& LastWaypointTemplate() {
  static const OutputTemplate tmpl("LAST WAYPOINT WAS \\              \\");
  return tmpl;
}

// Opens the kind's record file and loads its key tables: the two kinds share both.
void OpenForSearch(ProgramState& state, FacilityKind kind) {
  OpenFacilityFile(state, kind);
  LoadIndexes(state, kind);
}

// One airport question on a cleared screen.
FoundFacility AskAirport(ProgramState& state, int column, std::string_view prompt) {
  ClearScreen(state.screen());
  StarPrompt(state.console(), column, prompt);
  return FindFacility(state, FacilityKind::Airport);
}

// The en-route waypoints, "FIRST" then "NEXT", until F10 or until the route is full. Sets
// n to the number of waypoints chosen.
void EnterWaypoints(ProgramState& state) {
  Route& route = state.flightPlan.route;
  int16_t n = 0;
  size_t label = 0;
  OpenForSearch(state, FacilityKind::Waypoint);
  // A full route ends the list as if F10 had been pressed.
  while (n < EnRouteCapacity(state)) {
    Console& console = state.console();
    ClearScreen(console.screen);
    if (n > 0) {
      Locate(console.screen, 20, 23);
      OutputDevice screen = ScreenOutput(console);
      TemplatePrint(screen, LastWaypointTemplate(),
                    {PrintValue::Text(route.points[static_cast<size_t>(n)].name)}, false);
    }
    StarPrompt(console, 18,
               " ENTER " + std::string(kWaypointLabels[label]) + " WAYPOINT or <F10> FOR NONE");
    const FoundFacility found = FindFacility(state, FacilityKind::Waypoint);
    if (found.result == kSearchEnded) break;
    if (found.result == kNewEntryAbandoned) continue;
    ++n;
    RoutePoint& point = route.points[static_cast<size_t>(n)];
    point.recordNumber = found.result;
    // The point is stored as the search found it; its name is there for the next question's
    // "LAST WAYPOINT WAS".
    StoreRoutePoint(point, found.record);
    label = 1;
  }
  route.destinationIndex = n;
}

// The saved routing's waypoints, points 1 to the count it set, read from SKYPLOT.DAT by the
// record numbers it gave.
void LoadStoredWaypoints(ProgramState& state) {
  Route& route = state.flightPlan.route;
  OpenFacilityFile(state, FacilityKind::Waypoint);
  for (int16_t k = 1; k <= route.destinationIndex; ++k) {
    RoutePoint& point = route.points[static_cast<size_t>(k)];
    StoreRoutePoint(point, ReadRecord(state, point.recordNumber));
  }
}

// The departure before the waypoints, the destination after them, the alternate after it.
void CloseRouteList(ProgramState& state, const RouteAirports& airports,
                    const FacilityRecord& alternate) {
  Route& route = state.flightPlan.route;
  StoreRoutePoint(route.points[0], airports.departure);
  const auto n = static_cast<size_t>(++route.destinationIndex);
  route.points[n].recordNumber = route.destinationRecord;
  StoreRoutePoint(route.points[n], airports.destination);
  if (route.alternateRecord > 0) {
    route.points[n + 1].recordNumber = route.alternateRecord;
    StoreRoutePoint(route.points[n + 1], alternate);
  }
}

}  // namespace

int16_t EnRouteCapacity(const ProgramState& state) {
  const int16_t airportsAfter = state.flightPlan.route.alternateRecord > 0 ? 2 : 1;
  return static_cast<int16_t>(state.flightPlan.routeCapacity - airportsAfter);
}

std::optional<RouteAirports> EnterDepartureAndDestination(ProgramState& state) {
  FlightPlanState& plan = state.flightPlan;
  Route& route = plan.route;
  RouteAirports airports;
  // An abandoned new departure starts the whole dialogue again.
  for (;;) {
    route.alternateRecord = 0;
    OpenForSearch(state, FacilityKind::Airport);
    FoundFacility departure = AskAirport(state, 24, " ENTER DEPARTURE AIRPORT ");
    route.points[0].recordNumber = departure.result;
    if (departure.result == kSearchEnded) {
      CloseFacilityFile(state);
      return std::nullopt;
    }
    if (departure.result != kNewEntryAbandoned) {
      airports.departure = std::move(departure.record);
      break;
    }
  }
  for (;;) {
    FoundFacility destination = AskAirport(state, 24, " ENTER DESTINATION AIRPORT ");
    route.destinationRecord = destination.result;
    if (destination.result == kSearchEnded) {
      CloseFacilityFile(state);
      return std::nullopt;
    }
    if (destination.result != kNewEntryAbandoned) {
      airports.destination = std::move(destination.record);
      return airports;
    }
  }
}

void StoreDirectRoute(ProgramState& state, const RouteAirports& airports) {
  Route& route = state.flightPlan.route;
  route.destinationIndex = 1;
  route.points[1].recordNumber = route.destinationRecord;
  StoreRoutePoint(route.points[0], airports.departure);
  StoreRoutePoint(route.points[1], airports.destination);
}

Next FinishRouteEntry(ProgramState& state) {
  EnterRouteWinds(state);
  ClearScreen(state.screen());
  Locate(state.screen(), 12, 20);
  Print(state.console(), "CALCULATING YOUR FLIGHT PLAN");
  return Next::FlightPlanMenu;
}

Next EnterRoute(ProgramState& state) {
  Route& route = state.flightPlan.route;
  const std::optional<RouteAirports> airports = EnterDepartureAndDestination(state);
  if (!airports) return Next::MainMenu;

  // F10 gives 0: no alternate.
  const FoundFacility alternate =
      AskAirport(state, 18, " ENTER ALTERNATE AIRPORT or <F10> FOR NONE");
  route.alternateRecord = alternate.result;
  // A saved routing of the pair is offered (not after an abandoned new alternate); when it
  // is taken, its waypoints stand in for the waypoint questions.
  const bool stored = route.alternateRecord != kNewEntryAbandoned && OfferStoredRouting(state);
  if (stored)
    LoadStoredWaypoints(state);
  else
    EnterWaypoints(state);
  CloseRouteList(state, *airports, alternate.record);
  return FinishRouteEntry(state);
}

}  // namespace skyplot
