// The rows of the flight log's csv from the log as the planner computes it: every value the
// printed log's own, rounded as the printed field rounds it, without its padding.
#pragma once

#include <vector>

#include "core/ActiveAircraft.h"
#include "core/FlightLogData.h"
#include "core/Route.h"
#include "exchange/FlightLogCsv.h"

namespace skyplot {

// One row a leg of `log`, in flying order. A number has the decimals of its printed field
// and is rounded as that field rounds it, but takes as many digits as it needs (the printed
// field shows "%1139" where it has no room, the row 1139) and no thousands comma. The leg
// time is the printed minutes as H:MM; the total time the printed total's hours and minutes,
// with every digit of the hours (the printed field keeps the last two). The point is its
// name, a blank and its identifier; the wind direction, "/" and speed as typed.
std::vector<FlightLogCsvRow> FlightLogCsvRows(const Route& route, const ActiveAircraft& aircraft,
                                              const FlightLogData& log);

}  // namespace skyplot
