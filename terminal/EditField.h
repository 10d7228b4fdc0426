// The single-line field editor behind every typed answer: underscores mark the empty field,
// typing overwrites, Backspace, Home, End, Left and Right edit and move, Enter accepts, and
// the special keys enabled in the allowed set (Esc, Up, Down, PgUp, PgDn, F1..F10) end the
// edit with their one-character code.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "terminal/Console.h"

namespace skyplot {

// Codes a special key returns when its code is in the allowed set.
constexpr char kF1Code = 14;  // F1 .. F10 are 14 .. 23
constexpr char kF10Code = 23;
constexpr char kUpCode = 24;
constexpr char kDownCode = 25;
constexpr char kPgUpCode = 28;
constexpr char kPgDnCode = 29;
constexpr char kEscResult = 27;

// Edits the field of buffer.size() cells at the cursor. Returns count: 0 for Enter on an
// empty field, else the number of characters accepted (buffer's first count characters), or
// 1 with the key's code as the first character when a special key ended the edit.
int16_t EditField(Console& console, std::string& buffer, std::string_view allowed);

}  // namespace skyplot
