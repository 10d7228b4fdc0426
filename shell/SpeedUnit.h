// Miles per hour or knots for the active aircraft: the toggle of main-menu choice 6 converts
// its true airspeed at 66 knots to 76 mph, and the distance unit follows the speed unit.
#pragma once

namespace skyplot {

struct ProgramState;

constexpr long double kKnotsPerRatio = 66.0L;  // 66 knots ...
constexpr long double kMphPerRatio = 76.0L;    // ... are 76 mph

// "sm" for "mph", "nm" for "knots"; any other speed text leaves the distance unit alone.
void SetDistanceUnit(ProgramState& state);

// mph to knots, anything else to mph; the airspeed divided first, then multiplied, rounded
// half to even into 16 bits. Only the active aircraft changes.
void ToggleSpeedUnit(ProgramState& state);

}  // namespace skyplot
