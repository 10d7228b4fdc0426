// `skyplot export`: a route of the installation's airports and waypoints written for a GPS,
// an EFB or another planner (GPX, the flight-plan XML, NMEA), or its flight log as a csv a
// spreadsheet reads, without the screen.
#pragma once

#include <ctime>
#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "commands/RouteLookup.h"

namespace skyplot {

enum class ExportFormat { Gpx, Fpl, Nmea, Csv };

// What to export: the route (RouteRequest) and how.
struct ExportRequest : RouteRequest {
  ExportFormat format = ExportFormat::Gpx;
  std::filesystem::path output;  // empty: standard output
  // The flight log's (csv) choices.
  std::optional<std::string> aircraft;  // --aircraft N as typed; none: the one of PLANE.DAT
  std::optional<std::string> wind;      // --wind DDD/SS as typed, every leg's; none: no wind
  // --winds: one DDD/SS as typed a leg, in flying order, the alternate's leg last; empty:
  // `wind` for every leg.
  std::vector<std::string> winds;
  std::optional<double> modelYear;  // [decimal year] the magnetic model's day; none: chart
  // --winds-aloft FILE: each leg's wind from that bulletin at `altitude` [ft] instead.
  std::optional<std::filesystem::path> windsAloft;
  int altitude = 0;
  std::time_t now = 0;  // [s since 1970] the flight's time, for the bulletin's FOR USE hours
};

// Looks the route up (LookUpRoute) and writes it: to `out`, or to the output file, written
// whole beside it and renamed into place. The csv is the flight log the planner computes for
// that route, aircraft and winds, each cell the printed log's value as a plain number or
// text (FlightLogCsvRows). Nothing in the installation is written. Bad input (what
// LookUpRoute refuses, an aircraft number outside 1 to 20 or an empty table entry, a wind
// that is not DDD/SS, a --winds list of another length than the legs, an output that cannot
// be written, what LoadForecast refuses or a leg without a forecast) is one message on `err`
// and kExitRefused. With a bulletin its notes (damaged lines, stations without a record, a
// flight outside its FOR USE hours) go to `err` too.
int RunExport(const ExportRequest& request, std::ostream& out, std::ostream& err);

}  // namespace skyplot
