// The Loran waypoint list: every point of the route, numbered in flying order from the
// departure (1) to the destination and the alternate, with its latitude and longitude texts
// as stored, for keying into the waypoint memory of a Loran receiver.
#pragma once

#include "shell/Flow.h"

namespace skyplot {

struct ProgramState;

// Flight plan choice L: the screen-or-printer question, then the list.
Next LoranListing(ProgramState& state);

// The list alone, in the output mode as it stands: on the screen, then a wait for ENTER;
// with the printer also on paper, between an empty line and the heading repeated.
void WriteLoranList(ProgramState& state);

}  // namespace skyplot
