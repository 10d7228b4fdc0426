#include "terminal/CursesMapping.h"

#include <algorithm>
#include <array>
#include <cstring>

#define NCURSES_WIDECHAR 1
#include <curses.h>

#include "terminal/Screen.h"
#include "text/Cp437.h"

namespace skyplot {
namespace {

struct KeyRow {
  int cursesCode;
  Key key;
};

// Every curses key code the program understands. The keypad's own Home/End/PgUp/PgDn
// (A1, C1, A3, C3) and the Find/Select keys some terminals send for Home and End count as
// those keys.
const std::array<KeyRow, 29> kKeyTable = {{
    {KEY_F(1), FunctionKey(1)},
    {KEY_F(2), FunctionKey(2)},
    {KEY_F(3), FunctionKey(3)},
    {KEY_F(4), FunctionKey(4)},
    {KEY_F(5), FunctionKey(5)},
    {KEY_F(6), FunctionKey(6)},
    {KEY_F(7), FunctionKey(7)},
    {KEY_F(8), FunctionKey(8)},
    {KEY_F(9), FunctionKey(9)},
    {KEY_F(10), FunctionKey(10)},
    {KEY_UP, ExtendedKey(scan::kUp)},
    {KEY_DOWN, ExtendedKey(scan::kDown)},
    {KEY_LEFT, ExtendedKey(scan::kLeft)},
    {KEY_RIGHT, ExtendedKey(scan::kRight)},
    {KEY_HOME, ExtendedKey(scan::kHome)},
    {KEY_END, ExtendedKey(scan::kEnd)},
    {KEY_PPAGE, ExtendedKey(scan::kPgUp)},
    {KEY_NPAGE, ExtendedKey(scan::kPgDn)},
    {KEY_IC, ExtendedKey(scan::kInsert)},
    {KEY_DC, ExtendedKey(scan::kDelete)},
    {KEY_A1, ExtendedKey(scan::kHome)},
    {KEY_A3, ExtendedKey(scan::kPgUp)},
    {KEY_C1, ExtendedKey(scan::kEnd)},
    {KEY_C3, ExtendedKey(scan::kPgDn)},
    {KEY_FIND, ExtendedKey(scan::kHome)},
    {KEY_SELECT, ExtendedKey(scan::kEnd)},
    {KEY_LL, ExtendedKey(scan::kEnd)},
    {KEY_ENTER, EnterKey()},
    {KEY_BACKSPACE, Key{kBackspaceCode, 0}},
}};

const KnownSequence kKnownSequences[] = {
    // cursor keys, normal and application mode
    {"\033[A", KEY_UP},
    {"\033[B", KEY_DOWN},
    {"\033[C", KEY_RIGHT},
    {"\033[D", KEY_LEFT},
    {"\033OA", KEY_UP},
    {"\033OB", KEY_DOWN},
    {"\033OC", KEY_RIGHT},
    {"\033OD", KEY_LEFT},
    // Home and End in their xterm, VT220 and rxvt forms
    {"\033[H", KEY_HOME},
    {"\033OH", KEY_HOME},
    {"\033[1~", KEY_HOME},
    {"\033[7~", KEY_HOME},
    {"\033[F", KEY_END},
    {"\033OF", KEY_END},
    {"\033[4~", KEY_END},
    {"\033[8~", KEY_END},
    // Insert, Delete, PgUp, PgDn
    {"\033[2~", KEY_IC},
    {"\033[3~", KEY_DC},
    {"\033[5~", KEY_PPAGE},
    {"\033[6~", KEY_NPAGE},
    // F1..F4: xterm, VT220 and the Linux console
    {"\033OP", KEY_F(1)},
    {"\033OQ", KEY_F(2)},
    {"\033OR", KEY_F(3)},
    {"\033OS", KEY_F(4)},
    {"\033[11~", KEY_F(1)},
    {"\033[12~", KEY_F(2)},
    {"\033[13~", KEY_F(3)},
    {"\033[14~", KEY_F(4)},
    {"\033[[A", KEY_F(1)},
    {"\033[[B", KEY_F(2)},
    {"\033[[C", KEY_F(3)},
    {"\033[[D", KEY_F(4)},
    {"\033[[E", KEY_F(5)},
    // F5..F10
    {"\033[15~", KEY_F(5)},
    {"\033[17~", KEY_F(6)},
    {"\033[18~", KEY_F(7)},
    {"\033[19~", KEY_F(8)},
    {"\033[20~", KEY_F(9)},
    {"\033[21~", KEY_F(10)},
};

constexpr std::array<int, 8> kCursesOfPc = {COLOR_BLACK, COLOR_BLUE,    COLOR_GREEN,  COLOR_CYAN,
                                            COLOR_RED,   COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};

}  // namespace

std::optional<Key> KeyFromCurses(bool isKeyCode, uint32_t value) {
  if (isKeyCode) {
    for (const KeyRow& row : kKeyTable) {
      if (static_cast<uint32_t>(row.cursesCode) == value) return row.key;
    }
    return std::nullopt;
  }
  // The terminal's Enter may come as CR or LF, its Backspace as BS or DEL.
  if (value == '\r' || value == '\n') return EnterKey();
  if (value == 8 || value == 127) return Key{kBackspaceCode, 0};
  if (value == 0) return std::nullopt;
  // Other control characters are what the PC delivers for Ctrl and a letter.
  if (value < 127) return Key{static_cast<uint8_t>(value), 0};
  if (auto byte = UnicodeToCp437(static_cast<char32_t>(value))) return Key{*byte, 0};
  return std::nullopt;
}

std::span<const KnownSequence> KnownSequences() {
  return kKnownSequences;
}

int CursesColorOf(int pcColor) {
  const int c = ((pcColor % 16) + 16) % 16;
  return kCursesOfPc[static_cast<size_t>(c % 8)] + (c >= 8 ? 8 : 0);
}

int PaletteFor(int terminalColors, int terminalPairs) {
  if (terminalColors >= 16 && terminalPairs >= 16 * 16) return 16;
  if (terminalColors >= 8 && terminalPairs >= 8 * 8) return 8;
  return 0;
}

int PairOf(int fg, int bg, int palette) {
  return bg * palette + fg;
}

CellLook LookOf(uint8_t foreground, uint8_t background, int palette) {
  CellLook look;
  look.blink = (foreground & kBlink) != 0;
  const int fgPc = foreground % 16;
  const int bgPc = background % 16;
  if (palette == 0) {
    // No colours: the PC's usual black on grey (or any light background) shows as reverse.
    look.reverse = bgPc != 0 && bgPc != 8 && (fgPc % 8) != 7;
    look.bold = fgPc >= 8;
    return look;
  }
  int fg = CursesColorOf(fgPc);
  int bg = CursesColorOf(bgPc);
  if (palette == 8) {
    // Eight colours: bright foregrounds as bold, bright backgrounds as their dark ones.
    look.bold = fg >= 8;
    fg %= 8;
    bg %= 8;
  }
  if (fg == COLOR_BLACK && bg == COLOR_BLACK) {
    // Pair 0 would be the terminal's own default colours, so black on black borrows the
    // white-on-black pair: blank when the text cannot be seen, dim where it was dark grey.
    fg = COLOR_WHITE;
    look.blank = !look.bold;
    look.dim = look.bold;
    look.bold = false;
  }
  look.pair = PairOf(fg, bg, palette);
  return look;
}

std::string TerminalBytes(const char* capability) {
  std::string out;
  if (capability == nullptr || capability == reinterpret_cast<const char*>(-1)) return out;
  for (const char* p = capability; *p != '\0'; ++p) {
    if (p[0] == '$' && p[1] == '<') {
      const char* end = std::strchr(p, '>');
      if (end != nullptr) {
        p = end;
        continue;
      }
    }
    out += *p;
  }
  return out;
}

std::string TooSmallMessage(int columns, int rows) {
  return "SKYPLOT needs a terminal of at least 80 x 25; this one is " + std::to_string(columns) +
         " x " + std::to_string(rows) + ". Please enlarge it.";
}

}  // namespace skyplot

namespace skyplot {

std::vector<std::string> WrapWords(std::string_view text, int width) {
  std::vector<std::string> lines;
  const size_t limit = static_cast<size_t>(std::max(width, 1));
  while (!text.empty()) {
    size_t cut = text.size() <= limit ? text.size() : text.rfind(' ', limit);
    if (cut == std::string_view::npos || cut == 0) cut = std::min(limit, text.size());
    lines.emplace_back(text.substr(0, cut));
    text.remove_prefix(cut);
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  }
  return lines;
}

}  // namespace skyplot
