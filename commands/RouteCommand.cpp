/*
 * Imports a GPX or flight plan file as a saved routing, and lists the routings an installation
 * holds. An import turns each point of the file into a record number: the ends become airports,
 * the points between become existing waypoints or new ones appended to the waypoint file. The new
 * records gather in memory while the points are resolved, and the report, the refusals and the dry
 * run all come before the first write of the routing. A refusal prints its reason and then throws,
 * so code after a failed check is not reached. Listing goes the other way, from a file name and
 * record numbers back to identifiers and names.
 */
#include "commands/RouteCommand.h"

// Built with the exchange floor only (pugixml and libcsv found).
#if SKYPLOT_EXCHANGE

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <numbers>
#include <ostream>
#include <set>
#include <system_error>
#include <vector>

#include "commands/CommandRun.h"
#include "commands/ExitStatus.h"
#include "commands/RouteLookup.h"
#include "core/Error.h"
#include "core/Position.h"
#include "exchange/OurAirportsFields.h"
#include "exchange/RouteExport.h"
#include "exchange/RouteImport.h"
#include "files/FileReplace.h"
#include "files/TextFile.h"
#include "stores/FacilityDatabase.h"
#include "stores/FacilityStore.h"
#include "stores/Installation.h"
#include "stores/RoutingFile.h"
#include "text/Blanks.h"

namespace skyplot {

namespace fs = std::filesystem;

namespace {

constexpr double kSamePlaceNm = 0.1;   // a record this near is the point, whatever its name
constexpr double kStateWithinNm = 30;  // the nearest airport this near gives the state
constexpr size_t kIdentLength = 4;     // a new waypoint's identifier
constexpr size_t kNameLength = 16;     // a record's name field
constexpr int16_t kEnRoutePoints = kRouteCapacity - 1;  // a route without an alternate

using Refused = CommandRefused;

using Installation = InstallationToRead;

// Loads the settings only after the settings file is seen to be there, and then requires the data
// folder too, so callers can build paths under it without asking again.
Installation ReadInstallation(const fs::path& installation, std::ostream& err) {
  std::error_code error;
  const bool there = fs::exists(installation / kSettingsFileName, error);
  // A folder the user may not read is no proof that there is no installation.
  if (error) {
    err << "skyplot: " << installation.string() << " cannot be read: " << error.message() << '\n';
    throw Refused{};
  }
  if (!there) {
    err << "skyplot: no " << kSettingsFileName << " in " << installation.string()
        << ": not an installation\n";
    throw Refused{};
  }
  Installation found = LoadInstallation(installation, err);
  if (!fs::is_directory(found.data, error)) {
    err << "skyplot: the data folder " << found.data.string() << " is not there\n";
    throw Refused{};
  }
  return found;
}

// The records of one facility file, read whole; none when the file is not there.
std::vector<FacilityRecord> RecordsOf(FacilityKind kind, const fs::path& folder, int limit) {
  // A missing file gives an empty list, not an error. Otherwise record n stands at index n - 1,
  // free records included, and the callers rely on that when they index by record number.
  std::error_code error;
  if (!fs::is_regular_file(folder / FacilityFileName(kind), error)) return {};
  KeyTables keys(limit);
  FacilityStore store;
  store.Select(kind, folder, keys);
  store.Open(kind, folder, keys);
  return store.ReadAll();
}

// [nm] along the great circle, a nautical mile a minute of arc.
double DistanceNm(double lat1, double lon1, double lat2, double lon2) {
  constexpr double kRad = std::numbers::pi / 180;
  const double dLat = (lat2 - lat1) * kRad;
  const double dLon = (lon2 - lon1) * kRad;
  const double a =
      std::sin(dLat / 2) * std::sin(dLat / 2) +
      std::cos(lat1 * kRad) * std::cos(lat2 * kRad) * std::sin(dLon / 2) * std::sin(dLon / 2);
  // Rounding can lift the root a hair above 1 for opposite points of the globe, where asin would
  // give NaN; min prevents it. For points one degree of latitude apart, the arc comes back as 1
  // degree, and times 60 that is 60 nm.
  return 2 * std::asin(std::min(1.0, std::sqrt(a))) / kRad * 60;
}

std::string Trimmed(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  return std::string(WithoutTrailingBlanks(text));
}

// One record as a candidate for the points: its number, position and identifier.
struct Candidate {
  int16_t record = 0;
  double latitude = 0, longitude = 0;
  std::string ident;  // as stored, blanks removed, in capitals
  FacilityRecord value;
};

// Free records and those without a readable position are left out, so an index here is not a
// record number; use the candidate's `record`. The identifier is read by the waypoint's field
// index for airports as well, so that field must stay at the same index in both kinds.
std::vector<Candidate> CandidatesOf(FacilityKind kind, const std::vector<FacilityRecord>& all) {
  std::vector<Candidate> candidates;
  for (size_t i = 0; i < all.size(); ++i) {
    if (all[i].IsFree()) continue;
    const auto r = static_cast<int16_t>(i + 1);
    const PointReading reading = PointFromRecord(kind, all[i].Bytes(), r);
    if (!reading.point) continue;  // no position to match by
    candidates.push_back({r, reading.point->latitude, reading.point->longitude,
                          UpperTrimmed(all[i].Field(WaypointRecord::Ident)), all[i]});
  }
  return candidates;
}

enum class How { Identifier, Position, AirportCopy, New, Named };

// Points into the candidate vector it was found in, so it must not be kept past a change to that
// vector. `distance` is in nautical miles.
struct Match {
  const Candidate* candidate = nullptr;
  How how = How::Identifier;
  double distance = 0;
};

// Steps 1 and 2 over one file's candidates. `coded` are the records the facility database
// gives the point's identifier as one of their codes (KBFI for BFI).
std::optional<Match> MatchIn(const std::vector<Candidate>& candidates, const ExportPoint& p,
                             double withinNm, const std::set<int16_t>& coded = {}) {
  // The first pass takes records with the point's identifier or code within `withinNm`, the second
  // any record within 0.1 nm. The second runs only when the first finds nothing: with a limit of 5
  // nm, a record of the same identifier 3 nm off wins over another name at 0.05 nm. In each pass
  // the nearest is taken, and on equal distances the lower record number. A point without an
  // identifier can match by position only.
  const std::string ident = UpperTrimmed(p.ident);
  std::optional<Match> best;
  for (const bool byIdent : {true, false}) {
    for (const Candidate& c : candidates) {
      if (byIdent && (ident.empty() || (c.ident != ident && !coded.contains(c.record)))) continue;
      const double d = DistanceNm(p.latitude, p.longitude, c.latitude, c.longitude);
      if (d > (byIdent ? withinNm : kSamePlaceNm)) continue;
      if (!best || d < best->distance)
        best = Match{&c, byIdent ? How::Identifier : How::Position, d};
    }
    if (best) return best;
  }
  return best;
}

// A record named on the command line: "ID" or "ID@RECORD".
const Candidate* Named(const std::vector<Candidate>& candidates, const std::string& typed,
                       const char* option, const std::set<int16_t>& coded, std::ostream& err) {
  // Without an '@', `at` is npos and substr gives the whole text as the identifier. With one, the
  // last '@' divides it, and the number is compared as text, so BFI@7 finds record 7 but BFI@07
  // does not.
  const size_t at = typed.rfind('@');
  const std::string ident = UpperTrimmed(typed.substr(0, at));
  std::vector<const Candidate*> found;
  for (const Candidate& c : candidates) {
    if (c.ident != ident && !coded.contains(c.record)) continue;
    if (at == std::string::npos || std::to_string(c.record) == typed.substr(at + 1))
      found.push_back(&c);
  }
  // Only a single hit is accepted. Several records can share an identifier or code, and the
  // message then lists each as ID@RECORD, ready to be typed back.
  if (found.size() == 1) return found.front();
  if (found.empty()) {
    err << "skyplot: " << option << ' ' << typed << ": no such airport in AIRPORT.DAT; nothing "
        << "was written\n";
  } else {
    err << "skyplot: " << option << ' ' << typed << " names " << found.size()
        << " airports; pick one as " << ident << "@RECORD:";
    for (const Candidate* c : found) err << ' ' << ident << '@' << c->record;
    err << "; nothing was written\n";
  }
  throw Refused{};
}

// 1 to 4 capitals and digits of `text`, "WPT" when it has none, made unique in `taken`.
std::string UniqueIdent(std::string_view text, const std::set<std::string>& taken) {
  // The number takes the place of the last characters when the identifier is full. SEATTLE gives
  // SEAT; if that is taken, SEA2, SEA3 and so on, then SE10 after SEA9. A shorter base keeps its
  // letters: WPT becomes WPT2.
  std::string base;
  for (const char ch : AsciiCapitals(text)) {
    if (((ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9')) && base.size() < kIdentLength)
      base += ch;
  }
  if (base.empty()) base = "WPT";
  std::string ident = base;
  for (int n = 2; taken.contains(ident) && n < 1000; ++n) {
    const std::string number = std::to_string(n);
    ident = base.substr(0, std::min(base.size(), kIdentLength - number.size())) + number;
  }
  return ident;
}

// ASCII capitals, blanks run together, cut to the field.
std::string RecordName(std::string_view text) {
  std::string name;
  for (const char ch : AsciiCapitals(text)) {
    if (ch == ' ' && (name.empty() || name.back() == ' ')) continue;
    name += ch;
  }
  // Trimmed again after the cut, which can fall just behind a blank: SNOQUALMIE PASS EAST is cut
  // at 16 characters to the first two words and a blank, and is stored as SNOQUALMIE PASS.
  name = std::string(WithoutTrailingBlanks(name.substr(0, kNameLength)));
  return name;
}

// Letters and digits alone, 1 to 6 of them in either case. KBFI passes, and so does a short place
// name such as Renton; SNOQUALMIE is too long and LAKE 2 has a blank.
bool OnlyAnIdentifier(std::string_view text) {
  const std::string caps = AsciiCapitals(text);
  return !caps.empty() && caps.size() <= 6 &&
         caps.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789") == std::string::npos;
}

// The point as it is named in messages: "point 3 (SNOQUALMIE PASS)".
std::string PointLabel(size_t index, const ExportPoint& p) {
  std::string label = "point " + std::to_string(index + 1);
  const std::string name = !p.ident.empty() ? p.ident : p.name;
  if (!name.empty()) label += " (" + AsciiCapitals(name) + ")";
  return label;
}

// Named leaves the switch by its break and takes the last return. There is no default, so a
// compiler that checks enum switches can report a new enumerator without a phrase.
const char* HowWord(How how) {
  switch (how) {
    case How::Identifier:
      return "by identifier";
    case How::Position:
      return "by position";
    case How::AirportCopy:
      return "new waypoint, copied from the airport";
    case How::New:
      return "new waypoint";
    case How::Named:
      break;
  }
  return "as named on the command line";
}

// One row of the report. The record is held by value, as a new waypoint is not in the file yet
// when its row is printed. `distance` is printed only for matches by identifier or position.
struct Line {
  std::string role;  // "departure", "waypoint 3", "destination"
  FacilityKind kind;
  int16_t record;
  FacilityRecord value;
  How how;
  double distance;
  int16_t airportRecord = 0;  // the airport an AirportCopy came from
};

void Import(const RouteImportRequest& request, std::ostream& out, std::ostream& err) {
  const std::string file = request.file.string();
  std::string bytes;
  try {
    bytes = ReadWholeFile(request.file);
  } catch (const SkyError& e) {
    err << "skyplot: " << file << ": cannot be read: " << e.what() << "; nothing was written\n";
    throw Refused{};
  }
  RouteReading reading;
  try {
    reading = ReadRouteFile(bytes, request.routeName);
  } catch (const RouteFileError& e) {
    err << "skyplot: " << file << ": " << e.what() << "; nothing was written\n";
    throw Refused{};
  }
  std::vector<ExportPoint>& points = reading.points;
  // Never returns: it prints the reason with the point's label and throws. The checks below
  // therefore need no else, and may use a match straight after refusing its absence.
  auto refuse = [&](size_t i, const std::string& why) {
    err << "skyplot: " << file << ": " << PointLabel(i, points[i]) << ": " << why
        << "; nothing was written\n";
    throw Refused{};
  };
  if (points.size() < 2) refuse(0, "the only point: a route needs a departure and a destination");
  // The subtraction is unsigned and relies on the check above for at least two points. Index 0 is
  // the departure and 1 to kEnRoutePoints are the points that fit, so the index named here is the
  // first one too many.
  if (points.size() - 2 > static_cast<size_t>(kEnRoutePoints))
    refuse(static_cast<size_t>(kEnRoutePoints) + 1,
           "more en-route points than the " + std::to_string(kEnRoutePoints) + " a route holds");
  for (size_t i = 0; i < points.size(); ++i) {
    // North and east are positive here, so west longitudes are negative. Zero is accepted for
    // both. The waypoint record is written from the negated longitude further down.
    if (points[i].latitude < 0 || points[i].longitude > 0)
      refuse(i, "lies outside north latitudes and west longitudes (" +
                    DegreesText(points[i].latitude) + ", " + DegreesText(points[i].longitude) +
                    ")");
  }

  const Installation installation = ReadInstallation(request.installation, err);
  std::error_code unseen;
  // Taken before the records are read and held until the function returns. New record numbers are
  // counted from that reading, and they would point at the wrong waypoints if the file grew before
  // the write.
  WritingLock lock(request.installation, err);
  RemoveStaleTemporaries(installation.data);

  const int limit = installation.settings.maxRecords;
  std::vector<FacilityRecord> waypointRecords, airportRecords;
  try {
    waypointRecords = RecordsOf(FacilityKind::Waypoint, installation.data, limit);
    airportRecords = RecordsOf(FacilityKind::Airport, installation.data, limit);
  } catch (const SkyError& e) {
    err << "skyplot: " << e.what() << "; nothing was written\n";
    throw Refused{};
  }
  // The facility database, where an import left one, knows the ICAO and other codes.
  const OpenedDetails details = OpenDetails(DetailsPath(installation.data));
  // A database that is not there is normal and passes in silence. One that is there but does not
  // open costs only the matches by code, so it gets a message and the import goes on.
  if (!details.db && !details.missing)
    err << "skyplot: " << details.error << "; codes other than the records' identifiers are "
        << "not matched\n";
  // Gives the records of one kind that the database lists under the point's identifier, or an
  // empty set. The filter by kind matters because each file numbers its own records: record 12 is
  // one thing among the airports and another among the waypoints.
  auto codedAs = [&](const ExportPoint& p, FacilityKind kind) {
    std::set<int16_t> records;
    const std::string ident = UpperTrimmed(p.ident);
    if (!details.db || ident.empty()) return records;
    try {
      for (const CodeMatch& m : FindByCode(*details.db, ident))
        if (m.kind == kind) records.insert(m.record);
    } catch (const SkyError&) {
      // A damaged database: the records' own identifiers still match.
    }
    return records;
  };
  std::vector<Candidate> waypoints = CandidatesOf(FacilityKind::Waypoint, waypointRecords);
  const std::vector<Candidate> airports = CandidatesOf(FacilityKind::Airport, airportRecords);
  // New waypoints are matched by the points after them, as records of the file would be.
  waypoints.reserve(waypoints.size() + points.size());
  // Identifiers in use among the waypoints, against which UniqueIdent checks. Airports are not
  // counted, and a waypoint copied from an airport keeps the airport's identifier without this
  // check.
  std::set<std::string> taken;
  for (const Candidate& c : waypoints) taken.insert(c.ident);

  std::vector<Line> lines;
  std::vector<FacilityRecord> added;
  // New waypoints go after the last record, and free records are not reused. With 1200 records in
  // the file the first new one is 1201, and after two additions the next is 1203.
  const auto firstNew = static_cast<int>(waypointRecords.size()) + 1;
  // Resolves one end of the route. A name from the command line replaces the matching altogether,
  // so how far that airport lies from the file's point is not looked at. Without one, the point
  // must match an airport, as no airport is ever added.
  auto airportOf = [&](size_t i, const std::string& named, const char* option, const char* role) {
    if (!named.empty()) {
      ExportPoint typed;
      typed.ident = named.substr(0, named.rfind('@'));
      const Candidate* c =
          Named(airports, named, option, codedAs(typed, FacilityKind::Airport), err);
      lines.push_back({role, FacilityKind::Airport, c->record, c->value, How::Named, 0});
      return c->record;
    }
    const std::optional<Match> m =
        MatchIn(airports, points[i], request.withinNm, codedAs(points[i], FacilityKind::Airport));
    if (!m)
      refuse(i, std::string("no airport of AIRPORT.DAT matches it as the ") + role + " (give " +
                    option + ")");
    lines.push_back({role, FacilityKind::Airport, m->candidate->record, m->candidate->value, m->how,
                     m->distance});
    return m->candidate->record;
  };
  // The ends and the waypoints are resolved in flying order, since each step appends its row and
  // the report prints the rows as they stand.
  const int16_t departure = airportOf(0, request.from, "--from", "departure");
  std::vector<int16_t> routing;
  for (size_t i = 1; i + 1 < points.size(); ++i) {
    const ExportPoint& p = points[i];
    const std::string role = "waypoint " + std::to_string(i);
    if (const std::optional<Match> m =
            MatchIn(waypoints, p, request.withinNm, codedAs(p, FacilityKind::Waypoint))) {
      routing.push_back(m->candidate->record);
      lines.push_back({role, FacilityKind::Waypoint, m->candidate->record, m->candidate->value,
                       m->how, m->distance});
      continue;
    }
    // A radio aid or an intersection is no airport, whatever identifier they share.
    const bool mayBeAirport = p.kind == PointKind::Airport || p.kind == PointKind::UserWaypoint;
    std::optional<Match> airport;
    if (mayBeAirport)
      airport = MatchIn(airports, p, request.withinNm, codedAs(p, FacilityKind::Airport));
    // Reached only when no waypoint matched. The airport is looked up before this refusal so that
    // the message can tell a point with a matching airport from one with nothing.
    if (request.noNewWaypoints)
      refuse(i, airport ? "only the airport " + airport->candidate->ident +
                              " matches it, and --no-new-waypoints adds no waypoint"
                        : "no waypoint matches it, and --no-new-waypoints adds none");
    FacilityRecord record(FacilityKind::Waypoint);
    if (airport) {
      // The same index is used to read the airport and to write the waypoint, so these five fields
      // must have equal indexes in both kinds of record. The frequency is not copied.
      for (const int field : {WaypointRecord::Name, WaypointRecord::State, WaypointRecord::Ident,
                              WaypointRecord::Lat, WaypointRecord::Lon})
        record.SetField(field, airport->candidate->value.Field(field));
    } else {
      // A device's name is often the identifier alone, its description the place's name.
      const bool describe = p.ident.empty() || (OnlyAnIdentifier(p.ident) && !p.name.empty());
      std::string name = RecordName(describe ? p.name : p.ident);
      // The name and the identifier can come from different texts. WPT01 described as Lake
      // Keechelus gives the name LAKE KEECHELUS and the identifier WPT0, while a point identified
      // only as SNOQUALMIE PASS gives that name and SNOQ.
      const std::string ident = UniqueIdent(p.ident.empty() ? name : p.ident, taken);
      if (name.empty()) name = ident;  // a blank name would be a free record
      const Candidate* near = nullptr;
      // Starts at the limit, so an airport farther than 30 nm is never taken and one at exactly 30
      // nm still is. With none in reach, the state field is not set.
      double nearest = kStateWithinNm;
      for (const Candidate& c : airports) {
        const double d = DistanceNm(p.latitude, p.longitude, c.latitude, c.longitude);
        if (d <= nearest) {
          nearest = d;
          near = &c;
        }
      }
      record.SetField(WaypointRecord::Name, name);
      if (near) record.SetField(WaypointRecord::State, near->value.Field(WaypointRecord::State));
      record.SetField(WaypointRecord::Ident, ident);
      record.SetField(WaypointRecord::Lat, NearestTenthLatitudeText(p.latitude).value_or(""));
      record.SetField(WaypointRecord::Lon, NearestTenthLongitudeText(-p.longitude).value_or(""));
      record.SetField(WaypointRecord::Freq, p.frequency);
    }
    const int number = firstNew + static_cast<int>(added.size());
    // Checked for every new record before it joins the list. Nothing has been written at this
    // point, so the waypoints added earlier in this loop vanish with the refusal.
    if (number > limit) {
      err << "skyplot: " << file << ": " << PointLabel(i, p)
          << ": SKYPLOT.DAT would pass the record limit of " << limit << " in " << kSettingsFileName
          << " (raise it in the planner: main menu 4, then 1); nothing was "
          << "written\n";
      throw Refused{};
    }
    const auto r = static_cast<int16_t>(number);
    added.push_back(record);
    taken.insert(UpperTrimmed(record.Field(WaypointRecord::Ident)));
    // Read back from the record just built, so later points are compared with the position as
    // stored, not as the route file gave it. A route that passes the same place twice can then use
    // one new waypoint for both.
    const PointReading at = PointFromRecord(FacilityKind::Waypoint, record.Bytes(), r);
    if (at.point)
      waypoints.push_back({r, at.point->latitude, at.point->longitude,
                           UpperTrimmed(record.Field(WaypointRecord::Ident)), record});
    routing.push_back(r);
    lines.push_back({role, FacilityKind::Waypoint, r, record, airport ? How::AirportCopy : How::New,
                     0, airport ? airport->candidate->record : int16_t{0}});
  }
  const int16_t destination = airportOf(points.size() - 1, request.to, "--to", "destination");

  // The routing's contents are the en-route records alone; departure and destination exist only in
  // the file name. Record numbers start at 1, hence the - 1 for the index.
  const std::string routingName = RoutingFileName(
      airportRecords[static_cast<size_t>(departure) - 1].Field(AirportRecord::Ident),
      airportRecords[static_cast<size_t>(destination) - 1].Field(AirportRecord::Ident));
  const fs::path routingPath = installation.data / routingName;
  const std::string routingBytes = SavedRoutingText(routing);

  out << file << ": " << (reading.format == RouteFileFormat::Gpx ? "GPX" : "flight plan")
      << (reading.name.empty() ? std::string() : " route \"" + AsciiCapitals(reading.name) + "\"")
      << ", " << points.size() << " points\n";
  for (const Line& l : lines) {
    char text[256];
    std::snprintf(text, sizeof text, "  %-12s %-4s %s %-5d %-16s ", l.role.c_str(),
                  UpperTrimmed(l.value.Field(WaypointRecord::Ident)).c_str(),
                  FacilityFileName(l.kind), l.record,
                  Trimmed(l.value.Field(WaypointRecord::Name)).c_str());
    out << text << HowWord(l.how);
    if (l.how == How::AirportCopy) out << " record " << l.airportRecord;
    if (l.how == How::Identifier || l.how == How::Position) {
      std::snprintf(text, sizeof text, " (%.2f nm)", l.distance);
      out << text;
    }
    out << '\n';
  }

  std::string existing;
  // symlink_status does not follow a link, so a link whose target is gone still counts as an
  // existing file and is not replaced without --replace.
  const bool exists = fs::exists(fs::symlink_status(routingPath, unseen));
  if (exists) {
    try {
      // A file that cannot be read leaves `existing` empty. It then goes on as a differing
      // routing, which needs --replace.
      existing = ReadWholeFile(routingPath);
    } catch (const SkyError&) {
    }
  }
  // Comes before the --replace check, so repeating an import that changes nothing succeeds without
  // the option.
  if (exists && existing == routingBytes && added.empty()) {
    out << routingName << " holds this routing already: nothing to write\n";
    return;
  }
  // Stands before the dry run, so --dry-run meets the same refusal as the real import would.
  if (exists && !request.replace) {
    err << "skyplot: " << routingName << " is saved already for "
        << UpperTrimmed(
               airportRecords[static_cast<size_t>(departure) - 1].Field(AirportRecord::Ident))
        << " to "
        << UpperTrimmed(
               airportRecords[static_cast<size_t>(destination) - 1].Field(AirportRecord::Ident))
        << "; --replace replaces it; nothing was written\n";
    throw Refused{};
  }
  const std::string what = routingName + ": " + std::to_string(routing.size()) + " waypoint" +
                           (routing.size() == 1 ? "" : "s") +
                           "; SKYPLOT.DAT: " + std::to_string(added.size()) + " new waypoint" +
                           (added.size() == 1 ? "" : "s");
  if (request.dryRun) {
    out << "Would write " << what << ". Nothing was written (--dry-run).\n";
    return;
  }
  // Placed after every early return: a dry run, a refusal or an unchanged routing leaves the lock
  // unmarked.
  lock.MarkWritten();
  try {
    // With no new waypoints only the routing changes, and one atomic write is enough. Otherwise
    // the routing is staged and handed over together with the waypoint file, because its numbers
    // mean nothing without the new records.
    if (added.empty()) {
      WriteFileAtomically(routingPath, routingBytes);
    } else {
      KeyTables keys(limit);
      FacilityStore store;
      store.Open(FacilityKind::Waypoint, installation.data, keys);
      StagedFile staged;
      staged.Stage(routingPath, routingBytes);
      StagedFile* alongside[] = {&staged};
      // The file as it stands, the new waypoints after it: an import appends.
      std::vector<FacilityRecord> whole = store.ReadAll();
      whole.insert(whole.end(), added.begin(), added.end());
      const ReplaceBatch batch{&store, whole};
      ReplaceWhole(std::span<const ReplaceBatch>(&batch, 1), alongside);
    }
  } catch (const SkyError& e) {
    err << "skyplot: " << e.what() << "; the routing and SKYPLOT.DAT are as they were\n";
    throw Refused{};
  }
  out << "Wrote " << what << ".\n";
}

// --- route list --------------------------------------------------------------------------

void List(const fs::path& installationFolder, const std::string& departure,
          const std::string& destination, std::ostream& out, std::ostream& err) {
  const Installation installation = ReadInstallation(installationFolder, err);
  // Runs before the records are read. Any text it returns is a problem, and the listing stops
  // there instead of showing that state of the files.
  if (const std::string cut = FinishInterruptedImport(installationFolder, installation.data);
      !cut.empty()) {
    err << "skyplot: " << cut << '\n';
    throw Refused{};
  }
  const int limit = installation.settings.maxRecords;
  std::vector<FacilityRecord> waypoints, airports;
  try {
    waypoints = RecordsOf(FacilityKind::Waypoint, installation.data, limit);
    airports = RecordsOf(FacilityKind::Airport, installation.data, limit);
  } catch (const SkyError& e) {
    err << "skyplot: " << e.what() << '\n';
    throw Refused{};
  }
  // The pairs of airport identifiers that give each file name.
  std::map<std::string, std::string> identOfName;  // an identifier as a file name writes it
  for (const FacilityRecord& a : airports) {
    if (a.IsFree()) continue;
    const std::string ident = UpperTrimmed(a.Field(AirportRecord::Ident));
    // Encoding an identifier with an empty partner gives its part of a file name plus the four
    // characters of the extension, which are cut off again. If two identifiers encode alike,
    // emplace keeps the first.
    std::string encoded = RoutingFileName(ident, "");
    encoded.resize(encoded.size() - 4);  // ".FIL"
    identOfName.emplace(encoded, ident);
  }
  std::vector<fs::path> files;
  // `destination` is used only together with a departure. A pair without a saved file is an
  // answer, not a failure: it goes to `out` and the function returns normally.
  if (!departure.empty()) {
    files.push_back(installation.data /
                    RoutingFileName(UpperTrimmed(departure), UpperTrimmed(destination)));
    std::error_code error;
    if (!fs::exists(files.front(), error)) {
      out << "No routing saved from " << UpperTrimmed(departure) << " to "
          << UpperTrimmed(destination) << " (" << files.front().filename().string() << ").\n";
      return;
    }
  } else {
    files = RoutingFiles(installation.data);
  }
  if (files.empty()) out << "No saved routings in " << installation.data.string() << ".\n";
  for (const fs::path& path : files) {
    const std::string name = path.filename().string();
    std::vector<std::string> pairs;
    const std::string base = name.substr(0, name.size() - 4);
    // The name has no mark between its two parts, so every cut is tried and kept when both sides
    // belong to airports. Where identifiers are written unchanged, BFIPDX divides after 3 letters;
    // ABCD could be A to BCD or AB to CD, and both are shown.
    for (size_t cut = 1; cut < base.size(); ++cut) {
      const auto dep = identOfName.find(base.substr(0, cut));
      const auto dest = identOfName.find(base.substr(cut));
      if (dep != identOfName.end() && dest != identOfName.end())
        pairs.push_back(dep->second + " to " + dest->second);
    }
    out << name << ": ";
    if (pairs.empty()) out << "no departure and destination of AIRPORT.DAT make this name";
    for (size_t i = 0; i < pairs.size(); ++i) out << (i ? " or " : "") << pairs[i];
    std::vector<int16_t> records;
    std::string why;
    try {
      // Read here rather than by the planner's rules, so that every point is shown.
      TextReader reader = TextReader::Open(path);
      const int16_t count = reader.ReadInt16Item();
      // The count is checked before it drives the loop. Outside the range `why` is set, which
      // keeps the loop below from reading any number.
      if (count < 0 || count > kEnRoutePoints)
        why = std::to_string(count) + " waypoints, where a route holds 0 to " +
              std::to_string(kEnRoutePoints);
      for (int16_t k = 1; why.empty() && k <= count; ++k) records.push_back(reader.ReadInt16Item());
    } catch (const SkyError& e) {
      // A count of 3 followed by only two numbers ends here as "cut short". The numbers already
      // read are not listed.
      why = e.code == ErrorCode::InputPastEnd ? "cut short" : e.what();
    }
    if (!why.empty()) {
      out << "; not usable: " << why << '\n';
      continue;
    }
    out << ", " << records.size() << " waypoint" << (records.size() == 1 ? "" : "s") << '\n';
    for (size_t k = 0; k < records.size(); ++k) {
      const int16_t r = records[k];
      char text[256];
      // The order of these tests protects the index: below 1 first, then past the end, and only
      // then is record r read at r - 1. With 1200 records, 1200 is the last to reach the lookup.
      if (r < 1) {
        std::snprintf(text, sizeof text,
                      "  %3zu  record %-5d no such record: the planner will not use this "
                      "routing",
                      k + 1, r);
      } else if (static_cast<size_t>(r) > waypoints.size()) {
        std::snprintf(text, sizeof text,
                      "  %3zu  record %-5d past the end of SKYPLOT.DAT (%zu "
                      "records): the planner will not use this routing",
                      k + 1, r, waypoints.size());
      } else if (waypoints[static_cast<size_t>(r) - 1].IsFree()) {
        std::snprintf(text, sizeof text,
                      "  %3zu  record %-5d blank (deleted): the planner will not use this "
                      "routing",
                      k + 1, r);
      } else {
        const FacilityRecord& w = waypoints[static_cast<size_t>(r) - 1];
        std::snprintf(text, sizeof text, "  %3zu  record %-5d %-4s %s", k + 1, r,
                      UpperTrimmed(w.Field(WaypointRecord::Ident)).c_str(),
                      Trimmed(w.Field(WaypointRecord::Name)).c_str());
      }
      out << text << '\n';
    }
  }
}

// The body reports success by returning and refusal by throwing after its message; the exit status
// comes from RunCommandBody.
template <typename Body>
int Run(Body&& body, std::ostream& out, std::ostream& err) {
  return RunCommandBody(body, out, err,
                        "skyplot route: its text could not be written to standard output");
}

}  // namespace

int RunRouteImport(const RouteImportRequest& request, std::ostream& out, std::ostream& err) {
  return Run([&] { Import(request, out, err); }, out, err);
}

// An empty `departure` lists every saved routing.
int RunRouteList(const fs::path& installation, const std::string& departure,
                 const std::string& destination, std::ostream& out, std::ostream& err) {
  return Run([&] { List(installation, departure, destination, out, err); }, out, err);
}

}  // namespace skyplot

#endif  // SKYPLOT_EXCHANGE
