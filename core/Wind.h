// A wind: the direction it blows from [deg true] and its speed [knots]. Typed, it is the
// text "DDDSSS", the direction in the first three characters and the speed in the last
// three; the text is read here and nowhere else, and the log's parts are written here.
#pragma once

#include <string>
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

// A wind as numbers. Typed winds are three digits each, so direction 0 to 360 and speed 0
// to 999; a calm wind is 0 and 0.
struct Wind {
  int direction = 0;  // [deg true] the wind blows from
  int speed = 0;      // [knots]
  bool operator==(const Wind&) const = default;
};
// Each part's leading number rounded to a whole (a half to even), held within -32768 to
// 32767 so that a garbled text cannot overflow.
Wind WindOfText(std::string_view wind);

// The parts as the log and the wind questions show them: three digits with leading zeros
// ("005", "012"; a minus sign before the digits of a negative part).
std::string WindDirectionText(const Wind& wind);
std::string WindSpeedText(const Wind& wind);

}  // namespace skyplot
