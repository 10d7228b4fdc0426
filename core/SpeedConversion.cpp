/*
 * Widens a 16-bit airspeed, applies the ratio in extended precision and rounds once: 76 mph gives
 * 66 knots.
 */
#include "core/SpeedConversion.h"

#include "core/Numbers.h"
#include "core/Units.h"

namespace skyplot {

int16_t AirspeedInKnots(int16_t mph) {
  return ToInt16(KnotsFromMph(static_cast<long double>(mph)));
}

int16_t AirspeedInMph(int16_t knots) {
  return ToInt16(MphFromKnots(static_cast<long double>(knots)));
}

}  // namespace skyplot
