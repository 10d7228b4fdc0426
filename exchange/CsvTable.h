// Reads a comma-separated file whose first line names the columns, with libcsv, keeping the
// physical line number of every row so that a damaged line can be reported where it is. A
// row that breaks the quoting or has another number of fields than the header is reported
// and skipped, and reading picks up again on the next line, so one stray quote costs that
// line and no more.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace skyplot {

using CsvFields = std::span<const std::string_view>;

struct CsvCallbacks {
  // The header's fields, once, before any row.
  std::function<void(CsvFields header)> header;
  // One well-formed row: as many fields as the header; line is where the row begins [1-based].
  std::function<void(CsvFields fields, int64_t line)> row;
  // One skipped line and what is wrong with it.
  std::function<void(int64_t line, const std::string& what)> problem;
  // How far reading has come [bytes of the whole]: now and then, and once at the end.
  std::function<void(size_t done, size_t total)> progress;
};

// Reads every row of `bytes` (a UTF-8 byte-order mark at the start is passed over). Returns
// false, with nothing delivered, when there is no header line.
bool ReadCsv(std::string_view bytes, const CsvCallbacks& callbacks);

// The column of each name in `header`, -1 for a name it lacks (names match exactly).
std::vector<int> FindColumns(CsvFields header, std::span<const std::string_view> names);

}  // namespace skyplot
