// Reading the scripted screen in tests.
//
// A picture is a rectangle of the screen as the terminal shows it, in UTF-8, so that an
// expected screen is written as the screen itself:
//
//   EXPECT_EQ(Picture(screen, 3, 19, 5, 26), R"(
//   ╔══════╗
//   ║ TEXT ║
//   ╚══════╝
//   )");
//
// The byte readers (Cells, Columns, Trimmed, Shows, RowHas) give the code-page-437 bytes as
// the screen stores them. Frames of a scripted run are found by what they show.
#pragma once

#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "terminal/Screen.h"
#include "tests/support/ScriptedTerminal.h"
#include "text/Cp437.h"

namespace skyplot::testing {

// `count` cells of `row` from `column` (1-based), as stored.
inline std::string Cells(const Screen& screen, int row, int column, int count) {
  return screen.RowText(row).substr(static_cast<size_t>(column - 1), static_cast<size_t>(count));
}

// Columns from..to (1-based, inclusive) of a row, as stored.
inline std::string Columns(const Screen& screen, int row, int from, int to) {
  return Cells(screen, row, from, to - from + 1);
}

// The whole row as stored, trailing blanks cut.
inline std::string Trimmed(const Screen& screen, int row) {
  std::string text = screen.RowText(row);
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

// Whether `text` stands at (row, column), as stored.
inline bool Shows(const Screen& screen, int row, int column, std::string_view text) {
  const std::string stored = screen.RowText(row);
  const auto at = static_cast<size_t>(column - 1);
  return at <= stored.size() && std::string_view(stored).substr(at, text.size()) == text;
}

// Whether `text` stands anywhere on the row, as stored.
inline bool RowHas(const Screen& screen, int row, std::string_view text) {
  return screen.RowText(row).find(text) != std::string::npos;
}

// Whether `text` stands anywhere on the screen, on one row.
inline bool ScreenHas(const Screen& screen, std::string_view text) {
  for (int r = 1; r <= kScreenRows; ++r)
    if (RowHas(screen, r, text)) return true;
  return false;
}

// How many cells of the screen hold the byte `ch`.
inline int CountChar(const Screen& screen, uint8_t ch) {
  return static_cast<int>(std::count_if(screen.cells.begin(), screen.cells.end(),
                                        [ch](const Cell& cell) { return cell.ch == ch; }));
}

// The UTF-8 bytes of one character.
inline void AppendUtf8(std::string& out, char32_t ch) {
  if (ch < 0x80) {
    out.push_back(static_cast<char>(ch));
  } else if (ch < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (ch >> 6)));
    out.push_back(static_cast<char>(0x80 | (ch & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xE0 | (ch >> 12)));
    out.push_back(static_cast<char>(0x80 | ((ch >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (ch & 0x3F)));
  }
}

// Rows top..bottom, columns left..right (1-based, inclusive) as the terminal shows them, in
// UTF-8. The text starts with a line end and every row ends with one, so that an expected
// picture is a raw string whose rows start in the first column of the source; each row's
// trailing blanks are left off, so no source line ends in spaces.
inline std::string Picture(const Screen& screen, int top, int left, int bottom, int right) {
  std::string picture = "\n";
  for (int r = top; r <= bottom; ++r) {
    std::string row;
    for (int c = left; c <= right; ++c) AppendUtf8(row, Cp437ToUnicode(screen.At(r, c).ch));
    row.erase(row.find_last_not_of(' ') + 1);
    picture.append(row).push_back('\n');
  }
  return picture;
}

// The whole screen as a picture.
inline std::string Picture(const Screen& screen) {
  return Picture(screen, 1, 1, kScreenRows, kScreenColumns);
}

// Every frame of a scripted run (the screen at each key wait) that shows `text` on one of its
// rows, in order.
inline std::vector<const Screen*> FramesShowing(const ScriptedTerminal& terminal,
                                                std::string_view text) {
  std::vector<const Screen*> found;
  for (const Screen& frame : terminal.Frames())
    if (ScreenHas(frame, text)) found.push_back(&frame);
  return found;
}

// The first frame that shows `text`. A run that never showed it fails the test with the last
// screen in the message.
inline const Screen& FrameShowing(const ScriptedTerminal& terminal, std::string_view text) {
  const std::vector<const Screen*> found = FramesShowing(terminal, text);
  if (found.empty()) {
    std::string message = "no frame of " + std::to_string(terminal.Frames().size()) + " shows \"" +
                          std::string(text) + "\"";
    if (!terminal.Frames().empty())
      message += "; the last one:\n" + ScreenDump(terminal.Frames().back());
    throw std::runtime_error(message);
  }
  return *found.front();
}

}  // namespace skyplot::testing
