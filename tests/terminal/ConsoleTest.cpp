/*
 * Checks how the console reads keys and lines and how it echoes, scrolls and prints on the screen,
 * with the keys coming from a script instead of a keyboard. Keys are queued before the call that
 * reads them, because that call does not return to the test until it has its answer; a forgotten
 * Enter therefore ends in ScriptExhausted, not in a hang. The terminal copies the screen at every
 * key wait, so a test can check the moments between two keys as well as the final screen. The last
 * two tests check the scripted terminal and its dump themselves.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Error.h"
#include "terminal/Console.h"
#include "tests/support/FileTestSupport.h"
#include "tests/support/ScreenText.h"
#include "tests/support/ScriptedTerminal.h"

namespace skyplot {
namespace {

using testing::ExpectSkyError;
using testing::Shows;
using testing::Trimmed;

const Key kBackspace{kBackspaceCode, 0};

// A console wired to its own scripted terminal, with a cleared screen. The console holds the
// address of the member beside it, so use a Bench where it was built: the console of a copy would
// still point to the terminal of the first one.
struct Bench {
  ScriptedTerminal terminal;
  Console console;
  Bench() {
    console.terminal = &terminal;
    ClearScreen(console.screen);
  }
  Screen& screen() { return console.screen; }
  // Every row carries its number, so a scroll shows which rows moved.
  void FillRows() {
    // The cursor is left behind the text of row 25, so a test must call Locate before it goes on.
    for (int r = 1; r <= kScreenRows; ++r) {
      Locate(console.screen, r, 1);
      PutText(console.screen, "ROW " + std::to_string(r));
    }
  }
};

TEST(ConsoleTest, LineInputShowsThePromptAQuestionMarkAndTheEcho) {
  Bench bench;
  Locate(bench.screen(), 5, 10);
  bench.terminal.Type("Abc 1", true);
  EXPECT_EQ(LineInput(bench.console, "Leg Distance"), "Abc 1");
  EXPECT_EQ(Trimmed(bench.screen(), 5), std::string(9, ' ') + "Leg Distance? Abc 1");
  // Enter ends the line.
  EXPECT_EQ(bench.screen().row, 6);
  EXPECT_EQ(bench.screen().column, 1);
  // While the line was being typed the cursor stood behind the echo.
  const std::vector<Screen>& frames = bench.terminal.Frames();
  // Five characters and Enter make six waits. This has to be an ASSERT: with fewer frames the test
  // stops here instead of reading past the end of the vector below.
  ASSERT_EQ(frames.size(), 6u);
  EXPECT_EQ(frames[0].column, 10 + 14);  // behind "Leg Distance? "
  EXPECT_EQ(frames[5].column, 10 + 14 + 5);
}

TEST(ConsoleTest, LineInputWithAnEmptyPromptWritesOnlyTheQuestionMark) {
  Bench bench;
  Locate(bench.screen(), 25, 20);
  // The 25 characters fill columns 20 to 44, so the question mark of the empty prompt lands
  // directly behind them, in column 45.
  Print(bench.console, "Press <ENTER> to continue");
  bench.terminal.Press(EnterKey());
  EXPECT_EQ(LineInput(bench.console, ""), "");
  EXPECT_EQ(Trimmed(bench.screen(), 25), std::string(19, ' ') + "Press <ENTER> to continue?");
}

TEST(ConsoleTest, LineInputEditing) {
  // The returned line and the echo are checked separately, since a key could be dropped from one
  // and still show up in the other.
  struct Case {
    const char* name;
    std::vector<Key> keys;  // Enter follows
    const char* line;
    const char* shown;  // row 3 afterwards
  } cases[] = {
      {"Backspace erases the last character",
       {CharKey('1'), CharKey('2'), kBackspace, CharKey('3')},
       "13",
       "X? 13"},
      {"Backspace on an empty line keeps the prompt",
       {kBackspace, kBackspace, CharKey('7')},
       "7",
       "X? 7"},
      {"Backspace down to nothing", {CharKey('A'), kBackspace}, "", "X?"},
      {"extended keys are not typed",
       {ExtendedKey(scan::kLeft), FunctionKey(10), CharKey('5'), ExtendedKey(scan::kDelete)},
       "5",
       "X? 5"},
      {"control keys other than Backspace and Enter are ignored",
       {Key{kEscCode, 0}, Key{9, 0}, Key{127, 0}, CharKey('9')},
       "9",
       "X? 9"},
      {"code page 437 characters above 127 are typed", {Key{0x9C, 0}}, "\x9C", "X? \x9C"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Bench bench;
    Locate(bench.screen(), 3, 1);
    for (const Key& k : c.keys) bench.terminal.Press(k);
    bench.terminal.Press(EnterKey());
    EXPECT_EQ(LineInput(bench.console, "X"), c.line);
    EXPECT_EQ(Trimmed(bench.screen(), 3), c.shown);
    // Ignored keys must be used up too, not left in the script for the next reader.
    EXPECT_EQ(bench.terminal.KeysLeft(), 0u);
  }
}

// Rows 1 to 24 scroll and row 25 stays put. Enter on row 23 moves down to row 24, on row 24 it
// pushes the answer up to row 23, and from row 25 it goes back up to row 24. All three cases
// therefore end at row 24, column 1.
TEST(ConsoleTest, EnterOnRow24ScrollsAndOnRow25MovesNothing) {
  struct Case {
    const char* name;
    int row;           // the line input starts at column 40 of this row
    int answerRow;     // where "GO? OK" stands afterwards
    const char* row1;  // rows 1, 24 and 25 afterwards
    const char* row24;
    // A null pointer means that row 25 holds the answer itself instead of its old label.
    const char* row25;  // row 25 itself never scrolls
  } cases[] = {
      {"row 23: the next row", 23, 23, "ROW 1", "ROW 24", "ROW 25"},
      {"row 24: the viewport scrolls up one row", 24, 23, "ROW 2", "", "ROW 25"},
      {"row 25: no scrolling, the cursor goes back to the foot of the viewport", 25, 25, "ROW 1",
       "ROW 24", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Bench bench;
    bench.FillRows();
    Locate(bench.screen(), c.row, 40);
    bench.terminal.Type("OK", true);
    LineInput(bench.console, "GO");
    const std::string label = "ROW " + std::to_string(c.row);
    // The label stays in front of the answer, and blanks pad it to column 39: "ROW 24" is 6
    // characters, so 33 blanks follow and "GO" starts in column 40.
    const std::string answer = label + std::string(39 - label.size(), ' ') + "GO? OK";
    EXPECT_EQ(Trimmed(bench.screen(), c.answerRow), answer);
    EXPECT_EQ(Trimmed(bench.screen(), 1), c.row1);
    EXPECT_EQ(Trimmed(bench.screen(), 24), c.row24);
    EXPECT_EQ(Trimmed(bench.screen(), 25), c.row25 != nullptr ? std::string(c.row25) : answer);
    EXPECT_EQ(bench.screen().row, 24);
    EXPECT_EQ(bench.screen().column, 1);
  }
}

// Backspace has to return to where the echo really stands, which is not always one row up: after
// the scroll from row 24 the first part is on row 23, and after a wrap from row 25 it is below the
// cursor, not above it.
TEST(ConsoleTest, BackspaceFollowsTheEchoBackAcrossTheRowEnd) {
  struct Case {
    const char* name;
    int row;         // the line input starts at column 75 of this row
    int wrappedRow;  // where the echo goes on after column 80
    int firstRow;    // where the first part of the echo stands after the wrap
  } cases[] = {
      {"in the middle of the screen", 10, 11, 10},
      {"from row 24 the wrap scrolls, the first part moves up", 24, 24, 23},
      {"from row 25 the wrap goes on at row 24", 25, 24, 25},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Bench bench;
    Locate(bench.screen(), c.row, 75);
    // "? " at 75 and 76, "ABCD" at 77 to 80, "EF" on the next row.
    bench.terminal.Type("ABCDEF");
    // Takes away F, E and D; the third one crosses from the wrapped row back to column 80.
    for (int i = 0; i < 3; ++i) bench.terminal.Press(kBackspace);
    bench.terminal.Type("Z", true);
    EXPECT_EQ(LineInput(bench.console, ""), "ABCZ");
    EXPECT_EQ(Trimmed(bench.screen(), c.firstRow), std::string(74, ' ') + "? ABCZ");
    EXPECT_EQ(Trimmed(bench.screen(), c.wrappedRow), "");  // "EF" erased
    // The screen while waiting for "Z": the cursor on the erased cell of "D".
    const Screen& beforeZ = bench.terminal.Frames().at(9);
    // Frames count from 0: six letters are waits 0 to 5, three Backspaces 6 to 8, so frame 9 is
    // the wait that "Z" answers.
    EXPECT_EQ(beforeZ.row, c.firstRow);
    EXPECT_EQ(beforeZ.column, 80);
  }
}

TEST(ConsoleTest, LineInputTakesAtMost255Characters) {
  Bench bench;
  // The 45 characters over the limit are read but neither kept nor echoed; echoed, they would make
  // row 4 hold 62 sevens instead of 17. Enter still ends the full line.
  bench.terminal.Type(std::string(300, '7'), true);
  const std::string line = LineInput(bench.console, "");
  EXPECT_EQ(line, std::string(kLineInputMax, '7'));
  // "? " and 255 echoed characters: rows 1 to 3 full, 17 on row 4.
  EXPECT_EQ(Trimmed(bench.screen(), 4), std::string(17, '7'));
  EXPECT_EQ(Trimmed(bench.screen(), 5), "");
}

TEST(ConsoleTest, NumericLineInput) {
  struct Case {
    const char* name;
    std::vector<std::string> lines;  // typed lines, each ended by Enter
    double value;
    // One less than the number of typed lines, as every line but the last is refused.
    int redo;  // "Redo from start" lines shown
  } cases[] = {
      {"an empty line is 0", {""}, 0, 0},
      {"a number with blanks around it", {"  -12.5 "}, -12.5, 0},
      {"an exponent", {"1.5E2"}, 150, 0},
      {"letters after the number are asked again", {"12X", "7"}, 7, 1},
      {"text and a second point", {"ABC", "1.2.3", "3"}, 3, 2},
      {"a number beyond any measure is asked again", {"1E400", "2"}, 2, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Bench bench;
    for (const std::string& line : c.lines) bench.terminal.Type(line, true);
    EXPECT_DOUBLE_EQ(NumericLineInput(bench.console, "Leg Distance"), c.value);
    // Each refused answer: its line, "Redo from start" on a line of its own, the question again.
    int row = 1;
    for (size_t i = 0; i < c.lines.size(); ++i) {
      std::string shown = "Leg Distance? " + c.lines[i];
      // Shows compares the exact bytes, so the blank typed behind "-12.5" counts; Trimmed would
      // cut it off.
      EXPECT_TRUE(Shows(bench.screen(), row, 1, shown)) << Trimmed(bench.screen(), row);
      ++row;
      if (i + 1 < c.lines.size()) {
        EXPECT_EQ(Trimmed(bench.screen(), row), "Redo from start");
        ++row;
      }
    }
    // One row for each typed line and one for each refusal: three lines with two refusals leave
    // the cursor on row 1 + 3 + 2 = 6.
    EXPECT_EQ(bench.screen().row, 1 + static_cast<int>(c.lines.size()) + c.redo);
    EXPECT_EQ(Trimmed(bench.screen(), row), "");
  }
}

TEST(ConsoleTest, ReadKeyHasNoEchoAndDeliversExtendedKeys) {
  Bench bench;
  bench.terminal.Press(CharKey('q'));
  bench.terminal.Press(FunctionKey(1));
  bench.terminal.Press(ExtendedKey(scan::kPgDn));
  // A copy, not a reference, or the comparison below would set the screen against itself.
  const Screen before = bench.screen();
  EXPECT_EQ(ReadKey(bench.console), CharKey('q'));
  Key f1 = ReadKey(bench.console);
  EXPECT_TRUE(f1.Extended());
  EXPECT_EQ(f1.scan, 59);
  EXPECT_EQ(ReadKey(bench.console).scan, 81);
  EXPECT_EQ(bench.screen().cells, before.cells);
  EXPECT_EQ(bench.screen().column, before.column);
}

// Polling takes a key out of the terminal, so the console has to hold on to it until ReadKey asks
// for it. TypeAhead keys are visible to a poll; Press keys are delivered to a wait alone.
TEST(ConsoleTest, KeyWaitingLooksWithoutTakingAndDiscardThrowsOnlyWaitingKeysAway) {
  Bench bench;
  EXPECT_FALSE(KeyWaiting(bench.console));

  bench.terminal.TypeAhead(CharKey('P'));
  EXPECT_TRUE(KeyWaiting(bench.console));
  EXPECT_TRUE(KeyWaiting(bench.console));  // looking twice still leaves it waiting
  EXPECT_EQ(ReadKey(bench.console), CharKey('P'));
  EXPECT_FALSE(KeyWaiting(bench.console));

  // Keys typed ahead are thrown away; a key that comes only when the program waits is not.
  bench.terminal.TypeAhead(CharKey('1'));
  bench.terminal.TypeAhead(CharKey('2'));
  bench.terminal.Press(CharKey('3'));
  EXPECT_TRUE(KeyWaiting(bench.console));  // '1' now held by the console
  // Two places must be emptied: the '1' held by the console and the '2' still in the terminal. The
  // poll after that meets '3', which was not typed ahead, and gets nothing.
  DiscardWaitingKeys(bench.console);
  EXPECT_FALSE(KeyWaiting(bench.console));
  EXPECT_EQ(ReadKey(bench.console), CharKey('3'));
}

// Looking, discarding and idling must return quietly without a terminal; only the read, which has
// no key to give back, raises an error.
TEST(ConsoleTest, AConsoleWithoutATerminalHasNoKeys) {
  Console console;
  EXPECT_FALSE(KeyWaiting(console));
  DiscardWaitingKeys(console);
  ConsoleIdle(console);
  ExpectSkyError(ErrorCode::DeviceUnavailable, [&] { ReadKey(console); });
}

TEST(ConsoleTest, PrintWritesAtTheCursorAndPrintLineEndsTheLine) {
  Bench bench;
  SetColors(bench.screen(), 15, 1);
  Locate(bench.screen(), 2, 5);
  // Leaves the cursor in column 7, so "CD" joins on without a gap; PrintLine then moves to column
  // 1 of row 3 for the "E".
  Print(bench.console, "AB");
  PrintLine(bench.console, "CD");
  Print(bench.console, "E");
  EXPECT_EQ(Trimmed(bench.screen(), 2), "    ABCD");
  EXPECT_EQ(Trimmed(bench.screen(), 3), "E");
  EXPECT_EQ(bench.screen().At(2, 5), (Cell{'A', 15, 1}));
}

TEST(ScriptedTerminalTest, KeysInOrderFramesAtEveryWaitAndAClearEndOfScript) {
  Bench bench;
  bench.terminal.Type("HI", true);
  EXPECT_EQ(bench.terminal.KeysLeft(), 3u);
  Print(bench.console, "FIRST");
  EXPECT_EQ(ReadKey(bench.console), CharKey('H'));
  Locate(bench.screen(), 2, 1);
  Print(bench.console, "SECOND");
  EXPECT_EQ(ReadKey(bench.console), CharKey('I'));
  EXPECT_EQ(ReadKey(bench.console), EnterKey());
  ASSERT_EQ(bench.terminal.Frames().size(), 3u);
  // Frame 0 was copied before "SECOND" was printed, and later printing does not change it.
  EXPECT_EQ(Trimmed(bench.terminal.Frames()[0], 2), "");
  EXPECT_EQ(Trimmed(bench.terminal.Frames()[1], 2), "SECOND");

  try {
    ReadKey(bench.console);
    FAIL() << "a wait with no keys left must end the run";
  } catch (const ScriptExhausted& e) {
    const std::string what = e.what();
    EXPECT_NE(what.find(" 1|FIRST\n"), std::string::npos) << what;
    EXPECT_NE(what.find(" 2|SECOND\n"), std::string::npos) << what;
  }
  // WaitKey stores the frame before it finds the script empty, so three answered waits and the
  // failed one make four.
  EXPECT_EQ(bench.terminal.Frames().size(), 4u);  // the last wait is kept too
}

TEST(ScriptedTerminalTest, ScreenDumpNumbersRowsAndCutsTrailingBlanks) {
  Screen screen;
  ClearScreen(screen);
  Locate(screen, 10, 3);
  // The two blanks behind the X must not reach the dump.
  PutText(screen, "X  ");
  const std::string dump = ScreenDump(screen);
  // Row numbers below 10 get a leading blank to keep the bars in line; row 10 below has none.
  EXPECT_EQ(dump.substr(0, 3), " 1|");
  EXPECT_NE(dump.find("\n10|  X\n"), std::string::npos);
  EXPECT_EQ(dump.substr(dump.size() - 4), "25|\n");
}

}  // namespace
}  // namespace skyplot
