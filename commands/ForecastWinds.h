// A winds-aloft bulletin file made ready for the commands and the planner: read, its stations
// placed by the installation's waypoint and airport records, the cruising altitude held
// against its table; and its FOR USE window held against the flight's day and time.
#pragma once

#include <cstdint>
#include <ctime>
#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "core/WindsAloft.h"
#include "exchange/WindsAloftBulletin.h"

namespace skyplot {

struct LoadedForecast {
  WindsAloftBulletin bulletin;        // its times and problems; its stations moved on into:
  RouteForecast forecast;             // source: the file as named
  std::vector<std::string> unplaced;  // the stations no record places, in the table's order
};

// Reads the bulletin `file` and places each station: the first record of its identifier in
// the waypoint file, else in the airport file, of the installation's data folder (nothing
// written). Said on `err`, each a line of its own: every damaged line ("skyplot:
// FILE:LINE: ..."), and the stations no record places (named, not used). None, after one
// line on `err` naming what is missing, for an installation or a file that cannot be read,
// a file with no FT line, an altitude [ft] below 0 or above the table's highest level, or a
// table with no station placed.
std::optional<LoadedForecast> LoadForecast(const std::filesystem::path& installation,
                                           const std::filesystem::path& file, int altitudeFt,
                                           std::ostream& err);

// The leg ending at point k of `route` as its ends' identifiers: "SEA-OLM".
std::string LegName(const Route& route, int16_t k);

// When the flight is [minutes since 1970 UTC]: one moment, or a whole day when no time is
// given.
struct FlightTime {
  int64_t from = 0;
  int64_t to = 0;
};

// --date YYYY-MM-DD and --time HHMM (UTC, a "Z" after it allowed) as typed; a missing date
// is the day of `now`, and without either the flight is `now`. None, with the problem in
// `problem`, for a text of another form or a date that does not exist.
std::optional<FlightTime> FlightTimeOf(const std::optional<std::string>& date,
                                       const std::optional<std::string>& time, std::time_t now,
                                       std::string& problem);

// What the pilot should hear of the bulletin's FOR USE window for that flight: empty when
// the flight lies within it; otherwise one sentence (no line end), that the flight lies
// outside the window (naming both), or that the bulletin gives no window.
std::string ForUseNote(const WindsAloftBulletin& bulletin, FlightTime flight);

// "2027-01-03 1400Z" of a moment [minutes since 1970 UTC].
std::string UtcText(int64_t minutes);

}  // namespace skyplot
