// The real terminal, through ncursesw: CP437 bytes shown as their Unicode characters, the 16
// PC colours and blink, terminfo key sequences turned into PC key codes, a clear message
// while the terminal is smaller than 80 x 25, and the terminal always given back in order
// (normal exit, Ctrl-C, SIGTERM).
#pragma once

#include <chrono>

#include "console/Terminal.h"

namespace skyplot {

class CursesTerminal : public Terminal {
 public:
  CursesTerminal();   // initialises curses and installs the signal handlers
  ~CursesTerminal() override;  // gives the terminal back

  Key WaitKey(const Screen& screen) override;
  std::optional<Key> PollKey(const Screen& screen) override;
  void Idle(const Screen& screen) override;

  // Gives the terminal back and leaves the last screen standing as plain text, the way the
  // program's screen stays when it ends.
  void Finish(const Screen& lastScreen);

 private:
  void Present(const Screen& screen);
  std::chrono::steady_clock::time_point lastIdlePresent_{};
};

// Gives the terminal back; safe to call more than once.
void RestoreTerminal();

}  // namespace skyplot
