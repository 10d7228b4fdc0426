// The flight plan in memory: the route (core/Route.h), the variation chart, and what the
// last calculation left for the filing form: its totals and the estimated time en route.
#pragma once

#include <cstdint>
#include <string>

#include "core/ComputeLeg.h"
#include "core/Route.h"
#include "core/Vartn.h"

namespace skyplot {

struct FlightPlanState {
  Route route;
  int16_t routeCapacity = 0;         // highest point index in use, set at start-up
  bool greatCirclePlan = false;      // the plan in memory came from the great circle
  std::string estimatedTimeEnRoute;  // "hh:mm" of the last calculation, for the filing form
  MagVarTable magVarTable;
  LegTotals totals;  // of the last calculation, the alternate's leg included
};

}  // namespace skyplot
