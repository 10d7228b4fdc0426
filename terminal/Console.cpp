#include "terminal/Console.h"

#include <cmath>
#include <vector>

#include "core/Error.h"
#include "core/Numbers.h"

namespace skyplot {

Key ReadKey(Console& console) {
  if (!console.typeAhead.empty()) {
    Key key = console.typeAhead.front();
    console.typeAhead.pop_front();
    return key;
  }
  if (console.terminal == nullptr) Fail(ErrorCode::DeviceUnavailable, "no keyboard to read from");
  return console.terminal->WaitKey(console.screen);
}

bool KeyWaiting(Console& console) {
  if (!console.typeAhead.empty()) return true;
  if (console.terminal == nullptr) return false;
  if (auto key = console.terminal->PollKey(console.screen)) {
    console.typeAhead.push_back(*key);
    return true;
  }
  return false;
}

void DiscardWaitingKeys(Console& console) {
  console.typeAhead.clear();
  if (console.terminal == nullptr) return;
  console.terminal->DiscardKeys(console.screen);
}

void ConsoleIdle(Console& console) {
  if (console.terminal != nullptr) console.terminal->Idle(console.screen);
}

void ShowScreenNow(Console& console) {
  if (console.terminal != nullptr) console.terminal->Show(console.screen);
}

void Print(Console& console, std::string_view text) {
  PutText(console.screen, text);
}

void PrintLine(Console& console, std::string_view text) {
  PutText(console.screen, text);
  PutLineEnd(console.screen);
}

namespace {

struct CellPosition {
  int row;
  int column;
};

// Echoes one typed character and returns the cell it went to. When the echo wraps from row
// 24 the viewport scrolls, and the cells echoed before move up with it, so Backspace still
// finds them; a line wrapped from row 25 goes on at row 24 and nothing moves.
CellPosition Echo(Screen& screen, char ch, std::vector<CellPosition>& echoed) {
  if (screen.column > kScreenColumns) {
    if (screen.row == kViewportLastRow)
      for (CellPosition& p : echoed)
        if (p.row <= kViewportLastRow) --p.row;  // row 0: scrolled off the top
    PutLineEnd(screen);
  }
  CellPosition at{screen.row, screen.column};
  PutText(screen, std::string_view(&ch, 1));
  return at;
}

}  // namespace

std::string LineInput(Console& console, std::string_view prompt) {
  Screen& screen = console.screen;
  PutText(screen, prompt);
  PutText(screen, "? ");
  std::string line;
  std::vector<CellPosition> echoed;  // the cell of each character of `line`
  for (;;) {
    Key key = ReadKey(console);
    if (key.Extended()) continue;
    if (key.code == kEnterCode) break;
    if (key.code == kBackspaceCode) {
      if (line.empty()) continue;
      line.pop_back();
      CellPosition last = echoed.back();
      echoed.pop_back();
      if (last.row >= 1) {
        screen.At(last.row, last.column) = Cell{' ', screen.foreground, screen.background};
        screen.row = last.row;
        screen.column = last.column;
      }
      continue;
    }
    if (key.code < 32 || key.code == 127) continue;
    if (line.size() >= kLineInputMax) continue;
    line += static_cast<char>(key.code);
    echoed.push_back(Echo(screen, line.back(), echoed));
  }
  PutLineEnd(screen);
  return line;
}

double NumericLineInput(Console& console, std::string_view prompt) {
  for (;;) {
    std::string line = LineInput(console, prompt);
    if (IsNumberText(line)) {
      double value = ValueOf(line);
      if (std::isfinite(value)) return value;
    }
    PrintLine(console, "Redo from start");
  }
}

}  // namespace skyplot
