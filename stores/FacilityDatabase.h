// The facility database DETAILS.DB beside the record files: everything the public airport
// data says of each imported record that its fixed fields cannot hold (every code, every
// runway and frequency, a navaid's variations), and where the data came from. The records
// stay the program's own store: the planner and the commands work without this file, and
// only `import` writes it, whole, under the journal of the facility files.
//
// An SQLite file; `PRAGMA user_version` holds kDetailsSchema, `PRAGMA application_id`
// kDetailsApplicationId. Tables (every text UTF-8, every number a plain SQL number):
//   facility(kind 'airport'|'waypoint', record, source_id, ident, icao, iata, local_code,
//            gps_code, source_ident, name, type, lat, lon, elevation_ft, municipality,
//            region, country, withdrawn, record_bytes)      one row a record
//   code(code, kind, record)             every code of a record, in capitals, for look-ups
//   runway(kind, record, seq, le_ident, le_heading, he_ident, he_heading, length_ft,
//          width_ft, surface, lighted, closed)
//   frequency(kind, record, seq, type, description, mhz)
//   navaid(kind, record, type, frequency_khz, dme_channel, slaved_variation,
//          magnetic_variation, power, associated_airport)
//   source_file(seq, name, size, sha256, newest)          provenance, one row a file read
//   import(imported_at, folder)                          one row: the import that wrote it
// Latitudes are degrees north, longitudes degrees east (west negative), as published;
// variations are degrees, east positive.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "stores/FacilityLayout.h"

namespace skyplot {

inline constexpr const char* kDetailsFileName = "DETAILS.DB";
// The layout above. A file of a higher version was written by a newer program.
inline constexpr int kDetailsSchema = 1;
inline constexpr int32_t kDetailsApplicationId = 0x534B5944;  // "SKYD"

// DETAILS.DB in a data folder.
std::filesystem::path DetailsPath(const std::filesystem::path& dataFolder);

// The files another SQLite program's session leaves beside a database it wrote to ("-journal",
// "-wal", "-shm"): never this program's, which only replaces the file whole and reads it as
// unchanging. Those beside `details` (and beside the file it links to), by name.
std::vector<std::string> ForeignJournalsBeside(const std::filesystem::path& details);
// Removes them, so that no later session of that program plays an old journal into a new
// file: for the holder of the installation lock, as part of replacing the file. The names
// removed; one that cannot be removed is an error (SkyError), the others then stay.
std::vector<std::string> RemoveForeignJournals(const std::filesystem::path& details);

struct RunwayDetails {
  std::string lowIdent, highIdent;                // "16L", "34R"; either may be empty
  std::optional<double> lowHeading, highHeading;  // degrees true
  std::optional<double> lengthFeet, widthFeet;
  std::string surface;  // as published: "ASP", "WATER", "GRVL"
  bool lighted = false;
  bool closed = false;
};

struct FrequencyDetails {
  std::string type;         // "TWR", "GND", "ATIS", ... as published
  std::string description;  // "SEATTLE TWR"
  double mhz = 0;
};

struct NavaidDetails {
  std::string type;                         // "VORTAC", "NDB", ...
  std::optional<double> frequencyKhz;       // 116800 for 116.8 MHz, 373 for 373 kHz
  std::string dmeChannel;                   // "113X"
  std::optional<double> slavedVariation;    // the variation its radials are aligned to
  std::optional<double> magneticVariation;  // the variation at its site
  std::string power;                        // "HIGH", "LOW", ...
  std::string associatedAirport;            // the airport's source ident ("KSEA")
};

// One record's details. The codes are as published, in capitals; empty where there is none.
struct FacilityDetails {
  FacilityKind kind = FacilityKind::Airport;
  int16_t record = 0;
  std::string sourceId;  // the source's id of the facility: what a later import knows it by
  std::string ident;     // the record's identifier as imported ("BFI")
  std::string icao, iata, localCode, gpsCode;
  std::string sourceIdent;  // the source's own ident column ("KBFI")
  std::string name;         // the full name as published
  std::string type;         // "large_airport", "VORTAC", ...
  double lat = 0, lon = 0;
  std::optional<double> elevationFeet;
  std::string municipality, region, country;
  bool withdrawn = false;   // gone from the data of the last import, record kept
  std::string recordBytes;  // the record as the import last wrote it
  std::vector<RunwayDetails> runways;
  std::vector<FrequencyDetails> frequencies;
  std::optional<NavaidDetails> navaid;
};

struct SourceFileDetails {
  std::string name;    // "airports.csv"
  int64_t size = 0;    // bytes
  std::string sha256;  // lower-case hex
  std::string newest;  // the file's date, UTC, "2026-08-22T04:10:00Z"
};

struct Provenance {
  std::string importedAt;  // UTC, as newest
  std::string folder;      // the folder the files were read from
  std::vector<SourceFileDetails> files;
};

// What a whole DETAILS.DB holds.
struct DetailsContent {
  std::vector<FacilityDetails> facilities;
  Provenance provenance;
};

// The bytes of a database file holding `content`: for StagedFile, so that the file is
// replaced whole with the record files. Errors as SkyError.
std::string DetailsDatabaseBytes(const DetailsContent& content);

// An open DETAILS.DB, read only.
class DetailsDatabase;
struct DetailsDatabaseCloser {
  void operator()(DetailsDatabase* db) const noexcept;
};
using DetailsHandle = std::unique_ptr<DetailsDatabase, DetailsDatabaseCloser>;

struct OpenedDetails {
  DetailsHandle db;      // null when missing or unusable
  bool missing = false;  // no file: an installation imported before the database, or never
  std::string error;     // why an existing file cannot be used, in one line ("DETAILS.DB: ...")
};

// Opens `path` for reading only and checks it is a database of this layout (its application
// id and schema version); a file that is garbage, another program's, of a newer version or
// unreadable gives `error` and no handle. Nothing is ever written to it.
OpenedDetails OpenDetails(const std::filesystem::path& path);

// The details of record `record` of `kind`, runways, frequencies and navaid data included;
// none when the database has no such record. Errors (a file damaged past its first page) as
// SkyError.
std::optional<FacilityDetails> LookUpDetails(const DetailsDatabase& db, FacilityKind kind,
                                             int16_t record);

// A record one of whose codes is `code`.
struct CodeMatch {
  FacilityKind kind;
  int16_t record;
};

// The records one of whose codes (identifier, ICAO, IATA, local, GPS or the source's ident)
// is `code`, in any case, through an index: airports first, then waypoints, each by record
// number. Blanks around `code` are ignored; an empty code finds nothing.
std::vector<CodeMatch> FindByCode(const DetailsDatabase& db, std::string_view code);

// Where the data came from and when.
Provenance ReadProvenance(const DetailsDatabase& db);

// Every record's details, for an import that brings them up to date.
DetailsContent ReadAllDetails(const DetailsDatabase& db);

}  // namespace skyplot
