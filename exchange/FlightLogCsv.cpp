/*
 * Lays out the flight log as one csv string in memory. Headings and cells go through the same
 * field writer, which decides from the text alone whether to quote. Cells are converted to UTF-8
 * before that decision, and headings go in as they stand.
 */
#include "exchange/FlightLogCsv.h"

#include <csv.h>

#include <array>
#include <string_view>

#include "exchange/Utf8Text.h"

namespace skyplot {
namespace {

// Same order as the cell list in WriteFlightLogCsv; change both together, or values land under the
// wrong heading.
constexpr std::array<const char*, 17> kHeadings{
    "Point",          "Latitude", "Longitude",   "Magnetic course", "True course", "Leg distance",
    "Total distance", "Leg time", "Total time",  "Leg fuel",        "Total fuel",  "Wind",
    "Ground speed",   "Drift",    "Leg minutes", "Total minutes",   "Drift side"};

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// "-12", "37", "9.1": what a spreadsheet and a csv reader take for a number whatever their
// locale's habits with other texts.
bool IsPlainNumber(std::string_view text) {
  if (text.starts_with('-')) text.remove_prefix(1);
  const size_t point = text.find('.');
  const std::string_view whole = text.substr(0, point);
  // Without a point the fraction counts as "0", so "37" passes, while "9." leaves it empty and is
  // quoted.
  const std::string_view fraction =
      point == std::string_view::npos ? std::string_view("0") : text.substr(point + 1);
  for (const std::string_view part : {whole, fraction})
    if (part.empty() || part.find_first_not_of("0123456789") != std::string_view::npos)
      return false;
  return IsDigit(whole.front());
}

void AppendField(std::string& line, std::string_view utf8) {
  // An empty line marks the first field; this holds even after an empty text, which is written as
  // two quotes.
  if (!line.empty()) line += ',';
  if (IsPlainNumber(utf8)) {
    line += utf8;
    return;
  }
  // Quoted, every quote doubled: at most twice the text and the two quotes.
  std::string quoted(2 * utf8.size() + 2, '\0');
  const size_t written = csv_write(quoted.data(), quoted.size(), utf8.data(), utf8.size());
  // Cuts the unused tail, which would otherwise put NUL bytes in the file.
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
    // The buffer is reused, and a leftover row would be repeated ahead of this one.
    line.clear();
    for (const std::string* text :
         {&r.point, &r.latitude, &r.longitude, &r.magneticCourse, &r.trueCourse, &r.legDistance,
          &r.totalDistance, &r.legTime, &r.totalTime, &r.legFuel, &r.totalFuel, &r.wind,
          &r.groundSpeed, &r.drift, &r.legMinutes, &r.totalMinutes, &r.driftSide}) {
      AppendField(line, Utf8FromCp437(*text));
    }
    out += line + "\r\n";
  }
  return out;
}

}  // namespace skyplot
