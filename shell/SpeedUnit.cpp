#include "shell/SpeedUnit.h"

#include "shell/ProgramState.h"
#include "shell/SpeedConversion.h"

namespace skyplot {

void SetDistanceUnit(ProgramState& state) {
  ActiveAircraft& active = state.aircraft.active;
  if (active.speedUnit == "mph") active.distanceUnit = "sm";
  if (active.speedUnit == "knots") active.distanceUnit = "nm";
}

void ToggleSpeedUnit(ProgramState& state) {
  ActiveAircraft& active = state.aircraft.active;
  const bool toKnots = active.speedUnit == "mph";
  // Converted before the units flip, so an airspeed that overflows leaves the aircraft whole.
  active.trueAirspeed =
      toKnots ? KnotsFromMph(active.trueAirspeed) : MphFromKnots(active.trueAirspeed);
  active.speedUnit = toKnots ? "knots" : "mph";
  active.distanceUnit = toKnots ? "nm" : "sm";
}

}  // namespace skyplot
