#include "shell/Prompts.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/Numbers.h"
#include "shell/ProgramState.h"
#include "terminal/EditField.h"

namespace skyplot {
namespace {

constexpr char kTopLeft = static_cast<char>(box::kTopLeft);
constexpr char kTopRight = static_cast<char>(box::kTopRight);
constexpr char kBottomLeft = static_cast<char>(box::kBottomLeft);
constexpr char kBottomRight = static_cast<char>(box::kBottomRight);
constexpr char kHorizontal = static_cast<char>(box::kHorizontal);
constexpr char kVertical = static_cast<char>(box::kVertical);

constexpr char kUpArrowChoice = 30;
constexpr char kDownArrowChoice = 31;

// A screen position or width given as a number: the nearest integer, half to even, held
// within [low, high] so that no value (NaN included) reaches the screen out of range.
// One edge row of a box: corner, w - 2 edge characters, corner.
std::string EdgeRow(char first, int width, char last) {
  std::string row(1, first);
  row.append(static_cast<size_t>(std::max(width - 2, 0)), kHorizontal);
  row += last;
  return row;
}

}  // namespace

void DrawBox(Console& console, int16_t top, int16_t left, int16_t width, int16_t height) {
  Screen& screen = console.screen;
  Locate(screen, top, left);
  Print(console, EdgeRow(kTopLeft, width, kTopRight));
  Locate(screen, top + height - 1, left);
  Print(console, EdgeRow(kBottomLeft, width, kBottomRight));
  for (int i = 1; i <= height - 2; ++i) {
    Locate(screen, top + i, left);
    Print(console, std::string(1, kVertical));
    Locate(screen, top + i, left + width - 1);
    Print(console, std::string(1, kVertical));
  }
}

void DrawMenuPage(ProgramState& state, std::string_view title,
                  std::span<const std::string_view> items, int itemColumn) {
  Console& console = state.console();
  ClearScreen(console.screen);
  Locate(console.screen, 1, 30);
  Print(console, title);
  Locate(console.screen, 2, 1);
  Print(console, state.doubleLine);
  int row = 4;
  for (std::string_view item : items) {
    Locate(console.screen, row, itemColumn);
    Print(console, item);
    row += 2;
  }
}

char SelectionChar(Key key) {
  if (key.Extended()) {
    if (key.scan == scan::kUp) return kUpArrowChoice;
    if (key.scan == scan::kDown) return kDownArrowChoice;
    return static_cast<char>(key.scan);
  }
  uint8_t code = key.code;
  if (code >= 'a' && code <= 'z') code = static_cast<uint8_t>(code - 32);
  // The same fold takes the braces, bar and tilde to their bracket, backslash and caret keys.
  if (code > 96) code = static_cast<uint8_t>(code - 32);
  return static_cast<char>(code);
}

char SelectKey(Console& console, std::string_view valid) {
  DrawBox(console, 23, 1, 80, 3);
  for (;;) {
    // Keys typed before the question was on the screen are not an answer to it.
    DiscardWaitingKeys(console);
    Locate(console.screen, 24, 30);
    Print(console, "ENTER SELECTION  ");
    char choice = SelectionChar(ReadKey(console));
    if (valid.find(choice) != std::string_view::npos) return choice;
  }
}

std::string InputField(Console& console, int row, int column, int width, std::string_view allowed) {
  Screen& screen = console.screen;
  const int r = std::clamp(row, 1, kScreenRows);
  const int c = std::clamp(column, 1, kScreenColumns);
  Locate(screen, r, c);
  Print(console, " ");
  Locate(screen, r, c);
  std::string buffer(static_cast<size_t>(std::clamp(width, 0, kScreenColumns)), '_');
  int16_t count = EditField(console, buffer, allowed);
  return buffer.substr(0, static_cast<size_t>(count));
}

void StarPrompt(Console& console, int column, std::string_view text) {
  Screen& screen = console.screen;
  const uint8_t foreground = screen.foreground;
  const uint8_t background = screen.background;
  // The blink bit is set, not added, so a colour that already blinks keeps blinking.
  const int blinking = foreground | kBlink;
  Locate(screen, 4, column);
  SetColors(screen, blinking, background);
  Print(console, "*");
  SetColors(screen, foreground, background);
  Print(console, text);
  SetColors(screen, blinking, background);
  Print(console, "*");
  PutLineEnd(screen);
  SetColors(screen, foreground, background);
}

void AskOutputMode(ProgramState& state) {
  Console& console = state.console();
  ClearScreen(console.screen);
  state.outputMode = OutputMode::ScreenOnly;
  Locate(console.screen, 12, 25);
  PrintLine(console, "Print on <S>creen or <P>rinter");
  DrawBox(console, 11, 24, 32, 3);
  if (SelectKey(console, "SP") == 'P') state.outputMode = OutputMode::ScreenAndPrinter;
  ClearScreen(console.screen);
}

}  // namespace skyplot
