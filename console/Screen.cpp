/*
 * Draws into an in-memory grid of coloured cells, with a cursor whose rows and columns count from
 * 1. Text lands at the cursor, and line ends move it down until the viewport's last row, where the
 * viewport scrolls up instead. Rows below the viewport are never scrolled.
 */
#include "console/Screen.h"

#include <algorithm>

namespace skyplot {

std::string Screen::RowText(int r) const {
  std::string text;
  text.reserve(kScreenColumns);
  for (int c = 1; c <= kScreenColumns; ++c) text += static_cast<char>(At(r, c).ch);
  return text;
}

void ClearScreen(Screen& screen) {
  screen.cells.fill(Cell{' ', screen.foreground, screen.background});
  screen.row = 1;
  screen.column = 1;
}

void Locate(Screen& screen, int row, int column) {
  screen.row = std::clamp(row, 1, kScreenRows);
  screen.column = std::clamp(column, 1, kScreenColumns);
}

void SetColors(Screen& screen, int foreground, int background) {
  // The remainder of a negative number is negative in C++, hence the second step: -1 becomes 31,
  // and 33 becomes 1.
  screen.foreground = static_cast<uint8_t>(((foreground % 32) + 32) % 32);
  screen.background = static_cast<uint8_t>(((background % 16) + 16) % 16);
}

void SetBorder(Screen& screen, int color) {
  screen.border = static_cast<uint8_t>(((color % 16) + 16) % 16);
}

void ScrollViewport(Screen& screen) {
  auto first = screen.cells.begin();
  // The ranges overlap, which a front-to-back copy allows because the destination starts before
  // the source.
  std::copy(first + kScreenColumns, first + kViewportLastRow * kScreenColumns, first);
  std::fill(first + (kViewportLastRow - 1) * kScreenColumns, first + kViewportLastRow * kScreenColumns,
            Cell{' ', screen.foreground, screen.background});
}

void PutLineEnd(Screen& screen) {
  screen.column = 1;
  // A cursor placed below the viewport also scrolls it and returns to its last row.
  if (screen.row >= kViewportLastRow) {
    ScrollViewport(screen);
    screen.row = kViewportLastRow;
  } else {
    ++screen.row;
  }
}

void PutText(Screen& screen, std::string_view bytes) {
  for (char byte : bytes) {
    // The wrap waits for the next character, so text ending in the last column neither starts a
    // new row nor scrolls; until then the column stands one past the edge.
    if (screen.column > kScreenColumns) PutLineEnd(screen);
    screen.At(screen.row, screen.column) =
        Cell{static_cast<uint8_t>(byte), screen.foreground, screen.background};
    ++screen.column;
  }
}

// Brings that one-past column back to a cell that exists.
int CursorColumn(const Screen& screen) { return std::min(screen.column, kScreenColumns); }

}  // namespace skyplot
