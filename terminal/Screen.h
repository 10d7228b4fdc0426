// The in-memory 25 x 80 text screen: code-page-437 bytes with colours, a cursor and the
// current colours. Everything the program draws goes here; a Terminal only presents it.
// Rows 1 to 24 are the text viewport that scrolls; row 25 never scrolls, and text reaches it
// only after the cursor has been put there.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace skyplot {

constexpr int kScreenRows = 25;
constexpr int kScreenColumns = 80;
constexpr int kViewportLastRow = 24;
constexpr int kBlink = 16;  // added to a foreground colour for blinking text

// The double-line frame characters of code page 437.
namespace box {
constexpr uint8_t kTopLeft = 201;
constexpr uint8_t kTopRight = 187;
constexpr uint8_t kBottomLeft = 200;
constexpr uint8_t kBottomRight = 188;
constexpr uint8_t kHorizontal = 205;
constexpr uint8_t kVertical = 186;
}  // namespace box

// One screen cell: the CP437 byte, the foreground 0..31 (16 added for blink) and the
// background 0..15.
struct Cell {
  uint8_t ch = ' ';
  uint8_t foreground = 0;
  uint8_t background = 7;
  bool operator==(const Cell&) const = default;
};

struct Screen {
  std::array<Cell, kScreenRows * kScreenColumns> cells{};
  int row = 1;     // cursor row, 1..25
  int column = 1;  // cursor column, 1..80; 81 means the next character wraps first
  uint8_t foreground = 0;
  uint8_t background = 7;
  bool blockCursor = false;  // the field editor shows a block cursor

  // The cell at (r, c), 1-based. A position off the screen is a programming error and throws
  // IllegalFunctionCall (5) rather than touching memory outside the screen.
  Cell& At(int r, int c) { return cells[IndexOf(r, c)]; }
  const Cell& At(int r, int c) const { return cells[IndexOf(r, c)]; }
  // The 80 bytes of a row, as stored.
  std::string RowText(int r) const;

 private:
  static size_t IndexOf(int r, int c);
};

// Every cell a space in the current colours; cursor to row 1, column 1.
void ClearScreen(Screen& screen);
// Cursor to (row, column), rows 1..25, columns 1..80; anywhere else is error 5 and the
// cursor stays where it was.
void Locate(Screen& screen, int row, int column);
// Current colours for later writes: foreground 0..31 (16 added for blinking), background
// 0..15. Values outside the ranges wrap: foreground modulo 32, background modulo 16, so a
// hand-edited colour never reaches the terminal out of range.
void SetColors(Screen& screen, int foreground, int background);
// The colour numbers SetColors stores for any foreground or background number.
uint8_t ForegroundColor(int foreground);
uint8_t BackgroundColor(int background);
// Writes bytes at the cursor in the current colours. Writing column 80 leaves the cursor
// behind the row (column 81): the wrap waits for the next character, so a row filled to its
// end and then ended takes one line end, not two.
void PutText(Screen& screen, std::string_view bytes);
// Cursor to column 1 of the next row. On row 24 the viewport scrolls up one row first. Row
// 25 has no next row and takes part in no scrolling: its line end puts the cursor at column
// 1 of row 24, the foot of the viewport, and moves nothing.
void PutLineEnd(Screen& screen);
// Rows 1..24 up by one, row 24 blank in the current colours; row 25 untouched.
void ScrollViewport(Screen& screen);
// The cursor column as the program sees it (1..80).
int CursorColumn(const Screen& screen);

}  // namespace skyplot
