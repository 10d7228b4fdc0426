#include "commands/ExportCommand.h"

// Built with the exchange floor only (pugixml and libcsv found).
#if SKYPLOT_EXCHANGE

#include <optional>
#include <ostream>
#include <string>
#include <system_error>
#include <vector>

#include "commands/CommandRun.h"
#include "commands/ExitStatus.h"
#include "commands/ForecastWinds.h"
#include "commands/VariationCommand.h"
#include "core/ActiveAircraft.h"
#include "core/Error.h"
#include "core/FlightLogData.h"
#include "core/Vartn.h"
#include "core/Wind.h"
#include "core/WindsAloft.h"
#include "exchange/FlightLogCsv.h"
#include "exchange/FlightLogCsvRows.h"
#include "exchange/RouteExport.h"
#include "files/FileReplace.h"
#include "files/TextFile.h"
#include "stores/FacilityDatabase.h"
#include "stores/Installation.h"

namespace skyplot {

namespace {

using Refused = CommandRefused;

// "DDD/SS" as the planner's wind questions take it: a direction of three digits, 000 to 360
// [deg true], and a speed of one to three digits [knots], read as the questions read their
// "DDDSSS".
std::optional<Wind> RouteWind(const std::string& typed) {
  const size_t slash = typed.find('/');
  if (slash != 3 || typed.size() < 5 || typed.size() > 7) return std::nullopt;
  const std::string direction = typed.substr(0, 3);
  std::string speed = typed.substr(4);
  if ((direction + speed).find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
  if (std::stoi(direction) > 360) return std::nullopt;
  speed.insert(0, kWindPartWidth - speed.size(), '0');
  return WindOfText(direction + speed);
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
  const ActiveAircraft aircraft = ActiveAircraftOf(settings.aircraft[static_cast<size_t>(n)]);
  // Without a speed unit or an airspeed there is no log to compute.
  if (!aircraft.speedUnit || aircraft.trueAirspeed <= 0) {
    err << "skyplot: aircraft " << n << " of the table in INIT.DAT is empty (no true airspeed "
        << "in mph or knots); pick another with --aircraft N\n";
    throw Refused{};
  }
  return aircraft;
}

// One wind of --wind or --winds in the route's form, or a refusal naming the option.
Wind CheckedWind(const char* option, const std::string& typed, std::ostream& err) {
  const std::optional<Wind> wind = RouteWind(typed);
  if (!wind) {
    err << "skyplot: " << option << " " << typed
        << ": expected DDD/SS, the direction the wind blows from in three digits 000 to 360 "
           "[deg true] and its speed [knots]\n";
    throw Refused{};
  }
  return *wind;
}

// The wind of each leg in the route's form, the `legs` to the destination and the
// alternate's after them when `alternate`: --wind's on every leg, --winds' one a leg (the
// alternate's own, or as in the planner the destination's), else calm.
std::vector<Wind> LegWinds(const ExportRequest& request, size_t legs, bool alternate,
                           std::ostream& err) {
  const size_t all = legs + (alternate ? 1 : 0);
  if (request.winds.empty())
    return std::vector<Wind>(all,
                             request.wind ? CheckedWind("--wind", *request.wind, err) : Wind{});
  if (request.winds.size() != legs && request.winds.size() != all) {
    err << "skyplot: --winds gives " << request.winds.size() << " wind"
        << (request.winds.size() == 1 ? "" : "s") << " for a route of " << legs << " leg"
        << (legs == 1 ? "" : "s") << (alternate ? " and the alternate's" : "")
        << ": one DDD/SS a leg, the destination's leg last"
        << (alternate ? ", then the alternate's or none" : "") << "\n";
    throw Refused{};
  }
  std::vector<Wind> winds;
  for (const std::string& typed : request.winds)
    winds.push_back(CheckedWind("--winds", typed, err));
  if (winds.size() < all) winds.push_back(winds.back());
  return winds;
}

// The flight log of the route as the planner's "C" computes it.
std::string FlightLogCsv(const ExportRequest& request, const FoundRoute& found, std::ostream& err) {
  Route route = PlannerRoute(found);
  // Every leg's wind, the alternate's leg after the destination's, as the wind questions
  // leave them.
  const auto last = static_cast<size_t>(route.destinationIndex) + (found.alternateRecord ? 1 : 0);
  const std::vector<Wind> winds = LegWinds(request, static_cast<size_t>(route.destinationIndex),
                                           found.alternateRecord.has_value(), err);
  const ActiveAircraft aircraft = LogAircraft(request, found.settings, err);
  for (size_t k = 1; k <= last; ++k) route.points[k].wind = winds[k - 1];
  if (request.windsAloft) {
    // Each leg its own, the alternate's too: the forecast knows the wind there.
    const std::optional<LoadedForecast> loaded =
        LoadForecast(request.installation, *request.windsAloft, request.altitude, err);
    if (!loaded) throw Refused{};
    std::string problem;
    const std::optional<FlightTime> now = FlightTimeOf({}, {}, request.now, problem);
    const std::string note = now ? ForUseNote(loaded->bulletin, *now) : problem;
    if (!note.empty()) err << "skyplot: " << note << '\n';
    const std::vector<int16_t> missing =
        SetForecastWinds(route, static_cast<int16_t>(last), loaded->forecast);
    for (const int16_t k : missing)
      err << "skyplot: leg " << LegName(route, k) << ": no station of " << loaded->forecast.source
          << " has a forecast at " << request.altitude << " ft\n";
    if (!missing.empty()) throw Refused{};
  }
  MagVarTable variation;
  LoadMagVarTable(variation);
  variation.modelYear = request.modelYear;
  const FlightLogData log = ComputeFlightLog(route, aircraft, ChartVariation(variation));
  return WriteFlightLogCsv(FlightLogCsvRows(route, aircraft, log));
}

// Devices find an airport by its ICAO code: the facility database's, where the import found
// one for the record. Without a usable database the records' identifiers stand.
void UseIcaoCodes(const ExportRequest& request, FoundRoute& found, std::ostream& err) {
  OpenedDetails details;
  try {
    details = OpenDetails(DetailsPath(DataFolder(request.installation, found.settings.dataDrive)));
    if (!details.db) {
      if (!details.error.empty())
        err << "skyplot: " << details.error << "; the airports keep their records' identifiers\n";
      return;
    }
    const auto set = [&](ExportPoint& point) {
      if (point.facility != FacilityKind::Airport || point.record <= 0) return;
      const auto facility = LookUpDetails(*details.db, FacilityKind::Airport, point.record);
      if (facility) SetDeviceIdent(point, facility->ident, facility->icao);
    };
    for (ExportPoint& point : found.route.points) set(point);
    if (found.route.alternate) set(*found.route.alternate);
  } catch (const SkyError& e) {
    err << "skyplot: " << e.what() << "; the airports keep their records' identifiers\n";
    for (ExportPoint& point : found.route.points) point.deviceIdent.clear();
    if (found.route.alternate) found.route.alternate->deviceIdent.clear();
  }
}

std::string Written(const ExportRequest& request, FoundRoute found, std::ostream& err) {
  if (request.format == ExportFormat::Fpl || request.format == ExportFormat::Nmea)
    UseIcaoCodes(request, found, err);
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
  // A stop signal while the output is staged takes its hidden copy with it.
  const TemporariesRemovedOnStop stop;
  std::string bytes;
  const int status =
      RunCommandBody([&] { bytes = Written(request, LookUpRoute(request, err), err); }, out, err,
                     "skyplot: the route could not be written to standard output");
  if (status != kExitDone) return status;
  return WriteCommandOutput(bytes, request.output, out, err, "the route");
}

}  // namespace skyplot

#endif  // SKYPLOT_EXCHANGE
