/*
 * Turns an export request into the bytes of a route file or a flight log and delivers them to
 * standard output or a file. The option parser fills one shared ExportRequest and leaves a closure
 * in line.command; running it reaches RunExport, which looks the route up, has the writer for the
 * format build the whole text, and only then touches the output. Bad input found on the way is
 * thrown after its message is on err, and RunExport turns it into kExitRefused. The csv format
 * takes the longer path, settling wind, aircraft and magnetic variation before the log is
 * computed.
 */
#include "app/ExportCommand.h"

// Built with the exchange floor only (pugixml and libcsv found).
#if SKYPLOT_EXCHANGE

#include <CLI/CLI.hpp>
#include <iostream>
#include <memory>
#include <optional>
#include <system_error>

#include "aircraft/Aircraft.h"
#include "app/CommandLine.h"
#include "app/VariationCommand.h"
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
#include "terminal/Platform.h"

namespace skyplot {

namespace {

constexpr const char* kPlaneFile = "PLANE.DAT";

// Bad input: the message has been said.
struct Refused {};

// "DDD/SS" as the planner's wind questions take it: a direction of three digits, 000 to 360
// [deg true], and a speed of one to three digits [knots]; the route's "DDDSSS", the speed
// filled with leading zeros as the questions fill it.
std::optional<std::string> RouteWind(const std::string& typed) {
  const size_t slash = typed.find('/');
  // A missing slash gives npos, which fails the test for 3 as well. With the slash at 3, a length
  // of 5 to 7 leaves one to three characters of speed.
  if (slash != 3 || typed.size() < 5 || typed.size() > 7) return std::nullopt;
  const std::string direction = typed.substr(0, 3);
  std::string speed = typed.substr(4);
  // Both parts are tested together, so a sign, a blank or a second slash is refused here and
  // std::stoi below cannot throw.
  if ((direction + speed).find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
  if (std::stoi(direction) > 360) return std::nullopt;
  // "270/15" becomes "270" and "015", returned as "270015". The subtraction is unsigned, so the
  // speed must not be longer than kWindPartWidth; the length test above sees to that.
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
    // At most two digits are taken, so "07" is 7 but "007", "+5" and an empty text become 0, which
    // the range test refuses with the same message as a number that is too high.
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
      TextReader reader = TextReader::Open(request.installation / kPlaneFile);
      // If opening or reading throws, n keeps its 1 and the empty handler lets the export go on.
      n = reader.ReadInt16Item();
    } catch (const SkyError&) {
    }
    // A stored selection out of range falls back quietly, while a typed number out of range is
    // refused above.
    if (n < 1 || n > kAircraftCount) n = 1;
  }
  // n is the index itself, with no 1 taken off: the range tests on both paths keep it from 1 to
  // kAircraftCount.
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

// Gpx leaves the switch for the return below it, so a format added to the enum without a case here
// would be written as GPX.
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
    // The whole text is built before any output is opened, so a refused route or log leaves an
    // existing output file as it was.
    bytes = Written(request, LookUpRoute(request, err), err);
  } catch (const RouteRefused&) {
    // Nothing is printed for these two, since the message went out before the throw; a SkyError
    // still carries its text and is printed here.
    return kExitRefused;
  } catch (const Refused&) {
    return kExitRefused;
  } catch (const SkyError& e) {
    err << "skyplot: " << e.what() << '\n';
    return kExitRefused;
  }
  if (request.output.empty()) {
    // The flush forces buffered bytes out, so that a full disk or a closed pipe shows in the
    // stream's state before it is tested.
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

void AddExportCommand(CLI::App& app, CommandLine& line) {
  // The callbacks run after this function has returned, so the request and the option texts are
  // held by shared pointers that the lambdas copy. line is captured by reference and must outlive
  // them.
  auto request = std::make_shared<ExportRequest>();
  CLI::App* command = app.add_subcommand(
      "export",
      "Write a route of the installation's airports and waypoints for a GPS, an EFB or "
      "another planner: GPX 1.1, the Garmin flight-plan XML (.fpl) or NMEA 0183 sentences; "
      "or its flight log as csv, the printed log's columns one line a leg. Without --via the "
      "en-route waypoints are the pair's saved routing, if any.");
  const std::function<void()> routeParsed = AddRouteOptions(*command, *request);
  auto format = std::make_shared<std::string>("gpx");
  command->add_option("--format", *format, "The file's format (default gpx)")
      ->check(CLI::IsMember({"gpx", "fpl", "nmea", "csv"}, CLI::ignore_case))
      ->option_text("gpx|fpl|nmea|csv");
  command->add_option("-o", request->output, "The file to write; standard output when not given")
      ->option_text("FILE");
  auto aircraft = std::make_shared<std::string>();
  CLI::Option* aircraftOption =
      command
          ->add_option("--aircraft", *aircraft,
                       "csv: the number of the aircraft table's entry to fly (default the "
                       "planner's selected aircraft)")
          ->option_text("N");
  auto wind = std::make_shared<std::string>();
  CLI::Option* windOption =
      command
          ->add_option("--wind", *wind,
                       "csv: the wind of every leg, from DDD [deg true] at SS [knots] (default "
                       "no wind)")
          ->option_text("DDD/SS");
  auto variation = std::make_shared<std::string>();
  CLI::Option* variationOption =
      command
          ->add_option("--variation", *variation,
                       "csv: the magnetic variation from the program's chart (table) or the "
                       "World Magnetic Model 2025 today (wmm); default as the planner's "
                       "--variation and SKYPLOT_VARIATION")
          ->check(CLI::IsMember({"table", "wmm"}))
          ->option_text("table|wmm");
  AddInstallationOption(*command, line);
  command->footer(
      "An identifier that several records share is refused with the candidates listed; "
      "ID@RECORD picks one. Exit status 0 done, 1 bad input, 2 usage.");
  command->callback([&line, request, routeParsed, format, aircraft, aircraftOption, wind,
                     windOption, variation, variationOption] {
    // Read during the callback, because the installation option has no parsed value yet when the
    // subcommand is being registered.
    request->installation = line.installation;
    routeParsed();
    // The check accepts any letter case, so the text is brought to upper case before it is
    // compared. What matches none of the three can only be gpx.
    const std::string chosen = UpperTrimmed(*format);
    request->format = chosen == "FPL"    ? ExportFormat::Fpl
                      : chosen == "NMEA" ? ExportFormat::Nmea
                      : chosen == "CSV"  ? ExportFormat::Csv
                                         : ExportFormat::Gpx;
    const bool log = request->format == ExportFormat::Csv;
    // count() tells an option that was typed from one left at its default. Throwing here makes the
    // mistake a parse error, raised before any route is looked up.
    for (const CLI::Option* option : {aircraftOption, windOption, variationOption}) {
      if (option->count() > 0 && !log)
        throw CLI::ValidationError(option->get_name(), "goes with --format csv only");
    }
    request->aircraft.reset();
    // Set whenever the option was typed, so an empty number reaches LogAircraft and is refused
    // instead of being taken as not given.
    if (aircraftOption->count() > 0) request->aircraft = *aircraft;
    request->wind.reset();
    if (windOption->count() > 0) request->wind = *wind;
    // Parsing only stores the work. The option pointer captured here belongs to the CLI::App,
    // which must still exist when the command is run.
    line.command = [&line, request, log, variation, variationOption] {
      if (log) {
        // The same source, and the same refusal, as the planner's at start.
        const std::string source =
            variationOption->count() > 0 ? *variation : line.planner.variation;
        const Platform platform;
        const VariationChoice choice = ChooseVariation(source, Today(platform), std::cerr);
        // The cast gives both returns of the lambda the type int, which its deduced return type
        // needs.
        if (choice.refused) return static_cast<int>(kExitRefused);
        request->modelYear = choice.modelYear;
      }
      return RunExport(*request, std::cout, std::cerr);
    };
  });
}

}  // namespace skyplot

#endif  // SKYPLOT_EXCHANGE
