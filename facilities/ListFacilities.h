// The facility listings: the waypoint or airport file, one record a line, on the screen or on
// the screen and the printer, restricted to a state, a box of whole degrees and a range of
// record numbers. On the screen the list scrolls by and can be paused or stopped; on paper
// it has a title block, a column header on every page and pages of 66 lines.
#pragma once

#include "shell/FacilityState.h"
#include "shell/Flow.h"

namespace skyplot {

struct ProgramState;

// The questions (output, state, box, range), then the listing; ends at the main menu.
Next ListFacilities(ProgramState& state, FacilityKind kind);

}  // namespace skyplot
