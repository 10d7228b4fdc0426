// The flight plan in memory: the route (core/Route.h), the variation chart, and what the
// last calculation left for the filing form: its totals and the estimated time en route.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/ComputeLeg.h"
#include "core/Route.h"
#include "core/Vartn.h"
#include "core/WindsAloft.h"

namespace skyplot {

// Winds aloft for the wind questions of route entry: the bulletin the planner was started
// with (--winds-aloft FILE --altitude FT).
struct PlannerForecast {
  RouteForecast forecast;  // the stations placed, the altitude, the file as named
  std::string note;        // of its FOR USE hours; empty when the flight lies within them
  std::string problem;     // why it cannot be used; empty when it can
};

struct FlightPlanState {
  Route route;
  int16_t routeCapacity = 0;         // highest point index in use, set at start-up
  bool greatCirclePlan = false;      // the plan in memory came from the great circle
  std::string estimatedTimeEnRoute;  // "hh:mm" of the last calculation, for the filing form
  MagVarTable magVarTable;
  LegTotals totals;                         // of the last calculation, the alternate's leg included
  std::optional<PlannerForecast> forecast;  // none: the winds are asked
};

}  // namespace skyplot
