// The console the program draws on and reads from: the in-memory screen, the terminal that
// shows it, and the keys typed ahead. Key reads, the key-waiting test and the platform's line
// input ("? ", echo, Backspace; the numeric form says "Redo from start") live here.
#pragma once

#include <deque>
#include <string>
#include <string_view>

#include "terminal/Key.h"
#include "terminal/Screen.h"
#include "terminal/Terminal.h"

namespace skyplot {

// The longest line the line input takes; further characters are not echoed or kept.
constexpr size_t kLineInputMax = 255;

struct Console {
  Screen screen;
  Terminal* terminal = nullptr;
  std::deque<Key> typeAhead;  // keys seen by KeyWaiting but not yet read
};

// Waits for one key; no echo. A console without a terminal throws DeviceUnavailable (68).
Key ReadKey(Console& console);
// True when a key is waiting (it stays waiting).
bool KeyWaiting(Console& console);
// Throws away every key already waiting.
void DiscardWaitingKeys(Console& console);
// The program is busy; lets the terminal show progress now and then.
void ConsoleIdle(Console& console);
// The screen as it stands reaches the terminal now: a message that announces long work
// (loading, saving, rebuilding an index) is seen before the work starts, not at the next
// key wait.
void ShowScreenNow(Console& console);

// Writes text at the cursor in the current colours.
void Print(Console& console, std::string_view text);
// Writes text, then the line end.
void PrintLine(Console& console, std::string_view text);

// The platform line input: writes `prompt` and "? ", echoes what is typed (characters from
// code 32 up, at most kLineInputMax; Backspace erases the last one, never the prompt; other
// control and extended keys are ignored), and on Enter ends the line and returns it.
std::string LineInput(Console& console, std::string_view prompt);
// The numeric line input: as LineInput, the line read as a number; an empty line gives 0, a
// line that is not a number (or too large for a number) writes "Redo from start" on a line of
// its own and asks again.
double NumericLineInput(Console& console, std::string_view prompt);

}  // namespace skyplot
