// Reading the scripted screen as text in tests: a stretch of a row by its columns, and the
// expected text of a framed row.
#pragma once

#include <string>
#include <string_view>

#include "console/Screen.h"

namespace skyplot::testing {

// `count` cells of `row` from `column` (1-based).
inline std::string Cells(const Screen& screen, int row, int column, int count) {
  return screen.RowText(row).substr(static_cast<size_t>(column - 1), static_cast<size_t>(count));
}

// Columns from..to (1-based, inclusive) of a row.
inline std::string Columns(const Screen& screen, int row, int from, int to) {
  return Cells(screen, row, from, to - from + 1);
}

// A frame row: one edge, the inside, the other edge.
inline std::string FrameRow(char left, std::string_view inside, char right) {
  std::string row(1, left);
  row.append(inside);
  row.push_back(right);
  return row;
}

}  // namespace skyplot::testing
