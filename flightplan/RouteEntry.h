// Route entry, main-menu choice 1: the departure, destination and alternate airports and the
// en-route waypoints, each picked through the facility search, copied into the route, then
// the winds of every leg.
#pragma once

#include <cstdint>

#include "shell/Flow.h"

namespace skyplot {

struct ProgramState;

// The dialogue from the departure question to "CALCULATING YOUR FLIGHT PLAN". Returns
// Next::FlightPlanMenu with the route in memory, or Next::MainMenu (all files closed) when
// the departure or the destination search was ended.
Next EnterRoute(ProgramState& state);

// The departure and destination questions, AIRPORT.DAT open for them; the alternate set to
// none. False (all files closed) when either search was ended.
bool EnterDepartureAndDestination(ProgramState& state);

// The end of route entry once the record numbers are set: the points read, the winds asked,
// "CALCULATING YOUR FLIGHT PLAN"; Next::FlightPlanMenu.
Next FinishRouteEntry(ProgramState& state);

// Reads the facility record of every point of the route, by the record numbers already
// set, into the points: the airports first, then the en-route waypoints.
void LoadRoutePoints(ProgramState& state);

// Copies the ten fields of RecordBuffer (Name, State, Ident, Lat, Lon, the fifth field,
// Runways, Unicom, Tower, Atis) into point k, each padded or cut to the point's width; a
// waypoint has no fields after its frequency, and those of the point are left empty.
void StoreRoutePoint(ProgramState& state, int16_t k);

// The most en-route waypoints the route can hold: 98 with an alternate, 99 without.
int16_t EnRouteCapacity(const ProgramState& state);

}  // namespace skyplot
