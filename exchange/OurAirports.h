// Reads the public OurAirports files of one folder (airports.csv and, when present,
// runways.csv, airport-frequencies.csv and navaids.csv, columns found by their header names)
// into airport and waypoint records of the stored layouts, with a summary of what was read,
// taken and skipped. Only what the records can hold is taken: north latitudes and west
// longitudes, an identifier of at most four characters. Field rules: OurAirportsFields.h.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "stores/FacilityDatabase.h"

namespace skyplot {

// A box of latitude and longitude [degrees north, degrees west], edges included.
struct GeoBox {
  double north = 90, south = 0, west = 180, east = 0;
};

struct ImportOptions {
  std::vector<std::string> states{};  // two-letter states to keep; empty keeps every state
  std::optional<GeoBox> box{};
  // The airport types to keep (the `type` column); the default leaves out heliports, balloon
  // ports and closed fields.
  std::vector<std::string> airportTypes{"large_airport", "medium_airport", "small_airport",
                                        "seaplane_base"};
  std::vector<std::string> navaidTypes{"VOR", "VOR-DME", "VORTAC", "NDB", "NDB-DME"};
};

// "WA,OR" as {"WA", "OR"}: split at commas, blanks around each entry dropped, letters in
// capitals when `capitals`; empty entries are left out.
std::vector<std::string> SplitList(std::string_view text, bool capitals);

// "N,S,W,E" in degrees: latitudes 0 to 90 with N not below S, longitudes west 0 to 180 with
// W not east of E (a minus sign on a longitude is the CSV files' way of saying west and is
// read alike). None, and a message in `error`, for anything else.
std::optional<GeoBox> ParseBox(std::string_view text, std::string& error);

enum class SkipReason : int {
  Malformed,     // a damaged line
  Type,          // not of the chosen types
  SouthOrEast,   // a south latitude or an east longitude
  Box,           // outside the chosen box
  State,         // outside the chosen states
  NoIdentifier,  // no identifier of one to four letters and digits
};
inline constexpr int kSkipReasonCount = 6;
// "malformed line", "not of the chosen types", ... as the summary prints it.
const char* SkipReasonText(SkipReason reason);

// The rows of one file: read = taken + the sum of skipped. For runways and frequencies
// "taken" counts the rows that gave their airport a field.
struct FileTally {
  int64_t read = 0;
  int64_t taken = 0;
  std::array<int64_t, kSkipReasonCount> skipped{};
};

// A damaged line: the file's name, its line number [1-based] and what is wrong.
struct ImportProblem {
  std::string file;
  int64_t line = 0;
  std::string what;
};

struct ImportSummary {
  FileTally airports, runways, frequencies, navaids;
  std::vector<ImportProblem> problems;
};

// The source id of every row of one file, whatever the filters chose: a facility whose id is
// in none is gone from the data; one that is in a row the filters left out is not.
struct SourceRows {
  std::unordered_set<std::string> ids;
  bool damaged = false;  // a line could not be read into fields, so its id is unknown
};

struct ImportResult {
  std::string error;  // why nothing was read (a missing file or column); empty when read
  std::vector<std::string> airports;   // AIRPORT.DAT records, 67 bytes each, in file order
  std::vector<std::string> waypoints;  // SKYPLOT.DAT records, 43 bytes each, in file order
  // Everything the files say of each record, one for each of airports and of waypoints in
  // the same order (kind set, record number 0: the import places them).
  std::vector<FacilityDetails> airportDetails, waypointDetails;
  // The rows of airports.csv and of navaids.csv; none for navaids.csv when it is not there.
  std::optional<SourceRows> airportRows, navaidRows;
  // Each file read: its name, size, SHA-256 and date.
  std::vector<SourceFileDetails> files;
  ImportSummary summary;
};

// How far the reading of one file has come [bytes of its size], for a progress bar.
using ReadProgress = std::function<void(const std::string& file, size_t done, size_t total)>;

// Reads the files of `folder`. A missing airports.csv, a file that cannot be read or lacks a
// column the records need gives only `error`; the other three files are optional.
ImportResult ReadOurAirports(const std::filesystem::path& folder, const ImportOptions& options,
                             const ReadProgress& progress = {});

// The summary as lines for a person: one per damaged line ("runways.csv:17: ..."), then one
// per file that was read.
std::vector<std::string> SummaryLines(const ImportSummary& summary);

}  // namespace skyplot
