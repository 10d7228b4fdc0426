// Route entry, main-menu choice 1: the departure, destination and alternate airports and the
// en-route waypoints, each picked through the facility search, copied into the route, then
// the winds of every leg.
#pragma once

#include <cstdint>
#include <optional>

#include "shell/FacilityState.h"
#include "shell/FlightPlanState.h"
#include "shell/Flow.h"
#include "stores/RecordPoint.h"  // StoreRoutePoint

namespace skyplot {

struct ProgramState;

// The dialogue from the departure question to "CALCULATING YOUR FLIGHT PLAN". Returns
// Next::FlightPlanMenu with the route in memory, or Next::MainMenu (all files closed) when
// the departure or the destination search was ended.
Next EnterRoute(ProgramState& state);

// The departure and the destination as their searches found them.
struct RouteAirports {
  FacilityRecord departure;
  FacilityRecord destination;
};

// The departure and destination questions, AIRPORT.DAT open for them; the alternate set to
// none, the record numbers set. Nothing (all files closed) when either search was ended.
std::optional<RouteAirports> EnterDepartureAndDestination(ProgramState& state);

// The direct route of the two airports: the departure at point 0, the destination at 1.
void StoreDirectRoute(ProgramState& state, const RouteAirports& airports);

// The end of route entry once every point is stored: the winds asked, "CALCULATING YOUR
// FLIGHT PLAN"; Next::FlightPlanMenu.
Next FinishRouteEntry(ProgramState& state);

// The most en-route waypoints the route can hold: 98 with an alternate, 99 without.
int16_t EnRouteCapacity(const ProgramState& state);

}  // namespace skyplot
