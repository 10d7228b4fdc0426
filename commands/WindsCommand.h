// `skyplot winds`: the winds-aloft bulletin read at a cruising altitude, without the screen:
// every placed station's wind and temperature there, or with a route each leg's station,
// wind and temperature, as the planner's log would take them.
#pragma once

#include <ctime>
#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>

#include "commands/RouteLookup.h"

namespace skyplot {

struct WindsRequest {
  std::filesystem::path installation = ".";
  std::filesystem::path bulletin;     // the bulletin's file
  int altitude = 0;                   // [ft] the cruising altitude
  std::optional<RouteRequest> route;  // --from and --to given: the legs of that route
  std::optional<std::string> date;    // YYYY-MM-DD, the flight's day; today when not given
  std::optional<std::string> time;    // HHMM [UTC], the flight's time
};

// A wind as the command prints it: "DDD/SS", the speed in two digits at least ("300/05").
std::string WindText(const Wind& wind);

// Prints one line a placed station on `out`, "SEA   300/05  +05" (identifier, wind,
// temperature [deg C] where the forecast gives one); with a route one line a leg,
// "SEA-OLM   SEA   300/05  +05" (the leg's ends, the station taken, its wind and
// temperature), the alternate's leg last. LoadForecast's notes, and a flight outside the
// FOR USE window (`now` when no --date or --time), go to `err`. Returns kExitRefused, after
// one line on `err` each, for what LoadForecast or the route's lookup refuses, a bad --date
// or --time, and every leg no placed station has a forecast for (the other legs printed).
int RunWinds(const WindsRequest& request, std::time_t now, std::ostream& out, std::ostream& err);

}  // namespace skyplot
