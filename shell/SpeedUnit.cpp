#include "shell/SpeedUnit.h"

#include "core/SpeedConversion.h"
#include "core/Units.h"
#include "shell/ProgramState.h"

namespace skyplot {

void ToggleSpeedUnit(ProgramState& state) {
  ActiveAircraft& active = state.aircraft.active;
  const bool toKnots = active.speedUnit == SpeedUnit::Mph;
  // Converted before the units flip, so an airspeed that overflows leaves the aircraft whole.
  active.trueAirspeed =
      toKnots ? AirspeedInKnots(active.trueAirspeed) : AirspeedInMph(active.trueAirspeed);
  active.speedUnit = toKnots ? SpeedUnit::Knots : SpeedUnit::Mph;
}

}  // namespace skyplot
