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
  long double tas = active.trueAirspeed;
  if (active.speedUnit == "mph") {
    active.speedUnit = "knots";
    active.distanceUnit = "nm";
    tas = tas / kMphPerRatio * kKnotsPerRatio;
  } else {
    active.speedUnit = "mph";
    active.distanceUnit = "sm";
    tas = tas / kKnotsPerRatio * kMphPerRatio;
  }
  active.trueAirspeed = ToInt16(tas);
}

}  // namespace skyplot
