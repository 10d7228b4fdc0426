#include "exchange/OurAirports.h"

#include <fcntl.h>
#include <nettle/sha2.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <numbers>
#include <unordered_map>

#include "core/Position.h"
#include "exchange/CsvTable.h"
#include "exchange/OurAirportsFields.h"
#include "stores/FacilityLayout.h"

namespace skyplot {
namespace {

// Far beyond the full published files (airports.csv is some 12 MB): a bigger file is no
// such file, and is not taken into memory.
constexpr off_t kLargestFile = off_t{1} << 30;

// The bytes of `path`; false with `error` set when it cannot be read.
bool ReadWhole(const std::filesystem::path& path, std::string& bytes, std::string& error,
               time_t* modified = nullptr) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    error = path.string() + ": " + std::strerror(errno);
    return false;
  }
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    error = path.string() + ": not a file that can be read";
    ::close(fd);
    return false;
  }
  if (info.st_size > kLargestFile) {
    error = path.string() + ": larger than 1 GiB, too large for an airport data file";
    ::close(fd);
    return false;
  }
  if (modified) *modified = info.st_mtime;
  bytes.assign(static_cast<size_t>(info.st_size), '\0');
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t got = ::read(fd, bytes.data() + done, bytes.size() - done);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      error = path.string() + ": " + std::strerror(errno);
      ::close(fd);
      return false;
    }
    if (got == 0) break;  // the file shrank while being read: take what there is
    done += static_cast<size_t>(got);
  }
  bytes.resize(done);
  ::close(fd);
  return true;
}

// The whole field: a value that replaces a longer one (an ATIS after a D-ATIS) leaves no
// digit of it behind.
void PutField(std::string& record, const RecordField& field, std::string_view value) {
  const size_t width = static_cast<size_t>(field.width);
  // Cut or padded to exactly the field's width, so the record keeps its length and later fields
  // their offsets: in a field of 4, "AB" becomes "AB  " and "ABCDE" becomes "ABCD".
  std::string padded(value.substr(0, std::min(width, value.size())));
  padded.resize(width, ' ');
  record.replace(static_cast<size_t>(field.offset), width, padded);
}

template <class Record>
void Put(std::string& record, typename Record::Field field, std::string_view value) {
  // The enumerator is the index into kFields, so the two must stay in the same order.
  PutField(record, Record::kFields[static_cast<size_t>(field)], value);
}

char Lower(char c) {
  // Only A to Z change, whatever the locale, so the bytes of UTF-8 letters pass through untouched.
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool SameLetters(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (Lower(a[i]) != Lower(b[i])) return false;
  return true;
}

// An empty list matches nothing. Outside therefore tests for an empty list of states first, while
// an empty list of types skips every line that reaches that test.
bool Listed(const std::vector<std::string>& list, std::string_view value) {
  for (const std::string& entry : list)
    if (SameLetters(entry, value)) return true;
  return false;
}

// An identifier pilots can type: one to four letters and digits, in capitals.
std::optional<std::string> UsableIdent(std::string_view field) {
  const std::string ident = AsciiCapitals(field);
  if (ident.empty() || ident.size() > 4) return std::nullopt;
  for (char c : ident)
    if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) return std::nullopt;
  return ident;
}

// A field's value as a message shows it: printable, and not too long.
std::string Shown(std::string_view value) {
  std::string shown = "\"";
  for (char c : value.substr(0, 40)) shown += (c >= 0x20 && c < 0x7F) ? c : '?';
  if (value.size() > 40) shown += "...";
  return shown + "\"";
}

// The columns a file needs, found by name; `error` names the first one missing.
struct Columns {
  // Header positions in the order of the names asked for, so the column enums can index it; -1
  // stands for a name the header lacks.
  std::vector<int> index;
  int operator[](size_t n) const { return index[n]; }
};

bool NeedColumns(CsvFields header, std::span<const std::string_view> names, const std::string& file,
                 Columns& columns, std::string& error) {
  columns.index = FindColumns(header, names);
  for (size_t n = 0; n < names.size(); ++n)
    if (columns[n] < 0) {
      error = file + ": no column \"" + std::string(names[n]) + "\" in its first line";
      return false;
    }
  return true;
}

std::string_view Field(CsvFields fields, int column) {
  // A missing optional column reads like an empty cell. No upper bound is tested here, because
  // ReadCsv delivers only rows with as many fields as the header.
  return column < 0 ? std::string_view() : fields[static_cast<size_t>(column)];
}

// Identifiers of airports.csv to a place in a table, looked up by the view of a field
// without making a string of it.
struct IdentHash {
  using is_transparent = void;
  size_t operator()(std::string_view text) const {
    uint64_t hash = 14695981039346656037u;  // FNV-1a: the identifiers are short
    for (char c : text) hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211u;
    return static_cast<size_t>(hash);
  }
};
using IdentMap = std::unordered_map<std::string, size_t, IdentHash, std::equal_to<>>;

// Every airport of airports.csv that has a position, imported or not: the navaids take the
// state of their airport, or of the nearest one, from here.
struct KnownAirport {
  std::string state, country;
  // Signed degrees as in the csv, north and east positive, whereas the records and GeoBox count
  // west as positive.
  double lat, lon;
};

// The provenance of one file read: "2026-08-22T04:10:00Z" for its time, SHA-256 in hex.
SourceFileDetails FileDetails(const std::string& name, std::string_view bytes, time_t modified) {
  SourceFileDetails file;
  file.name = name;
  file.size = static_cast<int64_t>(bytes.size());
  sha256_ctx context;
  sha256_init(&context);
  sha256_update(&context, bytes.size(), reinterpret_cast<const uint8_t*>(bytes.data()));
  uint8_t digest[SHA256_DIGEST_SIZE];
  sha256_digest(&context, sizeof digest, digest);
  static constexpr char kHex[] = "0123456789abcdef";
  for (uint8_t byte : digest) {
    file.sha256 += kHex[byte >> 4];
    file.sha256 += kHex[byte & 15];
  }
  struct tm utc {};
  if (gmtime_r(&modified, &utc) != nullptr) {
    char text[32];
    if (std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc) > 0) file.newest = text;
  }
  return file;
}

// The bands a record's frequency must lie in [thousandths: kHz for VHF, Hz for an NDB],
// edges included: VHF communication 118.000 to 136.975 MHz, VOR 108.00 to 117.95 MHz, NDB
// 190 to 1750 kHz.
struct Band {
  int64_t low, high;
};
constexpr Band kCommunicationBand{118000, 136975};
constexpr Band kVorBand{108000, 117950};
constexpr Band kAtisBand{108000, 136975};
constexpr Band kNdbBand{190000, 1750000};

bool InBand(double thousandths, Band band) {
  const int64_t value = std::llround(thousandths);
  return value >= band.low && value <= band.high;
}

// A boolean column of the files: 1, or "yes"/"true" in some copies.
bool FlagField(std::string_view field) {
  if (const auto number = NumberField(field)) return *number != 0;
  return field == "yes" || field == "true" || field == "TRUE";
}

class Reader {
 public:
  Reader(const std::filesystem::path& folder, const ImportOptions& options,
         const ReadProgress& progress)
      : folder_(folder), options_(options), progress_(progress) {}

  ImportResult Run() {
    const bool haveNavaids = std::filesystem::exists(folder_ / "navaids.csv");
    if (!ReadFile("airports.csv", true, &Reader::AirportHeader, &Reader::AirportRow,
                  result_.summary.airports, haveNavaids, &result_.airportRows))
      return Failed();
    if (!ReadFile("runways.csv", false, &Reader::RunwayHeader, &Reader::RunwayRow,
                  result_.summary.runways, false))
      return Failed();
    if (!ReadFile("airport-frequencies.csv", false, &Reader::FrequencyHeader, &Reader::FrequencyRow,
                  result_.summary.frequencies, false))
      return Failed();
    for (size_t a = 0; a < runways_.size(); ++a)
      if (!runways_[a].Text().empty())
        Put<AirportRecord>(result_.airports[a], AirportRecord::Runways, runways_[a].Text());
    if (!ReadFile("navaids.csv", false, &Reader::NavaidHeader, &Reader::NavaidRow,
                  result_.summary.navaids, false, &result_.navaidRows))
      return Failed();
    return std::move(result_);
  }

 private:
  using HeaderFn = bool (Reader::*)(CsvFields, const std::string&);
  using RowFn = void (Reader::*)(CsvFields, int64_t);

  ImportResult Failed() {
    // A fresh result carries only the error, so records already built never reach the caller.
    ImportResult failed;
    failed.error = std::move(result_.error);
    return failed;
  }

  bool ReadFile(const std::string& name, bool required, HeaderFn header, RowFn row,
                FileTally& tally, bool keepKnown, std::optional<SourceRows>* rows = nullptr) {
    const std::filesystem::path path = folder_ / name;
    std::error_code ec;
    if (!required && !std::filesystem::exists(path, ec)) return true;
    rows_ = rows ? &rows->emplace() : nullptr;
    std::string bytes;
    time_t modified = 0;
    if (!ReadWhole(path, bytes, result_.error, &modified)) return false;
    result_.files.push_back(FileDetails(name, bytes, modified));
    keepKnown_ = keepKnown;
    tally_ = &tally;
    file_ = name;
    bool columnsFound = true;
    CsvCallbacks callbacks;
    callbacks.header = [&](CsvFields fields) { columnsFound = (this->*header)(fields, name); };
    callbacks.row = [&](CsvFields fields, int64_t line) {
      if (!columnsFound) return;
      ++tally.read;
      (this->*row)(fields, line);
    };
    callbacks.problem = [&](int64_t line, const std::string& what) {
      if (!columnsFound) return;
      ++tally.read;
      if (rows_) rows_->damaged = true;
      Problem(line, what);
    };
    if (progress_)
      callbacks.progress = [&](size_t done, size_t total) { progress_(name, done, total); };
    if (!ReadCsv(bytes, callbacks)) {
      result_.error = path.string() + ": no first line naming the columns";
      return false;
    }
    return columnsFound;
  }

  // A damaged line, already counted as read.
  void Problem(int64_t line, const std::string& what) {
    ++tally_->skipped[static_cast<size_t>(SkipReason::Malformed)];
    result_.summary.problems.push_back({file_, line, what});
  }

  void Skip(SkipReason reason) { ++tally_->skipped[static_cast<size_t>(reason)]; }

  // A position, or a problem reported for the line.
  bool Position(CsvFields f, int latColumn, int lonColumn, int64_t line, double& lat, double& lon) {
    const auto readLat = NumberField(Field(f, latColumn));
    const auto readLon = NumberField(Field(f, lonColumn));
    if (!readLat || std::fabs(*readLat) > 90) {
      Problem(line, "latitude " + Shown(Field(f, latColumn)) + " is no number from -90 to 90");
      return false;
    }
    if (!readLon || std::fabs(*readLon) > 180) {
      Problem(line, "longitude " + Shown(Field(f, lonColumn)) + " is no number from -180 to 180");
      return false;
    }
    lat = *readLat;
    lon = *readLon;
    return true;
  }

  // The record's position texts of a position Position read: rounded from the decimal text
  // as published (DegreesField), the value read kept for the details and the filters.
  static std::string LatitudeText(CsvFields f, int column, double lat) {
    return *NearestTenthLatitudeText(DegreesField(Field(f, column)).value_or(lat));
  }
  static std::string LongitudeText(CsvFields f, int column, double lon) {
    return *NearestTenthLongitudeText(-DegreesField(Field(f, column)).value_or(lon));
  }

  // A number column that may be empty; a problem reported when it holds something else.
  bool OptionalNumber(CsvFields f, int column, const char* what, int64_t line,
                      std::optional<double>& value) {
    const std::string_view text = Field(f, column);
    // Three outcomes: a number gives true and a value, a blank cell gives true and no value, and
    // other text is reported and gives false, upon which the callers drop the line.
    value = NumberField(text);
    if (value || text.find_first_not_of(" \t") == std::string_view::npos) return true;
    Problem(line, std::string(what) + " " + Shown(text) + " is no number");
    return false;
  }

  // Filters shared by airports and navaids; the reason to skip, if any.
  std::optional<SkipReason> Outside(double lat, double lon, const std::string& state) const {
    // The position texts of the records carry no sign and mean north and west, so other positions
    // cannot be stored. The equator and longitude 0 pass.
    if (lat < 0 || lon > 0) return SkipReason::SouthOrEast;
    if (options_.box) {
      const GeoBox& box = *options_.box;
      // The box holds west longitudes as positive numbers, hence -lon. With west 125 and east 116,
      // a longitude of -120 is compared as 120 and lies inside; the edges themselves count as
      // inside.
      if (lat > box.north || lat < box.south || -lon > box.west || -lon < box.east)
        return SkipReason::Box;
    }
    if (!options_.states.empty() && !Listed(options_.states, state)) return SkipReason::State;
    return std::nullopt;
  }

  // airports.csv
  enum AirportColumn : size_t {
    AIdent,
    AType,
    AName,
    ALat,
    ALon,
    AElevation,
    ACountry,
    ARegion,
    ALocal,
    AGps,
    AIcao
  };
  // Must follow the order of AirportColumn. These nine names fill indexes 0 to 8, and
  // AirportHeader appends gps_code and icao_code as AGps (9) and AIcao (10).
  static constexpr std::string_view kAirportColumns[] = {
      "ident",        "type",        "name",       "latitude_deg", "longitude_deg",
      "elevation_ft", "iso_country", "iso_region", "local_code"};

  bool AirportHeader(CsvFields header, const std::string& name) {
    if (!NeedColumns(header, kAirportColumns, name, airportColumns_, result_.error)) return false;
    // Older files have no icao_code; gps_code is the ICAO code there.
    constexpr std::string_view optional[] = {"gps_code", "icao_code"};
    for (int column : FindColumns(header, optional)) airportColumns_.index.push_back(column);
    airportExtra_.index = FindColumns(header, kAirportExtra);
    airportsHaveIds_ = airportExtra_[XId] >= 0;
    return true;
  }

  // What only the database keeps, where the file has it.
  enum AirportExtra : size_t { XId, XMunicipality, XIata };
  static constexpr std::string_view kAirportExtra[] = {"id", "municipality", "iata_code"};

  // What knows an airport from one import to the next: its id, else (older files) its ident.
  std::string AirportSourceId(CsvFields f) const {
    const std::string_view id = Field(f, airportExtra_[XId]);
    return std::string(id.empty() ? Field(f, airportColumns_[AIdent]) : id);
  }

  void AirportRow(CsvFields f, int64_t line) {
    const Columns& c = airportColumns_;
    rows_->ids.emplace(AirportSourceId(f));
    double lat = 0, lon = 0;
    std::optional<double> elevation;
    if (!Position(f, c[ALat], c[ALon], line, lat, lon)) return;
    if (!OptionalNumber(f, c[AElevation], "elevation", line, elevation)) return;
    const std::string_view country = Field(f, c[ACountry]);
    std::string state = StateOf(country, Field(f, c[ARegion]));
    if (keepKnown_) {
      knownByIdent_.emplace(std::string(Field(f, c[AIdent])), known_.size());
      known_.push_back({state, std::string(country), lat, lon});
    }
    if (!Listed(options_.airportTypes, Field(f, c[AType]))) return Skip(SkipReason::Type);
    if (const auto reason = Outside(lat, lon, state)) return Skip(*reason);
    std::optional<std::string> ident;
    // Pilots in the United States type the FAA identifier; elsewhere the ICAO code.
    if (country == "US") ident = UsableIdent(Field(f, c[ALocal]));
    if (!ident) ident = UsableIdent(Field(f, c[AIcao]));
    if (!ident) ident = UsableIdent(Field(f, c[AGps]));
    if (!ident) ident = UsableIdent(Field(f, c[AIdent]));
    if (!ident) return Skip(SkipReason::NoIdentifier);

    std::string record(static_cast<size_t>(AirportRecord::kLength), ' ');
    std::string name = FacilityName(Field(f, c[AName]));
    if (name.empty()) name = *ident;  // a name of no Latin letters: the identifier stands in
    Put<AirportRecord>(record, AirportRecord::Name, name);
    Put<AirportRecord>(record, AirportRecord::State, state);
    Put<AirportRecord>(record, AirportRecord::Ident, *ident);
    Put<AirportRecord>(record, AirportRecord::Lat, LatitudeText(f, c[ALat], lat));
    Put<AirportRecord>(record, AirportRecord::Lon, LongitudeText(f, c[ALon], lon));
    if (elevation) Put<AirportRecord>(record, AirportRecord::Elevation, ElevationText(*elevation));
    importedByIdent_.emplace(std::string(Field(f, c[AIdent])), result_.airports.size());
    if (const std::string_view id = Field(f, airportExtra_[XId]); !id.empty())
      importedById_.emplace(std::string(id), result_.airports.size());
    result_.airports.push_back(std::move(record));
    FacilityDetails details;
    details.kind = FacilityKind::Airport;
    details.sourceIdent = Field(f, c[AIdent]);
    details.sourceId = AirportSourceId(f);
    details.ident = *ident;
    // Older files have no icao_code column: their gps_code is the ICAO code.
    details.icao = Field(f, c[AIcao] >= 0 ? c[AIcao] : c[AGps]);
    details.iata = Field(f, airportExtra_[XIata]);
    details.localCode = Field(f, c[ALocal]);
    details.gpsCode = Field(f, c[AGps]);
    details.name = Field(f, c[AName]);
    details.type = Field(f, c[AType]);
    details.lat = lat;
    details.lon = lon;
    details.elevationFeet = elevation;
    details.municipality = Field(f, airportExtra_[XMunicipality]);
    details.region = Field(f, c[ARegion]);
    details.country = country;
    result_.airportDetails.push_back(std::move(details));
    runways_.emplace_back();
    frequencies_.emplace_back();
    ++tally_->taken;
  }

  // runways.csv: the longest open runway of each airport.
  enum RunwayColumn : size_t { RAirport, RLength, RClosed, RLow, RHigh };
  static constexpr std::string_view kRunwayColumns[] = {"airport_ident", "length_ft", "closed",
                                                        "le_ident", "he_ident"};
  struct Runway {
    // Below any length counted for a runway, so that one without a stated length, taken as 0,
    // still beats having none.
    double length = -1;
    std::string text;
  };
  // The longest open land runway, and the longest water lane for a seaplane base that has
  // no land runway.
  struct Runways {
    Runway land, water;
    const std::string& Text() const { return land.text.empty() ? water.text : land.text; }
  };

  // A water lane: a surface of water ("WATER", "WAT", "Water-E"), or an end marked W ("3W").
  static bool WaterLane(std::string_view surface, std::string_view low, std::string_view high) {
    const std::string kind = AsciiCapitals(surface);
    if (kind.rfind("WAT", 0) == 0) return true;
    const auto markedW = [](std::string_view end) {
      const std::string e = AsciiCapitals(end);
      size_t digits = 0;
      while (digits < e.size() && e[digits] >= '0' && e[digits] <= '9') ++digits;
      if (digits == 0 || digits > 2) return false;  // "NW" is a compass end, not a lane
      const std::string_view rest = std::string_view(e).substr(digits);
      return rest == "W" || rest == "LW" || rest == "RW" || rest == "CW";
    };
    return markedW(low) || markedW(high);
  }

  bool RunwayHeader(CsvFields header, const std::string& name) {
    if (!NeedColumns(header, kRunwayColumns, name, runwayColumns_, result_.error)) return false;
    runwayExtra_.index = FindColumns(header, kRunwayExtra);
    runwayRef_ = FindColumns(header, kAirportRef)[0];
    return true;
  }

  static constexpr std::string_view kAirportRef[] = {"airport_ref"};

  // The imported airport a row of runways.csv or airport-frequencies.csv belongs to. By its
  // airport_ref, airports.csv's id, where it has one: an ident is no sure key, as a strip
  // that is not in airports.csv may carry the ident an airport of the file has (Williston
  // Basin's "US-0571" is also a turf strip's), and a row of an airport missing from the file
  // then belongs to none. By airport_ident in files without ids or a row without a reference.
  std::optional<size_t> AirportOf(CsvFields f, int refColumn, int identColumn) const {
    const std::string_view ref = Field(f, refColumn);
    const bool byRef = airportsHaveIds_ && !ref.empty();
    const IdentMap& map = byRef ? importedById_ : importedByIdent_;
    const auto found = map.find(byRef ? ref : Field(f, identColumn));
    if (found == map.end()) return std::nullopt;
    return found->second;
  }

  enum RunwayExtra : size_t { RWidth, RSurface, RLighted, RLowHeading, RHighHeading };
  static constexpr std::string_view kRunwayExtra[] = {"width_ft", "surface", "lighted",
                                                      "le_heading_degT", "he_heading_degT"};

  // Every runway of an imported airport, for the database.
  void KeepRunway(CsvFields f, size_t airport, const std::optional<double>& length) {
    const Columns& x = runwayExtra_;
    RunwayDetails runway;
    runway.lowIdent = Field(f, runwayColumns_[RLow]);
    runway.highIdent = Field(f, runwayColumns_[RHigh]);
    runway.lowHeading = NumberField(Field(f, x[RLowHeading]));
    runway.highHeading = NumberField(Field(f, x[RHighHeading]));
    runway.lengthFeet = length;
    runway.widthFeet = NumberField(Field(f, x[RWidth]));
    runway.surface = Field(f, x[RSurface]);
    runway.lighted = FlagField(Field(f, x[RLighted]));
    runway.closed = FlagField(Field(f, runwayColumns_[RClosed]));
    result_.airportDetails[airport].runways.push_back(std::move(runway));
  }

  void RunwayRow(CsvFields f, int64_t line) {
    const Columns& c = runwayColumns_;
    // Only the rows of imported airports are looked into further.
    const auto airport = AirportOf(f, runwayRef_, c[RAirport]);
    if (!airport) return;
    std::optional<double> length;
    if (!OptionalNumber(f, c[RLength], "length", line, length)) return;
    KeepRunway(f, *airport, length);
    if (NumberField(Field(f, c[RClosed])).value_or(0) != 0) return;
    std::string text = RunwayText(Field(f, c[RLow]), Field(f, c[RHigh]));
    if (text.empty()) return;
    Runways& both = runways_[*airport];
    Runway& best =
        WaterLane(Field(f, runwayExtra_[RSurface]), Field(f, c[RLow]), Field(f, c[RHigh]))
            ? both.water
            : both.land;
    const double feet = length.value_or(0);
    if (feet <= best.length) return;
    best.length = feet;
    best.text = std::move(text);
    ++tally_->taken;
  }

  // airport-frequencies.csv: UNICOM (UNIC before CTAF), tower, ATIS (ATIS before D-ATIS).
  enum FrequencyColumn : size_t { FAirport, FType, FMhz };
  static constexpr std::string_view kFrequencyColumns[] = {"airport_ident", "type",
                                                           "frequency_mhz"};
  struct Slot {
    std::string_view type;
    AirportRecord::Field field;
    int rank;
  };
  static constexpr Slot kSlots[] = {
      {"UNIC", AirportRecord::Unicom, 2}, {"UNICOM", AirportRecord::Unicom, 2},
      {"CTAF", AirportRecord::Unicom, 1}, {"TWR", AirportRecord::Tower, 2},
      {"TOWER", AirportRecord::Tower, 2}, {"ATIS", AirportRecord::Atis, 2},
      {"D-ATIS", AirportRecord::Atis, 1},
  };
  // The rank of the frequency that filled each of Unicom, Tower and Atis, 0 for none yet.
  using Ranks = std::array<int, 3>;
  static size_t SlotIndex(AirportRecord::Field field) {
    // The order of Ranks. The last case stands for Atis, the one other field in kSlots.
    return field == AirportRecord::Unicom ? 0 : field == AirportRecord::Tower ? 1 : 2;
  }

  bool FrequencyHeader(CsvFields header, const std::string& name) {
    if (!NeedColumns(header, kFrequencyColumns, name, frequencyColumns_, result_.error))
      return false;
    constexpr std::string_view extra[] = {"description"};
    frequencyDescription_ = FindColumns(header, extra)[0];
    frequencyRef_ = FindColumns(header, kAirportRef)[0];
    return true;
  }

  void FrequencyRow(CsvFields f, int64_t line) {
    const Columns& c = frequencyColumns_;
    const auto airport = AirportOf(f, frequencyRef_, c[FAirport]);
    if (!airport) return;
    const std::string_view type = Field(f, c[FType]);
    {
      std::optional<double> mhz;
      if (!OptionalNumber(f, c[FMhz], "frequency", line, mhz)) return;
      if (mhz)
        result_.airportDetails[*airport].frequencies.push_back(
            {std::string(type), std::string(Field(f, frequencyDescription_)), *mhz});
    }
    for (const Slot& slot : kSlots) {
      if (!SameLetters(slot.type, type)) continue;
      std::optional<double> mhz;
      if (!OptionalNumber(f, c[FMhz], "frequency", line, mhz) || !mhz) return;
      int& rank = frequencies_[*airport][SlotIndex(slot.field)];
      // A frequency outside the VHF communication band (a military UHF channel, or a slip in
      // the data such as an ATIS on 26.99) is no frequency for the aircraft's radio: the
      // record's field stays for one in the band; the database keeps it. An ATIS may also be
      // broadcast on a VOR (113.75 at Heathrow), which the navigation radio receives.
      const Band band = slot.field == AirportRecord::Atis ? kAtisBand : kCommunicationBand;
      if (!InBand(*mhz * 1000, band)) return;
      const int thisRank = slot.rank;
      if (thisRank <= rank) return;
      const std::string text = FrequencyText(std::llround(*mhz * 1000), true);
      if (text.empty()) return;
      rank = thisRank;
      Put<AirportRecord>(result_.airports[*airport], slot.field, text);
      ++tally_->taken;
      return;
    }
  }

  // navaids.csv
  enum NavaidColumn : size_t { NIdent, NName, NType, NKhz, NLat, NLon, NCountry, NAirport };
  static constexpr std::string_view kNavaidColumns[] = {
      "ident",        "name",          "type",        "frequency_khz",
      "latitude_deg", "longitude_deg", "iso_country", "associated_airport"};

  bool NavaidHeader(CsvFields header, const std::string& name) {
    if (!NeedColumns(header, kNavaidColumns, name, navaidColumns_, result_.error)) return false;
    navaidExtra_.index = FindColumns(header, kNavaidExtra);
    return true;
  }

  enum NavaidExtra : size_t { NId, NFilename, NElevation, NDme, NSlaved, NMagnetic, NPower };
  static constexpr std::string_view kNavaidExtra[] = {"id",
                                                      "filename",
                                                      "elevation_ft",
                                                      "dme_channel",
                                                      "slaved_variation_deg",
                                                      "magnetic_variation_deg",
                                                      "power"};

  // What knows a navaid from one import to the next: its id; without the id column the
  // published file name, else what together names one aid.
  std::string NavaidSourceId(CsvFields f) const {
    const Columns& c = navaidColumns_;
    if (const std::string_view id = Field(f, navaidExtra_[NId]); !id.empty())
      return std::string(id);
    if (const std::string_view file = Field(f, navaidExtra_[NFilename]); !file.empty())
      return std::string(file);
    return std::string(Field(f, c[NIdent])) + "/" + std::string(Field(f, c[NType])) + "/" +
           std::string(Field(f, c[NCountry]));
  }

  void KeepNavaid(CsvFields f, const std::string& ident, double lat, double lon,
                  const std::optional<double>& khz) {
    const Columns& c = navaidColumns_;
    const Columns& x = navaidExtra_;
    FacilityDetails details;
    details.kind = FacilityKind::Waypoint;
    details.sourceIdent = Field(f, c[NIdent]);
    details.sourceId = NavaidSourceId(f);
    details.ident = ident;
    details.name = Field(f, c[NName]);
    details.type = Field(f, c[NType]);
    details.lat = lat;
    details.lon = lon;
    details.elevationFeet = NumberField(Field(f, x[NElevation]));
    details.country = Field(f, c[NCountry]);
    NavaidDetails navaid;
    navaid.type = details.type;
    navaid.frequencyKhz = khz;
    navaid.dmeChannel = Field(f, x[NDme]);
    navaid.slavedVariation = NumberField(Field(f, x[NSlaved]));
    navaid.magneticVariation = NumberField(Field(f, x[NMagnetic]));
    navaid.power = Field(f, x[NPower]);
    navaid.associatedAirport = Field(f, c[NAirport]);
    details.navaid = std::move(navaid);
    result_.waypointDetails.push_back(std::move(details));
  }

  void NavaidRow(CsvFields f, int64_t line) {
    const Columns& c = navaidColumns_;
    rows_->ids.emplace(NavaidSourceId(f));
    double lat = 0, lon = 0;
    std::optional<double> khz;
    if (!Position(f, c[NLat], c[NLon], line, lat, lon)) return;
    if (!OptionalNumber(f, c[NKhz], "frequency", line, khz)) return;
    const std::string_view type = Field(f, c[NType]);
    if (!Listed(options_.navaidTypes, type)) return Skip(SkipReason::Type);
    if (lat < 0 || lon > 0) return Skip(SkipReason::SouthOrEast);
    const std::string state = NavaidState(Field(f, c[NCountry]), Field(f, c[NAirport]), lat, lon);
    if (const auto reason = Outside(lat, lon, state)) return Skip(*reason);
    const auto ident = UsableIdent(Field(f, c[NIdent]));
    if (!ident) return Skip(SkipReason::NoIdentifier);

    std::string record(static_cast<size_t>(WaypointRecord::kLength), ' ');
    std::string name = NavaidName(Field(f, c[NName]), type);
    if (name.empty()) name = *ident;
    Put<WaypointRecord>(record, WaypointRecord::Name, name);
    Put<WaypointRecord>(record, WaypointRecord::State, state);
    Put<WaypointRecord>(record, WaypointRecord::Ident, *ident);
    Put<WaypointRecord>(record, WaypointRecord::Lat, LatitudeText(f, c[NLat], lat));
    Put<WaypointRecord>(record, WaypointRecord::Lon, LongitudeText(f, c[NLon], lon));
    // An NDB is tuned in kHz (373), the VHF aids in MHz (116.8 for 116800 kHz); one outside
    // its band leaves the field blank (the database keeps it).
    const bool ndb = type.substr(0, 3) == "NDB";
    if (khz && InBand(ndb ? *khz * 1000 : *khz, ndb ? kNdbBand : kVorBand)) {
      const auto thousandths = std::llround(ndb ? *khz * 1000 : *khz);
      Put<WaypointRecord>(record, WaypointRecord::Freq, FrequencyText(thousandths, !ndb));
    }
    result_.waypoints.push_back(std::move(record));
    KeepNavaid(f, *ident, lat, lon, khz);
    ++tally_->taken;
  }

  // The state of a navaid in the United States or Canada: its airport's, else the nearest
  // airport's of the same country; elsewhere the country code.
  std::string NavaidState(std::string_view country, std::string_view airport, double lat,
                          double lon) {
    if (country != "US" && country != "CA") return StateOf(country, "");
    const auto known = knownByIdent_.find(airport);
    // The country must agree as well; otherwise a navaid could be given the state of an airport
    // across the border.
    if (known != knownByIdent_.end() && known_[known->second].country == country)
      return known_[known->second].state;
    const KnownAirport* nearest = Nearest(country, lat, lon);
    return nearest ? nearest->state : StateOf(country, "");
  }

  // Floor, not truncation, keeps the cells equally wide across zero: -0.5 falls in cell -1 and 0.5
  // in cell 0, where a plain cast would put both in 0.
  static int Cell(double degrees) { return static_cast<int>(std::floor(degrees)); }
  static int64_t CellKey(int latCell, int lonCell) {
    // The offsets make stored parts non-negative, and the factor 1000 exceeds the span of
    // longitudes, so keys do not collide: cells 47 and -123 give 137 * 1000 + 57 = 137057.
    return int64_t{latCell + 90} * 1000 + (lonCell + 180);
  }

  // The nearest known airport of `country`, searched in squares of whole degrees around the
  // position, widening until no nearer one can lie further out (at most 10 degrees away).
  const KnownAirport* Nearest(std::string_view country, double lat, double lon) {
    // Built at the first search, which comes only while navaids are read. known_ is complete by
    // then, so the indexes kept here and the pointer returned below stay valid.
    if (!gridBuilt_) {
      for (size_t a = 0; a < known_.size(); ++a)
        if (known_[a].country == "US" || known_[a].country == "CA")
          grid_[CellKey(Cell(known_[a].lat), Cell(known_[a].lon))].push_back(a);
      gridBuilt_ = true;
    }
    const int latCell = Cell(lat), lonCell = Cell(lon);
    // A degree of longitude narrows toward the pole, so the width is taken 10 degrees further
    // north, the furthest the search goes. At 50 N this is cos 60, or 0.5.
    const double shrink =
        std::max(0.05, std::cos((std::min(89.0, std::fabs(lat) + 10)) * std::numbers::pi / 180));
    const KnownAirport* best = nullptr;
    double bestDistance = 1e18;
    for (int ring = 0; ring <= 10; ++ring) {
      // Everything in this ring and beyond is at least (ring - 1) cells away.
      const double least = std::max(0, ring - 1) * shrink;
      // Both sides are squared degrees. With a shrink of 0.5, ring 5 is at least 4 * 0.5 = 2 away,
      // so the search ends there if the best squared distance is below 4.
      if (best && least * least > bestDistance) break;
      for (int dlat = -ring; dlat <= ring; ++dlat)
        for (int dlon = -ring; dlon <= ring; ++dlon) {
          // Only the border of the square is visited, as the inner cells belonged to earlier
          // rings.
          if (std::max(std::abs(dlat), std::abs(dlon)) != ring) continue;
          const auto cell = grid_.find(CellKey(latCell + dlat, lonCell + dlon));
          if (cell == grid_.end()) continue;
          for (size_t a : cell->second) {
            const KnownAirport& k = known_[a];
            if (k.country != country) continue;
            const double north = k.lat - lat;
            const double east = (k.lon - lon) * std::cos(lat * std::numbers::pi / 180);
            // A flat approximation with east-west degrees scaled by the cosine of the latitude.
            // The square root is left out because distances are only compared.
            const double distance = north * north + east * east;
            if (distance < bestDistance) {
              bestDistance = distance;
              best = &k;
            }
          }
        }
    }
    return best;
  }

  std::filesystem::path folder_;
  const ImportOptions& options_;
  const ReadProgress& progress_;
  ImportResult result_;
  FileTally* tally_ = nullptr;
  std::string file_;
  bool keepKnown_ = false;
  SourceRows* rows_ = nullptr;  // the file's source ids, for airports.csv and navaids.csv
  Columns airportColumns_, runwayColumns_, frequencyColumns_, navaidColumns_;
  Columns airportExtra_, runwayExtra_, navaidExtra_;
  int frequencyDescription_ = -1;
  int runwayRef_ = -1, frequencyRef_ = -1;  // the airport_ref columns
  bool airportsHaveIds_ = false;            // airports.csv has its id column
  IdentMap importedByIdent_;                // airports.csv ident -> record
  IdentMap importedById_;                   // airports.csv id -> record
  std::vector<Runways> runways_;            // per imported airport
  std::vector<Ranks> frequencies_;          // per imported airport
  std::vector<KnownAirport> known_;
  IdentMap knownByIdent_;
  // Cell key to indexes in known_, holding airports of the United States and Canada only.
  std::unordered_map<int64_t, std::vector<size_t>> grid_;
  bool gridBuilt_ = false;
};

}  // namespace

std::vector<std::string> SplitList(std::string_view text, bool capitals) {
  std::vector<std::string> list;
  size_t begin = 0;
  // The test is <= because a text ending in a comma leaves begin at its size, where substr still
  // gives an empty entry. Empty entries are dropped, so "a, ,b," gives "a" and "b".
  while (begin <= text.size()) {
    size_t end = text.find(',', begin);
    if (end == std::string_view::npos) end = text.size();
    std::string_view entry = text.substr(begin, end - begin);
    while (!entry.empty() && (entry.front() == ' ' || entry.front() == '\t'))
      entry.remove_prefix(1);
    while (!entry.empty() && (entry.back() == ' ' || entry.back() == '\t')) entry.remove_suffix(1);
    if (!entry.empty()) {
      std::string item(entry);
      if (capitals)
        for (char& ch : item)
          if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
      list.push_back(std::move(item));
    }
    begin = end + 1;
  }
  return list;
}

std::optional<GeoBox> ParseBox(std::string_view text, std::string& error) {
  const std::vector<std::string> parts = SplitList(text, false);
  double values[4] = {};
  bool numbers = parts.size() == 4;
  for (size_t i = 0; numbers && i < 4; ++i) {
    const auto value = NumberField(parts[i]);
    numbers = value.has_value();
    if (numbers) values[i] = *value;
  }
  // The commas are counted too because SplitList drops empty entries: "49,,45,125,116" yields four
  // numbers but has four commas, and is refused.
  if (!numbers || std::count(text.begin(), text.end(), ',') != 3) {
    error = "four numbers of degrees N,S,W,E are needed, such as 49,45,125,116";
    return std::nullopt;
  }
  // West longitudes may be typed with or without a minus sign: -125 and 125 give the same edge.
  GeoBox box{values[0], values[1], std::fabs(values[2]), std::fabs(values[3])};
  if (box.north < 0 || box.north > 90 || box.south < 0 || box.south > 90) {
    error = "the latitudes must be degrees north from 0 to 90";
  } else if (box.west > 180 || box.east > 180) {
    error = "the longitudes must be degrees west from 0 to 180";
  } else if (box.north < box.south) {
    error = "the northern edge lies south of the southern one";
  } else if (box.west < box.east) {
    error = "the western edge lies east of the eastern one";
  } else {
    return box;
  }
  return std::nullopt;
}

const char* SkipReasonText(SkipReason reason) {
  switch (reason) {
    case SkipReason::Malformed:
      return "malformed line";
    case SkipReason::Type:
      return "not of the chosen types";
    case SkipReason::SouthOrEast:
      return "south or east";
    case SkipReason::Box:
      return "outside the box";
    case SkipReason::State:
      return "outside the states";
    case SkipReason::NoIdentifier:
      return "no usable identifier";
  }
  return "";
}

ImportResult ReadOurAirports(const std::filesystem::path& folder, const ImportOptions& options,
                             const ReadProgress& progress) {
  Reader reader(folder, options, progress);
  return reader.Run();
}

std::vector<std::string> SummaryLines(const ImportSummary& summary) {
  std::vector<std::string> lines;
  for (const ImportProblem& p : summary.problems)
    lines.push_back(p.file + ":" + std::to_string(p.line) + ": " + p.what + ", line skipped");
  const auto tallyLine = [&](const char* file, const FileTally& t, const char* taken) {
    // A file that was absent or had no rows gets no line.
    if (t.read == 0) return;
    std::string line = std::string(file) + ": " + std::to_string(t.read) + " read, " +
                       std::to_string(t.taken) + " " + taken;
    std::string reasons;
    int64_t skipped = 0;
    // The index serves as the SkipReason itself, so the enumerators must run from 0 without gaps.
    for (int r = 0; r < kSkipReasonCount; ++r) {
      const int64_t n = t.skipped[static_cast<size_t>(r)];
      if (n == 0) continue;
      skipped += n;
      if (!reasons.empty()) reasons += ", ";
      reasons += std::to_string(n) + " " + SkipReasonText(static_cast<SkipReason>(r));
    }
    // With 10 lines read and 7 taken this gives "airports.csv: 10 read, 7 imported, 3 skipped (2
    // not of the chosen types, 1 outside the box)".
    if (skipped > 0) line += ", " + std::to_string(skipped) + " skipped (" + reasons + ")";
    lines.push_back(line);
  };
  tallyLine("airports.csv", summary.airports, "imported");
  tallyLine("runways.csv", summary.runways, "used");
  tallyLine("airport-frequencies.csv", summary.frequencies, "used");
  tallyLine("navaids.csv", summary.navaids, "imported");
  return lines;
}

}  // namespace skyplot
