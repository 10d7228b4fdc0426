// Routes brought in from other planners and devices: a GPX 1.1 route (or a file of waypoints
// alone) and the Garmin flight-plan XML (.fpl), told apart by their root element, read into
// the route points the writers take (exchange/RouteExport.h), so that what the program
// writes reads back as it was. Nothing here looks at an installation: matching the points
// to records is the command's.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "exchange/RouteExport.h"

namespace skyplot {

enum class RouteFileFormat { Gpx, Fpl };

// A route as a file gives it: its points in flying order (record 0 each, facility Waypoint,
// no stored texts), the route's name (GPX `rte/name`, FPL `route-name`; may be empty).
// Per point:
// - ident: GPX `name`, FPL `identifier`, blanks at both ends removed;
// - name: GPX `desc`, FPL `comment` less a last word that is a number (the frequency the
//   writer adds);
// - frequency: GPX `cmt` when it is one number of at most 6 characters, FPL that last word;
// - kind: from GPX or FPL `type` as the writers spell them, any case ("USER WAYPOINT" for a
//   word it does not know); latitude and longitude in degrees, north and east positive.
struct RouteReading {
  RouteFileFormat format = RouteFileFormat::Gpx;
  std::string name;
  std::vector<ExportPoint> points;
};

// Thrown for a file the readers cannot take: `what()` is one line naming the point where
// there is one ("route point 3 (KBFI): ...").
struct RouteFileError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The file's route: for GPX the first `rte` with at least one point, or the `rte` whose name
// is `routeName` when one is given; a GPX without routes gives its `wpt`s in order (not when
// `routeName` is given). For FPL the `route`'s `route-point`s through the `waypoint-table`
// (identifier and type, else identifier alone), its `route-name` being `routeName` when one
// is given. Refused: XML that does not parse, a root
// that is neither `gpx` nor `flight-plan`, no route and no waypoints, a route point naming no
// table entry, a latitude or longitude that is no number or outside -90..90 / -180..180, a
// text holding control characters (line ends and tabs in a name are blanks).
RouteReading ReadRouteFile(std::string_view bytes, std::string_view routeName = {});

}  // namespace skyplot
