// The real terminal, through ncursesw: CP437 bytes shown as their Unicode characters, the 16
// PC colours and blink, terminfo key sequences turned into PC key codes, a clear message
// while the terminal is smaller than 80 x 25, and the terminal always given back in order
// (normal exit, Ctrl-C, SIGTERM, a crash).
#pragma once

#include <array>
#include <chrono>

#include "terminal/Terminal.h"

namespace skyplot {

class CursesTerminal : public Terminal {
 public:
  // Initialises curses and installs the signal handlers. Without a usable terminal it says
  // so on standard error and ends the program with status 1.
  CursesTerminal();
  ~CursesTerminal() override;  // gives the terminal back
  CursesTerminal(const CursesTerminal&) = delete;
  CursesTerminal& operator=(const CursesTerminal&) = delete;

  // Sends what changed since the last key wait, then blocks until a key arrives.
  Key WaitKey(const Screen& screen) override;
  // Takes a key that is already waiting; shows the screen at most every ~100 ms.
  std::optional<Key> PollKey(const Screen& screen) override;
  // Reads what is waiting without showing anything.
  void DiscardKeys(const Screen& screen) override;
  // Shows the screen at most every ~100 ms, so a long rebuild shows progress without
  // spending its time on the terminal.
  void Idle(const Screen& screen) override;
  // Sends what changed at once.
  void Show(const Screen& screen) override;

  // Gives the terminal back and leaves the last screen standing as plain text, the way the
  // program's screen stays when it ends; the cursor goes below it.
  void Finish(const Screen& lastScreen);

 private:
  void Present(const Screen& screen);
  void PresentNowAndThen(const Screen& screen);
  // `count` cells of one row from column `column` on, as the screen holds them.
  void DrawRun(int row, int column, const Cell* cells, int count);
  // The PC's underline cursor, or its block while the field editor runs.
  void ShowCursorShape(bool block);
  // Blocks with the "too small" message until the terminal is at least 80 x 25.
  void WaitUntilLargeEnough();
  // A resize: the next Present sends every cell again.
  void Resized(const Screen& screen);
  // The next key with a PC code, waiting for it or (without `wait`) only when one is
  // already there; keys the PC has no code for are passed over, a resize redraws.
  std::optional<Key> ReadCursesKey(bool wait, const Screen& screen);

  std::array<Cell, kScreenRows * kScreenColumns> shadow_{};  // the screen as last sent
  bool shadowValid_ = false;
  int palette_ = 0;
  std::array<bool, 16 * 16> pairDefined_{};  // the colour pairs given to curses so far
  std::array<wchar_t, 256> glyphs_{};        // what each CP437 byte is drawn as
  std::chrono::steady_clock::time_point lastPresent_{};
  int cursorShape_ = -1;  // the shape last sent; -1 before the first
};

// Gives the terminal back; safe to call more than once, and from a signal handler: it only
// writes the terminal's reset strings prepared at start and puts the terminal modes back.
void RestoreTerminal();

}  // namespace skyplot
