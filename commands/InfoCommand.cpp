/*
 * Gathers the records an identifier names and shows them as text or as one JSON array. RunInfo
 * passes Info to RunCommandBody; Info opens both record files and the details database, collects
 * matching record numbers from the two, reads each record with its details into a Named, and gives
 * it to PrintText or ToJson. The record files decide what exists: the database can add a match or
 * details, but a number it holds counts for nothing when the file has no such record in use. Text
 * is written identifier by identifier, while JSON is held back to the end.
 */
#include "commands/InfoCommand.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <ostream>
#include <set>
#include <system_error>
#include <utility>

#include "commands/CommandRun.h"
#include "commands/ExitStatus.h"
#include "core/Error.h"
#include "stores/FacilityDatabase.h"
#include "stores/FacilityStore.h"
#include "stores/Installation.h"
#include "text/Blanks.h"

namespace skyplot {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

namespace {

// Both the wrapping of the record fields and the cut made by Fit keep to this width.
constexpr size_t kColumns = 80;

using Refused = CommandRefused;

// Blanks go and a to z become capitals by plain ASCII arithmetic, whatever the locale. Typed
// identifiers and stored ones both pass through here, so that they can be compared with ==.
std::string Capitals(std::string_view text) {
  std::string out(WithoutBlanks(text));
  for (char& c : out)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return out;
}

// One record named, with its details when the import made it.
struct Named {
  FacilityKind kind;
  // Counted from 1, as the record files and the database number them.
  int16_t record;
  FacilityRecord value;
  // Empty without a database, when it holds nothing for the record, or when what it holds belongs
  // to another identifier.
  std::optional<FacilityDetails> details;
};

// A kind's record file, opened for looking up without writing.
struct Kind {
  FacilityKind kind;
  KeyTables keys;
  FacilityStore store;
  // Set from OpenForLookup; the store is used only while this is true.
  bool open = false;
  Kind(FacilityKind k, int limit) : kind(k), keys(limit) {}
};

// "117.9" of 117.900, "0.35" of 0.35: the fewest decimals that say the number.
std::string Number(double value, int most = 6) {
  char text[48];
  std::snprintf(text, sizeof text, "%.*f", most, value);
  std::string s = text;
  // Only a text with a point may lose zeros: with `most` 0 a length of 5000 would otherwise shrink
  // to "5".
  if (s.find('.') != std::string::npos) {
    while (s.back() == '0') s.pop_back();
    // A whole number has lost all its decimals by now: "117.000000" has become "117." and ends as
    // "117".
    if (s.back() == '.') s.pop_back();
  }
  // A tiny negative such as -0.0000001 prints as "-0.000000" and is trimmed to "-0".
  return s == "-0" ? "0" : s;
}

// "21.0 E" of 21.001: a variation to the tenth, east positive.
std::string Variation(double degrees) {
  char text[32];
  // The letter carries the sign, so the number is printed without it: -12.34 gives "12.3 W", and
  // zero counts as east.
  std::snprintf(text, sizeof text, "%.1f %s", std::fabs(degrees), degrees < 0 ? "W" : "E");
  return text;
}

// A line cut to the screen's width, counted in characters of UTF-8.
std::string Fit(const std::string& line) {
  size_t characters = 0;
  for (size_t i = 0; i < line.size(); ++i) {
    // Bytes of the form 10xxxxxx continue a character and are not counted.
    if ((static_cast<unsigned char>(line[i]) & 0xC0) == 0x80) continue;
    // The cut falls on the first byte of character 81, so a character of several bytes is never
    // split.
    if (++characters > kColumns) return line.substr(0, i);
  }
  return line;
}

std::string Padded(std::string text, size_t width) {
  // Resizing is for shorter texts alone, since it would cut a longer one.
  if (text.size() < width) text.resize(width, ' ');
  return text;
}

// The labels stand in the order of the record's field numbers, six for a waypoint and ten for an
// airport. There is no range check here: the caller counts `field` up to the size of RecordFields
// for the same kind, so a change to that layout needs the same change here and in JsonFieldName.
const char* FieldLabel(FacilityKind kind, int field) {
  if (kind == FacilityKind::Waypoint) {
    static constexpr const char* kWaypoint[] = {"Name", "State", "Ident", "Lat", "Lon", "Freq"};
    return kWaypoint[field];
  }
  static constexpr const char* kAirport[] = {"Name", "State",   "Ident",  "Lat", "Lon",
                                             "Elev", "Runways", "UNICOM", "TWR", "ATIS"};
  return kAirport[field];
}

// The keys of the JSON "fields" object, in the same field order as FieldLabel.
const char* JsonFieldName(FacilityKind kind, int field) {
  if (kind == FacilityKind::Waypoint) {
    static constexpr const char* kWaypoint[] = {"name", "state", "ident",
                                                "lat",  "lon",   "frequency"};
    return kWaypoint[field];
  }
  static constexpr const char* kAirport[] = {"name",      "state",   "ident",  "lat",   "lon",
                                             "elevation", "runways", "unicom", "tower", "atis"};
  return kAirport[field];
}

// Prints the heading and the stored fields for any record, then the details when there are some.
// The lines of details go through Fit, which cuts them, while the stored fields wrap onto further
// lines instead.
void PrintText(const Named& n, const std::optional<Provenance>& provenance, std::ostream& out) {
  const std::string kindWord = n.kind == FacilityKind::Airport ? "AIRPORT" : "WAYPOINT";
  std::string head = kindWord + " " +
                     std::string(WithoutBlanks(n.value.Field(AirportRecord::Ident))) + "  record " +
                     std::to_string(n.record) + " of " + FacilityFileName(n.kind);
  if (n.details && n.details->withdrawn) head += "  WITHDRAWN from the data";
  if (!n.details) head += "  (no details)";
  out << Fit(head) << '\n';
  // The record's fields as stored, several to a line.
  std::string line = " ";
  const auto fields = RecordFields(n.kind);
  for (int f = 0; f < static_cast<int>(fields.size()); ++f) {
    // Stored fields are padded with blanks; one that is nothing else is left out with its label.
    const std::string value(WithoutBlanks(n.value.Field(f)));
    if (value.empty()) continue;
    const std::string item = std::string(" ") + FieldLabel(n.kind, f) + " " + value;
    // An item that brings the line to exactly 80 still fits; one more character starts a new line.
    // Items are not split.
    if (line.size() + item.size() > kColumns) {
      out << line << '\n';
      line = " ";
    }
    line += item;
  }
  // A length of 1 is the starting blank alone, with no field added since.
  if (line.size() > 1) out << line << '\n';
  // A record without details ends here, and so shows no source of the data either.
  if (!n.details) return;
  const FacilityDetails& d = *n.details;
  out << Fit("  " + d.name) << '\n';
  std::string where = "  " + d.type;
  for (const std::string* part : {&d.municipality, &d.region, &d.country})
    if (!part->empty()) where += ", " + *part;
  out << Fit(where) << '\n';
  std::string codes = "  Codes";
  // Pointers to the codes, so that one loop can leave out the empty ones without copying any.
  const std::pair<const char*, const std::string*> named[] = {{"ICAO", &d.icao},
                                                              {"IATA", &d.iata},
                                                              {"local", &d.localCode},
                                                              {"GPS", &d.gpsCode},
                                                              {"source", &d.sourceIdent}};
  for (const auto& [word, code] : named)
    if (!code->empty()) codes += std::string("  ") + word + " " + *code;
  out << Fit(codes) << '\n';
  std::string position = "  Position " + Number(d.lat) + " " + Number(d.lon) + " (degrees, east +)";
  if (d.elevationFeet) position += "  elevation " + Number(*d.elevationFeet, 1) + " ft";
  out << Fit(position) << '\n';
  for (const RunwayDetails& r : d.runways) {
    // Padded columns keep runways under one another; an identifier pair such as "09/27" is filled
    // up to 9.
    std::string text = "  Runway " + Padded(r.lowIdent + "/" + r.highIdent, 9);
    text += r.lengthFeet ? Padded(Number(*r.lengthFeet, 0), 6) : Padded("?", 6);
    // Both forms are 10 wide, "x " and 8 more or "ft" padded to 10, so the surface starts in the
    // same column with or without a width.
    text += r.widthFeet ? "x " + Padded(Number(*r.widthFeet, 0) + " ft", 8) : Padded("ft", 10);
    text += Padded(r.surface, 12);
    if (r.lowHeading) text += " hdg " + Number(*r.lowHeading, 1);
    if (r.highHeading) text += "/" + Number(*r.highHeading, 1);
    if (r.lighted) text += "  lighted";
    if (r.closed) text += "  CLOSED";
    out << Fit(text) << '\n';
  }
  for (const FrequencyDetails& q : d.frequencies)
    out << Fit("  " + Padded(q.type, 8) + Padded(Number(q.mhz, 3), 9) + q.description) << '\n';
  if (d.navaid) {
    const NavaidDetails& v = *d.navaid;
    std::string text = "  " + v.type;
    if (v.frequencyKhz) {
      // True for any type that begins with NDB, such as "NDB-DME". These show their frequency in
      // kHz, the others in MHz: 117900 becomes "117.9 MHz".
      const bool ndb = v.type.rfind("NDB", 0) == 0;
      text += ndb ? " " + Number(*v.frequencyKhz, 1) + " kHz"
                  : " " + Number(*v.frequencyKhz / 1000, 3) + " MHz";
    }
    if (!v.dmeChannel.empty()) text += "  DME " + v.dmeChannel;
    if (!v.power.empty()) text += "  power " + v.power;
    if (!v.associatedAirport.empty()) text += "  airport " + v.associatedAirport;
    out << Fit(text) << '\n';
    std::string variations = "  Variation";
    if (v.slavedVariation) variations += "  slaved " + Variation(*v.slavedVariation);
    if (v.magneticVariation) variations += "  magnetic " + Variation(*v.magneticVariation);
    // The line is printed only when one of the two variations was added to it.
    if (v.slavedVariation || v.magneticVariation) out << Fit(variations) << '\n';
  }
  if (provenance) {
    out << Fit("  Data of " + provenance->importedAt + " from " + provenance->folder) << '\n';
    // The text shows the first 16 characters of each hash; the JSON carries it whole.
    for (const SourceFileDetails& f : provenance->files)
      out << Fit("    " + Padded(f.name, 24) + f.newest + "  " + std::to_string(f.size) +
                 " bytes  sha256 " + f.sha256.substr(0, 16))
          << '\n';
  }
}

// A missing number becomes null, so its key is still there for a reader of the JSON.
Json Optional(const std::optional<double>& value) {
  return value ? Json(*value) : Json(nullptr);
}

// The ordered JSON type keeps keys in the order they are set here, so moving an assignment moves
// it in the output. A record without details stops after "imported": false and has none of the
// later keys.
Json ToJson(const Named& n, const std::optional<Provenance>& provenance) {
  Json o;
  o["kind"] = n.kind == FacilityKind::Airport ? "airport" : "waypoint";
  o["record"] = n.record;
  o["file"] = FacilityFileName(n.kind);
  Json fields = Json::object();
  const auto layout = RecordFields(n.kind);
  for (int f = 0; f < static_cast<int>(layout.size()); ++f)
    fields[JsonFieldName(n.kind, f)] = std::string(WithoutBlanks(n.value.Field(f)));
  o["fields"] = fields;
  // Lets a script tell the two shapes of object apart before it asks for the detail keys.
  o["imported"] = n.details.has_value();
  if (!n.details) return o;
  const FacilityDetails& d = *n.details;
  o["withdrawn"] = d.withdrawn;
  o["source_id"] = d.sourceId;
  o["codes"] = {{"ident", d.sourceIdent},
                {"icao", d.icao},
                {"iata", d.iata},
                {"local", d.localCode},
                {"gps", d.gpsCode}};
  o["name"] = d.name;
  o["type"] = d.type;
  o["latitude"] = d.lat;
  o["longitude"] = d.lon;
  o["elevation_ft"] = Optional(d.elevationFeet);
  o["municipality"] = d.municipality;
  o["region"] = d.region;
  o["country"] = d.country;
  Json runways = Json::array();
  for (const RunwayDetails& r : d.runways)
    runways.push_back({{"le_ident", r.lowIdent},
                       {"le_heading", Optional(r.lowHeading)},
                       {"he_ident", r.highIdent},
                       {"he_heading", Optional(r.highHeading)},
                       {"length_ft", Optional(r.lengthFeet)},
                       {"width_ft", Optional(r.widthFeet)},
                       {"surface", r.surface},
                       {"lighted", r.lighted},
                       {"closed", r.closed}});
  o["runways"] = runways;
  Json frequencies = Json::array();
  for (const FrequencyDetails& q : d.frequencies)
    frequencies.push_back({{"type", q.type}, {"description", q.description}, {"mhz", q.mhz}});
  o["frequencies"] = frequencies;
  if (d.navaid) {
    const NavaidDetails& v = *d.navaid;
    o["navaid"] = {{"type", v.type},
                   {"frequency_khz", Optional(v.frequencyKhz)},
                   {"dme_channel", v.dmeChannel},
                   {"slaved_variation_deg", Optional(v.slavedVariation)},
                   {"magnetic_variation_deg", Optional(v.magneticVariation)},
                   {"power", v.power},
                   {"associated_airport", v.associatedAirport}};
  } else {
    // Set to null rather than left out, so that objects with details have the same keys.
    o["navaid"] = nullptr;
  }
  if (provenance) {
    Json files = Json::array();
    for (const SourceFileDetails& f : provenance->files)
      files.push_back(
          {{"name", f.name}, {"size", f.size}, {"sha256", f.sha256}, {"newest", f.newest}});
    o["source"] = {
        {"imported_at", provenance->importedAt}, {"folder", provenance->folder}, {"files", files}};
  }
  return o;
}

// Works through the identifiers one after another: first a set of candidate record numbers from
// the files and the database, then the records themselves, checked and joined with their details,
// then the output.
int Info(const InfoRequest& request, std::ostream& out, std::ostream& err) {
  const InstallationToRead read = ReadInstallationToLookUp(request.installation, err);
  const Settings& settings = read.settings;
  const fs::path& folder = read.data;
  Kind kinds[] = {{FacilityKind::Airport, settings.maxRecords},
                  {FacilityKind::Waypoint, settings.maxRecords}};
  // A kind whose file does not open stays closed and is passed over; the other kind is still
  // searched.
  for (Kind& k : kinds) k.open = OpenForLookup(k.store, k.keys, k.kind, folder);

  // The records are the store: a database that cannot be used leaves them to speak alone.
  OpenedDetails details = OpenDetails(DetailsPath(folder));
  if (!details.error.empty())
    err << "skyplot: " << details.error << "; the records are shown without their details\n";
  std::optional<Provenance> provenance;
  // Read once, before the loop, since the same source applies to all the records shown.
  if (details.db) provenance = ReadProvenance(*details.db);

  // One identifier without a match turns this into kExitRefused, and later matches do not turn it
  // back.
  int status = kExitDone;
  Json all = Json::array();
  for (const std::string& typed : request.idents) {
    const std::string ident = Capitals(typed);
    // The set puts the output in order by kind and record number, and shows a record once when
    // both its identifier and a code in the database match.
    std::set<std::pair<int, int16_t>> found;  // airports (0) before waypoints (1)
    const auto order = [](FacilityKind kind) { return kind == FacilityKind::Airport ? 0 : 1; };
    for (Kind& k : kinds) {
      // Longer texts cannot equal a record's identifier here, so a code of 5 characters or more is
      // looked for in the database alone.
      if (!k.open || ident.empty() || ident.size() > 4) continue;
      for (const SearchStep& step : k.store.AllByIdent(ident))
        if (Capitals(step.value.Field(AirportRecord::Ident)) == ident)
          found.insert({order(k.kind), step.record});
    }
    if (details.db)
      for (const CodeMatch& m : FindByCode(*details.db, ident))
        found.insert({order(m.kind), m.record});
    std::vector<Named> named;
    for (const auto& [o, record] : found) {
      // The 0 or 1 from `order` is also the index into `kinds`, so the two must keep the same
      // order.
      Kind& k = kinds[o];
      // The number may come from the database, so it is checked against the record file before
      // Read uses it.
      if (!k.open || record < 1 || record > k.store.RecordCount()) continue;
      Named n{k.kind, record, k.store.Read(record), std::nullopt};
      if (n.value.IsFree()) continue;
      if (details.db) {
        n.details = LookUpDetails(*details.db, k.kind, record);
        // A record number the planner gave to another facility since keeps none of them.
        if (n.details && n.details->ident != Capitals(n.value.Field(AirportRecord::Ident)))
          n.details.reset();
      }
      // Without details a record must match by its own identifier. If the database lists code KABC
      // for record 12 but the planner has since put XYZ there, the details were dropped just
      // above, and the record is no answer to KABC.
      if (!n.details && Capitals(n.value.Field(AirportRecord::Ident)) != ident) continue;
      named.push_back(std::move(n));
    }
    if (named.empty()) {
      err << "skyplot: no airport or waypoint \"" << typed << "\" in " << folder.string() << '\n';
      status = kExitRefused;
      // The remaining identifiers are still looked up and shown.
      continue;
    }
    for (const Named& n : named) {
      if (request.json) {
        all.push_back(ToJson(n, provenance));
      } else {
        PrintText(n, provenance, out);
        out << '\n';
      }
    }
  }
  // Printed even when nothing was found, as an empty array. Bytes that are not valid UTF-8 are
  // replaced, where the default handler would throw and lose the whole output.
  if (request.json) out << all.dump(2, ' ', false, Json::error_handler_t::replace) << '\n';
  return status;
}

}  // namespace

// The last text is the message for output that cannot be written.
int RunInfo(const InfoRequest& request, std::ostream& out, std::ostream& err) {
  return RunCommandBody([&] { return Info(request, out, err); }, out, err,
                        "skyplot info: standard output could not be written");
}

}  // namespace skyplot
