#include "shell/SpeedUnit.h"

#include "core/SpeedConversion.h"
#include "core/Units.h"
#include "shell/ProgramState.h"

namespace skyplot {

void SetDistanceUnit(ProgramState& state) {
  ActiveAircraft& active = state.aircraft.active;
  if (active.speedUnit == "mph") active.distanceUnit = "sm";
  if (active.speedUnit == "knots") active.distanceUnit = "nm";
}

void ToggleSpeedUnit(ProgramState& state) {
  ActiveAircraft& active = state.aircraft.active;
  const bool toKnots = SpeedUnitOfText(active.speedUnit) == SpeedUnit::Mph;
  // Converted before the units flip, so an airspeed that overflows leaves the aircraft whole.
  active.trueAirspeed =
      toKnots ? AirspeedInKnots(active.trueAirspeed) : AirspeedInMph(active.trueAirspeed);
  active.speedUnit = toKnots ? "knots" : "mph";
  active.distanceUnit = DistanceUnitText(toKnots ? SpeedUnit::Knots : SpeedUnit::Mph);
}

}  // namespace skyplot
