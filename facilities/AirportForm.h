// The airport form: the ten fields of an airport typed or changed on one screen, for a new
// airport from the file edit menu or from the search, and for an existing one under edit.
#pragma once

#include "facilities/FacilityRecords.h"

namespace skyplot {

struct ProgramState;

// The ten labels from row 10, one a row, in grey on black.
void DrawAirportLabels(ProgramState& state);
// An existing airport's values at column 20 of their rows.
void ShowAirportValues(ProgramState& state, const FacilityValues& values);
// Name, State, Ident, Lat, Lon, Elevation, Runways, Unicom, Tower, Atis, then the review;
// preconditions and ending as for the waypoint form. The help line is blank from Unicom on.
void AirportForm(ProgramState& state, FacilityValues& values);

}  // namespace skyplot
