/*
 * Checks that OpenWindow blanks and frames a rectangle of the screen, and that CloseWindow puts
 * the covered cells back from the buffer OpenWindow filled. The tests start from a busy screen
 * that holds no blank and no frame character, then compare single cells, whole screens or
 * character counts. Every close here passes the same rectangle its open was given.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "terminal/Window.h"
#include "tests/support/ScreenText.h"

namespace skyplot {
namespace {

using testing::CountChar;

// A screen where every cell differs from its neighbours in character and colours, so that a
// restore that puts any cell in the wrong place shows.
Screen BusyScreen() {
  Screen screen;
  // The characters run from 33 to 122, so none is a blank or one of the frame codes from 186 up:
  // row 1, column 1 gives 33 + 8 = 41. One column on adds 1 and one row down adds 7, modulo 90, so
  // a shift by one cell shows.
  for (int r = 1; r <= kScreenRows; ++r)
    for (int c = 1; c <= kScreenColumns; ++c)
      screen.At(r, c) = Cell{static_cast<uint8_t>('!' + (r * 7 + c) % 90),
                             static_cast<uint8_t>((r + c) % 32), static_cast<uint8_t>(r % 16)};
  screen.row = 3;
  screen.column = 17;
  return screen;
}

TEST(WindowTest, OpenBlanksAndFramesTheRectangleInTheWindowColours) {
  Screen screen = BusyScreen();
  const Screen before = screen;
  WindowBuffer buffer(401);
  OpenWindow(screen, 4, 1, 8, 80, 7, 0, buffer);

  for (int r = 1; r <= kScreenRows; ++r)
    for (int c = 1; c <= kScreenColumns; ++c) {
      SCOPED_TRACE(::testing::Message() << "row " << r << " column " << c);
      const Cell& cell = screen.At(r, c);
      if (r < 4 || r > 8) {
        EXPECT_EQ(cell, before.At(r, c));
        continue;
      }
      uint8_t expected = ' ';
      if (r == 4)
        expected = c == 1 ? 201 : c == 80 ? 187 : 205;
      else if (r == 8)
        expected = c == 1 ? 200 : c == 80 ? 188 : 205;
      else if (c == 1 || c == 80)
        expected = 186;
      // The colours passed to OpenWindow as 7, 0 stand in the cell in the opposite order, 0 before
      // 7.
      EXPECT_EQ(cell, (Cell{expected, 0, 7}));
    }
  EXPECT_EQ(screen.row, 3);
  EXPECT_EQ(screen.column, 17);
}

TEST(WindowTest, CloseRestoresTheCoveredCellsExactly) {
  struct Case {
    const char* name;
    int16_t top, left, bottom, right;
  } cases[] = {
      {"the duplicate-check window", 4, 1, 8, 80},
      {"a small window inside the screen", 10, 30, 14, 50},
      {"a window reaching row 25", 21, 5, 25, 75},
      // Cells past the screen edge are neither saved nor drawn.
      {"a window partly off the screen", 23, 70, 27, 85},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Screen screen = BusyScreen();
    const Screen before = screen;
    WindowBuffer buffer;
    OpenWindow(screen, c.top, c.left, c.bottom, c.right, 1, 15, buffer);
    // Without this check an OpenWindow that drew nothing would pass the comparison after the
    // close.
    EXPECT_NE(screen.cells, before.cells);
    const WindowBuffer saved = buffer;
    CloseWindow(screen, c.top, c.left, c.bottom, c.right, 0, 0, buffer);
    EXPECT_EQ(screen.cells, before.cells);
    EXPECT_EQ(buffer, saved);
  }
}

TEST(WindowTest, WindowsOfHeightOrWidthTwoKeepOnlyCornersOnThatSide) {
  Screen screen = BusyScreen();
  WindowBuffer buffer;
  OpenWindow(screen, 10, 20, 11, 40, 7, 0, buffer);
  EXPECT_EQ(CountChar(screen, 186), 0);
  EXPECT_EQ(screen.At(10, 20).ch, 201);
  EXPECT_EQ(screen.At(11, 40).ch, 188);
  EXPECT_EQ(screen.At(10, 21).ch, 205);

  // A fresh screen drops the 205s of the first window, which would spoil the count below.
  screen = BusyScreen();
  OpenWindow(screen, 10, 20, 15, 21, 7, 0, buffer);
  EXPECT_EQ(CountChar(screen, 205), 0);
  EXPECT_EQ(screen.At(10, 21).ch, 187);
  EXPECT_EQ(screen.At(15, 20).ch, 200);
  EXPECT_EQ(screen.At(12, 20).ch, 186);
}

TEST(WindowTest, AShortBufferRestoresOnlyWhatItHolds) {
  Screen screen = BusyScreen();
  const Screen before = screen;
  WindowBuffer buffer;
  OpenWindow(screen, 2, 2, 4, 4, 7, 0, buffer);
  buffer.resize(3);  // the top row of the window only
  CloseWindow(screen, 2, 2, 4, 4, 0, 0, buffer);
  for (int c = 2; c <= 4; ++c) EXPECT_EQ(screen.At(2, c), before.At(2, c));
  // Row 3 lies past the three saved cells, so its left edge keeps the frame character.
  EXPECT_EQ(screen.At(3, 2).ch, 186);
}

}  // namespace
}  // namespace skyplot
