#include "terminal/EditField.h"

#include <algorithm>
#include <array>

namespace skyplot {
namespace {

constexpr uint8_t kPlaceholder = '_';
constexpr uint8_t kFirstPrintable = ' ';

enum CharClass : uint8_t {
  kIgnored = 0,
  kEnterable = 1,
  kBackspace = 2,
  kAccept = 4,
};

// The code a special key ends the edit with, or 0 when the key only edits, moves or is
// ignored.
uint8_t SpecialCode(const Key& key) {
  if (!key.Extended()) return key.code == kEscCode ? static_cast<uint8_t>(kEscResult) : 0;
  switch (key.scan) {
    case scan::kUp:
      return kUpCode;
    case scan::kDown:
      return kDownCode;
    case scan::kPgUp:
      return kPgUpCode;
    case scan::kPgDn:
      return kPgDnCode;
    default:
      break;
  }
  if (key.scan >= scan::kF1 && key.scan <= scan::kF10)
    return static_cast<uint8_t>(kF1Code + (key.scan - scan::kF1));
  return 0;
}

// Restores the cursor shape the caller had, whichever way the edit ends.
struct BlockCursor {
  explicit BlockCursor(Screen& s) : screen(s), before(s.blockCursor) { screen.blockCursor = true; }
  ~BlockCursor() { screen.blockCursor = before; }
  BlockCursor(const BlockCursor&) = delete;
  BlockCursor& operator=(const BlockCursor&) = delete;
  Screen& screen;
  bool before;
};

}  // namespace

int16_t EditField(Console& console, std::string& buffer, std::string_view allowed) {
  Screen& screen = console.screen;

  std::array<uint8_t, 256> classes{};
  for (char c : allowed) classes[static_cast<uint8_t>(c)] = kEnterable;
  classes[kBackspaceCode] = kBackspace;
  classes[kEnterCode] = kAccept;
  const bool keepLowerCase = allowed.find('\x80') != std::string_view::npos;

  const int row = screen.row;
  const int start = CursorColumn(screen);
  // A field that would run past column 80 is cut at the screen edge: its cells beyond do not
  // exist, and the editor never writes outside the row.
  const int width = std::clamp(static_cast<int>(buffer.size()), 0, kScreenColumns - start + 1);
  const int end = start + width;  // one past the last cell of the field

  auto cell = [&](int column) -> uint8_t& { return screen.At(row, column).ch; };
  auto fill = [&](int from, uint8_t ch) {
    for (int c = from; c < end; ++c) cell(c) = ch;
  };

  BlockCursor shape(screen);
  fill(start, kPlaceholder);
  int cursor = start;

  for (;;) {
    screen.row = row;
    screen.column = cursor;
    Key key = ReadKey(console);

    uint8_t special = SpecialCode(key);
    if (special != 0) {
      if (classes[special] == kIgnored) continue;
      // A field of no cells still hands its key code back.
      if (buffer.empty()) buffer.resize(1);
      buffer[0] = static_cast<char>(special);
      fill(cursor, ' ');
      screen.column = cursor;
      return 1;
    }

    if (key.Extended()) {
      switch (key.scan) {
        case scan::kHome:
          fill(start, kPlaceholder);
          cursor = start;
          break;
        case scan::kEnd:
          while (cursor < end && cell(cursor) != kPlaceholder) ++cursor;
          break;
        case scan::kLeft:
          if (cursor > start) --cursor;
          break;
        case scan::kRight:
          if (cursor < end && cell(cursor) != kPlaceholder) ++cursor;
          break;
        default:
          break;
      }
      continue;
    }

    uint8_t code = key.code;
    if (!keepLowerCase && code >= 'a' && code <= 'z') code = static_cast<uint8_t>(code - 32);
    switch (classes[code]) {
      case kEnterable:
        // A control code in the allowed set is there to enable its special key; typed as a
        // Ctrl key it is not text, so no control byte reaches a field or a record.
        if (code < kFirstPrintable) break;
        if (cursor < end) cell(cursor++) = code;
        break;
      case kBackspace:
        if (cursor > start) cell(--cursor) = kPlaceholder;
        break;
      case kAccept: {
        // Only what stands left of the cursor is the answer, up to the first empty cell.
        const int taken = cursor - start;
        int16_t count = 0;
        while (count < taken && cell(start + count) != kPlaceholder) {
          buffer[static_cast<size_t>(count)] = static_cast<char>(cell(start + count));
          ++count;
        }
        cursor = start + count;
        fill(cursor, ' ');
        screen.column = cursor;
        return count;
      }
      default:
        break;
    }
  }
}

}  // namespace skyplot
