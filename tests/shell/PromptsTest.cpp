/*
 * Runs the text-mode prompts against a scripted terminal and an in-memory screen, and compares
 * what they draw and what they answer. A test queues its keys first, because the prompt call
 * returns only once it has its answer. It then checks the returned value, the screen the call left
 * behind, and the frames the terminal kept while the prompt was waiting. Screen rows and columns
 * count from 1, and expected pictures are compared as text while colours are checked cell by cell.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/ProgramState.h"
#include "shell/Prompts.h"
#include "terminal/Platform.h"
#include "tests/support/ScreenText.h"
#include "tests/support/ScriptedTerminal.h"

namespace skyplot {
namespace {

using testing::Cells;
using testing::Picture;
using testing::Trimmed;

// The console keeps the address of the bench's own terminal, so the two must live and die
// together. Tests with a case table build a new bench per case, so no keys, frames or colours
// carry over.
struct PromptBench {
  ScriptedTerminal terminal;
  Console console;
  PromptBench() { console.terminal = &terminal; }
};

// The final cursor shows the drawing order: the side edges come last. For top 2, left 3, width 4,
// height 3 it stops right of the last edge, at row 2 + 3 - 2 = 3 and column 3 + 4 = 7. With height
// 2 there are no edges, so it stays after the bottom corner.
TEST(PromptsTest, DrawBoxDrawsTheFrameAndLeavesTheInsideAlone) {
  struct Case {
    const char* name;
    int16_t top, left, width, height;
    const char* picture;  // rows 1 to 6, columns 1 to 8; '.' is the untouched screen
    int cursorRow, cursorColumn;
  } cases[] = {
      {"four by three", 2, 3, 4, 3, R"(
........
..╔══╗..
..║..║..
..╚══╝..
........
........
)",
       3, 7},
      // Width 2: the corners only on the top and bottom rows.
      {"width two", 2, 3, 2, 4, R"(
........
..╔╗....
..║║....
..║║....
..╚╝....
........
)",
       4, 5},
      // Height 2: no side edges, the cursor after the bottom-right corner.
      {"height two", 2, 3, 4, 2, R"(
........
..╔══╗..
..╚══╝..
........
........
........
)",
       3, 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PromptBench bench;
    // Dots rather than blanks, so that a box which cleared its inside would show up in the
    // picture.
    for (Cell& cell : bench.console.screen.cells) cell.ch = '.';
    DrawBox(bench.console, c.top, c.left, c.width, c.height);
    // Picture begins with a line feed, which matches the one after the opening of each raw string.
    EXPECT_EQ(Picture(bench.console.screen, 1, 1, 6, 8), c.picture);
    EXPECT_EQ(bench.console.screen.row, c.cursorRow);
    EXPECT_EQ(bench.console.screen.column, c.cursorColumn);
  }
}

// An extended key shares its result with an ordinary character: F10 has scan code 68, which is
// 'D', and Delete has 83, which is 'S'. Up and Down are the exceptions, with codes 30 and 31. The
// lowering by 32 is not limited to letters, so 127 becomes 95, the underscore.
TEST(PromptsTest, SelectionCharTranslatesKeys) {
  struct Case {
    Key key;
    char expected;
  } cases[] = {
      {CharKey('y'), 'Y'},
      {CharKey('Y'), 'Y'},
      {CharKey('1'), '1'},
      {CharKey('{'), '['},  // codes above 96 are lowered by 32
      {CharKey('|'), '\\'},
      {CharKey('}'), ']'},
      {CharKey('~'), '^'},
      {CharKey('\x7f'), '_'},
      {EnterKey(), '\r'},
      {ExtendedKey(scan::kUp), '\x1e'},    // code 30
      {ExtendedKey(scan::kDown), '\x1f'},  // code 31
      {FunctionKey(10), 'D'},              // any other extended key: its scan code
      {FunctionKey(1), ';'},
      {ExtendedKey(scan::kHome), 'G'},
      {ExtendedKey(scan::kPgUp), 'I'},
      {ExtendedKey(scan::kLeft), 'K'},
      {ExtendedKey(scan::kRight), 'M'},
      {ExtendedKey(scan::kEnd), 'O'},
      {ExtendedKey(scan::kPgDn), 'Q'},
      {ExtendedKey(scan::kInsert), 'R'},
      {ExtendedKey(scan::kDelete), 'S'},
  };
  for (const Case& c : cases) {
    // Code and scan are printed as numbers, since many of them are not printable characters.
    SCOPED_TRACE(::testing::Message() << "code " << int{c.key.code} << " scan " << int{c.key.scan});
    EXPECT_EQ(SelectionChar(c.key), c.expected);
  }
}

// The valid characters are matched against the translated key, so a menu that lists M also accepts
// the Right arrow (scan code 77), and 'y' matches 'Y'.
TEST(PromptsTest, SelectKeyReturnsTheFirstValidKey) {
  struct Case {
    const char* name;
    std::string valid;
    std::vector<Key> keys;
    char expected;
  } cases[] = {
      {"y answers Y", "YN", {CharKey('y')}, 'Y'},
      {"a wrong key is passed over", "YN", {CharKey('x'), CharKey('n')}, 'N'},
      {"Right arrow is M in the flight plan menu", "ABECWFLMS", {ExtendedKey(scan::kRight)}, 'M'},
      {"Delete is S", "ABECWFLMS", {ExtendedKey(scan::kDelete)}, 'S'},
      {"F10 is ignored without D", "ABECWFLMS", {FunctionKey(10), CharKey('a')}, 'A'},
      {"Down arrow with code 31", std::string("YN") + '\x1f', {ExtendedKey(scan::kDown)}, '\x1f'},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PromptBench bench;
    for (const Key& key : c.keys) bench.terminal.Press(key);
    EXPECT_EQ(SelectKey(bench.console, c.valid), c.expected);
    // Rejected keys must have been consumed too, and nothing may be left for a later prompt.
    EXPECT_EQ(bench.terminal.KeysLeft(), 0u);
  }
}

// Y is a valid answer here, so either typed-ahead Y would end the call with 'Y' if it were kept.
// Only x and N count: x is refused, the prompt is shown a second time, and N answers it, which
// makes two frames.
TEST(PromptsTest, SelectKeyDiscardsKeysTypedBeforeEachPrompt) {
  PromptBench bench;
  bench.terminal.TypeAhead(CharKey('Y'));  // before the prompt: not the answer
  bench.terminal.Press(CharKey('x'));
  bench.terminal.TypeAhead(CharKey('Y'));  // after the wrong key, before the prompt again
  bench.terminal.Press(CharKey('N'));
  EXPECT_EQ(SelectKey(bench.console, "YN"), 'N');
  EXPECT_EQ(bench.terminal.Frames().size(), 2u);
}

TEST(PromptsTest, SelectKeyFramesTheBottomRowsAndWritesThePromptEachTime) {
  PromptBench bench;
  SetColors(bench.console.screen, 14, 1);
  bench.terminal.Press(CharKey('x'));
  bench.terminal.Press(CharKey('y'));
  EXPECT_EQ(SelectKey(bench.console, "YN"), 'Y');

  const std::vector<Screen>& frames = bench.terminal.Frames();
  ASSERT_EQ(frames.size(), 2u);
  for (const Screen& screen : frames) {
    // A frame over the bottom three rows, the prompt from column 30.
    EXPECT_EQ(Picture(screen, 23, 1, 25, 80), R"(
╔══════════════════════════════════════════════════════════════════════════════╗
║                            ENTER SELECTION                                   ║
╚══════════════════════════════════════════════════════════════════════════════╝
)");
    // The cursor waits 17 columns after the prompt's start at 30, two beyond the 15 characters of
    // ENTER SELECTION.
    EXPECT_EQ(screen.row, 24);
    EXPECT_EQ(screen.column, 47);
    EXPECT_EQ(screen.At(24, 30), (Cell{'E', 14, 1}));
    // 188 is the bottom-right double corner in code page 437. Row 25, column 80 is the screen's
    // last cell, where ordinary text output could scroll the screen.
    EXPECT_EQ(screen.At(25, 80), (Cell{188, 14, 1}));
    // The frame on row 25 scrolls nothing away.
    EXPECT_EQ(Trimmed(screen, 1), "");
  }
}

// F10 comes back as the single character 0x17 and ends the field without Enter, but only if the
// allowed set contains that character; otherwise it is ignored. Letters are raised to capitals
// before they are returned.
TEST(PromptsTest, InputFieldReadsTheAnswer) {
  struct Case {
    const char* name;
    std::string allowed;
    std::vector<Key> keys;
    std::string expected;
  } cases[] = {
      {"Enter at once", "ABC", {EnterKey()}, ""},
      {"typed text", "ABC", {CharKey('c'), CharKey('a'), EnterKey()}, "CA"},
      {"F10 enabled", std::string("ABC") + '\x17', {CharKey('A'), FunctionKey(10)}, "\x17"},
      {"F10 not enabled", "ABC", {FunctionKey(10), CharKey('B'), EnterKey()}, "B"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PromptBench bench;
    for (const Key& key : c.keys) bench.terminal.Press(key);
    EXPECT_EQ(InputField(bench.console, 10, 20, 6, c.allowed), c.expected);
  }
}

TEST(PromptsTest, InputFieldWritesAtItsPlace) {
  PromptBench bench;
  // A filler with its own colours reveals both a write outside the field and a change of colour
  // inside it.
  for (Cell& cell : bench.console.screen.cells) cell = Cell{'#', 2, 3};
  SetColors(bench.console.screen, 15, 4);
  bench.terminal.Type("abc", true);
  // The field is two wide, so the third letter is dropped although it is allowed.
  EXPECT_EQ(InputField(bench.console, 4, 10, 2, "ABC"), "AB");
  const Screen& screen = bench.console.screen;
  EXPECT_EQ(Cells(screen, 4, 9, 4), "#AB#");
  // The first frame shows the empty field, before a letter has replaced its underscores.
  EXPECT_EQ(Cells(bench.terminal.Frames().front(), 4, 10, 2), "__");
  // The blank written first takes the current colours; the other cell keeps its own.
  EXPECT_EQ(screen.At(4, 10), (Cell{'A', 15, 4}));
  EXPECT_EQ(screen.At(4, 11), (Cell{'B', 2, 3}));
}

// The opening star takes column 20, the nine letters 21 to 29, and the closing star 20 + 1 + 9 =
// 30.
TEST(PromptsTest, StarPromptWritesTheQuestionBetweenBlinkingStars) {
  PromptBench bench;
  SetColors(bench.console.screen, 15, 1);
  StarPrompt(bench.console, 20, "DEPARTURE");
  const Screen& screen = bench.console.screen;
  EXPECT_EQ(Cells(screen, 4, 20, 11), "*DEPARTURE*");
  EXPECT_EQ(screen.At(4, 20), (Cell{'*', 15 + kBlink, 1}));
  EXPECT_EQ(screen.At(4, 21), (Cell{'D', 15, 1}));
  EXPECT_EQ(screen.At(4, 30), (Cell{'*', 15 + kBlink, 1}));
  // The blink added for the stars must not remain in the current colours, or later text would
  // blink as well.
  EXPECT_EQ(screen.foreground, 15);
  EXPECT_EQ(screen.background, 1);
  EXPECT_EQ(screen.row, 5);
  EXPECT_EQ(screen.column, 1);
}

TEST(PromptsTest, AskOutputModeSetsTheModeFromTheKey) {
  struct Case {
    Key key;
    OutputMode before, expected;
  } cases[] = {
      {CharKey('p'), OutputMode::ScreenOnly, OutputMode::ScreenAndPrinter},
      {CharKey('S'), OutputMode::ScreenAndPrinter, OutputMode::ScreenOnly},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key.code);
    ScriptedTerminal terminal;
    Platform platform;
    platform.console.terminal = &terminal;
    ProgramState state(platform);
    // Each case starts from the opposite mode, so a call that left the mode alone would fail.
    state.outputMode = c.before;
    PutText(state.screen(), "OLD SCREEN");
    terminal.Press(CharKey('q'));  // not an answer
    terminal.Press(c.key);
    AskOutputMode(state);
    EXPECT_EQ(state.outputMode, c.expected);

    // The old screen cleared, the question framed on rows 11 to 13, the prompt below.
    EXPECT_EQ(Picture(terminal.Frames().front()), R"(










                       ╔══════════════════════════════╗
                       ║Print on <S>creen or <P>rinter║
                       ╚══════════════════════════════╝









╔══════════════════════════════════════════════════════════════════════════════╗
║                            ENTER SELECTION                                   ║
╚══════════════════════════════════════════════════════════════════════════════╝
)");
    // And cleared again afterwards: 25 empty rows.
    EXPECT_EQ(Picture(state.screen()), std::string(26, '\n'));
  }
}

}  // namespace
}  // namespace skyplot
