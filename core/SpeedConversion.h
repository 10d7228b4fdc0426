// The true airspeed taken from miles per hour to knots and back, as the mph/knots toggle of
// the main menu does it: at the program's ratio of 66 knots to 76 mph (core/Units.h), the
// value divided first, then multiplied, and rounded half to even into 16 bits.
#pragma once

#include <cstdint>

namespace skyplot {

// [mph] to [knots]; a result beyond -32768..32767 throws Overflow (error 6).
int16_t AirspeedInKnots(int16_t mph);
// [knots] to [mph]; a result beyond -32768..32767 throws Overflow (error 6).
int16_t AirspeedInMph(int16_t knots);

}  // namespace skyplot
