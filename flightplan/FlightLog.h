// The flight log on the screen, or on the screen and paper: the header, the departure
// block, and each leg's lines as the log computation (core/FlightLogData.h) worked them out,
// with a heading and an airport line before the destination and the alternate. Every line
// goes to the screen and, while the output mode includes the printer, the same line to
// paper; on the screen alone the log pauses after every leg. A printer that fails goes
// through the error trap, and the log goes on on the screen only.
#pragma once

#include <string>

#include "core/ActiveAircraft.h"
#include "core/FlightLogData.h"
#include "core/Route.h"

namespace skyplot {

struct ProgramState;

// The header: departure, destination, alternate, date and aircraft, the column headings
// and the "***** DEPARTURE AIRPORT *****" line.
void WriteLogHeader(ProgramState& out, const Route& route, const ActiveAircraft& aircraft);

// Every leg of `log` in order, each written as it is flown: the departure block before the
// first, the leg lines, and for the destination and the alternate their heading and airport
// line first and a second separator after. (ComputeLeg's output step; its sums are
// ComputeLegValues, run for the whole route by ComputeFlightLog.)
void WriteLogLegs(ProgramState& out, const Route& route, const ActiveAircraft& aircraft,
                  const FlightLogData& log);

// Five blanks and 72 underscores: the separator line of the log.
std::string SeparatorLine();

}  // namespace skyplot
