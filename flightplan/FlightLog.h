// The flight log: its header, and ComputeLeg, which works out one leg of the route in memory
// and writes its lines (the departure block before the first leg, a heading and an airport
// line before the destination and the alternate). Every line goes to the screen and, while
// the output mode includes the printer, the same line to paper; on the screen alone the log
// pauses after every leg. A printer that fails goes through the error trap, and the log goes
// on on the screen only.
#pragma once

#include <cstdint>
#include <string>

namespace skyplot {

struct ProgramState;

// The header: departure, destination, alternate, date and aircraft, the column headings
// and the "***** DEPARTURE AIRPORT *****" line.
void WriteLogHeader(ProgramState& state);

// Leg k, from point k to point k + 1: the leg values into state.flightPlan.leg, the totals
// run on, and the leg's lines written. While the great circle route generates its points,
// only the distances and courses are worked out and nothing is written.
void ComputeLeg(ProgramState& state, int16_t k);

// Five blanks and 72 underscores: the separator line of the log.
std::string SeparatorLine();

}  // namespace skyplot
