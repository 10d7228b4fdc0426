// A route named on the command line (--from, --to, --via, --alternate) looked up in an
// installation's facility files as the planner's search finds it, for the commands that work
// on a route without the screen: `export` and `variation --route`.
#pragma once

#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "commands/ExitStatus.h"
#include "core/Route.h"
#include "exchange/RouteExport.h"
#include "stores/FacilityStore.h"
#include "stores/Installation.h"

namespace skyplot {

// The route's options. Identifiers are looked up through the identifier index; "ID@RECORD"
// names one record when several share the identifier.
struct RouteRequest {
  std::filesystem::path installation = ".";
  std::string from;              // departure airport
  std::string to;                // destination airport
  bool viaGiven = false;         // --via given, even empty (a direct route)
  std::vector<std::string> via;  // en-route waypoints in flying order
  std::string alternate;         // alternate airport; empty when none
};

// The route found: its points as the writers take them, and each point's record as stored.
struct FoundRoute {
  ExportRoute route;
  std::vector<FacilityRecord> records;  // one per route.points entry, in the same order
  std::optional<FacilityRecord> alternateRecord;
  Settings settings;  // the installation's INIT.DAT
};

// Bad input: its message has been written.
using RouteRefused = CommandRefused;

// Looks the route up. Without --via the en-route waypoints are the pair's saved routing
// (the .FIL the planner saves), and without one the route is direct. Nothing in the
// installation is written. Bad input (no installation, an unknown or ambiguous identifier, a
// damaged routing, a record without a usable position) is one message on `err` (an
// ambiguous identifier adds its candidates) and RouteRefused; a file that fails while it is
// read throws its SkyError.
FoundRoute LookUpRoute(const RouteRequest& request, std::ostream& err);

// The route as the planner holds it after its route entry: each point the fixed-width copy
// of its record, the destination at point n and the alternate after it, every wind calm.
Route PlannerRoute(const FoundRoute& found);

// An identifier typed in capitals, without surrounding blanks.
std::string UpperTrimmed(std::string_view text);

}  // namespace skyplot
