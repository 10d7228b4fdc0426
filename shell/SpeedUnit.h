// Miles per hour or knots for the active aircraft: the toggle of main-menu choice 6 converts
// its true airspeed at 66 knots to 76 mph (the distance unit follows the speed unit).
#pragma once

namespace skyplot {

struct ProgramState;

// mph to knots, knots or none to mph (core/SpeedConversion.h). Only the active aircraft changes.
void ToggleSpeedUnit(ProgramState& state);

}  // namespace skyplot
