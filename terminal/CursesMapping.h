// What the curses terminal decides without a terminal: which PC key a curses key code or a
// typed character is, how a PC colour pair looks with the colours the terminal has, and the
// message shown while the terminal is too small. Pure functions, so they can be tested.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "terminal/Key.h"

namespace skyplot {

// The PC key of what wget_wch delivered: a curses key code (isKeyCode, e.g. KEY_F(10),
// KEY_UP) or a character (Unicode). Nothing for keys the PC keyboard has no code for.
std::optional<Key> KeyFromCurses(bool isKeyCode, uint32_t value);

// Key sequences that terminals commonly send and whose terminfo entry (TERM) may not list:
// the xterm, VT220 and Linux-console forms of the function and cursor keys. Curses is taught
// those it does not know yet, so a mismatched TERM still gives one key instead of an Esc
// followed by stray characters such as the "1" of ESC [ 1 ~.
struct KnownSequence {
  const char* sequence;
  int cursesCode;
};
std::span<const KnownSequence> KnownSequences();

// The curses colour number (COLOR_BLACK ...) of a PC colour 0..15: the PC counts blue
// before red (0 black, 1 blue, 2 green, 3 cyan, 4 red, 5 magenta, 6 brown, 7 white; 8..15
// the bright ones), curses counts red first.
int CursesColorOf(int pcColor);

// How many colours the screen uses: 16 when the terminal has 16 colours and pairs for every
// combination, 8 when it has 8, 0 when it shows no colour at all.
int PaletteFor(int terminalColors, int terminalPairs);

// The look of one cell on a terminal with `palette` colours.
struct CellLook {
  int pair = 0;          // curses colour pair, 1 .. palette * palette - 1; 0 without colour
  bool bold = false;     // bright foreground on an 8-colour terminal
  bool blink = false;    // foreground + 16
  bool dim = false;      // dark grey on black, where no pair is left for it
  bool reverse = false;  // a light background on a terminal without colour
  bool blank = false;    // black on black: the character cannot be seen, so none is sent
  bool operator==(const CellLook&) const = default;
};
// `foreground` 0..31 (16 added for blink), `background` 0..15.
CellLook LookOf(uint8_t foreground, uint8_t background, int palette);

// The pair that shows curses colour `fg` on `bg`: bg * palette + fg. Black on black has no
// pair of its own (pair 0 means the terminal's own default colours), so LookOf never asks
// for it.
int PairOf(int fg, int bg, int palette);

// A terminfo string as it is written to the terminal: the padding marks ("$<5>", "$<2*/>"),
// which ask for delays, are left out. Empty for a capability the terminal lacks (null, or
// the -1 that tigetstr gives for a name that is not a string).
std::string TerminalBytes(const char* capability);

// The message shown while the terminal is smaller than the 80 x 25 screen.
std::string TooSmallMessage(int columns, int rows);
// Text broken into lines of at most `width` characters, at blanks where it can be.
std::vector<std::string> WrapWords(std::string_view text, int width);

}  // namespace skyplot
