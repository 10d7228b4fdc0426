#include "commands/ExportCommand.h"

// Built with the exchange floor only (pugixml and libcsv found).
#if SKYPLOT_EXCHANGE

#include <optional>
#include <ostream>
#include <system_error>

#include "commands/ExitStatus.h"
#include "commands/VariationCommand.h"
#include "core/ActiveAircraft.h"
#include "core/Error.h"
#include "core/FlightLogData.h"
#include "core/Vartn.h"
#include "core/Wind.h"
#include "exchange/FlightLogCsv.h"
#include "exchange/FlightLogCsvRows.h"
#include "exchange/RouteExport.h"
#include "files/FileReplace.h"
#include "files/TextFile.h"
#include "stores/Installation.h"

namespace skyplot {

namespace {

// Bad input: the message has been said.
struct Refused {};

// "DDD/SS" as the planner's wind questions take it: a direction of three digits, 000 to 360
// [deg true], and a speed of one to three digits [knots]; the route's "DDDSSS", the speed
// filled with leading zeros as the questions fill it.
std::optional<std::string> RouteWind(const std::string& typed) {
  const size_t slash = typed.find('/');
  if (slash != 3 || typed.size() < 5 || typed.size() > 7) return std::nullopt;
  const std::string direction = typed.substr(0, 3);
  std::string speed = typed.substr(4);
  if ((direction + speed).find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
  if (std::stoi(direction) > 360) return std::nullopt;
  speed.insert(0, kWindPartWidth - speed.size(), '0');
  return direction + speed;
}

// The table entry the log is for: --aircraft N, else the planner's selection in PLANE.DAT
// (the first aircraft when that file is missing, unreadable or out of range, as the planner
// takes it).
ActiveAircraft LogAircraft(const ExportRequest& request, const Settings& settings,
                           std::ostream& err) {
  int n = 1;
  if (request.aircraft) {
    const std::string& typed = *request.aircraft;
    const bool digits = !typed.empty() && typed.size() <= 2 &&
                        typed.find_first_not_of("0123456789") == std::string::npos;
    n = digits ? std::stoi(typed) : 0;
    if (n < 1 || n > kAircraftCount) {
      err << "skyplot: --aircraft " << typed << ": the aircraft table holds numbers 1 to "
          << kAircraftCount << '\n';
      throw Refused{};
    }
  } else {
    try {
      n = LoadPlaneFile(request.installation);
    } catch (const SkyError&) {
    }
    if (n < 1 || n > kAircraftCount) n = 1;
  }
  const Aircraft& entry = settings.aircraft[static_cast<size_t>(n)];
  // Without a speed unit or an airspeed there is no log to compute.
  if ((entry.speedUnit != "mph" && entry.speedUnit != "knots") || entry.trueAirspeed <= 0) {
    err << "skyplot: aircraft " << n << " of the table in INIT.DAT is empty (no true airspeed "
        << "in mph or knots); pick another with --aircraft N\n";
    throw Refused{};
  }
  return ActiveAircraftOf(entry, "");
}

// The flight log of the route as the planner's "C" computes it.
std::string FlightLogCsv(const ExportRequest& request, const FoundRoute& found, std::ostream& err) {
  std::string wind = kCalmWind;
  if (request.wind) {
    const std::optional<std::string> typed = RouteWind(*request.wind);
    if (!typed) {
      err << "skyplot: --wind " << *request.wind
          << ": expected DDD/SS, the direction the wind blows from in three digits 000 to 360 "
             "[deg true] and its speed [knots]\n";
      throw Refused{};
    }
    wind = *typed;
  }
  const ActiveAircraft aircraft = LogAircraft(request, found.settings, err);
  Route route = PlannerRoute(found);
  // Every leg's wind, and the alternate's leg the destination's, as the wind questions
  // leave them.
  const auto last = static_cast<size_t>(route.destinationIndex) + (found.alternateRecord ? 1 : 0);
  for (size_t k = 1; k <= last; ++k) route.points[k].wind = wind;
  MagVarTable variation;
  LoadMagVarTable(variation);
  variation.modelYear = request.modelYear;
  const FlightLogData log = ComputeFlightLog(route, aircraft, ChartVariation(variation));
  return WriteFlightLogCsv(FlightLogCsvRows(route, aircraft, log));
}

std::string Written(const ExportRequest& request, const FoundRoute& found, std::ostream& err) {
  const ExportRoute& route = found.route;
  switch (request.format) {
    case ExportFormat::Csv:
      return FlightLogCsv(request, found, err);
    case ExportFormat::Fpl:
      return WriteFpl(route);
    case ExportFormat::Nmea:
      return WriteNmea(route);
    case ExportFormat::Gpx:
      break;
  }
  return WriteGpx(route);
}

}  // namespace

int RunExport(const ExportRequest& request, std::ostream& out, std::ostream& err) {
  std::string bytes;
  try {
    bytes = Written(request, LookUpRoute(request, err), err);
  } catch (const RouteRefused&) {
    return kExitRefused;
  } catch (const Refused&) {
    return kExitRefused;
  } catch (const SkyError& e) {
    err << "skyplot: " << e.what() << '\n';
    return kExitRefused;
  }
  if (request.output.empty()) {
    out << bytes << std::flush;
    if (!out) {
      err << "skyplot: the route could not be written to standard output\n";
      return kExitRefused;
    }
    return kExitDone;
  }
  try {
    StagedFile staged;
    staged.Stage(request.output, bytes);
    staged.Commit();
  } catch (const SkyError& e) {
    err << "skyplot: the route cannot be written: " << e.what() << '\n';
    return kExitRefused;
  }
  return kExitDone;
}

}  // namespace skyplot

#endif  // SKYPLOT_EXCHANGE
