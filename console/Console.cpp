/*
 * Joins the keyboard to the screen of a Console: keys come from the type-ahead queue before the
 * terminal is asked, and printed text goes into the Screen's cells. Line input builds on both,
 * echoing each character it accepts, and numeric input repeats line input until the text reads as
 * a number.
 */
#include "console/Console.h"

#include "console/Numbers.h"

namespace skyplot {

Key ReadKey(Console& console) {
  if (!console.typeAhead.empty()) {
    Key key = console.typeAhead.front();
    console.typeAhead.pop_front();
    return key;
  }
  return console.terminal->WaitKey(console.screen);
}

bool KeyWaiting(Console& console) {
  if (!console.typeAhead.empty()) return true;
  if (auto key = console.terminal->PollKey(console.screen)) {
    // PollKey has already taken the key from the terminal, so it is queued here for the next
    // ReadKey to return.
    console.typeAhead.push_back(*key);
    return true;
  }
  return false;
}

void DiscardWaitingKeys(Console& console) {
  console.typeAhead.clear();
  while (console.terminal->PollKey(console.screen)) {
  }
}

void ConsoleIdle(Console& console) { console.terminal->Idle(console.screen); }

void Print(Console& console, std::string_view text) { PutText(console.screen, text); }

void PrintLine(Console& console, std::string_view text) {
  PutText(console.screen, text);
  PutLineEnd(console.screen);
}

std::string LineInput(Console& console, std::string_view prompt) {
  Screen& screen = console.screen;
  PutText(screen, prompt);
  PutText(screen, "? ");
  std::string line;
  for (;;) {
    Key key = ReadKey(console);
    if (key.Extended()) continue;
    if (key.code == kEnterCode) break;
    if (key.code == kBackspaceCode) {
      if (line.empty()) continue;
      line.pop_back();
      // Step back over the echoed character and blank it.
      if (screen.column > 1) {
        // After an echo in the last column the cursor stands one past it, so this step lands on
        // the echoed character itself.
        --screen.column;
      } else if (screen.row > 1) {
        --screen.row;
        screen.column = kScreenColumns;
      }
      screen.At(screen.row, CursorColumn(screen)) = Cell{' ', screen.foreground, screen.background};
      continue;
    }
    // Other control codes and DEL are neither stored nor echoed, while codes from 128 up are kept
    // as text.
    if (key.code < 32 || key.code == 127) continue;
    line += static_cast<char>(key.code);
    PutText(screen, std::string_view(&line.back(), 1));
  }
  PutLineEnd(screen);
  return line;
}

double NumericLineInput(Console& console, std::string_view prompt) {
  for (;;) {
    std::string line = LineInput(console, prompt);
    // An empty line passes too and gives 0.
    if (IsNumberText(line)) return ValueOf(line);
    PrintLine(console, "Redo from start");
  }
}

}  // namespace skyplot
