#include "app/ExportCommand.h"

// Built with the exchange floor only (pugixml and libcsv found).
#if SKYPLOT_EXCHANGE

#include <CLI/CLI.hpp>
#include <iostream>
#include <memory>
#include <optional>
#include <system_error>

#include "app/CommandLine.h"
#include "core/Error.h"
#include "exchange/RouteExport.h"
#include "files/FileReplace.h"
#include "files/TextFile.h"
#include "flightplan/FlightPlanState.h"
#include "shell/Settings.h"
#include "stores/FacilityStore.h"
#include "stores/RoutingFile.h"

namespace skyplot {

namespace fs = std::filesystem;

namespace {

constexpr const char* kSettingsFile = "INIT.DAT";
constexpr size_t kIndexHeaderLength = 7;

// Bad input: the message has been said.
struct Refused {};

std::string Trimmed(std::string_view text) {
  const size_t begin = text.find_first_not_of(' ');
  if (begin == std::string_view::npos) return "";
  return std::string(text.substr(begin, text.find_last_not_of(' ') - begin + 1));
}

std::string Upper(std::string text) {
  for (char& c : text)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return text;
}

// One kind's facility file, opened for lookups only.
class Lookup {
 public:
  Lookup(FacilityKind kind, const fs::path& folder, int maxRecords, std::ostream& err)
      : kind_(kind), keys_(maxRecords), err_(err) {
    const fs::path file = folder / FacilityFileName(kind);
    std::error_code error;
    // Opening creates a missing file; a command that only reads must not.
    if (!fs::is_regular_file(file, error)) {
      err_ << "skyplot: no " << FacilityFileName(kind) << " in " << folder.string() << '\n';
      throw Refused{};
    }
    store_.Open(kind, folder, keys_);
    // The planner's own identifier index, when it fits this installation's record limit as
    // the planner's start-up check wants it; otherwise the keys as a rebuild makes them, kept
    // in memory: the installation's files stay as they are.
    const auto expected = kIndexHeaderLength + 2 * static_cast<uintmax_t>(keys_.FileSlots());
    const auto size = fs::file_size(store_.IndexPath(KeyTable::Ident), error);
    bool loaded = false;
    if (!error && size == expected) {
      try {
        store_.LoadKeys(KeyTable::Ident);
        loaded = true;
      } catch (const SkyError&) {
      }
    }
    if (!loaded) store_.RebuildKeys();
  }

  // The store searches the tables it was opened with: a Lookup stays where it was made.
  Lookup(const Lookup&) = delete;
  Lookup& operator=(const Lookup&) = delete;

  int16_t RecordCount() const { return store_.RecordCount(); }

  // The point of `typed`: "ID", or "ID@RECORD" for one record of several.
  ExportPoint Find(const std::string& typed) const {
    const size_t at = typed.rfind('@');
    const std::string ident = Upper(Trimmed(typed.substr(0, at)));
    if (ident.empty()) {
      err_ << "skyplot: \"" << typed << "\" names no identifier\n";
      throw Refused{};
    }
    if (at != std::string::npos) return ByNumber(ident, typed.substr(at + 1));

    std::vector<SearchStep> matches;
    for (SearchStep& step : store_.AllByIdent(ident)) {
      if (!step.value.IsFree() && Trimmed(step.value.Field(WaypointRecord::Ident)) == ident)
        matches.push_back(std::move(step));
    }
    if (matches.empty()) {
      err_ << "skyplot: no " << Word() << ' ' << ident << " in " << FacilityFileName(kind_) << '\n';
      throw Refused{};
    }
    if (matches.size() > 1) {
      err_ << "skyplot: " << ident << " names " << matches.size() << ' ' << Word()
           << "s; pick one as " << ident << "@RECORD:\n";
      for (const SearchStep& m : matches) {
        const FacilityRecord& r = m.value;
        err_ << "  " << ident << '@' << m.record << "  " << r.Field(WaypointRecord::Name) << "  "
             << r.Field(WaypointRecord::State) << "  N " << r.Field(WaypointRecord::Lat) << "  W "
             << r.Field(WaypointRecord::Lon) << '\n';
      }
      throw Refused{};
    }
    return Point(matches.front().record, matches.front().value);
  }

  // Record r as a point (a saved routing's waypoint), `source` naming who asked for it.
  ExportPoint Record(int16_t r, const std::string& source) const {
    const std::optional<FacilityRecord> record = store_.FindByNumber(r);
    if (!record || record->IsFree()) {
      err_ << "skyplot: " << source << " names record " << r << " of " << FacilityFileName(kind_)
           << ", which " << (record ? "is free (deleted)" : "it lacks") << '\n';
      throw Refused{};
    }
    return Point(r, *record);
  }

 private:
  std::string Word() const { return kind_ == FacilityKind::Airport ? "airport" : "waypoint"; }

  ExportPoint ByNumber(const std::string& ident, const std::string& number) const {
    int r = 0;
    const bool digits = !number.empty() && number.size() <= 5 &&
                        number.find_first_not_of("0123456789") == std::string::npos;
    if (digits) r = std::stoi(number);
    if (r < 1 || r > RecordCount()) {
      err_ << "skyplot: " << ident << '@' << number << ": " << FacilityFileName(kind_)
           << " has records 1 to " << RecordCount() << '\n';
      throw Refused{};
    }
    const auto record = static_cast<int16_t>(r);
    const FacilityRecord value = store_.Read(record);
    const std::string stored = Trimmed(value.Field(WaypointRecord::Ident));
    if (value.IsFree() || stored != ident) {
      err_ << "skyplot: record " << r << " of " << FacilityFileName(kind_) << " is "
           << (value.IsFree() ? std::string("free (deleted)") : "\"" + stored + "\"") << ", not "
           << ident << '\n';
      throw Refused{};
    }
    return Point(record, value);
  }

  ExportPoint Point(int16_t r, const FacilityRecord& record) const {
    PointReading reading = PointFromRecord(kind_, record.Bytes(), r);
    if (!reading.point) {
      err_ << "skyplot: " << FacilityFileName(kind_) << ": " << reading.problem << '\n';
      throw Refused{};
    }
    return *reading.point;
  }

  FacilityKind kind_;
  KeyTables keys_;
  FacilityStore store_;
  std::ostream& err_;
};

std::string Written(ExportFormat format, const ExportRoute& route) {
  switch (format) {
    case ExportFormat::Fpl:
      return WriteFpl(route);
    case ExportFormat::Nmea:
      return WriteNmea(route);
    case ExportFormat::Gpx:
      break;
  }
  return WriteGpx(route);
}

ExportRoute LookUpRoute(const ExportRequest& request, std::ostream& err) {
  std::error_code error;
  if (!fs::is_directory(request.installation, error)) {
    err << "skyplot: " << request.installation.string()
        << " is not a folder: no installation there\n";
    throw Refused{};
  }
  Settings settings;
  fs::path folder;
  try {
    TextReader reader = TextReader::Open(request.installation / kSettingsFile);
    ReadSettings(reader, settings);
    folder = DataFolder(request.installation, settings.dataDrive);
  } catch (const SkyError& e) {
    err << "skyplot: " << kSettingsFile << " of " << request.installation.string()
        << " cannot be read: " << e.what() << '\n';
    throw Refused{};
  }

  const Lookup airports(FacilityKind::Airport, folder, settings.maxRecords, err);
  ExportRoute route;
  const ExportPoint departure = airports.Find(request.from);
  const ExportPoint destination = airports.Find(request.to);
  if (!request.alternate.empty()) route.alternate = airports.Find(request.alternate);
  const int capacity = kRouteCapacity - (route.alternate ? 2 : 1);

  route.points.push_back(departure);
  std::optional<Lookup> waypoints;
  auto waypointFile = [&]() -> const Lookup& {
    if (!waypoints) waypoints.emplace(FacilityKind::Waypoint, folder, settings.maxRecords, err);
    return *waypoints;
  };
  if (request.viaGiven) {
    std::vector<std::string> via;
    for (const std::string& typed : request.via)
      if (!Trimmed(typed).empty()) via.push_back(typed);
    if (static_cast<int>(via.size()) > capacity) {
      err << "skyplot: " << via.size() << " en-route waypoints; a route holds at most " << capacity
          << '\n';
      throw Refused{};
    }
    for (const std::string& typed : via) route.points.push_back(waypointFile().Find(typed));
  } else {
    // The pair's saved routing, as the planner's route entry offers it.
    // The file's name leaves out the identifiers' blanks.
    const std::string& depIdent = departure.ident;
    const std::string& destIdent = destination.ident;
    std::error_code missing;
    const bool haveWaypoints =
        fs::is_regular_file(folder / FacilityFileName(FacilityKind::Waypoint), missing);
    const int16_t count = haveWaypoints ? waypointFile().RecordCount() : 0;
    std::optional<std::vector<int16_t>> saved;
    try {
      saved = ReadRoutingFile(folder, depIdent, destIdent, static_cast<int16_t>(capacity), count);
    } catch (const SkyError& e) {
      err << "skyplot: " << e.what() << '\n';
      throw Refused{};
    }
    if (saved) {
      const std::string name = RoutingFileName(depIdent, destIdent);
      for (int16_t r : *saved) route.points.push_back(waypointFile().Record(r, name));
    }
  }
  route.points.push_back(destination);
  return route;
}

}  // namespace

int RunExport(const ExportRequest& request, std::ostream& out, std::ostream& err) {
  std::string bytes;
  try {
    bytes = Written(request.format, LookUpRoute(request, err));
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

void AddExportCommand(CLI::App& app, CommandLine& line) {
  auto request = std::make_shared<ExportRequest>();
  CLI::App* command = app.add_subcommand(
      "export",
      "Write a route of the installation's airports and waypoints for a GPS, an EFB or "
      "another planner: GPX 1.1, the Garmin flight-plan XML (.fpl) or NMEA 0183 sentences. "
      "Without --via the en-route waypoints are the pair's saved routing, if any.");
  command->add_option("--from", request->from, "The departure airport's identifier")
      ->required()
      ->option_text("DEP");
  command->add_option("--to", request->to, "The destination airport's identifier")
      ->required()
      ->option_text("DEST");
  // One text split here: CLI11's own splitting lets ",," take the next option as a value.
  auto viaText = std::make_shared<std::string>();
  CLI::Option* via =
      command
          ->add_option("--via", *viaText,
                       "The en-route waypoints, in flying order (--via '' flies direct, "
                       "whatever routing is saved)")
          ->option_text("ID,...");
  command->add_option("--alternate", request->alternate, "The alternate airport's identifier")
      ->option_text("ALT");
  auto format = std::make_shared<std::string>("gpx");
  command->add_option("--format", *format, "The file's format (default gpx)")
      ->check(CLI::IsMember({"gpx", "fpl", "nmea"}, CLI::ignore_case))
      ->option_text("gpx|fpl|nmea");
  command->add_option("-o", request->output, "The file to write; standard output when not given")
      ->option_text("FILE");
  AddInstallationOption(*command, line);
  command->footer(
      "An identifier that several records share is refused with the candidates listed; "
      "ID@RECORD picks one. Exit status 0 done, 1 bad input, 2 usage.");
  command->callback([&line, request, via, viaText, format] {
    request->installation = line.installation;
    const std::string chosen = Upper(*format);
    request->format = chosen == "FPL"    ? ExportFormat::Fpl
                      : chosen == "NMEA" ? ExportFormat::Nmea
                                         : ExportFormat::Gpx;
    request->viaGiven = via->count() > 0;
    request->via.clear();
    for (size_t from = 0; request->viaGiven;) {
      const size_t comma = viaText->find(',', from);
      request->via.push_back(viaText->substr(from, comma - from));
      if (comma == std::string::npos) break;
      from = comma + 1;
    }
    line.command = [request] { return RunExport(*request, std::cout, std::cerr); };
  });
}

}  // namespace skyplot

#endif  // SKYPLOT_EXCHANGE
