/*
 * Turns a winds-aloft bulletin file into a forecast whose stations have positions, and compares
 * the bulletin's FOR USE window with the flight's time. LoadForecast checks the file's size,
 * parses it and holds the altitude against the table before it opens the installation's records,
 * so a bulletin refused on those grounds costs no lookup. StationRecords then places each station
 * from the waypoint file, the airport file or the facility database, in that order. FlightTimeOf,
 * ForUseNote and UtcText share one unit, whole minutes since 1970 UTC.
 */
#include "commands/ForecastWinds.h"

// Built with the exchange floor only (pugixml and libcsv found).
#if SKYPLOT_EXCHANGE

#include <cstdio>
#include <ostream>
#include <system_error>

#include "commands/CommandRun.h"
#include "core/Error.h"
#include "files/TextFile.h"
#include "stores/FacilityDatabase.h"
#include "stores/FacilityStore.h"
#include "stores/Installation.h"
#include "stores/RecordPoint.h"
#include "text/Blanks.h"

namespace skyplot {

namespace fs = std::filesystem;

namespace {

// A national bulletin is some 15 kB; a file beyond this is not one.
constexpr uintmax_t kLargestBulletin = 4u << 20;
constexpr int64_t kMinutesPerDay = 1440;

// Where the stations are looked up: the waypoint file, then the airport file.
class StationRecords {
 public:
  StationRecords(const fs::path& folder, int16_t maxRecords)
      : waypointKeys_(maxRecords), airportKeys_(maxRecords) {
    waypoints_ = OpenForLookup(waypointStore_, waypointKeys_, FacilityKind::Waypoint, folder);
    airports_ = OpenForLookup(airportStore_, airportKeys_, FacilityKind::Airport, folder);
    // The facility database's codes, where there is one that can be used (ICAO codes,
    // the source's own identifiers); without it the records alone place the stations.
    details_ = std::move(OpenDetails(DetailsPath(folder)).db);
  }
  StationRecords(const StationRecords&) = delete;
  StationRecords& operator=(const StationRecords&) = delete;

  // The first source that knows the identifier wins, so a waypoint hides an airport of the same
  // name and the database is asked only when neither file has it.
  std::optional<GeoPosition> Place(const std::string& ident) const {
    if (waypoints_)
      if (auto p = Find(waypointStore_, ident)) return p;
    if (airports_)
      if (auto p = Find(airportStore_, ident)) return p;
    if (!details_) return std::nullopt;
    std::vector<CodeMatch> matches;
    try {
      matches = FindByCode(*details_, ident);
    } catch (const SkyError&) {
      // A damaged database places nothing; the records have had their say.
    }
    // A code can match several records. The first one whose file is open and whose record still
    // exists and is in use gives the position; a match to a freed record is passed over.
    for (const CodeMatch& match : matches) {
      const bool airport = match.kind == FacilityKind::Airport;
      if (!(airport ? airports_ : waypoints_)) continue;
      const std::optional<FacilityRecord> r =
          (airport ? airportStore_ : waypointStore_).FindByNumber(match.record);
      if (r && !r->IsFree()) return PositionOf(*r);
    }
    return std::nullopt;
  }

 private:
  static std::optional<GeoPosition> Find(const FacilityStore& store, const std::string& ident) {
    // The stored identifier is compared again without its blanks, since the field may be padded.
    // The waypoint field index serves airport records too, as Place calls this with either store.
    for (const SearchStep& step : store.AllByIdent(ident)) {
      const FacilityRecord& r = step.value;
      if (r.IsFree() || WithoutBlanks(r.Field(WaypointRecord::Ident)) != ident) continue;
      return PositionOf(r);
    }
    return std::nullopt;
  }

  static GeoPosition PositionOf(const FacilityRecord& r) {
    return DecimalPosition(PositionOfRecord(r));
  }

  // The key tables are declared before the stores opened with them, so they are built first and
  // destroyed last.
  KeyTables waypointKeys_;
  KeyTables airportKeys_;
  FacilityStore waypointStore_;
  FacilityStore airportStore_;
  bool waypoints_ = false;
  bool airports_ = false;
  DetailsHandle details_;
};

// Empty text, signs and blanks all fail, so the short pieces that pass can go to std::stoi without
// it throwing.
bool AllDigits(const std::string& text) {
  return !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
}

std::string TwoDigits(int value) {
  char text[8];
  std::snprintf(text, sizeof text, "%02d", value);
  return text;
}

}  // namespace

std::optional<LoadedForecast> LoadForecast(const fs::path& installation, const fs::path& file,
                                           int altitudeFt, std::ostream& err) {
  const std::string name = file.string();
  std::string text;
  std::error_code error;
  // A size that cannot be had is not refused here; the read below then decides, with its own
  // message.
  const uintmax_t size = fs::file_size(file, error);
  if (!error && size > kLargestBulletin) {
    err << "skyplot: " << name << " is " << size
        << " bytes, too large for a winds-aloft bulletin\n";
    return std::nullopt;
  }
  try {
    text = ReadWholeFile(file);
  } catch (const SkyError& e) {
    err << "skyplot: the bulletin " << name << " cannot be read: " << e.what() << '\n';
    return std::nullopt;
  }
  LoadedForecast loaded;
  loaded.bulletin = ReadWindsAloft(text);
  const WindsAloftBulletin& b = loaded.bulletin;
  for (const BulletinProblem& p : b.problems)
    err << "skyplot: " << name << ':' << p.line << ": " << p.what << " (left out)\n";
  if (b.tableLine == 0) {
    err << "skyplot: " << name << " has no FT line: it holds no winds-aloft table\n";
    return std::nullopt;
  }
  // Zero and the highest level itself are accepted: with a table up to 39000 ft, 39000 passes and
  // 39001 is refused.
  if (altitudeFt < 0 || altitudeFt > b.levels.back()) {
    err << "skyplot: --altitude " << altitudeFt << " is outside the table of " << name
        << ", which runs up to " << b.levels.back() << " ft\n";
    return std::nullopt;
  }

  InstallationToRead read;
  try {
    read = ReadInstallationToLookUp(installation, err);
  } catch (const CommandRefused&) {
    return std::nullopt;
  }
  const Settings& settings = read.settings;
  const fs::path& folder = read.data;
  loaded.forecast.source = name;
  loaded.forecast.altitudeFt = altitudeFt;
  try {
    const StationRecords records(folder, settings.maxRecords);
    for (AloftStation& station : loaded.bulletin.stations) {
      // The position is looked up before the station is moved into the forecast, which takes its
      // identifier along. Placed stations must not be read from the bulletin after this loop.
      const std::optional<GeoPosition> at = records.Place(station.ident);
      if (at) {
        loaded.forecast.stations.push_back({std::move(station), *at});
      } else {
        loaded.unplaced.push_back(station.ident);
      }
    }
  } catch (const SkyError& e) {
    err << "skyplot: the facility files of " << folder.string() << " cannot be read: " << e.what()
        << '\n';
    return std::nullopt;
  }
  if (!loaded.unplaced.empty()) {
    err << "skyplot: " << name << ": no waypoint or airport record for";
    for (const std::string& ident : loaded.unplaced) err << ' ' << ident;
    err << " (not used)\n";
  }
  // Each station went into one of the two lists, so with none placed the unplaced count is the
  // whole table.
  if (loaded.forecast.stations.empty()) {
    err << "skyplot: " << name << ": none of its " << loaded.unplaced.size()
        << " stations has a waypoint or airport record in " << folder.string() << '\n';
    return std::nullopt;
  }
  return loaded;
}

// The leg runs from point k - 1 to point k, so k must be at least 1 and a valid index into the
// route's points.
std::string LegName(const Route& route, int16_t k) {
  const auto end = static_cast<size_t>(k);
  return std::string(WithoutBlanks(route.points[end - 1].ident)) + "-" +
         std::string(WithoutBlanks(route.points[end].ident));
}

std::optional<FlightTime> FlightTimeOf(const std::optional<std::string>& date,
                                       const std::optional<std::string>& time, std::time_t now,
                                       std::string& problem) {
  std::tm utc{};
  gmtime_r(&now, &utc);
  int year = utc.tm_year + 1900;
  int month = utc.tm_mon + 1;
  int day = utc.tm_mday;
  if (date) {
    const std::string& d = *date;
    // The length is tested first, so the characters and slices after it exist. "2027-1-3" has 8
    // characters and is refused.
    if (d.size() != 10 || d[4] != '-' || d[7] != '-' || !AllDigits(d.substr(0, 4)) ||
        !AllDigits(d.substr(5, 2)) || !AllDigits(d.substr(8, 2))) {
      problem = "--date " + d + " is not a date YYYY-MM-DD";
      return std::nullopt;
    }
    year = std::stoi(d.substr(0, 4));
    month = std::stoi(d.substr(5, 2));
    day = std::stoi(d.substr(8, 2));
  }
  const std::optional<int64_t> midnight = UtcMinutes(year, month, day, 0, 0);
  if (!midnight) {
    problem = "--date " + date.value_or("") + " is not a day of the calendar";
    return std::nullopt;
  }
  if (time) {
    std::string t = *time;
    // One Z is dropped: "1400Z" becomes "1400", while "1400ZZ" keeps five characters and is
    // refused below.
    if (!t.empty() && (t.back() == 'Z' || t.back() == 'z')) t.pop_back();
    const bool digits = t.size() == 4 && AllDigits(t);
    const int hours = digits ? std::stoi(t.substr(0, 2)) : 0;
    const int minutes = digits ? std::stoi(t.substr(2, 2)) : 0;
    if (!digits || hours > 23 || minutes > 59) {
      problem = "--time " + *time + " is not a time HHMM (UTC) from 0000 to 2359";
      return std::nullopt;
    }
    // A time of 1430 adds 14 * 60 + 30 = 870 minutes to midnight.
    const int64_t at = *midnight + hours * 60 + minutes;
    return FlightTime{at, at};
  }
  if (date) return FlightTime{*midnight, *midnight + kMinutesPerDay};
  // The seconds are dropped, so 14:05:59 counts as 1405.
  const int64_t at = *midnight + utc.tm_hour * 60 + utc.tm_min;
  return FlightTime{at, at};
}

// The two FOR USE hours are dereferenced whenever the bulletin has a valid time, so the three must
// be set together.
std::string ForUseNote(const WindsAloftBulletin& bulletin, FlightTime flight) {
  std::optional<UseWindow> window;
  if (bulletin.valid)
    window = ForUseWindow(*bulletin.valid, *bulletin.forUseFrom, *bulletin.forUseTo, flight.from);
  if (!window) return "the bulletin gives no VALID ... FOR USE time: its hours are not checked";
  // The spans meet when neither ends before the other begins. Both ends count as inside, so a
  // flight at the window's last minute draws no note.
  if (flight.to >= window->from && flight.from <= window->to) return "";
  // For a whole day the first ten characters of the moment's text, such as "2027-01-03", are
  // enough.
  const std::string when = flight.from == flight.to
                               ? UtcText(flight.from)
                               : UtcText(flight.from).substr(0, 10) + " (the whole day)";
  return "the flight, " + when + ", lies outside the bulletin's FOR USE window, " +
         UtcText(window->from) + " to " + UtcText(window->to);
}

// Minute 0 is "1970-01-01 0000Z" and minute 1440 is "1970-01-02 0000Z".
std::string UtcText(int64_t minutes) {
  const std::time_t seconds = static_cast<std::time_t>(minutes) * 60;
  std::tm utc{};
  gmtime_r(&seconds, &utc);
  return std::to_string(utc.tm_year + 1900) + "-" + TwoDigits(utc.tm_mon + 1) + "-" +
         TwoDigits(utc.tm_mday) + " " + TwoDigits(utc.tm_hour) + TwoDigits(utc.tm_min) + "Z";
}

}  // namespace skyplot

#endif  // SKYPLOT_EXCHANGE
