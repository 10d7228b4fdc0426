// A wind as the route keeps it, the text "DDDSSS": the direction it blows from [deg true] in
// the first three characters and its speed [knots] in the last three. The text is split here
// and nowhere else, for showing its parts and for the wind triangle.
#pragma once

#include <string_view>

namespace skyplot {

// The wind of a calm leg: from 000 [deg true] at 000 [knots].
inline constexpr const char* kCalmWind = "000000";
constexpr size_t kWindPartWidth = 3;  // direction and speed, 3 digits each

// The two parts of a wind text as written: the first 3 characters and the last 3 (a text
// shorter than its layout gives what it has; each part views into `wind`).
struct WindTexts {
  std::string_view direction;  // "DDD" [deg true]
  std::string_view speed;      // "SSS" [knots]
};
WindTexts SplitWind(std::string_view wind);

// A wind as numbers: each part's leading number rounded to a whole (a half to even), held
// within -32768 to 32767 so that a garbled text cannot overflow. A route's winds are typed
// as three digits each, so direction 0 to 360 and speed 0 to 999.
struct Wind {
  int direction = 0;  // [deg true] the wind blows from
  int speed = 0;      // [knots]
};
Wind WindOfText(std::string_view wind);

}  // namespace skyplot
