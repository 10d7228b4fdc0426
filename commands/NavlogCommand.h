// `skyplot navlog`: the pilot's nav log of a route of the installation, the flight log with
// headings, VOR settings, ETAs, fuel against the reserve, the altitude rule and climb and
// descent, as text, csv or PDF, without the screen.
#pragma once

#include <ctime>
#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "commands/RouteLookup.h"
#include "core/NavLog.h"
#include "core/Wind.h"
#include "exchange/NavLogPage.h"

namespace skyplot {

enum class NavLogFormat { Text, Csv, Pdf };

// What to print. Values are checked when the command line is read (the Parse functions
// below); a value the aircraft's profile gives stands where an option is not given.
struct NavlogRequest : RouteRequest {
  std::optional<int> aircraft;              // the aircraft table's entry 1 to 20; none: PLANE.DAT's
  std::optional<std::string> aircraftName;  // --aircraft NAME: a profile of AIRCRAFT.TOML
  std::optional<Wind> wind;                 // --wind: the wind of every leg
  // --winds: one a leg in flying order, the destination's last, then the alternate's (or
  // none: it takes the destination's).
  std::vector<Wind> winds;
  // --winds-aloft FILE: each leg's wind from that bulletin at `altitude` instead.
  std::optional<std::filesystem::path> windsAloft;
  std::time_t now = 0;          // [s since 1970] the clock, for a flight with no --date or --depart
  std::optional<int> altitude;  // [ft MSL]
  std::optional<int> departure;     // [minutes after 00:00] 0 to 1439
  std::optional<std::string> date;  // YYYY-MM-DD; none: today
  std::optional<float> fuel;        // [fuel quantity unit] on board
  std::optional<float> taxi;        // [fuel quantity unit]
  std::optional<float> reserve;     // [minutes]
  std::optional<ClimbProfile> climb;
  std::optional<ClimbProfile> descent;
  bool chartVariation = false;  // --variation table; else the model on the flight's date
  NavLogFormat format = NavLogFormat::Text;
  Paper paper = Paper::Letter;   // of the PDF
  std::filesystem::path output;  // empty: standard output
};

// The option values as typed, each giving its value or a problem for the usage message.
// A height in whole feet, 0 to 60000 [ft].
std::optional<int> ParseFeet(std::string_view text, std::string& problem);
// HHMM, 0000 to 2359 [minutes after 00:00].
std::optional<int> ParseClock(std::string_view text, std::string& problem);
// A decimal number, 0 or more (a quantity [fuel unit] or minutes).
std::optional<float> ParseAmount(std::string_view text, std::string& problem);
// FPM/TAS/FLOW: a rate [ft/min] and an airspeed above 0, a fuel flow of 0 or more.
std::optional<ClimbProfile> ParseProfile(std::string_view text, std::string& problem);
// DDD/SS: from 000 to 360 [deg true] at 0 to 999 [knots].
std::optional<Wind> ParseWind(std::string_view text, std::string& problem);
// DDD/SS,DDD/SS,...
std::optional<std::vector<Wind>> ParseWinds(std::string_view text, std::string& problem);
// YYYY-MM-DD, a day of the calendar.
std::optional<std::string> ParseDate(std::string_view text, std::string& problem);

// Looks the route up as `export` does, works out the log and writes the sheet to `out` or to
// the output file (whole, then renamed). Fuel below the reserve is a line on `err`
// beginning "FUEL BELOW RESERVE" and still exit 0. A route the installation cannot give, an
// aircraft entry or profile that cannot be flown, or an output that cannot be written is
// one line on `err` and kExitRefused; winds that do not match the legs are kExitUsage.
// With a bulletin (--winds-aloft) every leg's wind, the alternate's too, is that of the
// station nearest its middle at the altitude; what LoadForecast says and a flight (--date,
// --depart) outside its FOR USE hours go to `err`, the latter in the sheet's header too; what
// it refuses, and a leg no station has a forecast for, are kExitRefused.
int RunNavlog(const NavlogRequest& request, std::ostream& out, std::ostream& err);

}  // namespace skyplot
