#include "terminal/CursesTerminal.h"

#include <langinfo.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <string>
#include <string_view>

#define NCURSES_WIDECHAR 1
#include <curses.h>

// A build with AddressSanitizer: GCC says so by __SANITIZE_ADDRESS__, clang by __has_feature.
#if defined(__SANITIZE_ADDRESS__)
#define SKYPLOT_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define SKYPLOT_ASAN 1
#endif
#endif

#if defined(SKYPLOT_ASAN)
#include <sanitizer/common_interface_defs.h>
#endif

#include "files/FileReplace.h"
#include "terminal/CursesMapping.h"
#include "text/Cp437.h"

namespace skyplot {
namespace {

using Clock = std::chrono::steady_clock;
constexpr auto kIdlePresentInterval = std::chrono::milliseconds(100);
constexpr int kEscapeDelayMs = 25;  // long enough for a key's sequence, short enough for Esc
constexpr int kInputLostAfterErrors = 20;

// One terminal per process: the signal handlers reach it through these.
volatile std::sig_atomic_t gCursesActive = 0;
SCREEN* gScreen = nullptr;
bool gUtf8 = false;

// What gives the terminal back from a signal handler, where endwin (stdio, malloc) must not
// run: the terminal's own reset strings, prepared at start, and the modes it had before
// curses. write and tcsetattr are async-signal-safe.
std::array<char, 512> gResetBytes{};
size_t gResetLength = 0;
struct termios gShellModes {};
bool gHaveShellModes = false;

// The cursor shapes of the terminal's Ss capability (DECSCUSR): the PC's blinking underline,
// and its blinking block while the field editor runs.
constexpr int kUnderlineShape = 3;
constexpr int kBlockShape = 1;
const char* gShapeCapability = nullptr;  // Ss, when the terminal has it
std::string gShapeReset;                 // Se, or Ss with 0: the terminal's own shape

constexpr std::array<int, 4> kStopSignals = {SIGINT, SIGTERM, SIGQUIT, SIGHUP};
constexpr std::array<int, 5> kFaultSignals = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
std::array<struct sigaction, kFaultSignals.size()> gPreviousFault{};

void WriteAll(const char* bytes, size_t length) {
  while (length > 0) {
    const ssize_t written = write(STDOUT_FILENO, bytes, length);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return;  // a terminal that is gone takes nothing more
    bytes += written;
    length -= static_cast<size_t>(written);
  }
}

// Ctrl-C, Ctrl-\, SIGTERM and a hang-up end the program at once, with the terminal given
// back first; the signal then takes its ordinary course, so the parent sees why it ended.
void OnStopSignal(int signal) {
  const int savedErrno = errno;
  RestoreTerminal();
  RemovePendingTemporaries();
  struct sigaction ordinary {};
  ordinary.sa_handler = SIG_DFL;
  sigemptyset(&ordinary.sa_mask);
  sigaction(signal, &ordinary, nullptr);
  std::raise(signal);  // delivered as the handler returns
  errno = savedErrno;
}

// A crash: give the terminal back and put the previous handler back (the sanitizer's, in a
// test build, which then reports on a readable screen). A hardware fault repeats on return;
// a fault signal that was sent (kill, raise, abort) is raised again.
void OnFault(int signal, siginfo_t* info, void*) {
  const int savedErrno = errno;
  RestoreTerminal();
  RemovePendingTemporaries();
  for (size_t i = 0; i < kFaultSignals.size(); ++i) {
    if (kFaultSignals[i] == signal) sigaction(signal, &gPreviousFault[i], nullptr);
  }
  if (info == nullptr || info->si_code <= 0) std::raise(signal);
  errno = savedErrno;
}

void InstallSignalHandlers() {
  struct sigaction stop {};
  stop.sa_handler = OnStopSignal;
  sigemptyset(&stop.sa_mask);
  for (int signal : kStopSignals) {
    // A signal the program was started with ignored (a background job's Ctrl-C, nohup's
    // hang-up) stays ignored.
    struct sigaction before {};
    sigaction(signal, &stop, &before);
    if (before.sa_handler == SIG_IGN) sigaction(signal, &before, nullptr);
  }

  struct sigaction fault {};
  fault.sa_sigaction = OnFault;
  fault.sa_flags = SA_SIGINFO;
  sigemptyset(&fault.sa_mask);
  for (size_t i = 0; i < kFaultSignals.size(); ++i) {
    sigaction(kFaultSignals[i], &fault, &gPreviousFault[i]);
  }
#if defined(SKYPLOT_ASAN)
  __sanitizer_set_death_callback(RestoreTerminal);
#endif
}

std::string Capability(const char* name) {
  return TerminalBytes(tigetstr(name));
}

// What endwin sends, prepared once: plain attributes, the terminal's own cursor shape, a
// visible cursor, the keypad back in normal mode, the cursor below the 25 rows, and the
// normal screen instead of the program's.
void PrepareResetBytes() {
  std::string reset = Capability("sgr0") + gShapeReset + Capability("cnorm") + Capability("rmkx");
  const char* moveCursor = tigetstr("cup");
  if (moveCursor != nullptr && moveCursor != reinterpret_cast<char*>(-1)) {
    reset += TerminalBytes(tiparm(moveCursor, kScreenRows - 1, 0));
  }
  reset += "\r\n" + Capability("rmcup");
  gResetLength = std::min(reset.size(), gResetBytes.size());
  std::memcpy(gResetBytes.data(), reset.data(), gResetLength);
}

// The normal way back: the terminal's own cursor shape again, then endwin.
void EndCurses() {
  if (!gCursesActive) return;
  WriteAll(gShapeReset.data(), gShapeReset.size());
  endwin();
  gCursesActive = 0;
}

void AppendUtf8(std::string& out, char32_t ch) {
  if (ch < 0x80) {
    out += static_cast<char>(ch);
  } else if (ch < 0x800) {
    out += static_cast<char>(0xC0 | (ch >> 6));
    out += static_cast<char>(0x80 | (ch & 0x3F));
  } else if (ch < 0x10000) {
    out += static_cast<char>(0xE0 | (ch >> 12));
    out += static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (ch & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (ch >> 18));
    out += static_cast<char>(0x80 | ((ch >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (ch & 0x3F));
  }
}

// Says why the program cannot start on this terminal and ends it; curses keeps what it
// allocated for a terminal it could not use, which is no loss at this point.
[[noreturn]] void CannotStart(const std::string& why) {
  std::fprintf(stderr, "%s\n", why.c_str());
  std::fflush(stderr);
  _exit(1);
}

[[noreturn]] void InputLost() {
  EndCurses();
  std::fputs("SKYPLOT: the keyboard input has ended (the terminal was closed).\n", stderr);
  std::exit(1);
}

}  // namespace

void RestoreTerminal() {
  if (!gCursesActive) return;
  gCursesActive = 0;
  WriteAll(gResetBytes.data(), gResetLength);
  if (gHaveShellModes) tcsetattr(STDIN_FILENO, TCSADRAIN, &gShellModes);
}

#if defined(SKYPLOT_ASAN)
// A test build that finds a memory fault gives the terminal back before it writes its report,
// so the report is left readable on the normal screen.
extern "C" void __asan_on_error() {
  RestoreTerminal();
}
#endif

CursesTerminal::CursesTerminal() {
  // First, so that ncursesw writes UTF-8 where the user's locale has it.
  std::setlocale(LC_ALL, "");
  // Characters from the pilot's locale, numbers always with a point: stored files and
  // printouts must not change with the locale.
  std::setlocale(LC_NUMERIC, "C");
  gUtf8 = std::string_view(nl_langinfo(CODESET)) == "UTF-8";

  if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
    CannotStart("SKYPLOT must be started on a terminal (its keyboard and screen).");
  }
  // The modes the terminal is given back with, whatever happens later.
  gHaveShellModes = tcgetattr(STDIN_FILENO, &gShellModes) == 0;
  // Ours before curses starts, so that curses leaves Ctrl-C and SIGTERM to us.
  InstallSignalHandlers();
  const char* term = std::getenv("TERM");
  if (term == nullptr || *term == '\0') {
    CannotStart("TERM is not set; SKYPLOT cannot tell what terminal this is.");
  }
  gScreen = newterm(nullptr, stdout, stdin);
  if (gScreen == nullptr) {
    CannotStart("SKYPLOT cannot use this terminal: TERM=" + std::string(term) +
                " is not known here.");
  }
  char* moveCursor = tigetstr("cup");
  if (moveCursor == nullptr || moveCursor == reinterpret_cast<char*>(-1)) {
    endwin();
    CannotStart("SKYPLOT cannot use this terminal: TERM=" + std::string(term) +
                " cannot place the cursor.");
  }
  const char* shape = tigetstr("Ss");
  if (shape != nullptr && shape != reinterpret_cast<char*>(-1)) {
    gShapeCapability = shape;
    gShapeReset = Capability("Se");
    if (gShapeReset.empty()) gShapeReset = TerminalBytes(tiparm(shape, 0));
  }
  PrepareResetBytes();
  gCursesActive = 1;
  static bool atExitInstalled = false;
  if (!atExitInstalled) {
    std::atexit(EndCurses);
    atExitInstalled = true;
  }

  cbreak();  // Ctrl-C still interrupts
  noecho();
  nonl();
  intrflush(stdscr, FALSE);
  keypad(stdscr, TRUE);  // terminfo decodes the function and cursor keys
  set_escdelay(kEscapeDelayMs);
  for (const KnownSequence& known : KnownSequences()) {
    // Only what terminfo left out: its own sequences stay as the terminal defines them.
    if (key_defined(known.sequence) == 0) define_key(known.sequence, known.cursesCode);
  }
  scrollok(stdscr, FALSE);

  if (has_colors() && start_color() == OK) {
    // Each colour pair is defined when a cell first needs it (DrawRun): defining all 255
    // at start-up cost more than drawing the first screen.
    palette_ = PaletteFor(COLORS, COLOR_PAIRS);
  }

  for (size_t byte = 0; byte < glyphs_.size(); ++byte) {
    const char32_t unicode = Cp437ToUnicode(static_cast<uint8_t>(byte));
    const bool shows = gUtf8 && wcwidth(static_cast<wchar_t>(unicode)) == 1;
    glyphs_[byte] = shows ? static_cast<wchar_t>(unicode)
                          : static_cast<wchar_t>(Cp437ToAscii(static_cast<uint8_t>(byte)));
  }
}

CursesTerminal::~CursesTerminal() {
  EndCurses();
  if (gScreen != nullptr) {
    delscreen(gScreen);
    gScreen = nullptr;
  }
}

void CursesTerminal::DrawRun(int row, int column, const Cell* cells, int count) {
  std::array<cchar_t, kScreenColumns> run{};
  CellLook look;
  attr_t attrs = A_NORMAL;
  for (int i = 0; i < count; ++i) {
    const Cell& cell = cells[i];
    // A cell like the one before it (a row of blanks, most of any screen) is its copy.
    if (i > 0 && cell == cells[i - 1]) {
      run[static_cast<size_t>(i)] = run[static_cast<size_t>(i) - 1];
      continue;
    }
    // The colours' look once for the cells of a text that share them.
    if (i == 0 || cell.foreground != cells[i - 1].foreground ||
        cell.background != cells[i - 1].background) {
      look = LookOf(cell.foreground, cell.background, palette_);
      if (look.pair != 0 && !pairDefined_[static_cast<size_t>(look.pair)]) {
        // Pair 0 is the terminal's own colours and is never defined.
        init_pair(static_cast<short>(look.pair), static_cast<short>(look.pair % palette_),
                  static_cast<short>(look.pair / palette_));
        pairDefined_[static_cast<size_t>(look.pair)] = true;
      }
      attrs = A_NORMAL;
      if (look.bold) attrs |= A_BOLD;
      if (look.blink) attrs |= A_BLINK;
      if (look.dim) attrs |= A_DIM;
      if (look.reverse) attrs |= A_REVERSE;
    }
    const wchar_t text[2] = {look.blank ? L' ' : glyphs_[cell.ch], L'\0'};
    setcchar(&run[static_cast<size_t>(i)], text, attrs, static_cast<short>(look.pair), nullptr);
  }
  // The run goes into the window as it stands, every glyph one column wide (see the
  // constructor): one call a run instead of a call and a cursor move a cell, and the
  // bottom-right cell is written like any other.
  mvwadd_wchnstr(stdscr, row - 1, column - 1, run.data(), count);
}

void CursesTerminal::WaitUntilLargeEnough() {
  int errors = 0;
  while (LINES < kScreenRows || COLS < kScreenColumns) {
    shadowValid_ = false;
    werase(stdscr);
    int row = 0;
    for (const std::string& line : WrapWords(TooSmallMessage(COLS, LINES), COLS)) {
      mvwaddnstr(stdscr, row++, 0, line.c_str(), COLS);
    }
    wrefresh(stdscr);
    // Only a resize matters here; anything typed meanwhile is dropped unseen.
    wtimeout(stdscr, -1);
    wint_t ch = 0;
    errno = 0;
    if (wget_wch(stdscr, &ch) == ERR && errno != EINTR && ++errors > kInputLostAfterErrors) {
      InputLost();
    }
  }
}

namespace {

static_assert(sizeof(Cell) == 3, "cells compare as bytes");

const Cell* RowOf(const std::array<Cell, kScreenRows * kScreenColumns>& cells, int row) {
  return cells.data() + (row - 1) * kScreenColumns;
}

bool SameRows(const Cell* a, const Cell* b, int rows) {
  return std::memcmp(a, b, static_cast<size_t>(rows * kScreenColumns) * sizeof(Cell)) == 0;
}

}  // namespace

void CursesTerminal::Present(const Screen& screen) {
  WaitUntilLargeEnough();
  if (!shadowValid_) {
    werase(stdscr);
    clearok(curscr, TRUE);
  }
  for (int r = 1; r <= kScreenRows; ++r) {
    // A row as it was sent is passed over in one comparison: a key wait on an unchanged
    // screen looks at 6,000 bytes and draws nothing.
    if (shadowValid_ && SameRows(RowOf(screen.cells, r), RowOf(shadow_, r), 1)) continue;
    // Each run of changed cells in one call.
    const Cell* now = RowOf(screen.cells, r);
    Cell* sent = shadow_.data() + (r - 1) * kScreenColumns;
    for (int c = 0; c < kScreenColumns;) {
      if (shadowValid_ && sent[c] == now[c]) {
        ++c;
        continue;
      }
      const int first = c;
      for (; c < kScreenColumns && !(shadowValid_ && sent[c] == now[c]); ++c) sent[c] = now[c];
      DrawRun(r, first + 1, now + first, c - first);
    }
  }
  shadowValid_ = true;
  ShowCursorShape(screen.blockCursor);
  wmove(stdscr, std::clamp(screen.row, 1, kScreenRows) - 1,
        std::clamp(screen.column, 1, kScreenColumns) - 1);
  wrefresh(stdscr);
  lastPresent_ = Clock::now();
}

void CursesTerminal::ShowCursorShape(bool block) {
  if (gShapeCapability == nullptr) {
    // Without Ss the "very visible" cursor is the nearest to a block (a block on the Linux
    // console).
    if (curs_set(block ? 2 : 1) == ERR) curs_set(1);
    return;
  }
  curs_set(1);  // sent once; the shape below follows it
  const int shape = block ? kBlockShape : kUnderlineShape;
  if (shape == cursorShape_) return;
  // Written at once: the shape has no place on the screen, so it need not wait for the
  // refresh, and curses' own output has all been sent by the last refresh.
  const std::string bytes = TerminalBytes(tiparm(gShapeCapability, shape));
  WriteAll(bytes.data(), bytes.size());
  cursorShape_ = shape;
}

void CursesTerminal::PresentNowAndThen(const Screen& screen) {
  if (!shadowValid_ || Clock::now() - lastPresent_ >= kIdlePresentInterval) Present(screen);
}

void CursesTerminal::Resized(const Screen& screen) {
  shadowValid_ = false;
  Present(screen);
}

std::optional<Key> CursesTerminal::ReadCursesKey(bool wait, const Screen& screen) {
  int errors = 0;
  for (;;) {
    wtimeout(stdscr, wait ? -1 : 0);
    wint_t ch = 0;
    errno = 0;
    const int status = wget_wch(stdscr, &ch);
    if (status == ERR) {
      if (!wait) return std::nullopt;
      // A signal (Ctrl-Z and back, say) interrupts the wait; an input at its end fails
      // again and again.
      if (errno != EINTR && ++errors > kInputLostAfterErrors) InputLost();
      continue;
    }
    errors = 0;
    const bool isKeyCode = status == KEY_CODE_YES;
    if (isKeyCode && ch == KEY_RESIZE) {
      Resized(screen);
      continue;
    }
    if (auto key = KeyFromCurses(isKeyCode, static_cast<uint32_t>(ch))) return key;
  }
}

Key CursesTerminal::WaitKey(const Screen& screen) {
  Present(screen);
  return *ReadCursesKey(true, screen);
}

std::optional<Key> CursesTerminal::PollKey(const Screen& screen) {
  PresentNowAndThen(screen);
  return ReadCursesKey(false, screen);
}

void CursesTerminal::DiscardKeys(const Screen& screen) {
  while (ReadCursesKey(false, screen)) {
  }
}

void CursesTerminal::Idle(const Screen& screen) {
  PresentNowAndThen(screen);
}

void CursesTerminal::Show(const Screen& screen) {
  Present(screen);
}

void CursesTerminal::Finish(const Screen& lastScreen) {
  EndCurses();
  std::string text;
  for (int r = 1; r <= kScreenRows; ++r) {
    std::string line;
    for (int c = 1; c <= kScreenColumns; ++c) {
      AppendUtf8(line, static_cast<char32_t>(glyphs_[lastScreen.At(r, c).ch]));
    }
    line.erase(line.find_last_not_of(' ') + 1);
    text += line;
    text += '\n';
  }
  std::fwrite(text.data(), 1, text.size(), stdout);
  std::fflush(stdout);
}

}  // namespace skyplot
