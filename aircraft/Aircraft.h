// The selected aircraft: which table entry is in use (PLANE.DAT), copying it into the
// active aircraft, and the selection screen of main-menu choice 5.
#pragma once

#include <cstdint>

namespace skyplot {

struct ProgramState;

// Copies entry n (1..20) of the aircraft table into the active aircraft.
void ApplyAircraft(ProgramState& state, int16_t n);

}  // namespace skyplot
