// Miles per hour or knots for the active aircraft: the toggle of main-menu choice 6 converts
// its true airspeed at 66 knots to 76 mph, and the distance unit follows the speed unit.
#pragma once

namespace skyplot {

struct ProgramState;

// "sm" for "mph", "nm" for "knots"; any other speed text leaves the distance unit alone.
void SetDistanceUnit(ProgramState& state);

// mph to knots, anything else to mph (core/SpeedConversion.h). Only the active aircraft changes.
void ToggleSpeedUnit(ProgramState& state);

}  // namespace skyplot
