// The waypoint form: the six fields of a waypoint typed or changed on one screen, for a new
// waypoint from the file edit menu or from the search, and for an existing one under edit.
#pragma once

#include "facilities/FacilityRecords.h"

namespace skyplot {

struct ProgramState;

// The six labels from row 11, one every other row, in grey on black.
void DrawWaypointLabels(ProgramState& state);
// An existing waypoint's values at column 20 of their rows, and the review line.
void ShowWaypointValues(ProgramState& state, const FacilityValues& values);
// Name, State, Ident, Lat, Lon, Freq, then the review; the caller has cleared the screen,
// drawn the labels and filled `values`. Ends on Enter at an empty Name or F10 at the review;
// an empty Name afterwards means nothing was entered.
void WaypointForm(ProgramState& state, FacilityValues& values);

}  // namespace skyplot
