// `skyplot export`: a route of the installation's airports and waypoints written for a GPS,
// an EFB or another planner (GPX, the flight-plan XML, NMEA), without the screen.
#pragma once

#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

namespace CLI {
class App;
}

namespace skyplot {

struct CommandLine;

enum class ExportFormat { Gpx, Fpl, Nmea };

// What to export. Identifiers are looked up as the planner's search finds them, through the
// identifier index; "ID@RECORD" names one record when several share the identifier.
struct ExportRequest {
  std::filesystem::path installation = ".";
  std::string from;              // departure airport
  std::string to;                // destination airport
  bool viaGiven = false;         // --via given, even empty (a direct route)
  std::vector<std::string> via;  // en-route waypoints in flying order
  std::string alternate;         // alternate airport; empty when none
  ExportFormat format = ExportFormat::Gpx;
  std::filesystem::path output;  // empty: standard output
};

// Adds the `export` subcommand to the program's parser.
void AddExportCommand(CLI::App& app, CommandLine& line);

// Looks the route up and writes it: to `out`, or to the output file, written whole beside it
// and renamed into place. Without --via the en-route waypoints are the pair's saved routing
// (the .FIL the planner saves), and without one the route is direct. Nothing in the
// installation is written. Bad input (no installation, an unknown or ambiguous identifier, a
// damaged routing, a record without a usable position, an output that cannot be written)
// is one message on `err` (an ambiguous identifier adds its candidates) and kExitRefused.
int RunExport(const ExportRequest& request, std::ostream& out, std::ostream& err);

}  // namespace skyplot
