// The aircraft a flight is planned for: the working copy of the selected entry of the
// aircraft table, with the units its numbers are in.
#pragma once

#include <cstdint>
#include <string>

namespace skyplot {

// The mph/knots toggle converts this copy, never the table entry.
struct ActiveAircraft {
  std::string name;
  int16_t trueAirspeed = 0;      // [speedUnit]
  std::string speedUnit;         // "mph" or "knots"
  std::string distanceUnit;      // "sm" or "nm"
  float fuelFlow = 0;            // [fuelUnit]
  std::string fuelUnit;          // "gph" or "pph"
  std::string fuelQuantityUnit;  // "gals" or "lbs"
};

}  // namespace skyplot
