/*
 * Pins down how the 25 x 80 screen model behaves: a grid of cells, a cursor, and current colours
 * that later writes and clears use. Rows 1 to 24 form a viewport that scrolls, while row 25 stays
 * put. Column 81 means that a row is full and the wrap is still to come; PutText can leave the
 * cursor there, Locate cannot. Positions off the screen raise an error and change nothing.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>

#include "core/Error.h"
#include "terminal/Screen.h"
#include "tests/support/FileTestSupport.h"
#include "tests/support/ScreenText.h"

namespace skyplot {
namespace {

using testing::ExpectSkyError;
using testing::Trimmed;

// Every row carries its own number, so a scroll shows which rows moved.
void FillRows(Screen& screen) {
  // Each row is reached with Locate, because line ends would scroll at row 24 and never get to row
  // 25. The cursor is left behind the last label, so tests that care about it place it again.
  for (int r = 1; r <= kScreenRows; ++r) {
    Locate(screen, r, 1);
    PutText(screen, "ROW " + std::to_string(r));
  }
}

TEST(ScreenTest, ClearScreenBlanksEveryCellInTheCurrentColoursAndHomesTheCursor) {
  Screen screen;
  FillRows(screen);
  // Set after the rows are filled, so the old cells have other colours and clearing must replace
  // those too.
  SetColors(screen, 14, 1);
  ClearScreen(screen);
  // ASSERT stops at the first wrong cell instead of reporting up to 2000 of them.
  for (int r = 1; r <= kScreenRows; ++r)
    for (int c = 1; c <= kScreenColumns; ++c) ASSERT_EQ(screen.At(r, c), (Cell{' ', 14, 1}));
  EXPECT_EQ(screen.row, 1);
  EXPECT_EQ(screen.column, 1);
}

TEST(ScreenTest, ANewScreenIsBlackOnLightGrey) {
  // Start-up writes in 0 on 7 until the configuration is read.
  Screen screen;
  EXPECT_EQ(screen.foreground, 0);
  EXPECT_EQ(screen.background, 7);
  EXPECT_EQ(screen.At(25, 80), (Cell{' ', 0, 7}));
}

// Foregrounds wrap modulo 32 and backgrounds modulo 16: 47 - 32 = 15 and 23 - 16 = 7. For -1 the
// results are 31 and 15, which the % operator of C++ alone would not give, as it keeps the sign.
TEST(ScreenTest, ColoursTakeForegroundsUpTo31AndBackgroundsUpTo15AndWrapTheRest) {
  struct Case {
    const char* name;
    int foreground, background;
    int storedForeground, storedBackground;
  } cases[] = {
      {"black on light grey", 0, 7, 0, 7},
      {"bright white on a bright background", 15, 15, 15, 15},
      {"blinking yellow: 14 + 16", 30, 1, 30, 1},
      {"highest blinking colour", 31, 0, 31, 0},
      {"foreground 32 wraps to 0, background 16 to 0", 32, 16, 0, 0},
      {"foreground 47 wraps to 15, background 23 to 7", 47, 23, 15, 7},
      {"negative numbers wrap from the top", -1, -1, 31, 15},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Screen screen;
    SetColors(screen, c.foreground, c.background);
    EXPECT_EQ(screen.foreground, c.storedForeground);
    EXPECT_EQ(screen.background, c.storedBackground);
    PutText(screen, "A");  // later writes use them
    // The casts are needed because braces do not allow narrowing an int to uint8_t.
    EXPECT_EQ(screen.At(1, 1), (Cell{'A', static_cast<uint8_t>(c.storedForeground),
                                     static_cast<uint8_t>(c.storedBackground)}));
  }
}

TEST(ScreenTest, LocateKeepsTheCursorOnTheScreen) {
  struct Case {
    int row, column;
    bool onScreen;
  } cases[] = {
      {1, 1, true},     {25, 80, true},  {12, 40, true},
      {0, 1, false},    {1, 0, false},    // below the first row or column
      {26, 80, false},  {25, 81, false},  // past the last: no deferred-wrap position by Locate
      {-5, 100, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.row) + "," + std::to_string(c.column));
    Screen screen;
    // A known position to compare with after a refused call. Row and column must both be checked
    // before either is stored: with (1, 0), storing the row first would leave the cursor on row 1
    // instead of 7.
    Locate(screen, 7, 9);
    if (c.onScreen) {
      Locate(screen, c.row, c.column);
      EXPECT_EQ(screen.row, c.row);
      EXPECT_EQ(screen.column, c.column);
    } else {
      ExpectSkyError(ErrorCode::IllegalFunctionCall, [&] { Locate(screen, c.row, c.column); });
      EXPECT_EQ(screen.row, 7);
      EXPECT_EQ(screen.column, 9);
    }
  }
}

// Filling column 80 only moves the cursor to 81; the next character does the wrap. "AB" from row
// 24, column 80 puts A at the end, then scrolls and puts B at column 1 of row 24. Without the
// delay, text that exactly fills row 24 would already push row 1 out.
TEST(ScreenTest, PutTextWrapsAfterColumn80OnlyWhenTheNextCharacterComes) {
  struct Case {
    const char* name;
    int row, column;   // where the text starts
    const char* text;  // written with PutText
    int endRow, endColumn;
    // Where the last character landed.
    int lastRow, lastColumn;
    bool scrolled;  // the viewport moved up (row 1 lost "ROW 1")
  } cases[] = {
      {"text ends at column 80: the cursor waits behind the row", 5, 79, "AB", 5, 81, 5, 80, false},
      {"one more character goes on at column 1 of the next row", 5, 79, "ABC", 6, 2, 6, 1, false},
      {"row 24 filled to its end does not scroll yet", 24, 80, "A", 24, 81, 24, 80, false},
      {"the next character on row 24 scrolls the viewport", 24, 80, "AB", 24, 2, 24, 1, true},
      {"row 25 filled to its end leaves everything in place", 25, 80, "A", 25, 81, 25, 80, false},
      {"text wrapping from row 25 goes on at row 24, nothing scrolls", 25, 80, "AB", 24, 2, 24, 1,
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Screen screen;
    FillRows(screen);
    Locate(screen, c.row, c.column);
    PutText(screen, c.text);
    EXPECT_EQ(screen.row, c.endRow);
    EXPECT_EQ(screen.column, c.endColumn);
    // The pending wrap shows in screen.column as 81, while CursorColumn reports 80, a column that
    // exists.
    EXPECT_EQ(CursorColumn(screen), std::min(c.endColumn, 80));
    const std::string text = c.text;
    EXPECT_EQ(screen.At(c.lastRow, c.lastColumn).ch, static_cast<uint8_t>(text.back()));
    EXPECT_EQ(Trimmed(screen, 1), c.scrolled ? "ROW 2" : "ROW 1");
    // Only the label is compared, as the cases on row 25 also write an A at its column 80.
    EXPECT_EQ(Trimmed(screen, 25).substr(0, 6), "ROW 25");  // row 25 never moves
  }
}

// The cursor goes one row down but never below row 24. From row 24 the viewport moves up instead;
// from row 25 the cursor goes back to row 24 and nothing moves.
TEST(ScreenTest, LineEndsMoveDownAndScrollOnlyFromRow24) {
  struct Case {
    const char* name;
    int row, column;
    int endRow;
    bool scrolled;
  } cases[] = {
      {"from row 1", 1, 10, 2, false},
      {"from row 23 to the last viewport row", 23, 1, 24, false},
      {"from row 24 the viewport scrolls", 24, 5, 24, true},
      {"row 25 takes part in no scrolling", 25, 40, 24, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Screen screen;
    FillRows(screen);
    // Differs from the colours the labels were written in, so the check of row 24 can tell a
    // freshly cleared cell from an old one.
    SetColors(screen, 2, 4);
    Locate(screen, c.row, c.column);
    PutLineEnd(screen);
    EXPECT_EQ(screen.row, c.endRow);
    EXPECT_EQ(screen.column, 1);
    EXPECT_EQ(Trimmed(screen, 1), c.scrolled ? "ROW 2" : "ROW 1");
    EXPECT_EQ(Trimmed(screen, 24), c.scrolled ? "" : "ROW 24");
    if (c.scrolled) {
      EXPECT_EQ(Trimmed(screen, 23), "ROW 24");
      EXPECT_EQ(screen.At(24, 1), (Cell{' ', 2, 4}));  // cleared in the current colours
    }
    EXPECT_EQ(Trimmed(screen, 25), "ROW 25");
  }
}

// The 80 characters leave the cursor at column 81 of row 3. The line end uses up that pending wrap
// and goes to row 4; doing the wrap first would put NEXT on row 5.
TEST(ScreenTest, AFullRowThenALineEndTakesOneRowNotTwo) {
  Screen screen;
  Locate(screen, 3, 1);
  PutText(screen, std::string(80, 'X'));
  PutLineEnd(screen);
  PutText(screen, "NEXT");
  EXPECT_EQ(Trimmed(screen, 3), std::string(80, 'X'));
  EXPECT_EQ(Trimmed(screen, 4), "NEXT");
}

TEST(ScreenTest, ScrollViewportMovesRows1To24AndKeepsCellColours) {
  Screen screen;
  FillRows(screen);
  SetColors(screen, 15, 1);
  Locate(screen, 2, 10);
  PutText(screen, "*");  // a coloured cell on row 2
  // A third set of colours: the star must keep 15 on 1 as it moves, while the emptied row 24 takes
  // 0 on 3.
  SetColors(screen, 0, 3);
  ScrollViewport(screen);
  for (int r = 1; r <= 23; ++r) {
    const std::string label = "ROW " + std::to_string(r + 1);
    // The blank after the label matters, as "ROW 2" alone would also match "ROW 20". The whole row
    // is not compared because row 1 now holds the star too.
    EXPECT_EQ(screen.RowText(r).substr(0, label.size() + 1), label + " ") << r;
  }
  EXPECT_EQ(screen.At(1, 10), (Cell{'*', 15, 1}));
  EXPECT_EQ(Trimmed(screen, 24), "");
  EXPECT_EQ(screen.At(24, 80), (Cell{' ', 0, 3}));
  EXPECT_EQ(Trimmed(screen, 25), "ROW 25");
  EXPECT_EQ(screen.row, 2);  // the cursor is not moved
  // Still one past where the star was written, although the star itself has moved up to row 1.
  EXPECT_EQ(screen.column, 11);
}

TEST(ScreenTest, CellsOffTheScreenAreAnErrorNotAStrayWrite) {
  Screen screen;
  // Serves twice: as the picture to compare with at the end, and as a const object to reach the
  // read-only form of At.
  const Screen before = screen;
  const std::pair<int, int> offScreen[] = {{0, 1}, {1, 0}, {26, 1}, {1, 81}, {-1, -1}};
  for (const auto& [row, column] : offScreen) {
    // Copies for the lambdas: clang 14 does not let them capture structured bindings.
    const int r = row, c = column;
    SCOPED_TRACE(std::to_string(r) + "," + std::to_string(c));
    // At must throw before it hands out a reference, so the X is never stored. Plain row-by-row
    // arithmetic would take row 1, column 81 for the first cell of row 2.
    ExpectSkyError(ErrorCode::IllegalFunctionCall, [&] { screen.At(r, c).ch = 'X'; });
    ExpectSkyError(ErrorCode::IllegalFunctionCall, [&] { (void)before.At(r, c); });
  }
  EXPECT_EQ(screen.cells, before.cells);
}

// One byte fills one cell, whatever its value. Codes 24 and 25 lie in the control range but must
// appear as arrows and not act on the cursor, and bytes above 127 must come back unchanged.
TEST(ScreenTest, CodePage437BytesAreStoredAsWritten) {
  Screen screen;
  PutText(screen, "\xC9\xCD\xBB\x18\x19");  // frame characters and the two arrows
  EXPECT_EQ(screen.RowText(1).substr(0, 5), "\xC9\xCD\xBB\x18\x19");
}

}  // namespace
}  // namespace skyplot
