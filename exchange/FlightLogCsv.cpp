/*
 * Builds the whole csv in memory: the headings and then each row pass field by field through
 * AppendField, which adds the separators and leaves the quoting to libcsv.
 */
#include "exchange/FlightLogCsv.h"

#include <csv.h>

#include <array>
#include <string_view>

#include "exchange/Utf8Text.h"

namespace skyplot {
namespace {

constexpr std::array<const char*, 14> kHeadings{
    "Point",          "Latitude", "Longitude",  "Magnetic course", "True course", "Leg distance",
    "Total distance", "Leg time", "Total time", "Leg fuel",        "Total fuel",  "Wind",
    "Ground speed",   "Drift"};

void AppendField(std::string& line, std::string_view utf8) {
  // An empty line means the first field. Later fields find at least the quotes of the one before,
  // so even empty texts keep their commas.
  if (!line.empty()) line += ',';
  // Quoted, every quote doubled: at most twice the text and the two quotes.
  std::string quoted(2 * utf8.size() + 2, '\0');
  const size_t written = csv_write(quoted.data(), quoted.size(), utf8.data(), utf8.size());
  quoted.resize(written);
  line += quoted;
}

}  // namespace

std::string WriteFlightLogCsv(const std::vector<FlightLogCsvRow>& rows) {
  std::string out;
  std::string line;
  for (const char* heading : kHeadings) AppendField(line, heading);
  out += line + "\r\n";
  for (const FlightLogCsvRow& r : rows) {
    line.clear();
    // Same order as kHeadings, since nothing but position ties a value to its heading.
    for (const std::string* text :
         {&r.point, &r.latitude, &r.longitude, &r.magneticCourse, &r.trueCourse, &r.legDistance,
          &r.totalDistance, &r.legTime, &r.totalTime, &r.legFuel, &r.totalFuel, &r.wind,
          &r.groundSpeed, &r.drift}) {
      AppendField(line, Utf8FromCp437(*text));
    }
    out += line + "\r\n";
  }
  return out;
}

}  // namespace skyplot
