/*
 * Turns the airports and waypoints typed for a route into facility records, and those into the
 * points that commands use without the screen. LookUpRoute opens the airport file, settles
 * departure, destination and alternate, then takes the en-route points from the request or from
 * the pair's saved routing. Each lookup ends either in a point paired with its record or in a
 * message on `err` and RouteRefused, so callers print nothing more for a refusal. PlannerRoute
 * then rebuilds the planner's own form from the result, relying on points and records standing at
 * the same indices.
 */
#include "commands/RouteLookup.h"

// Built with the exchange floor only (pugixml and libcsv found).
#if SKYPLOT_EXCHANGE

#include <ostream>
#include <system_error>
#include <utility>

#include "commands/CommandRun.h"
#include "core/Error.h"
#include "core/Route.h"
#include "files/TextFile.h"
#include "stores/RecordPoint.h"
#include "stores/RoutingFile.h"
#include "text/Blanks.h"

namespace skyplot {

namespace fs = std::filesystem;

// Only a to z are changed, by range and not by locale, so digits and bytes outside ASCII pass
// through as typed.
std::string UpperTrimmed(std::string_view text) {
  std::string word(WithoutBlanks(text));
  for (char& c : word)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return word;
}

namespace {

// A point of the route and the record it was read from.
struct FoundPoint {
  ExportPoint point;
  FacilityRecord record;
};

// One kind's facility file, opened for lookups only.
class Lookup {
 public:
  Lookup(FacilityKind kind, const fs::path& folder, int maxRecords, std::ostream& err)
      : kind_(kind), keys_(maxRecords), err_(err) {
    // Refusing here means a constructed Lookup has its store open, so the lookups below need no
    // check for that.
    if (!OpenForLookup(store_, keys_, kind, folder)) {
      err_ << "skyplot: no " << FacilityFileName(kind) << " in " << folder.string() << '\n';
      throw RouteRefused{};
    }
  }

  // The store searches the tables it was opened with: a Lookup stays where it was made.
  Lookup(const Lookup&) = delete;
  Lookup& operator=(const Lookup&) = delete;

  int16_t RecordCount() const { return store_.RecordCount(); }

  // The point of `typed`: "ID", or "ID@RECORD" for one record of several.
  FoundPoint Find(const std::string& typed) const {
    // The last '@' splits the text: "sea@12" gives SEA and "12". Without one, `at` is npos and
    // substr takes the whole text as the identifier.
    const size_t at = typed.rfind('@');
    const std::string ident = UpperTrimmed(typed.substr(0, at));
    if (ident.empty()) {
      err_ << "skyplot: \"" << typed << "\" names no identifier\n";
      throw RouteRefused{};
    }
    if (at != std::string::npos) return ByNumber(ident, typed.substr(at + 1));

    std::vector<SearchStep> matches;
    // What the index yields is checked against the record itself: deleted records and those whose
    // trimmed identifier differs are dropped before counting, so they can neither be chosen nor
    // make an identifier look ambiguous.
    for (SearchStep& step : store_.AllByIdent(ident)) {
      if (!step.value.IsFree() && WithoutBlanks(step.value.Field(WaypointRecord::Ident)) == ident)
        matches.push_back(std::move(step));
    }
    if (matches.empty()) {
      err_ << "skyplot: no " << Word() << ' ' << ident << " in " << FacilityFileName(kind_) << '\n';
      throw RouteRefused{};
    }
    if (matches.size() > 1) {
      // Several records are never settled by taking the first; the list shows each candidate in
      // the form that Find accepts on the next run.
      err_ << "skyplot: " << ident << " names " << matches.size() << ' ' << Word()
           << "s; pick one as " << ident << "@RECORD:\n";
      for (const SearchStep& m : matches) {
        const FacilityRecord& r = m.value;
        err_ << "  " << ident << '@' << m.record << "  " << r.Field(WaypointRecord::Name) << "  "
             << r.Field(WaypointRecord::State) << "  N " << r.Field(WaypointRecord::Lat) << "  W "
             << r.Field(WaypointRecord::Lon) << '\n';
      }
      throw RouteRefused{};
    }
    return Point(matches.front().record, matches.front().value);
  }

  // Record r as a point (a saved routing's waypoint), `source` naming who asked for it.
  FoundPoint Record(int16_t r, const std::string& source) const {
    // The number comes from a file and not from an identifier search, so both a number with no
    // record and a deleted record have to be refused here.
    const std::optional<FacilityRecord> record = store_.FindByNumber(r);
    if (!record || record->IsFree()) {
      err_ << "skyplot: " << source << " names record " << r << " of " << FacilityFileName(kind_)
           << ", which " << (record ? "is free (deleted)" : "it lacks") << '\n';
      throw RouteRefused{};
    }
    return Point(r, *record);
  }

 private:
  std::string Word() const { return kind_ == FacilityKind::Airport ? "airport" : "waypoint"; }

  FoundPoint ByNumber(const std::string& ident, const std::string& number) const {
    int r = 0;
    // Five digits at most keep stoi within int. An empty text, a sign or a letter leaves r at 0,
    // which the range check below refuses with the same message as a number past the end.
    const bool digits = !number.empty() && number.size() <= 5 &&
                        number.find_first_not_of("0123456789") == std::string::npos;
    if (digits) r = std::stoi(number);
    if (r < 1 || r > RecordCount()) {
      err_ << "skyplot: " << ident << '@' << number << ": " << FacilityFileName(kind_)
           << " has records 1 to " << RecordCount() << '\n';
      throw RouteRefused{};
    }
    // The cast cannot lose anything: r is at most RecordCount(), itself an int16_t.
    const auto record = static_cast<int16_t>(r);
    const FacilityRecord value = store_.Read(record);
    const std::string stored(WithoutBlanks(value.Field(WaypointRecord::Ident)));
    // The identifier must still agree with the numbered record, so a number that now belongs to
    // another facility is refused instead of quietly changing the route.
    if (value.IsFree() || stored != ident) {
      err_ << "skyplot: record " << r << " of " << FacilityFileName(kind_) << " is "
           << (value.IsFree() ? std::string("free (deleted)") : "\"" + stored + "\"") << ", not "
           << ident << '\n';
      throw RouteRefused{};
    }
    return Point(record, value);
  }

  FoundPoint Point(int16_t r, const FacilityRecord& record) const {
    // Every way of finding a record ends here, so a record that gives no usable point is refused
    // however it was named.
    PointReading reading = ExportPointOf(kind_, RoutePointOfRecord(record, r));
    if (!reading.point) {
      err_ << "skyplot: " << FacilityFileName(kind_) << ": " << reading.problem << '\n';
      throw RouteRefused{};
    }
    return {std::move(*reading.point), record};
  }

  FacilityKind kind_;
  // Declared before store_ so that the tables are built first and destroyed last, as the store
  // searches them.
  KeyTables keys_;
  FacilityStore store_;
  std::ostream& err_;
};

// The saved routing's first line must be its count of waypoints, a whole number 0 to
// `capacity`: the planner's item read takes "garbage" for 0 and flies direct, but a
// headless command must not give a damaged file's route as the pilot's. Nothing when the
// pair has no file or its count line is sound (the rest is the routing reader's to judge).
std::optional<std::string> CountLineProblem(const fs::path& path, int capacity) {
  std::error_code ec;
  // symlink_status does not follow a link, so a link to a missing file counts as present and goes
  // on to the read.
  if (!fs::exists(fs::symlink_status(path, ec))) return std::nullopt;
  std::string bytes;
  try {
    bytes = ReadWholeFile(path);
  } catch (const SkyError&) {
    return std::nullopt;  // the routing reader says why it cannot be read
  }
  // With no line break the whole file is the line; an empty file gives an empty count, which is a
  // problem and not a 0.
  const std::string line = bytes.substr(0, bytes.find_first_of("\r\n"));
  const std::string_view count = WithoutBlanks(line);
  const bool whole = !count.empty() && count.size() <= 5 &&
                     count.find_first_not_of("0123456789") == std::string_view::npos;
  if (whole && std::stoi(std::string(count)) <= capacity) return std::nullopt;
  std::string shown;
  // The line is cut to 40 bytes and anything outside printable ASCII becomes '?', so a binary file
  // cannot upset the terminal.
  for (const char c : line.substr(0, 40)) shown += c >= ' ' && c <= '~' ? c : '?';
  return path.string() + ": the first line \"" + shown +
         "\" is no count of waypoints, a whole number 0 to " + std::to_string(capacity);
}

}  // namespace

FoundRoute LookUpRoute(const RouteRequest& request, std::ostream& err) {
  const InstallationToRead read = ReadInstallationToLookUp(request.installation, err);
  const Settings& settings = read.settings;
  const fs::path& folder = read.data;

  const Lookup airports(FacilityKind::Airport, folder, settings.maxRecords, err);
  FoundRoute found;
  found.settings = settings;
  ExportRoute& route = found.route;
  // Points and records grow together here, which keeps index k the same place in both.
  auto add = [&](FoundPoint p) {
    route.points.push_back(std::move(p.point));
    found.records.push_back(std::move(p.record));
  };
  const FoundPoint departure = airports.Find(request.from);
  const FoundPoint destination = airports.Find(request.to);
  if (!request.alternate.empty()) {
    FoundPoint alternate = airports.Find(request.alternate);
    route.alternate = std::move(alternate.point);
    found.alternateRecord = std::move(alternate.record);
  }
  // The alternate takes a place from the en-route points. At the limit the destination stands at
  // index kRouteCapacity without an alternate; with one, the destination stands one lower and the
  // alternate at kRouteCapacity.
  const int capacity = kRouteCapacity - (route.alternate ? 2 : 1);

  // `departure` is const, so this copies it and its identifier stays valid for naming the routing
  // file below.
  add(departure);
  std::optional<Lookup> waypoints;
  auto waypointFile = [&]() -> const Lookup& {
    // Opened on first use: a direct route given by an empty --via needs no waypoint file. It is
    // built in place because a Lookup cannot be copied.
    if (!waypoints) waypoints.emplace(FacilityKind::Waypoint, folder, settings.maxRecords, err);
    return *waypoints;
  };
  if (request.viaGiven) {
    std::vector<std::string> via;
    // Blank entries are dropped before counting, so they neither use up capacity nor reach Find.
    for (const std::string& typed : request.via)
      if (!WithoutBlanks(typed).empty()) via.push_back(typed);
    if (static_cast<int>(via.size()) > capacity) {
      err << "skyplot: " << via.size() << " en-route waypoints; a route holds at most " << capacity
          << '\n';
      throw RouteRefused{};
    }
    for (const std::string& typed : via) add(waypointFile().Find(typed));
  } else {
    // The pair's saved routing, as the planner's route entry offers it.
    // The file's name leaves out the identifiers' blanks.
    const std::string& depIdent = departure.point.ident;
    const std::string& destIdent = destination.point.ident;
    std::error_code missing;
    // A missing waypoint file is no refusal yet: the count is then 0, and a pair without a saved
    // routing can still go direct.
    const bool haveWaypoints =
        fs::is_regular_file(folder / FacilityFileName(FacilityKind::Waypoint), missing);
    const int16_t count = haveWaypoints ? waypointFile().RecordCount() : 0;
    const std::optional<std::string> damaged =
        CountLineProblem(folder / RoutingFileName(depIdent, destIdent), capacity);
    if (damaged) {
      err << "skyplot: " << *damaged << '\n';
      throw RouteRefused{};
    }
    std::optional<std::vector<int16_t>> saved;
    try {
      saved = ReadRoutingFile(folder, depIdent, destIdent, static_cast<int16_t>(capacity), count);
    } catch (const SkyError& e) {
      err << "skyplot: " << e.what() << '\n';
      throw RouteRefused{};
    }
    if (saved) {
      const std::string name = RoutingFileName(depIdent, destIdent);
      for (int16_t r : *saved) add(waypointFile().Record(r, name));
    }
  }
  add(destination);
  return found;
}

Route PlannerRoute(const FoundRoute& found) {
  Route route;
  // Needs the departure and destination that LookUpRoute always adds. With two en-route points
  // there are four records, so n is 3 and an alternate goes to index 4.
  const size_t n = found.records.size() - 1;
  for (size_t k = 0; k <= n; ++k)
    route.points[k] = RoutePointOfRecord(found.records[k], found.route.points[k].record);
  route.destinationIndex = static_cast<int16_t>(n);
  route.destinationRecord = found.route.points[n].record;
  if (found.alternateRecord) {
    route.points[n + 1] = RoutePointOfRecord(*found.alternateRecord, found.route.alternate->record);
    route.alternateRecord = found.route.alternate->record;
  }
  return route;
}

}  // namespace skyplot

#endif  // SKYPLOT_EXCHANGE
