// Miles per hour and knots: 66 knots are 76 mph. The value is divided first, then
// multiplied, and rounded half to even into 16 bits (a result beyond 16 bits is error 6).
// Pure arithmetic on values; the mph/knots toggle and the great circle's leg distance use it.
#pragma once

#include <cstdint>

namespace skyplot {

constexpr long double kKnotsPerRatio = 66.0L;  // 66 knots ...
constexpr long double kMphPerRatio = 76.0L;    // ... are 76 mph

int16_t KnotsFromMph(int16_t mph);
int16_t MphFromKnots(int16_t knots);

}  // namespace skyplot
