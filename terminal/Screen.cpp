#include "terminal/Screen.h"

#include <algorithm>

#include "core/Error.h"

namespace skyplot {

size_t Screen::IndexOf(int r, int c) {
  if (r < 1 || r > kScreenRows || c < 1 || c > kScreenColumns)
    Fail(ErrorCode::IllegalFunctionCall, "screen cell row " + std::to_string(r) + ", column " +
                                             std::to_string(c) + " is off the 25 x 80 screen");
  return static_cast<size_t>((r - 1) * kScreenColumns + (c - 1));
}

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
  // Off the screen is the same fault as a cell off the screen, so a row worked out wrongly
  // fails loudly instead of writing over row 25.
  if (row < 1 || row > kScreenRows || column < 1 || column > kScreenColumns)
    Fail(ErrorCode::IllegalFunctionCall, "cursor row " + std::to_string(row) + ", column " +
                                             std::to_string(column) + " is off the 25 x 80 screen");
  screen.row = row;
  screen.column = column;
}

namespace {

uint8_t Wrapped(int value, int range) {
  return static_cast<uint8_t>(((value % range) + range) % range);
}

}  // namespace

uint8_t ForegroundColor(int foreground) {
  return Wrapped(foreground, 32);
}
uint8_t BackgroundColor(int background) {
  return Wrapped(background, 16);
}

void SetColors(Screen& screen, int foreground, int background) {
  screen.foreground = ForegroundColor(foreground);
  screen.background = BackgroundColor(background);
}

void ScrollViewport(Screen& screen) {
  auto first = screen.cells.begin();
  std::copy(first + kScreenColumns, first + kViewportLastRow * kScreenColumns, first);
  std::fill(first + (kViewportLastRow - 1) * kScreenColumns,
            first + kViewportLastRow * kScreenColumns,
            Cell{' ', screen.foreground, screen.background});
}

void PutLineEnd(Screen& screen) {
  screen.column = 1;
  if (screen.row < kViewportLastRow) {
    ++screen.row;
  } else if (screen.row == kViewportLastRow) {
    ScrollViewport(screen);
  } else {
    // Row 25 lies outside the viewport: back to the viewport's last row, nothing scrolls.
    screen.row = kViewportLastRow;
  }
}

void PutText(Screen& screen, std::string_view bytes) {
  // Run by run: the part of the text that fits on the cursor's row is checked against the
  // screen once, then written cell after cell.
  while (!bytes.empty()) {
    if (screen.column > kScreenColumns) PutLineEnd(screen);
    const size_t room = static_cast<size_t>(kScreenColumns - screen.column + 1);
    const size_t run = std::min(room, bytes.size());
    Cell* cell = &screen.At(screen.row, screen.column);
    Cell written{' ', screen.foreground, screen.background};
    for (size_t i = 0; i < run; ++i) {
      written.ch = static_cast<uint8_t>(bytes[i]);
      cell[i] = written;
    }
    screen.column += static_cast<int>(run);
    bytes.remove_prefix(run);
  }
}

int CursorColumn(const Screen& screen) {
  return std::min(screen.column, kScreenColumns);
}

}  // namespace skyplot
