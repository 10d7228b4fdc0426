// The aircraft in use: which entry of the aircraft table is selected (PLANE.DAT) and the
// working copy of it that the rest of the program reads.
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

struct AircraftState {
  int16_t selectedAircraft = 0;  // 1..20, the table entry in use
  ActiveAircraft active;
};

}  // namespace skyplot
