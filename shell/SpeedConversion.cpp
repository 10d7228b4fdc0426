/*
 * Converts whole speeds with rounding, so a round trip can drift: 4 mph, 3 knots, 3 mph.
 */
#include "shell/SpeedConversion.h"

#include "core/Numbers.h"

namespace skyplot {

int16_t KnotsFromMph(int16_t mph) {
  return ToInt16(static_cast<long double>(mph) / kMphPerRatio * kKnotsPerRatio);
}

int16_t MphFromKnots(int16_t knots) {
  return ToInt16(static_cast<long double>(knots) / kKnotsPerRatio * kMphPerRatio);
}

}  // namespace skyplot
