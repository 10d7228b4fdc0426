// The flight log's csv writer over rows of any texts (the input's cells apart at 0x1F, its
// rows at 0x1E): what it writes reads back with libcsv's strict parser as the header and
// the rows, cell for cell (each the text turned from code page 437 into UTF-8), one CR LF
// ended line a row with no other line break; a cell is bare only when it is a plain number.
#include <csv.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "exchange/FlightLogCsv.h"
#include "exchange/Utf8Text.h"
#include "fuzz/FuzzSupport.h"

namespace {

using skyplot::fuzz::Finding;

struct Parsed {
  std::vector<std::vector<std::string>> rows{{}};
};

bool PlainNumber(std::string_view text) {
  if (text.starts_with('-')) text.remove_prefix(1);
  const size_t point = text.find('.');
  const std::string_view whole = text.substr(0, point);
  if (whole.empty() || whole.find_first_not_of("0123456789") != std::string_view::npos)
    return false;
  if (point == std::string_view::npos) return true;
  const std::string_view fraction = text.substr(point + 1);
  return !fraction.empty() && fraction.find_first_not_of("0123456789") == std::string_view::npos;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace skyplot;
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  std::vector<FlightLogCsvRow> rows;
  for (size_t from = 0; from < input.size() && rows.size() < 100;) {
    const size_t end = std::min(input.find('\x1e', from), input.size());
    const std::string_view line = input.substr(from, end - from);
    FlightLogCsvRow row;
    std::string* cells[] = {&row.point,          &row.latitude,   &row.longitude,
                            &row.magneticCourse, &row.trueCourse, &row.legDistance,
                            &row.totalDistance,  &row.legTime,    &row.totalTime,
                            &row.legFuel,        &row.totalFuel,  &row.wind,
                            &row.groundSpeed,    &row.drift,      &row.legMinutes,
                            &row.totalMinutes,   &row.driftSide};
    size_t at = 0;
    for (std::string* cell : cells) {
      if (at > line.size()) break;
      const size_t stop = std::min(line.find('\x1f', at), line.size());
      *cell = std::string(line.substr(at, stop - at));
      at = stop + 1;
    }
    rows.push_back(row);
    from = end + 1;
  }
  const std::string csv = WriteFlightLogCsv(rows);

  // One CR LF a row and the header's, and no other CR or LF.
  size_t ends = 0;
  for (size_t k = 0; k < csv.size(); ++k) {
    if (csv[k] == '\r' && k + 1 < csv.size() && csv[k + 1] == '\n') {
      ++ends;
      ++k;
    } else if (csv[k] == '\r' || csv[k] == '\n') {
      Finding("a line break inside a row");
    }
  }
  if (ends != rows.size() + 1) Finding("not one line a row");

  Parsed parsed;
  csv_parser parser;
  if (csv_init(&parser, CSV_STRICT | CSV_STRICT_FINI | CSV_APPEND_NULL) != 0) return 0;
  auto field = [](void* s, size_t, void* p) {
    static_cast<Parsed*>(p)->rows.back().emplace_back(static_cast<const char*>(s));
  };
  auto row = [](int, void* p) { static_cast<Parsed*>(p)->rows.emplace_back(); };
  const size_t taken = csv_parse(&parser, csv.data(), csv.size(), field, row, &parsed);
  const int finished = csv_fini(&parser, field, row, &parsed);
  csv_free(&parser);
  if (taken != csv.size() || finished != 0) Finding("a csv the strict parser refuses");
  parsed.rows.pop_back();
  if (parsed.rows.size() != rows.size() + 1) Finding("rows that do not read back");
  for (size_t r = 0; r < rows.size(); ++r) {
    const FlightLogCsvRow& w = rows[r];
    const std::string* cells[] = {
        &w.point,        &w.latitude,      &w.longitude,   &w.magneticCourse, &w.trueCourse,
        &w.legDistance,  &w.totalDistance, &w.legTime,     &w.totalTime,      &w.legFuel,
        &w.totalFuel,    &w.wind,          &w.groundSpeed, &w.drift,          &w.legMinutes,
        &w.totalMinutes, &w.driftSide};
    const std::vector<std::string>& back = parsed.rows[r + 1];
    if (back.size() != std::size(cells)) Finding("a row of another number of cells");
    for (size_t c = 0; c < std::size(cells); ++c)
      if (back[c] != Utf8FromCp437(*cells[c])) Finding("a cell that reads back otherwise");
  }
  // A bare cell (not starting with a quote) is a plain number.
  size_t start = csv.find("\r\n") + 2;
  while (start < csv.size()) {
    const size_t lineEnd = csv.find("\r\n", start);
    for (size_t at = start; at <= lineEnd;) {
      if (csv[at] == '"') {  // a quoted cell: to its closing quote
        size_t k = at + 1;
        while (!(csv[k] == '"' && csv[k + 1] != '"')) k += csv[k] == '"' ? 2 : 1;
        at = k + 2;
        continue;
      }
      const size_t stop = std::min(csv.find(',', at), lineEnd);
      if (!PlainNumber(std::string_view(csv).substr(at, stop - at)))
        Finding("a bare cell that is no plain number");
      at = stop + 1;
    }
    start = lineEnd + 2;
  }
  return 0;
}
