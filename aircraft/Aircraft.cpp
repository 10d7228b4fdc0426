#include "aircraft/Aircraft.h"

#include "shell/ProgramState.h"

namespace skyplot {

void ApplyAircraft(ProgramState& state, int16_t n) {
  const Aircraft& entry = state.settings.aircraft.at(static_cast<size_t>(n));
  ActiveAircraft& active = state.active;
  active.fuelQuantityUnit = "gals";
  active.name = entry.name;
  active.trueAirspeed = entry.trueAirspeed;
  active.speedUnit = entry.speedUnit;
  if (active.speedUnit == "mph") active.distanceUnit = "sm";
  if (active.speedUnit == "knots") active.distanceUnit = "nm";
  active.fuelFlow = entry.fuelFlow;
  active.fuelUnit = entry.fuelUnit;
  if (active.fuelUnit == "pph") active.fuelQuantityUnit = "lbs";
}

}  // namespace skyplot
