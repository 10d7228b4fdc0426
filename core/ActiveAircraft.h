// The aircraft a flight is planned for: the working copy of the selected entry of the
// aircraft table, with the units its numbers are in.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/Units.h"

namespace skyplot {

// The mph/knots toggle converts this copy, never the table entry.
struct ActiveAircraft {
  std::string name;
  int16_t trueAirspeed = 0;            // [speed unit]
  std::optional<SpeedUnit> speedUnit;  // none: an entry never given one
  float fuelFlow = 0;                  // [fuel unit]
  std::optional<FuelUnit> fuelUnit;    // none: an entry never given one

  // The unit the leg arithmetic takes the airspeed and gives distances in: knots and
  // nautical miles for an entry without one.
  SpeedUnit LegSpeedUnit() const { return speedUnit.value_or(SpeedUnit::Knots); }
};

}  // namespace skyplot
