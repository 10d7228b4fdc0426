// A flight plan's world for the tests of the screens that work on a route: an installation
// with a few airports and reporting points and their key tables, the chart, an aircraft, and
// routes set straight into the state or entered through the searches.
#pragma once

#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

#include "core/Vartn.h"
#include "facilities/Indexes.h"
#include "terminal/Key.h"
#include "tests/support/FacilityFixtures.h"
#include "tests/support/ProgramFixture.h"
#include "tests/support/ScreenText.h"
#include "text/OutputTemplate.h"

namespace skyplot::testing {

// The line templates as start-up sets them.
constexpr char kWaypointLineTemplate[] =
    R"(##,###  \           \  \\  \   \  N\      \  W\       \  \    \)";
constexpr char kAirportLineTemplate[] =
    R"(##### \           \\\ \  \ N\     \W\      \ \  \ \      \ \    \ \    \ \    \)";

// A route point as StoreRoutePoint leaves one: every text at the point's width.
inline RoutePoint PlanPoint(std::string name, std::string stateCode, std::string ident,
                            std::string lat, std::string lon, std::string freq = "") {
  auto pad = [](std::string s, size_t w) {
    s.resize(w, ' ');
    return s;
  };
  RoutePoint p;
  p.name = pad(std::move(name), RoutePoint::kNameWidth);
  p.state = pad(std::move(stateCode), RoutePoint::kStateWidth);
  p.ident = pad(std::move(ident), RoutePoint::kIdentWidth);
  SetPointPosition(p, std::move(lat), std::move(lon));
  p.freqOrElevation = pad(std::move(freq), RoutePoint::kFreqWidth);
  return p;
}

// Airports 1 SEA (WA), 2 PDX (OR), 3 BFI (WA), 4 "A/B" (OR); ten reporting points, OLM first.
struct PlanFixture {
  FacilityFixture f{200};
  ProgramState& state = f.state;
  Route& route = state.flightPlan.route;

  PlanFixture() {
    state.facilities.waypointLineTemplate = OutputTemplate(kWaypointLineTemplate);
    state.facilities.airportLineTemplate = OutputTemplate(kAirportLineTemplate);
    state.flightPlan.routeCapacity = kRouteCapacity;
    LoadMagVarTable(state.flightPlan.magVarTable);
    state.aircraft.active = {"TEST PLANE", 120, SpeedUnit::Knots, 9.5f, FuelUnit::Gph};
    f.platform.today = [] { return Day(2024, 3, 7); };
    f.WriteRecords("AIRPORT.DAT",
                   {
                       AirportBytes("SEATTLE TACOMA", "WA", "SEA", "47-27.0", "122-18.5", "433",
                                    "16L/34R", "122.95", "119.9", "118.0"),
                       AirportBytes("PORTLAND INTL", "OR", "PDX", "45-35.3", "122-36.0", "31",
                                    "10R/28L", "", "118.7", ""),
                       AirportBytes("BOEING FIELD", "WA", "BFI", "47-31.8", "122-18.1", "21"),
                       AirportBytes("SLASH FIELD", "OR", "A/B", "45-00.0", "122-00.0", "100"),
                   });
    std::vector<std::string> waypoints = {
        WaypointBytes("OLYMPIA", "WA", "OLM", "46-58.3", "122-54.1", "113.4"),
        WaypointBytes("BATTLE GROUND", "WA", "BTG", "45-48.9", "122-31.8", "116.6"),
    };
    for (int i = 3; i <= 10; ++i)
      waypoints.push_back(WaypointBytes("POINT " + std::to_string(i), "WA", "P" + std::to_string(i),
                                        "46-00.0", "122-00.0"));
    f.WriteRecords("SKYPLOT.DAT", waypoints);
    RebuildIndex(state, FacilityKind::Airport);
    RebuildIndex(state, FacilityKind::Waypoint);
  }

  // A search answered by identifier and confirmed.
  void Pick(const std::string& ident) { PickFacility(f.terminal, ident); }
  void F10() { f.terminal.Press(FunctionKey(10)); }
  void Enter() { f.terminal.Press(EnterKey()); }
  void Type(const std::string& text, bool enter = false) { f.terminal.Type(text, enter); }

  // Points 0 to n + 1 (the alternate when `alternate`) straight into the route.
  void SetRoute(const std::vector<RoutePoint>& points, bool alternate) {
    for (size_t i = 0; i < points.size(); ++i) route.points[i] = points[i];
    route.destinationIndex = static_cast<int16_t>(points.size() - (alternate ? 2 : 1));
    route.alternateRecord = alternate ? 3 : 0;
  }

  const Screen& Last() const { return f.terminal.Frames().back(); }
  size_t KeysLeft() const { return f.terminal.KeysLeft(); }
};

}  // namespace skyplot::testing
