// The aircraft in use: which entry of the aircraft table is selected (PLANE.DAT) and the
// working copy of it that the rest of the program reads.
#pragma once

#include <cstdint>

#include "core/ActiveAircraft.h"

namespace skyplot {

struct AircraftState {
  int16_t selectedAircraft = 0;  // 1..20, the table entry in use
  ActiveAircraft active;
};

}  // namespace skyplot
