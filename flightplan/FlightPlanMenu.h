// The flight plan menu, the hub of planning once a route is in memory: aircraft, weight and
// balance, the calculation of the flight log, route editing, filing information, the Loran
// list, saving the routing, the winds, and the way back to the main menu.
#pragma once

#include "shell/Flow.h"

namespace skyplot {

struct ProgramState;

// One pass: the menu drawn, one choice run. Every choice but M comes back to this menu; the
// aircraft and weight-and-balance choices come back through the loop of the top
// (Next::PlanAircraft, Next::PlanWeightAndBalance).
Next FlightPlanMenu(ProgramState& state);

// Choice C: asks for screen or printer, then writes the log header and every leg, the leg
// to the alternate included.
void CalculateFlightPlan(ProgramState& state);

}  // namespace skyplot
