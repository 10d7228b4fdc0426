#include "app/CommandLine.h"

#include <unistd.h>

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <functional>
#include <iostream>
#include <memory>
#include <optional>
#include <span>
#include <sstream>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "app/Program.h"
#include "app/StartUp.h"
#include "commands/InfoCommand.h"
#include "commands/InitCommand.h"
#include "commands/VariationCommand.h"
#include "core/DateText.h"
#include "shell/Settings.h"
#include "stores/Installation.h"
#if SKYPLOT_EXCHANGE
#include "commands/ExportCommand.h"
#include "commands/ForecastWinds.h"
#include "commands/ImportCommand.h"
#include "commands/NavlogCommand.h"
#include "commands/RouteCommand.h"
#include "commands/RouteLookup.h"
#include "commands/WindsCommand.h"
#endif
#include "terminal/CursesTerminal.h"
#include "terminal/Platform.h"

namespace skyplot {

namespace {

namespace fs = std::filesystem;

// The options the planner starts with.
struct PlannerOptions {
  // Where the flight log takes each leg's variation from: "table", the program's own chart,
  // or "wmm", the World Magnetic Model on today's date (--variation, SKYPLOT_VARIATION).
  std::string variation = "table";
  // --winds-aloft FILE --altitude FT: the wind questions of route entry answered from that
  // bulletin at that altitude [ft].
  std::string windsAloft;
  int altitude = 0;
};

// What the parser fills in.
struct CommandLine {
  // -C: the installation folder; the working directory when not given.
  fs::path installation = ".";
  // Every -C option, of the program and of each subcommand: it may come before or after the
  // subcommand's name.
  std::vector<const CLI::Option*> installationOptions;
  PlannerOptions planner;
  // Set by the subcommand that was named; the planner runs when none was.
  std::function<int()> command;

  // Whether -C was given.
  bool InstallationGiven() const {
    for (const CLI::Option* option : installationOptions)
      if (option->count() > 0) return true;
    return false;
  }
};

// Done once the text has reached standard output; a full disk or a closed pipe is reported, so
// that a script saving the help or the version never takes an empty file for it.
int Printed(std::ostream& out, std::ostream& err) {
  if (out.flush()) return kExitDone;
  err << "skyplot: the text could not be written to standard output\n";
  return kExitRefused;
}

// The words of `text` in lines of at most `width` columns (a word longer than that on a line
// of its own); the line breaks of `text` are kept.
std::string Wrapped(std::string_view text, size_t width) {
  std::string wrapped;
  size_t column = 0;
  size_t at = 0;
  while (at < text.size()) {
    if (text[at] == '\n') {
      wrapped += '\n';
      column = 0;
      ++at;
      continue;
    }
    if (text[at] == ' ') {
      ++at;
      continue;
    }
    const size_t end = std::min(text.find_first_of(" \n", at), text.size());
    const std::string_view word = text.substr(at, end - at);
    if (column > 0 && column + 1 + word.size() > width) {
      wrapped += '\n';
      column = 0;
    }
    if (column > 0) {
      wrapped += ' ';
      ++column;
    }
    wrapped += word;
    column += word.size();
    at = end;
  }
  return wrapped;
}

// The parser's help laid out for an 80-column terminal: descriptions and footers wrapped at
// word boundaries, an option's or command's text continued under its own column.
class WrappingFormatter : public CLI::Formatter {
 public:
  static constexpr size_t kWidth = 80;

  std::string make_option_desc(const CLI::Option* option) const override {
    return Wrapped(CLI::Formatter::make_option_desc(option), kWidth - get_column_width());
  }
  std::string make_subcommand(const CLI::App* sub) const override {
    std::stringstream text;
    CLI::detail::format_help(text, sub->get_display_name(),
                             Wrapped(sub->get_description(), kWidth - get_column_width()),
                             get_column_width());
    return text.str();
  }
  std::string make_description(const CLI::App* app) const override {
    const std::string text = CLI::Formatter::make_description(app);
    return text.empty() ? text : Wrapped(text, kWidth) + "\n";
  }
  std::string make_footer(const CLI::App* app) const override {
    const std::string footer = app->get_footer();
    return footer.empty() ? footer : Wrapped(footer, kWidth) + "\n";
  }
};

// A command line that cannot be read: what was wrong and where to read more, on one line.
std::string UsageError(const CLI::App& command, std::string what) {
  std::replace(what.begin(), what.end(), '\n', ' ');
  while (!what.empty() && (what.back() == ' ' || what.back() == '.')) what.pop_back();
  // The command's words from the program's name down ("skyplot route import").
  std::string name;
  for (const CLI::App* at = &command; at->get_parent() != nullptr; at = at->get_parent())
    name = " " + at->get_name() + name;
  name = "skyplot" + name;
  return name + ": " + what + ". Run '" + name + " --help' for more\n";
}

// --date as typed: YYYY-MM-DD, a day of the calendar; else a usage error naming `option`.
void CheckDate(const char* option, const std::string& text) {
  const auto digits = [&](size_t at, size_t n) {
    return text.substr(at, n).find_first_not_of("0123456789") == std::string::npos;
  };
  const bool form = text.size() == 10 && text[4] == '-' && text[7] == '-' && digits(0, 4) &&
                    digits(5, 2) && digits(8, 2);
  const std::chrono::year_month_day day{
      std::chrono::year{form ? std::stoi(text.substr(0, 4)) : 0},
      std::chrono::month{form ? static_cast<unsigned>(std::stoi(text.substr(5, 2))) : 0},
      std::chrono::day{form ? static_cast<unsigned>(std::stoi(text.substr(8, 2))) : 0}};
  if (!form || !day.ok())
    throw CLI::ValidationError(option, "\"" + text + "\" is not a day of the calendar YYYY-MM-DD");
}

#if SKYPLOT_EXCHANGE
// --time as typed: HHMM from 0000 to 2359, a "Z" after it allowed; else a usage error.
void CheckTime(const char* option, std::string text) {
  const std::string typed = text;
  if (!text.empty() && (text.back() == 'Z' || text.back() == 'z')) text.pop_back();
  const bool digits = text.size() == 4 && text.find_first_not_of("0123456789") == std::string::npos;
  if (!digits || std::stoi(text.substr(0, 2)) > 23 || std::stoi(text.substr(2, 2)) > 59)
    throw CLI::ValidationError(option, "\"" + typed + "\" is not a time HHMM from 0000 to 2359");
}

// The altitudes the commands take [ft]: the ground to well above a light aircraft's ceiling.
const CLI::Range kAltitudes(0, 60000);
#endif

// The installation folder of -C, checked: a folder that is not there is reported on
// standard error and gives an empty path.
std::filesystem::path CheckedInstallation(const std::filesystem::path& installation) {
  std::error_code error;
  const bool folder = std::filesystem::is_directory(installation, error);
  if (error && error != std::errc::no_such_file_or_directory &&
      error != std::errc::not_a_directory) {
    std::cerr << "skyplot: " << installation.string() << " cannot be read: " << error.message()
              << "\n";
    return {};
  }
  if (!folder) {
    std::cerr << "skyplot: " << installation.string()
              << " is not a folder: no installation there\n";
    return {};
  }
  // A folder or an INIT.DAT the user may not read would look like no installation, and the
  // planner would offer to make one.
  const std::filesystem::path settings = installation / kSettingsFileName;
  const bool readable =
      ::access(installation.c_str(), R_OK | X_OK) == 0 &&
      (!std::filesystem::exists(settings, error) || ::access(settings.c_str(), R_OK) == 0);
  if (!readable) {
    std::cerr << "skyplot: " << installation.string()
              << " cannot be read: " << std::generic_category().message(errno) << "\n";
    return {};
  }
  return installation;
}

// The planner on the real terminal in the installation folder.
#if SKYPLOT_EXCHANGE
// The bulletin of --winds-aloft made ready for the planner, before the screen is taken: what
// LoadForecast says goes to standard error, where it stays readable; what it refuses becomes
// the reason the planner shows before it asks the winds.
PlannerForecast PlannerForecastOf(const fs::path& installation, const PlannerOptions& planner) {
  std::ostringstream said;
  const std::optional<LoadedForecast> loaded =
      LoadForecast(installation, planner.windsAloft, planner.altitude, said);
  std::cerr << said.str();
  PlannerForecast f;
  f.forecast.source = planner.windsAloft;
  f.forecast.altitudeFt = planner.altitude;
  if (!loaded) {
    // The refusal is the last line said.
    std::string text = said.str();
    while (!text.empty() && text.back() == '\n') text.pop_back();
    f.problem = text.substr(text.rfind('\n') + 1);
    const std::string prefix = "skyplot: ";
    if (f.problem.starts_with(prefix)) f.problem.erase(0, prefix.size());
    return f;
  }
  f.forecast = loaded->forecast;
  std::string problem;
  const std::optional<FlightTime> now = FlightTimeOf({}, {}, std::time(nullptr), problem);
  if (now) f.note = ForUseNote(loaded->bulletin, *now);
  if (!f.note.empty()) std::cerr << "skyplot: " << f.note << '\n';
  return f;
}
#endif

int RunPlanner(const std::filesystem::path& installation, const PlannerOptions& planner) {
  const std::filesystem::path folder = CheckedInstallation(installation);
  if (folder.empty()) return kExitRefused;
  Platform platform;
  platform.workDir = folder;
  // Refused before the screen is taken, so the message stays readable.
  const VariationChoice variation = ChooseVariation(planner.variation, Today(platform), std::cerr);
  if (variation.refused) return kExitRefused;
  std::optional<PlannerForecast> forecast;
#if SKYPLOT_EXCHANGE
  if (!planner.windsAloft.empty()) forecast = PlannerForecastOf(folder, planner);
#endif
  CursesTerminal terminal;
  platform.console.terminal = &terminal;
  const int status = RunProgram(platform, StartUp, variation.modelYear, forecast);
  terminal.Finish(platform.console.screen);
  return status;
}

// The subcommand the parser was in when it stopped, for its usage.
const CLI::App* DeepestCommand(const CLI::App& app) {
  const CLI::App* at = &app;
  for (;;) {
    const auto chosen = at->get_subcommands();
    if (chosen.empty()) return at;
    at = chosen.back();
  }
}

// Adds -C DIR to `app` (the program or one of its subcommands), into `line.installation`.
CLI::Option* AddInstallationOption(CLI::App& app, CommandLine& line) {
  CLI::Option* option =
      app.add_option("-C", line.installation,
                     "The installation folder (INIT.DAT and the facility files); the working "
                     "directory when not given")
          ->option_text("DIR");
  line.installationOptions.push_back(option);
  return option;
}

// The program's own options: -C, --version, and what the planner takes (--variation).
void AddPlannerOptions(CLI::App& app, CommandLine& line) {
  app.set_version_flag("--version", std::string("SKYPLOT (version ") + kVersionText + ")");
  AddInstallationOption(app, line);
  app.add_option("--variation", line.planner.variation,
                 "Where the flight log takes each leg's magnetic variation from: table, the "
                 "program's own chart (the default), or wmm, the World Magnetic Model 2025 on "
                 "today's date")
      ->check(CLI::IsMember({"table", "wmm"}))
      ->envname("SKYPLOT_VARIATION")
      ->option_text("table|wmm");
#if SKYPLOT_EXCHANGE
  CLI::Option* windsAloft =
      app.add_option("--winds-aloft", line.planner.windsAloft,
                     "Answer the wind questions of route entry from this winds-aloft bulletin "
                     "at --altitude: each leg the wind of the station nearest its middle (see "
                     "winds --help)")
          ->option_text("FILE");
  CLI::Option* altitude = app.add_option("--altitude", line.planner.altitude,
                                         "The cruising altitude [ft], for --winds-aloft")
                              ->check(kAltitudes)
                              ->option_text("FT");
  windsAloft->needs(altitude);
  altitude->needs(windsAloft);
#endif
}

// `skyplot init [--demo] [--records N] DIR`.
void AddInitCommand(CLI::App& app, CommandLine& line) {
  auto request = std::make_shared<InitRequest>();
  auto records = std::make_shared<int>(kDefaultRecordLimit);
  CLI::App* init = app.add_subcommand(
      "init",
      "Make a new installation in DIR: INIT.DAT with the demo's aircraft table, PLANE.DAT, "
      "DISCLAIM.ASC and empty waypoint, airport and FSS phone files; the planner makes the index "
      "files "
      "when it first starts there. A folder that holds an installation already is refused.");
  init->add_flag("--demo", request->demo,
                 "Copy the demo installation (the Pacific Northwest's airports, VORs and NDBs, "
                 "a saved routing) instead");
  CLI::Option* recordsOption =
      init->add_option("--records", *records,
                       "The record limit: how many waypoints and how many airports the files "
                       "may hold, 1 to 32000 (default 2000; with --demo the demo's own)")
          ->check(CLI::Range(1, static_cast<int>(kMaxRecordLimit)))
          ->option_text("N");
  CLI::Option* folderOption =
      init->add_option("DIR", request->folder, "The new installation folder");
  AddInstallationOption(*init, line);
  init->callback([&line, request, records, recordsOption, folderOption] {
    const bool named = !folderOption->empty();
    const bool viaC = line.InstallationGiven();
    if (named == viaC && !(named && line.installation == request->folder))
      throw CLI::ValidationError("DIR", "name the new installation folder once, as DIR or -C DIR");
    if (!named) request->folder = line.installation;
    if (request->folder.empty())
      throw CLI::ValidationError("DIR", "the new installation folder's name is empty");
    if (!recordsOption->empty()) request->records = static_cast<int16_t>(*records);
    line.command = [request] {
      std::error_code error;
      request->demoSource = FindDemo(fs::read_symlink("/proc/self/exe", error));
      return InitInstallation(*request, std::cout, std::cerr);
    };
  });
}

#if SKYPLOT_EXCHANGE
// The values --types and --navaids take.
constexpr const char* kAirportTypes[] = {"large_airport", "medium_airport", "small_airport",
                                         "seaplane_base", "heliport",       "balloonport",
                                         "closed"};
constexpr const char* kNavaidTypes[] = {"VOR",     "VOR-DME", "VORTAC", "NDB",
                                        "NDB-DME", "TACAN",   "DME"};

// Each entry of a --types or --navaids list is one of `known`.
void CheckTypes(const std::vector<std::string>& list, std::span<const char* const> known,
                const char* option) {
  for (const std::string& entry : list)
    if (std::find_if(known.begin(), known.end(), [&](const char* k) { return entry == k; }) ==
        known.end()) {
      std::string names;
      for (const char* k : known) names += std::string(names.empty() ? "" : ", ") + k;
      throw CLI::ValidationError(option, "\"" + entry + "\" is none of " + names);
    }
}

// --aircraft N as typed: an entry of the aircraft table, or none with the problem.
std::optional<int> AircraftNumber(const std::string& text, std::string& problem) {
  if (!text.empty() && text.size() <= 2 &&
      text.find_first_not_of("0123456789") == std::string::npos && std::stoi(text) >= 1 &&
      std::stoi(text) <= kAircraftCount)
    return std::stoi(text);
  problem =
      "\"" + text + "\": the aircraft table holds numbers 1 to " + std::to_string(kAircraftCount);
  return std::nullopt;
}

// The words of a comma-separated list, empty ones included ("" is one empty word).
std::vector<std::string> SplitWords(const std::string& text) {
  std::vector<std::string> words;
  for (size_t from = 0;;) {
    const size_t comma = text.find(',', from);
    words.push_back(text.substr(from, comma - from));
    if (comma == std::string::npos) return words;
    from = comma + 1;
  }
}

// Adds --from, --to, --via and --alternate to `command`, filling `request`; --from and --to
// are required when `required` is. The function returned completes the request from what
// was parsed; the command's callback calls it.
std::function<void()> AddRouteOptions(CLI::App& command, RouteRequest& request,
                                      bool required = true) {
  command.add_option("--from", request.from, "The departure airport's identifier")
      ->required(required)
      ->option_text("DEP");
  command.add_option("--to", request.to, "The destination airport's identifier")
      ->required(required)
      ->option_text("DEST");
  // One text split here: CLI11's own splitting lets ",," take the next option as a value.
  auto viaText = std::make_shared<std::string>();
  CLI::Option* via =
      command
          .add_option("--via", *viaText,
                      "The en-route waypoints, in flying order (--via '' flies direct, "
                      "whatever routing is saved)")
          ->option_text("ID,...");
  command.add_option("--alternate", request.alternate, "The alternate airport's identifier")
      ->option_text("ALT");
  return [&request, via, viaText] {
    request.viaGiven = via->count() > 0;
    request.via.clear();
    if (request.viaGiven) request.via = SplitWords(*viaText);
  };
}

// `skyplot import [options] FOLDER`.
void AddImportCommand(CLI::App& app, CommandLine& line) {
  auto request = std::make_shared<ImportRequest>();
  CLI::App* command = app.add_subcommand(
      "import",
      "Import airports and navaids from the public OurAirports files in FOLDER (airports.csv "
      "and, when there, runways.csv, airport-frequencies.csv and navaids.csv, as published) "
      "into the installation's AIRPORT.DAT and SKYPLOT.DAT, rebuild their indexes, and keep "
      "everything else the files say of each record in DETAILS.DB. A second run updates the "
      "records the first one made in place, appends new facilities and marks those gone "
      "from the data withdrawn.");
  auto states = std::make_shared<std::string>();
  CLI::Option* statesOption =
      command
          ->add_option("--state", *states,
                       "Only these states or provinces (WA,OR,ID; BC for British Columbia) or, "
                       "outside the United States and Canada, countries (MX); default every one")
          ->option_text("LIST");
  auto box = std::make_shared<std::string>();
  CLI::Option* boxOption =
      command
          ->add_option("--box", *box,
                       "Only what lies within these latitudes north and longitudes west, in "
                       "degrees, edges included (49,42,125,111)")
          ->option_text("N,S,W,E");
  auto types = std::make_shared<std::string>();
  CLI::Option* typesOption =
      command
          ->add_option("--types", *types,
                       "The airport types to import, of large_airport, medium_airport, "
                       "small_airport, seaplane_base, heliport, balloonport, closed (default "
                       "the first four)")
          ->option_text("LIST");
  auto navaids = std::make_shared<std::string>();
  CLI::Option* navaidsOption =
      command
          ->add_option("--navaids", *navaids,
                       "The navaid types to import, of VOR, VOR-DME, VORTAC, NDB, NDB-DME, "
                       "TACAN, DME (default the first five; '' imports none)")
          ->option_text("LIST");
  command->add_flag("--dry-run", request->dryRun,
                    "Read the files and say what would change, writing nothing");
  command->add_flag("--prune", request->prune,
                    "Blank the withdrawn records that no saved routing names");
  command->add_flag("--rebuild-details", request->rebuildDetails,
                    "Make a DETAILS.DB that cannot be read anew instead of refusing");
  command->add_option("FOLDER", request->folder, "The folder of the OurAirports files")->required();
  AddInstallationOption(*command, line);
  command->footer(
      "Airports take the identifier pilots type (the FAA one in the United States, else the "
      "ICAO code); only north latitudes and west longitudes are imported, positions to the "
      "tenth of a minute. Names are cut at a word within their 16 characters. Runways are "
      "the longest open runway's two ends, water lanes only at a seaplane base without "
      "another; UNICOM is UNIC, else CTAF; TOWER is TWR; ATIS is ATIS, else D-ATIS. A "
      "frequency outside its band (VHF 118.000 to 136.975 MHz, VOR 108.00 to 117.95, NDB "
      "190 to 1750 kHz) is left blank. A frequency that does not fit its "
      "6-character field loses its last decimals (118.275 is stored as 118.27, the same 25 kHz "
      "channel); one that does not fit even with one decimal is left blank. Damaged lines are "
      "reported with file and line number and skipped. A run that would pass the record limit "
      "of INIT.DAT is refused. Both facility files and their index files are replaced "
      "together or not at all. Exit status 0 done, 1 bad input or refused, 2 usage.\n");
  command->callback([&line, request, states, statesOption, box, boxOption, types, typesOption,
                     navaids, navaidsOption] {
    request->installation = line.installation;
    ImportOptions& options = request->options;
    options = ImportOptions{};
    if (statesOption->count() > 0) {
      options.states = SplitList(*states, true);
      if (options.states.empty())
        throw CLI::ValidationError("--state", "name at least one state, such as WA");
      for (const std::string& state : options.states)
        if (state.size() != 2 ||
            !std::all_of(state.begin(), state.end(), [](char c) { return c >= 'A' && c <= 'Z'; }))
          throw CLI::ValidationError("--state",
                                     "\"" + state + "\" is no two-letter state or country code");
    }
    if (boxOption->count() > 0) {
      std::string problem;
      options.box = ParseBox(*box, problem);
      if (!options.box) throw CLI::ValidationError("--box", problem);
    }
    if (typesOption->count() > 0) {
      options.airportTypes = SplitList(*types, false);
      for (std::string& type : options.airportTypes)
        std::transform(type.begin(), type.end(), type.begin(), [](char c) {
          return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
        });
      CheckTypes(options.airportTypes, kAirportTypes, "--types");
    }
    if (navaidsOption->count() > 0) {
      options.navaidTypes = SplitList(*navaids, true);
      CheckTypes(options.navaidTypes, kNavaidTypes, "--navaids");
    }
    line.command = [request] {
      request->progressBar = ::isatty(STDERR_FILENO) == 1;
      return RunImport(*request, std::cout, std::cerr);
    };
  });
}

// `skyplot export --from DEP --to DEST [options]`.
void AddExportCommand(CLI::App& app, CommandLine& line) {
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
  // One text split here, as --via is.
  auto winds = std::make_shared<std::string>();
  CLI::Option* windsOption =
      command
          ->add_option("--winds", *winds,
                       "csv: one wind DDD/SS a leg, in flying order, the destination's leg "
                       "last and the alternate's after it")
          ->option_text("LIST")
          ->excludes(windOption);
  auto windsAloft = std::make_shared<std::string>();
  CLI::Option* windsAloftOption =
      command
          ->add_option("--winds-aloft", *windsAloft,
                       "csv: each leg's wind from this winds-aloft bulletin at --altitude, the "
                       "station nearest the leg's middle (see winds --help)")
          ->option_text("FILE")
          ->excludes(windOption)
          ->excludes(windsOption);
  auto altitude = std::make_shared<int>(0);
  CLI::Option* altitudeOption =
      command
          ->add_option("--altitude", *altitude,
                       "csv: the cruising altitude [ft], for --winds-aloft")
          ->check(kAltitudes)
          ->option_text("FT");
  windsAloftOption->needs(altitudeOption);
  altitudeOption->needs(windsAloftOption);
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
                     windOption, winds, windsOption, windsAloft, windsAloftOption, altitude,
                     variation, variationOption] {
    request->installation = line.installation;
    routeParsed();
    const std::string chosen = UpperTrimmed(*format);
    request->format = chosen == "FPL"    ? ExportFormat::Fpl
                      : chosen == "NMEA" ? ExportFormat::Nmea
                      : chosen == "CSV"  ? ExportFormat::Csv
                                         : ExportFormat::Gpx;
    const bool log = request->format == ExportFormat::Csv;
    for (const CLI::Option* option :
         {aircraftOption, windOption, windsOption, windsAloftOption, variationOption}) {
      if (option->count() > 0 && !log)
        throw CLI::ValidationError(option->get_name(), "goes with --format csv only");
    }
    // Read here, as navlog reads them, so that a value that is none is a usage error.
    std::string problem;
    request->aircraft.reset();
    if (aircraftOption->count() > 0) {
      if (!AircraftNumber(*aircraft, problem)) throw CLI::ValidationError("--aircraft", problem);
      request->aircraft = *aircraft;
    }
    request->wind.reset();
    if (windOption->count() > 0) {
      if (!ParseWind(*wind, problem)) throw CLI::ValidationError("--wind", problem);
      request->wind = *wind;
    }
    request->winds.clear();
    if (windsOption->count() > 0) {
      if (!ParseWinds(*winds, problem)) throw CLI::ValidationError("--winds", problem);
      request->winds = SplitWords(*winds);
    }
    request->windsAloft.reset();
    if (windsAloftOption->count() > 0) request->windsAloft = *windsAloft;
    request->altitude = *altitude;
    request->now = std::time(nullptr);
    // The same source, and the same refusal, as the planner's at start.
    const std::string source = variationOption->count() > 0 ? *variation : line.planner.variation;
    line.command = [request, log, source] {
      if (log) {
        const Platform platform;
        const VariationChoice choice = ChooseVariation(source, Today(platform), std::cerr);
        if (choice.refused) return static_cast<int>(kExitRefused);
        request->modelYear = choice.modelYear;
      }
      return RunExport(*request, std::cout, std::cerr);
    };
  });
}

// `skyplot winds --altitude FT [--from DEP --to DEST ...] FILE`.
void AddWindsCommand(CLI::App& app, CommandLine& line) {
  auto request = std::make_shared<WindsRequest>();
  auto route = std::make_shared<RouteRequest>();
  CLI::App* command = app.add_subcommand(
      "winds",
      "Read a winds and temperatures aloft bulletin (the table under its FT line) at a "
      "cruising altitude: every station the installation's waypoint or airport records place, "
      "with its wind and temperature there; with --from and --to, each leg of that route "
      "with the station nearest the leg's middle.");
  command->add_option("--altitude", request->altitude, "The cruising altitude [ft]")
      ->required()
      ->check(kAltitudes)
      ->option_text("FT");
  const std::function<void()> routeParsed = AddRouteOptions(*command, *route, false);
  CLI::Option* from = command->get_option("--from");
  CLI::Option* to = command->get_option("--to");
  auto date = std::make_shared<std::string>();
  CLI::Option* dateOption =
      command->add_option("--date", *date, "The flight's day (default today, UTC)")
          ->option_text("YYYY-MM-DD");
  auto time = std::make_shared<std::string>();
  CLI::Option* timeOption =
      command->add_option("--time", *time, "The flight's time, UTC (default now)")
          ->option_text("HHMM");
  command->add_option("FILE", request->bulletin, "The bulletin, a text file")->required();
  AddInstallationOption(*command, line);
  command->footer(
      "Each line: the identifier (a leg's as DEP-DEST, then its station), the wind as "
      "DDD/SS [deg true/knots], the temperature [deg C] where given. Between two levels the "
      "wind is interpolated as a vector; below a station's lowest level it is that level's, "
      "above its highest there is none. A flight outside the bulletin's FOR USE hours is "
      "said on standard error. Exit status 0 done, 1 bad input, 2 usage.");
  command->callback(
      [&line, command, request, route, routeParsed, from, to, date, dateOption, time, timeOption] {
        request->installation = line.installation;
        request->route.reset();
        bool routeGiven = false;
        for (const char* name : {"--from", "--to", "--via", "--alternate"})
          routeGiven = routeGiven || command->get_option(name)->count() > 0;
        if (routeGiven) {
          if (from->count() == 0 || to->count() == 0)
            throw CLI::ValidationError("--from", "a route needs --from and --to");
          routeParsed();
          request->route = *route;
        }
        request->date.reset();
        if (dateOption->count() > 0) {
          CheckDate("--date", *date);
          request->date = *date;
        }
        request->time.reset();
        if (timeOption->count() > 0) {
          CheckTime("--time", *time);
          request->time = *time;
        }
        line.command = [request] {
          return RunWinds(*request, std::time(nullptr), std::cout, std::cerr);
        };
      });
}

// `skyplot route import FILE` and `skyplot route list [DEP DEST]`.
void AddRouteCommand(CLI::App& app, CommandLine& line) {
  CLI::App* route = app.add_subcommand(
      "route", "Saved routings: import one from another planner or a device, or list them.");
  route->require_subcommand(1);
  auto request = std::make_shared<RouteImportRequest>();
  CLI::App* importing = route->add_subcommand(
      "import",
      "Make a GPX 1.1 route (or a file of waypoints) or a Garmin flight plan (.fpl) the saved "
      "routing the planner offers for its departure and destination. Each point is matched "
      "to a waypoint of the same identifier within --within nm, else a waypoint within 0.1 nm, "
      "else an airport (copied into a new waypoint), else stored as a new waypoint; the "
      "first and last points are the airports.");
  importing
      ->add_option("--within", request->withinNm,
                   "How far a record of the same identifier may lie (default 1)")
      ->check(CLI::Range(0.0, 60.0))
      ->option_text("NM");
  importing->add_flag("--no-new-waypoints", request->noNewWaypoints,
                      "Refuse a point no waypoint matches instead of adding one");
  importing->add_option("--from", request->from, "The departure airport (default the first point)")
      ->option_text("DEP");
  importing->add_option("--to", request->to, "The destination airport (default the last point)")
      ->option_text("DEST");
  importing
      ->add_option("--name", request->routeName,
                   "The route of this name, in any case (default the first)")
      ->option_text("NAME");
  importing->add_flag("--replace", request->replace, "Replace a routing saved for the pair");
  importing->add_flag("--dry-run", request->dryRun, "Match the points and say so, writing nothing");
  importing->add_option("FILE", request->file, "The GPX or FPL file")->required();
  AddInstallationOption(*importing, line);
  importing->footer(
      "Another format comes in through gpsbabel: gpsbabel -i FORMAT -f FILE -o gpx -F "
      "route.gpx. Exit status 0 done, 1 bad input or refused, 2 usage.");
  importing->callback([&line, request] {
    request->installation = line.installation;
    line.command = [request] { return RunRouteImport(*request, std::cout, std::cerr); };
  });
  auto pair = std::make_shared<std::vector<std::string>>();
  CLI::App* listing = route->add_subcommand(
      "list", "Every saved routing, or the one of DEP to DEST, with the points it names.");
  listing->add_option("DEP DEST", *pair, "The departure and destination airports")->expected(2);
  AddInstallationOption(*listing, line);
  listing->callback([&line, pair] {
    const fs::path installation = line.installation;
    line.command = [installation, pair] {
      const std::string dep = pair->size() == 2 ? (*pair)[0] : "";
      const std::string dest = pair->size() == 2 ? (*pair)[1] : "";
      return RunRouteList(installation, dep, dest, std::cout, std::cerr);
    };
  });
}

// `skyplot navlog --from DEP --to DEST [options]`.
void AddNavlogCommand(CLI::App& app, CommandLine& line) {
  auto request = std::make_shared<NavlogRequest>();
  CLI::App* command = app.add_subcommand(
      "navlog",
      "Print the nav log of a route for the kneeboard: per leg the wind correction, true and "
      "magnetic heading, VOR setting, altitude rule, distance and fuel remaining and ETA; "
      "climb and descent with their tops; the fuel block against the reserve. Without --via "
      "the en-route waypoints are the pair's saved routing, if any.");
  const std::function<void()> routeParsed = AddRouteOptions(*command, *request);
  // Each value option as text, read in the callback so that its message names it.
  struct Typed {
    const char* name;
    const char* text;
    const char* help;
    std::shared_ptr<std::string> value = std::make_shared<std::string>();
    CLI::Option* option = nullptr;
  };
  auto typed = std::make_shared<std::vector<Typed>>(std::vector<Typed>{
      {"--aircraft", "N", "The aircraft table's entry to fly, 1 to 20 (default the planner's)"},
      {"--wind", "DDD/SS", "The wind of every leg, from DDD [deg true] at SS [knots]"},
      {"--winds", "LIST",
       "One DDD/SS a leg, comma-separated, the destination's last (then the alternate's, "
       "else it takes the destination's)"},
      {"--altitude", "FT", "The cruising altitude [ft MSL]"},
      {"--depart", "HHMM", "The departure time, for the ETAs"},
      {"--date", "YYYY-MM-DD", "The flight's date (default today)"},
      {"--fuel", "QTY", "The fuel on board [the aircraft's gals or lbs]"},
      {"--taxi", "QTY", "The taxi fuel, taken first (default 0)"},
      {"--reserve", "MIN", "The reserve in minutes at the cruise flow (default 30; 45 by night)"},
      {"--climb", "FPM/TAS/FLOW", "The climb: rate [ft/min], TAS and fuel flow"},
      {"--descent", "FPM/TAS/FLOW", "The descent: rate [ft/min], TAS and fuel flow"},
  });
  for (Typed& t : *typed)
    t.option = command->add_option(t.name, *t.value, t.help)->option_text(t.text);
  (*typed)[1].option->excludes((*typed)[2].option);
  auto windsAloft = std::make_shared<std::string>();
  CLI::Option* windsAloftOption =
      command
          ->add_option("--winds-aloft", *windsAloft,
                       "Each leg's wind from this winds-aloft bulletin at --altitude, the "
                       "station nearest the leg's middle (see winds --help)")
          ->option_text("FILE")
          ->excludes((*typed)[1].option)
          ->excludes((*typed)[2].option)
          ->needs((*typed)[3].option);
  auto variation = std::make_shared<std::string>("wmm");
  command
      ->add_option("--variation", *variation,
                   "The magnetic variation: wmm, the World Magnetic Model 2025 on the flight's "
                   "date (the default), or table, the program's own chart")
      ->check(CLI::IsMember({"table", "wmm"}))
      ->option_text("wmm|table");
  auto format = std::make_shared<std::string>("text");
  command
      ->add_option("--format", *format,
                   "The sheet's format: text (80 columns, the default), csv, or pdf for "
                   "printing (-o FILE)")
      ->check(CLI::IsMember({"text", "csv", "pdf"}, CLI::ignore_case))
      ->option_text("text|csv|pdf");
  auto paper = std::make_shared<std::string>("letter");
  CLI::Option* paperOption =
      command
          ->add_option("--paper", *paper,
                       "pdf: the paper, letter (the default), a4, a5 or kneeboard (5.5 x 8.5 in)")
          ->check(CLI::IsMember({"letter", "a4", "a5", "kneeboard"}, CLI::ignore_case))
          ->option_text("letter|a4|a5|kneeboard");
  command->add_option("-o", request->output, "The file to write; standard output when not given")
      ->option_text("FILE");
  AddInstallationOption(*command, line);
  command->footer(
      "Fuel below the reserve, or a leg whose ground speed is not positive, is said at the top "
      "of the sheet and on standard error (a line beginning FUEL BELOW RESERVE or CANNOT BE "
      "FLOWN), exit status 0. Exit status 0 done, 1 bad input, 2 usage.");
  command->callback([&line, request, routeParsed, typed, windsAloft, windsAloftOption, variation,
                     format, paper, paperOption] {
    request->installation = line.installation;
    routeParsed();
    NavlogRequest& r = *request;
    const auto given = [&](size_t i) -> const std::string* {
      const Typed& t = (*typed)[i];
      return t.option->count() > 0 ? t.value.get() : nullptr;
    };
    const auto checked = [&](size_t i, auto parsed) {
      std::string problem;
      auto value = parsed(*given(i), problem);
      if (!value) throw CLI::ValidationError((*typed)[i].name, problem);
      return *value;
    };
    r.aircraft.reset();
    if (given(0)) {
      r.aircraft = checked(0, AircraftNumber);
    }
    r.wind.reset();
    r.winds.clear();
    if (given(1))
      r.wind = checked(1, [](const std::string& t, std::string& p) { return ParseWind(t, p); });
    if (given(2))
      r.winds = checked(2, [](const std::string& t, std::string& p) { return ParseWinds(t, p); });
    const auto feet = [](const std::string& t, std::string& p) { return ParseFeet(t, p); };
    const auto amount = [](const std::string& t, std::string& p) { return ParseAmount(t, p); };
    const auto profile = [](const std::string& t, std::string& p) { return ParseProfile(t, p); };
    r.altitude.reset(), r.departure.reset(), r.date.reset(), r.fuel.reset(), r.taxi.reset();
    r.reserve.reset(), r.climb.reset(), r.descent.reset();
    if (given(3)) r.altitude = checked(3, feet);
    if (given(4))
      r.departure =
          checked(4, [](const std::string& t, std::string& p) { return ParseClock(t, p); });
    if (given(5))
      r.date = checked(5, [](const std::string& t, std::string& p) { return ParseDate(t, p); });
    if (given(6)) r.fuel = checked(6, amount);
    if (given(7)) r.taxi = checked(7, amount);
    if (given(8)) r.reserve = checked(8, amount);
    if (given(9)) r.climb = checked(9, profile);
    if (given(10)) r.descent = checked(10, profile);
    if ((r.climb || r.descent) && !r.altitude)
      throw CLI::ValidationError(r.climb ? "--climb" : "--descent", "needs --altitude");
    r.windsAloft.reset();
    if (windsAloftOption->count() > 0) r.windsAloft = *windsAloft;
    r.now = std::time(nullptr);
    r.chartVariation = *variation == "table";
    const std::string chosen = UpperTrimmed(*format);
    r.format = chosen == "CSV"   ? NavLogFormat::Csv
               : chosen == "PDF" ? NavLogFormat::Pdf
                                 : NavLogFormat::Text;
    if (paperOption->count() > 0 && r.format != NavLogFormat::Pdf)
      throw CLI::ValidationError("--paper", "goes with --format pdf only");
    // A PDF's bytes on a terminal are garbage to the pilot and may upset the terminal.
    if (r.format == NavLogFormat::Pdf && r.output.empty() && ::isatty(STDOUT_FILENO) == 1)
      throw CLI::ValidationError("--format",
                                 "pdf wants -o FILE, or standard output to a file or pipe");
    const std::string sheet = UpperTrimmed(*paper);
    r.paper = sheet == "A4"          ? Paper::A4
              : sheet == "A5"        ? Paper::A5
              : sheet == "KNEEBOARD" ? Paper::Kneeboard
                                     : Paper::Letter;
    if (!r.date) {
      // The flight's day from the program's clock seam, as the planner's log dates.
      const Platform platform;
      r.date = IsoDateText(Today(platform));
    }
    line.command = [request] { return RunNavlog(*request, std::cout, std::cerr); };
  });
}

#endif  // SKYPLOT_EXCHANGE

// `skyplot variation [--date YYYY-MM-DD] LAT LON ... | --route ...`.
void AddVariationCommand(CLI::App& app, CommandLine& line) {
  auto request = std::make_shared<VariationRequest>();
  auto date = std::make_shared<std::string>();
  CLI::App* command = app.add_subcommand(
      "variation",
      "Print for each position, or for every leg's start of a route (--route), the magnetic "
      "variation of the program's chart, that of the World Magnetic Model 2025 for the date, "
      "and their difference (west positive; the chart at the whole degrees the flight log "
      "looks it up at, the model at the position itself); a difference above 2 degrees is "
      "flagged.");
  CLI::Option* dateOption =
      command->add_option("--date", *date, "The day for the model (default today)")
          ->option_text("YYYY-MM-DD");
  [[maybe_unused]] CLI::Option* positions =
      command->add_option("LAT LON", request->positions,
                          "Pairs of a north latitude (5 digits DDMMT as the forms take it, "
                          "DD-MM.T as the log prints it, or decimal degrees) and a west "
                          "longitude (6 digits DDDMMT, DDD-MM.T, or decimal degrees); N or W "
                          "before or after the digits, or none");
  AddInstallationOption(*command, line);
#if SKYPLOT_EXCHANGE
  auto route = std::make_shared<RouteRequest>();
  auto routeWanted = std::make_shared<bool>(false);
  CLI::Option* routeFlag = command->add_flag(
      "--route", *routeWanted,
      "The route of --from, --to, --via and --alternate instead of positions, looked up as "
      "export looks it up (without --via the pair's saved routing)");
  const std::function<void()> routeParsed = AddRouteOptions(*command, *route, false);
  std::vector<CLI::Option*> routeOptions;
  for (const char* name : {"--from", "--to", "--via", "--alternate"}) {
    CLI::Option* option = command->get_option(name);
    option->needs(routeFlag);
    routeOptions.push_back(option);
  }
  routeFlag->excludes(positions);
  command->callback([&line, request, date, dateOption, route, routeFlag, routeWanted, routeParsed,
                     routeOptions] {
    if (!dateOption->empty()) {
      CheckDate("--date", *date);
      request->date = *date;
    }
    if (routeFlag->count() > 0) {
      if (routeOptions[0]->count() == 0 || routeOptions[1]->count() == 0)
        throw CLI::ValidationError("--route", "needs --from and --to");
      route->installation = line.installation;
      routeParsed();
      line.command = [request, route] {
        const Platform platform;
        return PrintRouteVariations(*route, request->date, Today(platform), std::cout, std::cerr);
      };
      return;
    }
#else
  command->callback([&line, request, date, dateOption] {
    if (!dateOption->empty()) {
      CheckDate("--date", *date);
      request->date = *date;
    }
#endif
    line.command = [request] {
      const Platform platform;
      return PrintVariations(*request, Today(platform), std::cout, std::cerr);
    };
  });
}

// `skyplot info [--format text|json] IDENT...`.
void AddInfoCommand(CLI::App& app, CommandLine& line) {
  auto request = std::make_shared<InfoRequest>();
  auto format = std::make_shared<std::string>("text");
  CLI::App* command = app.add_subcommand(
      "info",
      "Print every airport and waypoint each IDENT names (a record's identifier, or an ICAO, "
      "IATA or local code the imported data gives it; any case): its record fields and, for "
      "an imported record, every runway, frequency, the navaid data and where the data came "
      "from. Exit status 0 done, 1 an identifier nothing holds, 2 usage.");
  command->add_option("--format", *format, "text (default) or json: one array, an object a record")
      ->check(CLI::IsMember({"text", "json"}))
      ->option_text("FORMAT");
  command->add_option("IDENT", request->idents, "The identifiers or codes")->required();
  AddInstallationOption(*command, line);
  command->callback([&line, request, format] {
    request->installation = line.installation;
    request->json = *format == "json";
    line.command = [request] { return RunInfo(*request, std::cout, std::cerr); };
  });
}

}  // namespace

namespace {

// The planner's own line (`skyplot`, `skyplot -C DIR`, --variation) read by a parser of the
// program's options alone: building every command's options cost a fifth of the planner's
// start. Nothing when that parser cannot read the line (a command, --help, --version, a
// mistake), which the whole parser then reads, with its messages.
std::optional<ParsedCommandLine> ParsePlannerLine(int argc, const char* const* argv) {
  CommandLine line;
  // `skyplot` alone, the planner in the working directory, needs no parser at all.
  if (argc > 1 || std::getenv("SKYPLOT_VARIATION") != nullptr) {
    CLI::App app{"", "skyplot"};
    AddPlannerOptions(app, line);
    try {
      app.parse(argc, argv);
    } catch (const CLI::Error&) {
      return std::nullopt;
    }
  }
  return ParsedCommandLine{kExitDone, [installation = line.installation, planner = line.planner] {
                             return RunPlanner(installation, planner);
                           }};
}

}  // namespace

ParsedCommandLine ParseCommandLine(int argc, const char* const* argv, std::ostream& out,
                                   std::ostream& err) {
  if (std::optional<ParsedCommandLine> planner = ParsePlannerLine(argc, argv)) return *planner;
  CLI::App app{
      "SKYPLOT, a flight planner for pilots of light aircraft. Without a command it "
      "runs the planner full-screen on the terminal in the installation folder.",
      "skyplot"};
  app.formatter(std::make_shared<WrappingFormatter>());
  CommandLine line;
  AddPlannerOptions(app, line);
  AddInitCommand(app, line);
#if SKYPLOT_EXCHANGE
  AddExportCommand(app, line);
  AddNavlogCommand(app, line);
  AddImportCommand(app, line);
  AddWindsCommand(app, line);
  AddRouteCommand(app, line);
#endif
  AddVariationCommand(app, line);
  AddInfoCommand(app, line);
  const auto printed = [&out, &err](const std::string& text) {
    out << text;
    return ParsedCommandLine{Printed(out, err), {}};
  };
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    return printed(DeepestCommand(app)->help());
  } catch (const CLI::CallForAllHelp&) {
    return printed(app.help("", CLI::AppFormatMode::All));
  } catch (const CLI::CallForVersion& version) {
    return printed(std::string(version.what()) + '\n');
  } catch (const CLI::ParseError& error) {
    // A word the parser did not know is named first, in the order typed: a mistyped option
    // or command is why the parser then found a required one missing.
    std::vector<std::string> left = app.remaining(true);
    const size_t count = left.size();
    std::string unknown;
    int first = argc;
    for (int i = 1; i < argc && !left.empty(); ++i) {
      const auto found = std::find(left.begin(), left.end(), argv[i]);
      if (found == left.end()) continue;
      unknown += (unknown.empty() ? "" : " ") + *found;
      left.erase(found);
      first = std::min(first, i);
    }
    // The usage is of the command the first of them was typed after ("skyplot --bogus init
    // x" is the program's mistake, "skyplot route bogus" the route command's).
    const CLI::App* command = DeepestCommand(app);
    if (!unknown.empty()) {
      command = &app;
      for (int i = 1; i < first; ++i)
        for (const CLI::App* sub : command->get_subcommands())
          if (sub->get_name() == argv[i]) {
            command = sub;
            break;
          }
    }
    for (const std::string& word : left) unknown += (unknown.empty() ? "" : " ") + word;
    const std::string what =
        unknown.empty() ? std::string(error.what())
                        : std::string(count == 1 ? "The following argument was not expected: "
                                                 : "The following arguments were not expected: ") +
                              unknown;
    err << UsageError(*command, what);
    return {kExitUsage, {}};
  }
  if (line.command) return {kExitDone, std::move(line.command)};
  return {kExitDone, [installation = line.installation, planner = line.planner] {
            return RunPlanner(installation, planner);
          }};
}

int RunCommandLine(int argc, const char* const* argv) {
  const ParsedCommandLine parsed = ParseCommandLine(argc, argv, std::cout, std::cerr);
  return parsed.command ? parsed.command() : parsed.status;
}

}  // namespace skyplot
