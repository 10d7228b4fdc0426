/*
 * Checks translations between curses and the PC's conventions with plain numbers and strings,
 * without starting a curses screen. Keys go through KeyFromCurses, which gives a Key or nothing.
 * The colour tests build on each other: CursesColorOf reorders the hues, PaletteFor settles on 0,
 * 8 or 16 colours, and LookOf uses that palette to turn a PC foreground and background into a
 * colour pair plus attributes. The last tests cover terminfo strings and message text.
 */
#include <gtest/gtest.h>

#include "terminal/CursesMapping.h"

// Only for the key and colour numbers curses gives.
#include <curses.h>

#include <set>

namespace skyplot {
namespace {

// F1 to F10 have scan code 58 + n, so F5 gives 63. Several inputs meet in one PC key: CR, LF and
// the keypad's Enter all become 13, while DEL, BS and the Backspace key become 8.
TEST(CursesKeysTest, TerminalKeysArriveAsPcKeys) {
  struct Case {
    const char* what;
    // Needed beside the value because curses key numbers start at 257 and overlap character codes
    // above 255.
    bool isKeyCode;
    uint32_t value;
    Key expected;  // PC character code, or 0 and the keyboard scan code
  } cases[] = {
      {"F1", true, KEY_F(1), {0, 59}},
      {"F5", true, KEY_F(5), {0, 63}},
      {"F10", true, KEY_F(10), {0, 68}},
      {"Up", true, KEY_UP, {0, 72}},
      {"Down", true, KEY_DOWN, {0, 80}},
      {"Left", true, KEY_LEFT, {0, 75}},
      {"Right", true, KEY_RIGHT, {0, 77}},
      {"Home", true, KEY_HOME, {0, 71}},
      {"End", true, KEY_END, {0, 79}},
      {"PgUp", true, KEY_PPAGE, {0, 73}},
      {"PgDn", true, KEY_NPAGE, {0, 81}},
      {"Insert", true, KEY_IC, {0, 82}},
      {"Delete", true, KEY_DC, {0, 83}},
      {"keypad Home", true, KEY_A1, {0, 71}},
      {"keypad PgDn", true, KEY_C3, {0, 81}},
      {"keypad Enter", true, KEY_ENTER, {13, 0}},
      {"Backspace key", true, KEY_BACKSPACE, {8, 0}},
      {"Enter as CR", false, '\r', {13, 0}},
      {"Enter as LF", false, '\n', {13, 0}},
      {"Backspace as DEL", false, 127, {8, 0}},
      {"Backspace as BS", false, 8, {8, 0}},
      {"Esc", false, 27, {27, 0}},
      {"Ctrl-W", false, 23, {23, 0}},  // the PC's code for Ctrl and W
      {"letter", false, 'y', {'y', 0}},
      {"digit", false, '8', {'8', 0}},
      {"e acute", false, 0xE9, {130, 0}},  // typed in UTF-8, the PC's byte 130
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The result is an optional, so a key dropped by mistake also fails here: an empty optional
    // equals no Key.
    EXPECT_EQ(KeyFromCurses(c.isKeyCode, c.value), c.expected);
  }
}

TEST(CursesKeysTest, KeysThePcDoesNotHaveAreDropped) {
  EXPECT_EQ(KeyFromCurses(true, KEY_F(11)), std::nullopt);
  EXPECT_EQ(KeyFromCurses(true, KEY_MOUSE), std::nullopt);
  EXPECT_EQ(KeyFromCurses(true, KEY_BTAB), std::nullopt);
  // Unlike e acute, it has no byte in code page 437.
  EXPECT_EQ(KeyFromCurses(false, 0x20AC), std::nullopt);  // the euro sign
  // Code 0 in a Key announces a scan code, so a character 0 would pass for an extended key.
  EXPECT_EQ(KeyFromCurses(false, 0), std::nullopt);
}

// PC colours hold blue in bit 0 and red in bit 2, curses the other way round. So 1 and 4 change
// places, as do 3 and 6, while 0, 2, 5 and 7 stay. Brightness adds 8 on both sides: PC 12 is 4 + 8
// and becomes 1 + 8 = 9.
TEST(CursesColorsTest, PcColourOrderBecomesCursesOrder) {
  struct Case {
    int pc;
    int curses;
  } cases[] = {{0, COLOR_BLACK},     {1, COLOR_BLUE},     {2, COLOR_GREEN},
               {3, COLOR_CYAN},      {4, COLOR_RED},      {5, COLOR_MAGENTA},
               {6, COLOR_YELLOW},    {7, COLOR_WHITE},    {8, COLOR_BLACK + 8},
               {9, COLOR_BLUE + 8},  {12, COLOR_RED + 8}, {14, COLOR_YELLOW + 8},
               {15, COLOR_WHITE + 8}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pc);
    EXPECT_EQ(CursesColorOf(c.pc), c.curses);
  }
}

// The arguments are the terminal's colours and pairs. A palette of n needs n * n pairs, 64 for 8
// and 256 for 16; when they are lacking the next smaller one is taken, down to 0 for no colour.
TEST(CursesColorsTest, PaletteFollowsWhatTheTerminalHas) {
  EXPECT_EQ(PaletteFor(8, 64), 8);        // screen, linux
  EXPECT_EQ(PaletteFor(16, 256), 16);     // xterm-16color
  EXPECT_EQ(PaletteFor(256, 65536), 16);  // xterm-256color
  EXPECT_EQ(PaletteFor(16, 64), 8);       // too few pairs for every combination
  EXPECT_EQ(PaletteFor(8, 63), 0);
  EXPECT_EQ(PaletteFor(0, 0), 0);
}

TEST(CursesColorsTest, CellsLookAsThePcShowsThem) {
  const int white = COLOR_WHITE, blue = COLOR_BLUE, yellow = COLOR_YELLOW;
  struct Case {
    const char* what;
    // A foreground of 16 or more blinks. With 8 colours a bright foreground becomes bold and a
    // bright background loses its brightness, so 30 on 9 is bold, blinking yellow on plain blue.
    // Dark grey on black becomes dim white, since its hue without brightness is black too.
    int foreground, background, palette;
    CellLook expected;
  } cases[] = {
      {"black on grey", 0, 7, 8, {.pair = PairOf(COLOR_BLACK, white, 8)}},
      {"bright white on blue, 8 colours", 15, 1, 8, {.pair = PairOf(white, blue, 8), .bold = true}},
      {"bright white on blue, 16 colours", 15, 1, 16, {.pair = PairOf(white + 8, blue, 16)}},
      {"blinking yellow on bright blue, 8 colours",
       14 + 16,
       9,
       8,
       {.pair = PairOf(yellow, blue, 8), .bold = true, .blink = true}},
      {"bright background, 16 colours", 0, 9, 16, {.pair = PairOf(COLOR_BLACK, blue + 8, 16)}},
      {"black on black", 0, 0, 16, {.pair = PairOf(white, COLOR_BLACK, 16), .blank = true}},
      {"dark grey on black, 8 colours",
       8,
       0,
       8,
       {.pair = PairOf(white, COLOR_BLACK, 8), .dim = true}},
      {"dark grey on black, 16 colours",
       8,
       0,
       16,
       {.pair = PairOf(COLOR_BLACK + 8, COLOR_BLACK, 16)}},
      {"grey background without colour", 0, 7, 0, {.reverse = true}},
      {"white on black without colour", 7, 0, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(
        LookOf(static_cast<uint8_t>(c.foreground), static_cast<uint8_t>(c.background), c.palette),
        c.expected);
  }
}

// Pair 0 is the terminal's own default colours, and there are only palette² pairs: every
// cell must use one of pairs 1 .. palette² - 1, and different colours different pairs.
TEST(CursesColorsTest, EveryColourCombinationHasAPairInRange) {
  for (int palette : {8, 16}) {
    std::set<int> pairsUsed;
    // Foregrounds 16 to 31 are the blinking ones; they must stay in range as well.
    for (int fg = 0; fg < 32; ++fg) {
      for (int bg = 0; bg < 16; ++bg) {
        SCOPED_TRACE(::testing::Message() << "palette " << palette << " fg " << fg << " bg " << bg);
        const CellLook look = LookOf(static_cast<uint8_t>(fg), static_cast<uint8_t>(bg), palette);
        EXPECT_GE(look.pair, 1);
        EXPECT_LT(look.pair, palette * palette);
        // Uniqueness can hold only here. With 8 colours, 256 combinations share 63 pairs, and
        // blinking colours would need more than 255. Blank cells borrow a pair, as black on black
        // does from white on black, and would count as repeats.
        if (palette == 16 && fg < 16 && !look.blank) {
          EXPECT_TRUE(pairsUsed.insert(look.pair).second);
        }
      }
    }
  }
}

// The reset sent from a signal handler is written as it stands, so a delay mark left in it
// would reach the terminal as text.
TEST(CursesTerminalTest, TerminfoStringsLoseTheirPaddingMarks) {
  struct Case {
    const char* what;
    // Includes the two failure values of tigetstr, null and the pointer -1. Neither may be read as
    // a string; both give empty text.
    const char* capability;
    std::string expected;
  } cases[] = {
      {"no padding", "\033[?1049l", "\033[?1049l"},
      {"delay at the end", "\033[m$<2>", "\033[m"},
      {"delay in the middle, per line and mandatory", "\033[H$<5*/>\033[2J", "\033[H\033[2J"},
      {"a dollar that starts no delay", "a$b", "a$b"},
      {"an unclosed mark is kept", "x$<5", "x$<5"},
      {"a capability the terminal lacks", nullptr, ""},
      {"a name that is not a string", reinterpret_cast<const char*>(-1), ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(TerminalBytes(c.capability), c.expected);
  }
}

TEST(CursesTerminalTest, TooSmallMessageSaysWhatItFound) {
  EXPECT_EQ(
      TooSmallMessage(79, 24),
      "SKYPLOT needs a terminal of at least 80 x 25; this one is 79 x 24. Please enlarge it.");
}

// The blank at a break is dropped, and a word of exactly the width fits: "terminal" fills 8. A
// longer word is cut at the width, so ten letters at 4 give 4, 4 and 2.
TEST(CursesTerminalTest, MessagesWrapAtBlanks) {
  EXPECT_EQ(WrapWords("needs a terminal of", 8),
            (std::vector<std::string>{"needs a", "terminal", "of"}));
  EXPECT_EQ(WrapWords("abcdefghij", 4), (std::vector<std::string>{"abcd", "efgh", "ij"}));
}

}  // namespace
}  // namespace skyplot
