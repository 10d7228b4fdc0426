// `skyplot route import` and `skyplot route list`: a route drawn in another planner or kept
// on a device (GPX 1.1 or the flight-plan XML) made into the saved routing the planner
// offers for its departure and destination, its points matched to the installation's
// records and the points it lacks stored as new waypoints; and the saved routings listed
// with what each names.
#pragma once

#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>

namespace skyplot {

struct RouteImportRequest {
  std::filesystem::path installation = ".";
  std::filesystem::path file;  // the GPX or FPL file
  double withinNm = 1;         // [nm] how far a record of the same identifier may lie
  bool noNewWaypoints = false;
  std::string from, to;   // the departure and destination airports; empty: the file's
  std::string routeName;  // the GPX route of that name; empty: the first
  bool replace = false;   // an existing routing of the pair replaced
  bool dryRun = false;
};

// Matches every point, in order:
// 1. a waypoint record of the same identifier (any case) within `withinNm`, the nearest;
// 2. a waypoint record within 0.1 nm whatever its identifier, the nearest;
// 3. an airport record matched the same way, copied into a new waypoint (not for a point
//    the file calls a VOR, an NDB or an intersection);
// 4. a new waypoint: its name from the point's name (its description when the name is only
//    an identifier), in ASCII capitals cut to 16; its identifier 1 to 4 capitals and digits
//    of the point's name, made unique in SKYPLOT.DAT; the state of the nearest airport
//    within 30 nm; the position to the tenth of a minute; a frequency the point gives.
// With `noNewWaypoints` steps 3 and 4 refuse the point. The first and last points are the
// departure and destination, matched by steps 1 and 2 in AIRPORT.DAT (or named by `from`
// and `to`, "ID" or "ID@RECORD"). The routing file (named as the planner names it) and the
// new waypoints, appended to SKYPLOT.DAT with their index entries, are written together or
// not at all, under the installation lock. Prints what each point matched; bad input is one
// line on `err` naming the file and the point, kExitRefused, nothing written.
int RunRouteImport(const RouteImportRequest& request, std::ostream& out, std::ostream& err);

// Every saved routing of the data folder (or the one of `departure` and `destination`), its
// file, departure and destination airports, and its points by record, identifier and name;
// a point naming a blank record or one past the end of SKYPLOT.DAT is marked.
int RunRouteList(const std::filesystem::path& installation, const std::string& departure,
                 const std::string& destination, std::ostream& out, std::ostream& err);

}  // namespace skyplot
