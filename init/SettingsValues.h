// The values the initialization menu makes of its answers: the record limit typed for each
// facility file and the next screen colour. Values in, values out.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace skyplot {

// The record limit after the maximum field: an empty answer keeps `current`, digits give
// their value, and anything above 32000 is 32000 (so 40000 or 99999 never overflow 16 bits).
// No limit when the result is below 1 (a typed 0, or an empty answer on a limit that was
// never valid): the question is asked again.
std::optional<int16_t> RecordLimitAnswer(std::string_view answer, int16_t current);

// The colour after `color` on the colour screen: one up, and 0 after 15.
int16_t NextColor(int16_t color);

}  // namespace skyplot
