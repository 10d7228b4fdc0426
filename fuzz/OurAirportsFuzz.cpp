// The public airport files of any bytes, whole or as rows under the published headers: the
// reader never crashes; it either names what it could not read and gives nothing, or gives
// records of their stored lengths with positions north and west to the tenth of a minute,
// one set of details a record, every row counted once (taken or skipped), and every
// damaged line reported where it is: a line of its file, counting LF, CR LF and a bare CR.
#include <cstdint>
#include <filesystem>
#include <numeric>
#include <string>
#include <string_view>

#include "core/Position.h"
#include "exchange/OurAirports.h"
#include "fuzz/FuzzSupport.h"
#include "stores/FacilityLayout.h"

namespace {

using skyplot::fuzz::Finding;

// The files in the order the input gives them, with their published headers.
struct File {
  const char* name;
  const char* header;
};
constexpr File kFiles[] = {
    {"airports.csv",
     "\"id\",\"ident\",\"type\",\"name\",\"latitude_deg\",\"longitude_deg\",\"elevation_ft\","
     "\"continent\",\"iso_country\",\"iso_region\",\"municipality\",\"scheduled_service\","
     "\"gps_code\",\"iata_code\",\"local_code\",\"home_link\",\"wikipedia_link\",\"keywords\"\n"},
    {"runways.csv",
     "\"id\",\"airport_ref\",\"airport_ident\",\"length_ft\",\"width_ft\",\"surface\","
     "\"lighted\",\"closed\",\"le_ident\",\"le_latitude_deg\",\"le_longitude_deg\","
     "\"le_elevation_ft\",\"le_heading_degT\",\"le_displaced_threshold_ft\",\"he_ident\","
     "\"he_latitude_deg\",\"he_longitude_deg\",\"he_elevation_ft\",\"he_heading_degT\","
     "\"he_displaced_threshold_ft\"\n"},
    {"airport-frequencies.csv",
     "\"id\",\"airport_ref\",\"airport_ident\",\"type\",\"description\",\"frequency_mhz\"\n"},
    {"navaids.csv",
     "\"id\",\"filename\",\"ident\",\"name\",\"type\",\"frequency_khz\",\"latitude_deg\","
     "\"longitude_deg\",\"elevation_ft\",\"iso_country\",\"dme_frequency_khz\",\"dme_channel\","
     "\"dme_latitude_deg\",\"dme_longitude_deg\",\"dme_elevation_ft\",\"slaved_variation_deg\","
     "\"magnetic_variation_deg\",\"usageType\",\"power\",\"associated_airport\"\n"},
};

// How many lines `bytes` has, as an editor counts them: LF, CR LF and a bare CR end one.
int64_t Lines(std::string_view bytes) {
  int64_t lines = 1;
  for (size_t k = 0; k < bytes.size(); ++k) {
    if (bytes[k] == '\n' || (bytes[k] == '\r' && (k + 1 == bytes.size() || bytes[k + 1] != '\n')))
      ++lines;
  }
  return lines;
}

// A stored position text: DD-MM.T (or DDD-MM.T) within 0 to `most` degrees.
void CheckPosition(const std::string& record, int offset, size_t degreeDigits, double most) {
  const std::string text = record.substr(static_cast<size_t>(offset), degreeDigits + 5);
  for (size_t k = 0; k < text.size(); ++k) {
    const bool ok = k == degreeDigits       ? text[k] == '-'
                    : k == degreeDigits + 3 ? text[k] == '.'
                                            : text[k] >= '0' && text[k] <= '9';
    if (!ok) Finding("a position text " + text);
  }
  const skyplot::Coordinate c = skyplot::CoordinateOfText(text, degreeDigits);
  if (c.minutes >= 60 || c.degrees + c.minutes / 60 > most) Finding("a position off the chart");
}

// Every row of the airports and the navaids is taken or skipped; a runway or a frequency
// may also be passed over for a better one, so there the two stay within the rows read.
void CheckTally(const skyplot::FileTally& t, const char* file, bool every) {
  const int64_t counted = t.taken + std::accumulate(t.skipped.begin(), t.skipped.end(), int64_t{0});
  if (every ? counted != t.read : counted > t.read)
    Finding(std::string(file) + ": rows read are not those taken and skipped");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace skyplot;
  if (size == 0) return 0;
  // The first byte: rows under the headers or whole files, and the filters.
  const uint8_t mode = data[0];
  const std::string_view input(reinterpret_cast<const char*>(data) + 1, size - 1);
  const std::filesystem::path& dir = fuzz::EmptyFolder();
  std::string contents[4];
  size_t from = 0;
  for (size_t n = 0; n < 4 && from <= input.size(); ++n) {
    // The files are apart at a record separator (0x1E).
    const size_t end = std::min(input.find('\x1e', from), input.size());
    contents[n] = std::string((mode & 1) != 0 ? kFiles[n].header : "") +
                  std::string(input.substr(from, end - from));
    fuzz::WriteFile(dir / kFiles[n].name, contents[n]);
    from = end + 1;
  }
  ImportOptions options;
  if ((mode & 2) != 0) options.states = {"WA", "OR"};
  if ((mode & 4) != 0) options.box = GeoBox{49, 42, 125, 111};
  if ((mode & 8) != 0) options.airportTypes.push_back("heliport");
  const ImportResult result = ReadOurAirports(dir, options);

  if (!result.error.empty()) {
    if (!result.airports.empty() || !result.waypoints.empty())
      Finding("records beside the error " + result.error);
    if (result.error.find('\n') != std::string::npos) Finding("an error of two lines");
    return 0;
  }
  if (result.airportDetails.size() != result.airports.size() ||
      result.waypointDetails.size() != result.waypoints.size())
    Finding("details that are not one a record");
  for (const std::string& r : result.airports) {
    if (r.size() != static_cast<size_t>(AirportRecord::kLength)) Finding("an airport's length");
    CheckPosition(r, AirportRecord::kFields[static_cast<size_t>(AirportRecord::Lat)].offset, 2, 90);
    CheckPosition(r, AirportRecord::kFields[static_cast<size_t>(AirportRecord::Lon)].offset, 3,
                  180);
  }
  for (const std::string& r : result.waypoints) {
    if (r.size() != static_cast<size_t>(WaypointRecord::kLength)) Finding("a waypoint's length");
    CheckPosition(r, WaypointRecord::kFields[static_cast<size_t>(WaypointRecord::Lat)].offset, 2,
                  90);
    CheckPosition(r, WaypointRecord::kFields[static_cast<size_t>(WaypointRecord::Lon)].offset, 3,
                  180);
  }
  const ImportSummary& s = result.summary;
  CheckTally(s.airports, "airports.csv", true);
  CheckTally(s.runways, "runways.csv", false);
  CheckTally(s.frequencies, "airport-frequencies.csv", false);
  CheckTally(s.navaids, "navaids.csv", true);
  if (s.airports.taken != static_cast<int64_t>(result.airports.size()))
    Finding("airports taken are not the records");
  for (const ImportProblem& p : s.problems) {
    size_t n = 0;
    while (n < 4 && p.file != kFiles[n].name) ++n;
    if (n == 4) Finding("a problem in no file: " + p.file);
    // The header is line 1 and is never a damaged row.
    if (p.line < 2 || p.line > Lines(contents[n]))
      Finding(p.file + ":" + std::to_string(p.line) + " is no line of the file");
    for (const char c : p.what)
      if (static_cast<unsigned char>(c) < 0x20) Finding("a problem text with a control byte");
  }
  return 0;
}
