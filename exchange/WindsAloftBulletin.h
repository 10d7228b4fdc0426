// The winds and temperatures aloft bulletin as plain text, read into each station's forecast
// by level. The table begins at the line "FT" followed by the levels [ft] as headings; each
// line under it is a station's identifier, then one group under each level's heading,
// placed by column (a group ends within the columns after the previous heading, up to the
// last character of its own; a blank there is no forecast at that level). A group is
// "DDff", "DDff+TT", "DDff-TT", or "DDffTT" above 24000 ft, where the temperature is below
// zero and its sign left out: DD the direction [tens of deg true], ff the speed [knots], TT
// the temperature [deg C]; "9900" is light and variable; DD of 51 to 86 is 100 knots more
// at DD - 50 ("7315" 230 deg at 115 knots). The table ends at a blank line, "$$", another
// "FT" line or the end of the text. The lines "DATA BASED ON ddhhmmZ" and
// "VALID ddhhmmZ FOR USE hhmm-hhmmZ" before it give the times; every other line is passed
// over. A line of the table that cannot be read is reported with its number and left out.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/WindsAloft.h"

namespace skyplot {

// A line that could not be read: its number [1-based] and what is wrong with it.
struct BulletinProblem {
  int64_t line = 0;
  std::string what;
};

struct WindsAloftBulletin {
  int64_t tableLine = 0;                // the FT line's number; 0 when there is no table
  std::vector<int> levels;              // [ft] the FT line's headings, lowest first
  std::vector<AloftStation> stations;   // the table's rows read, in its order
  std::optional<BulletinTime> basedOn;  // DATA BASED ON
  std::optional<BulletinTime> valid;    // VALID
  // FOR USE hhmm-hhmmZ [minutes of the day UTC, 0 to 1440]: both or neither.
  std::optional<int> forUseFrom;
  std::optional<int> forUseTo;
  std::vector<BulletinProblem> problems;  // in line order
};

// The bulletin of `text` (any bytes; CR LF or LF line ends; a tab steps to the next column
// of eight).
WindsAloftBulletin ReadWindsAloft(std::string_view text);

// One group of the level `altitude` [ft]; none, and what is wrong in `error`, for a group of
// another form.
std::optional<AloftLevel> ReadAloftGroup(std::string_view group, int altitude, std::string& error);

}  // namespace skyplot
