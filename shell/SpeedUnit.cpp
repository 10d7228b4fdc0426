#include "shell/SpeedUnit.h"

#include "console/Numbers.h"
#include "shell/ProgramState.h"

namespace skyplot {

void SetDistanceUnit(ProgramState& state) {
  ActiveAircraft& active = state.active;
  if (active.speedUnit == "mph") active.distanceUnit = "sm";
  if (active.speedUnit == "knots") active.distanceUnit = "nm";
}

void ToggleSpeedUnit(ProgramState& state) {
  ActiveAircraft& active = state.active;
  const bool toKnots = active.speedUnit == "mph";
  const long double tas = active.trueAirspeed;
  // Converted before the units flip, so an airspeed that overflows leaves the aircraft whole.
  active.trueAirspeed =
      ToInt16(toKnots ? tas / kMphPerRatio * kKnotsPerRatio : tas / kKnotsPerRatio * kMphPerRatio);
  active.speedUnit = toKnots ? "knots" : "mph";
  active.distanceUnit = toKnots ? "nm" : "sm";
}

}  // namespace skyplot
