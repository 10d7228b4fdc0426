// The rows of the flight log's csv from the log as the planner computes it: every value the
// printed log's own field text, so that the csv equals the printed log column for column.
#pragma once

#include <vector>

#include "core/ActiveAircraft.h"
#include "core/FlightLogData.h"
#include "core/Route.h"
#include "exchange/FlightLogCsv.h"

namespace skyplot {

// One row a leg of `log`, in flying order. Each text is its log field as printed, blanks
// of the field included: the point is the name line's name, a blank and the identifier;
// the total time the hours text, ":" and the minutes text; the wind direction, "/" and
// speed as typed; the drift and its side.
std::vector<FlightLogCsvRow> FlightLogCsvRows(const Route& route, const ActiveAircraft& aircraft,
                                              const FlightLogData& log);

}  // namespace skyplot
