// The small screen operations every menu and question is built from: the double-line frame,
// the selection prompt that returns one key of a set, one typed field, the blinking-star
// question, and the screen-or-printer question.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "terminal/Console.h"
#include "terminal/Key.h"

namespace skyplot {

struct ProgramState;

// Double-line frame with top-left corner (top, left), width and height in cells. The inside
// is not touched; the cursor is left after the last edge character written.
void DrawBox(Console& console, int16_t top, int16_t left, int16_t width, int16_t height);

// The column the items of the main and file edit menus start in.
constexpr int kMenuItemColumn = 21;

// A menu page: the screen cleared, `title` at row 1 from column 30, the double line on row 2,
// and the items from `itemColumn` on every other row from row 4.
void DrawMenuPage(ProgramState& state, std::string_view title,
                  std::span<const std::string_view> items, int itemColumn = kMenuItemColumn);

// The character SelectKey makes of a key: letters upper case, codes above 96 lowered by 32,
// Up arrow code 30, Down arrow code 31, any other extended key the character of its scan code.
char SelectionChar(Key key);

// Frames rows 23 to 25, discards waiting keys, writes "ENTER SELECTION  " at row 24, column
// 30, and waits until a key whose SelectionChar is in `valid`; returns that character.
char SelectKey(Console& console, std::string_view valid);

// One typed field at (row, column) of `width` cells through the field editor; a place off
// the screen is brought onto it. The text entered, or the one-character code of a special
// key enabled in `allowed`.
std::string InputField(Console& console, int row, int column, int width, std::string_view allowed);

// The question `text` at row 4, column `column`, between two blinking stars.
void StarPrompt(Console& console, int column, std::string_view text);

// "Print on <S>creen or <P>rinter": sets state.outputMode.
void AskOutputMode(ProgramState& state);

}  // namespace skyplot
