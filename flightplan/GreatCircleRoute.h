// Main-menu choice 2: a route along the great circle from a departure to a destination
// airport, as a chain of generated waypoints one leg distance apart, each named after its
// position, then the winds and the flight plan menu as for any route.
#pragma once

#include "shell/Flow.h"

namespace skyplot {

struct ProgramState;

// The two airport searches, the "Leg Distance" question and the generation. A leg distance
// of 0 gives the ordinary direct route, which can be saved; any other makes a great circle
// plan (not saved), whose waypoints are "N" lat " W" lon, identifier "DIR", frequency field
// "#" and their number. Ends in the flight plan menu, or in the main menu (files closed) when
// a search is ended.
Next GreatCircleRoute(ProgramState& state);

}  // namespace skyplot
