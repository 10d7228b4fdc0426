// The lines of the weight-and-balance sheet: an item's values and the total line as the
// screen shows them, and the printed sheet line by line, each through its template.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/LoadSheet.h"

namespace skyplot {

// Row `item` + 3 from column 26: weight, arm and moment in their fields.
std::string ItemValuesLine(const LoadItem& item);
// Row 20: "Total Loaded Airplane ..." with the total weight and the centre of gravity.
std::string TotalLine(const LoadSheet& sheet);
// The printed sheet, line by line: the heading, an empty line, every item that weighs
// something, the TOTAL line, two empty lines and the closing line.
std::vector<std::string> PrintoutLines(const LoadSheet& sheet, std::string_view aircraftName);

}  // namespace skyplot
