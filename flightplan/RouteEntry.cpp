#include "flightplan/RouteEntry.h"

#include <array>
#include <string>
#include <string_view>

#include "facilities/FacilityRecords.h"
#include "facilities/FindFacility.h"
#include "facilities/Indexes.h"
#include "flightplan/SavedRouting.h"
#include "flightplan/Winds.h"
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
int16_t AskAirport(ProgramState& state, int column, std::string_view prompt) {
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
    const int16_t r = FindFacility(state, FacilityKind::Waypoint);
    if (r == kSearchEnded) break;
    if (r == kNewEntryAbandoned) continue;
    ++n;
    RoutePoint& point = route.points[static_cast<size_t>(n)];
    point.recordNumber = r;
    // The name is there for the next question's "LAST WAYPOINT WAS".
    StoreRoutePoint(state, n);
    label = 1;
  }
  route.destinationIndex = n;
}

// The destination after the waypoints, the alternate after it; then the points are read.
void CloseRouteList(ProgramState& state) {
  Route& route = state.flightPlan.route;
  const auto n = static_cast<size_t>(++route.destinationIndex);
  route.points[n].recordNumber = route.destinationRecord;
  if (route.alternateRecord > 0) route.points[n + 1].recordNumber = route.alternateRecord;
}

}  // namespace

int16_t EnRouteCapacity(const ProgramState& state) {
  const int16_t airportsAfter = state.flightPlan.route.alternateRecord > 0 ? 2 : 1;
  return static_cast<int16_t>(state.flightPlan.routeCapacity - airportsAfter);
}

bool EnterDepartureAndDestination(ProgramState& state) {
  FlightPlanState& plan = state.flightPlan;
  Route& route = plan.route;
  // An abandoned new departure starts the whole dialogue again.
  for (;;) {
    route.alternateRecord = 0;
    OpenForSearch(state, FacilityKind::Airport);
    const int16_t r = AskAirport(state, 24, " ENTER DEPARTURE AIRPORT ");
    route.points[0].recordNumber = r;
    if (r == kSearchEnded) {
      CloseFacilityFile(state);
      return false;
    }
    if (r != kNewEntryAbandoned) break;
  }
  do {
    route.destinationRecord = AskAirport(state, 24, " ENTER DESTINATION AIRPORT ");
    if (route.destinationRecord == kSearchEnded) {
      CloseFacilityFile(state);
      return false;
    }
  } while (route.destinationRecord == kNewEntryAbandoned);
  return true;
}

Next FinishRouteEntry(ProgramState& state) {
  LoadRoutePoints(state);
  EnterWinds(state);
  ClearScreen(state.screen());
  Locate(state.screen(), 12, 20);
  Print(state.console(), "CALCULATING YOUR FLIGHT PLAN");
  return Next::FlightPlanMenu;
}

Next EnterRoute(ProgramState& state) {
  Route& route = state.flightPlan.route;
  if (!EnterDepartureAndDestination(state)) return Next::MainMenu;

  // F10 gives 0: no alternate.
  route.alternateRecord = AskAirport(state, 18, " ENTER ALTERNATE AIRPORT or <F10> FOR NONE");
  // A saved routing of the pair is offered (not after an abandoned new alternate); when it
  // is taken, its waypoints stand in for the waypoint questions.
  if (route.alternateRecord == kNewEntryAbandoned || !OfferStoredRouting(state))
    EnterWaypoints(state);
  CloseRouteList(state);
  return FinishRouteEntry(state);
}

void LoadRoutePoints(ProgramState& state) {
  const Route& route = state.flightPlan.route;
  const int16_t n = route.destinationIndex;
  auto load = [&](int16_t k) {
    ReadRecord(state, route.points[static_cast<size_t>(k)].recordNumber);
    StoreRoutePoint(state, k);
  };
  OpenFacilityFile(state, FacilityKind::Airport);
  load(0);
  load(n);
  if (route.alternateRecord > 0) load(static_cast<int16_t>(n + 1));
  OpenFacilityFile(state, FacilityKind::Waypoint);
  for (int16_t k = 1; k < n; ++k) load(k);
}

void StoreRoutePoint(ProgramState& state, int16_t k) {
  RoutePoint& point = state.flightPlan.route.points[static_cast<size_t>(k)];
  auto field = [&](int f, size_t width) {
    std::string text(RecordFieldText(state, f));
    text.resize(width, ' ');
    return text;
  };
  using F = AirportRecord::Field;
  point.name = field(F::Name, RoutePoint::kNameWidth);
  point.state = field(F::State, RoutePoint::kStateWidth);
  point.ident = field(F::Ident, RoutePoint::kIdentWidth);
  point.latitude = field(F::Lat, RoutePoint::kLatWidth);
  point.longitude = field(F::Lon, RoutePoint::kLonWidth);
  // The fifth field at its own width: a waypoint's 6 characters of frequency or message, an
  // airport's 4 of elevation, so that " MSL" follows the elevation's own field.
  point.freqOrElevation = std::string(RecordFieldText(state, F::Elevation));
  if (state.facilities.kind == FacilityKind::Airport) {
    point.runways = field(F::Runways, RoutePoint::kRunwaysWidth);
    point.unicom = field(F::Unicom, RoutePoint::kRadioWidth);
    point.tower = field(F::Tower, RoutePoint::kRadioWidth);
    point.atis = field(F::Atis, RoutePoint::kRadioWidth);
  } else {
    point.runways.clear();
    point.unicom.clear();
    point.tower.clear();
    point.atis.clear();
  }
}

}  // namespace skyplot
