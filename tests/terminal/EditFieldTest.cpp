/*
 * Runs EditField on scripted keys and checks the returned count, the buffer, the screen cells and
 * the cursor. The cursor's position on entry is the field's start and the buffer's length is its
 * width. Keys are queued beforehand; EditField takes them until Enter or an enabled special key
 * ends the entry. Enter yields the text left of the cursor, a special key yields a single code in
 * place of the text.
 */
#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "terminal/EditField.h"
#include "tests/support/ScreenText.h"
#include "tests/support/ScriptedTerminal.h"

namespace skyplot {
namespace {

using testing::Cells;
using testing::Trimmed;

constexpr int kRow = 5;
constexpr int kStart = 10;
constexpr int kWidth = 5;
// Holds no lower case, as letters are turned to upper case before the lookup, and no underscore,
// which would cut the answer short. Cases that need more append it.
constexpr char kFreeText[] = " ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789/.,!@#$%^&*()_+|\\";

const Key kLeft = ExtendedKey(scan::kLeft);
const Key kRight = ExtendedKey(scan::kRight);
const Key kHome = ExtendedKey(scan::kHome);
const Key kEnd = ExtendedKey(scan::kEnd);
const Key kBack = Key{kBackspaceCode, 0};
const Key kEnter = EnterKey();

// Keys as the user presses them: a text is one key per character.
std::vector<Key> Keys(std::initializer_list<std::variant<const char*, Key>> steps) {
  std::vector<Key> keys;
  for (const auto& step : steps) {
    if (const Key* key = std::get_if<Key>(&step)) {
      keys.push_back(*key);
    } else {
      // The loop ends at the terminating zero, so a text step cannot carry code 0.
      for (const char* c = std::get<const char*>(step); *c; ++c) keys.push_back(CharKey(*c));
    }
  }
  return keys;
}

// A console whose row 5 is filled with '#' in yellow on blue, the cursor at the field start.
struct FieldBench {
  // Declared before the console, which keeps a pointer to it, so that it is destroyed after the
  // console. A copied bench would still point at the first bench's terminal.
  ScriptedTerminal terminal;
  Console console;
  FieldBench() {
    console.terminal = &terminal;
    // The '#' cells show whether the field clears its own cells and spares its neighbours. Only
    // row 5 is filled; a later test relies on row 6 being blank.
    for (int c = 1; c <= kScreenColumns; ++c) console.screen.At(kRow, c) = Cell{'#', 14, 1};
    Locate(console.screen, kRow, kStart);
  }
};

TEST(EditFieldTest, KeysGiveTheAnswerAndTheScreen) {
  struct Case {
    const char* name;
    // Besides the characters accepted as text, control codes in this set act as switches: 23
    // enables F10, 14 F1, 24 and 25 Up and Down, 28 and 29 PgUp and PgDn, 27 Esc. Code 128 turns
    // off the change to upper case, so with "abc" and 128 the keys "abC" give "ab": C is no longer
    // in the set.
    std::string allowed;
    std::vector<Key> keys;
    // A special key counts as 1 however much was typed. After "ABC", Left and F10 the count is 1
    // and the buffer starts with code 23, while the field still shows "AB".
    int count;
    std::string answer;  // the first count characters of the buffer
    std::string field;   // the five cells of the field afterwards
    int cursor;          // the cursor column afterwards
  } cases[] = {
      {"lower case arrives upper case", kFreeText, Keys({"abc", kEnter}), 3, "ABC", "ABC  ", 13},
      {"a full field takes no more", kFreeText, Keys({"ABCDEFG", kEnter}), 5, "ABCDE", "ABCDE", 15},
      {"Enter at once is empty", kFreeText, Keys({kEnter}), 0, "", "     ", 10},
      {"cursor back to the start drops everything", kFreeText, Keys({"AB", kLeft, kLeft, kEnter}),
       0, "", "     ", 10},
      {"only the text left of the cursor is taken", kFreeText, Keys({"ABC", kLeft, kLeft, kEnter}),
       1, "A", "A    ", 11},
      {"Backspace blanks the cell before", kFreeText, Keys({"AB", kBack, "C", kEnter}), 2, "AC",
       "AC   ", 12},
      {"an underscore typed ends the answer", std::string(kFreeText) + "_", Keys({"AB_CD", kEnter}),
       2, "AB", "AB   ", 12},
      {"F10 not enabled is ignored", kFreeText, Keys({"AB", FunctionKey(10), kEnter}), 2, "AB",
       "AB   ", 12},
      // The typed text left of the cursor stays on the screen; the rest becomes blanks.
      {"F10 enabled ends with code 23", std::string(kFreeText) + "\x17",
       Keys({"ABC", kLeft, FunctionKey(10)}), 1, "\x17", "AB   ", 12},
      {"F1 enabled ends with code 14", std::string("0123456789") + "\x0e", Keys({FunctionKey(1)}),
       1, "\x0e", "     ", 10},
      {"Up enabled ends with code 24", std::string("0123456789") + "\x18",
       Keys({ExtendedKey(scan::kUp)}), 1, "\x18", "     ", 10},
      {"Down enabled ends with code 25", std::string("0123456789") + "\x19",
       Keys({"1", ExtendedKey(scan::kDown)}), 1, "\x19", "1    ", 11},
      {"PgUp enabled ends with code 28", std::string("0123456789") + "\x1c",
       Keys({ExtendedKey(scan::kPgUp)}), 1, "\x1c", "     ", 10},
      {"PgDn enabled ends with code 29", std::string("0123456789") + "\x1d",
       Keys({ExtendedKey(scan::kPgDn)}), 1, "\x1d", "     ", 10},
      {"Esc enabled ends with code 27", std::string("0123456789") + "\x1b",
       Keys({"12", CharKey('\x1b')}), 1, "\x1b", "12   ", 12},
      {"Esc, Up and an unknown key not enabled are ignored", "0123456789",
       Keys(
           {"1", CharKey('\x1b'), ExtendedKey(scan::kUp), ExtendedKey(scan::kInsert), "2", kEnter}),
       2, "12", "12   ", 12},
      {"characters outside the set are ignored", "1234567890.", Keys({"1A2 .5", kEnter}), 4, "12.5",
       "12.5 ", 14},
      {"Home clears what was typed", kFreeText, Keys({"ABC", kHome, kEnter}), 0, "", "     ", 10},
      {"Right on an empty field stays on the first cell", kFreeText, Keys({kRight, "A", kEnter}), 1,
       "A", "A    ", 11},
      {"Right stops at the end of the typed text", kFreeText,
       Keys({"AB", kLeft, kLeft, kRight, kRight, kRight, kEnter}), 2, "AB", "AB   ", 12},
      {"End goes to the first empty cell", kFreeText,
       Keys({"ABC", kLeft, kLeft, kLeft, kEnd, kEnter}), 3, "ABC", "ABC  ", 13},
      // Had End stopped on the last cell, the X would replace the E.
      {"End on a full field goes to the field end", kFreeText,
       Keys({"ABCDE", kLeft, kLeft, kEnd, "X", kEnter}), 5, "ABCDE", "ABCDE", 15},
      {"typing overwrites", kFreeText, Keys({"ABC", kLeft, kLeft, "X", kEnd, kEnter}), 3, "AXC",
       "AXC  ", 13},
      {"Backspace on the first cell does nothing", kFreeText,
       Keys({kBack, "A", kLeft, kBack, kEnd, kEnter}), 1, "A", "A    ", 11},
      // Ctrl-W and Ctrl-] type codes 23 and 29; in the set they enable F10 and PgDn, not text.
      {"a control code typed is not text", std::string("0123456789") + "\x17\x1d",
       Keys({CharKey('\x17'), "1", CharKey('\x1d'), kEnter}), 1, "1", "1    ", 11},
      {"code 128 in the set keeps lower case", "abc\x80", Keys({"abC", kEnter}), 2, "ab", "ab   ",
       12},
      {"x is turned to X before the set is asked", "0123456789X", Keys({"12x", kEnter}), 3, "12X",
       "12X  ", 13},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FieldBench bench;
    for (const Key& key : c.keys) bench.terminal.Press(key);
    // The length matters, as it sets the field to five cells.
    std::string buffer(kWidth, '_');
    int16_t count = EditField(bench.console, buffer, c.allowed);
    EXPECT_EQ(count, c.count);
    // Only this part is compared, since characters behind the count are not part of the answer.
    EXPECT_EQ(buffer.substr(0, static_cast<size_t>(count)), c.answer);
    EXPECT_EQ(Cells(bench.console.screen, kRow, kStart, kWidth), c.field);
    EXPECT_EQ(bench.console.screen.row, kRow);
    // Column 10 plus the characters left of the cursor. A full field therefore ends at 15, one
    // past its last cell.
    EXPECT_EQ(bench.console.screen.column, c.cursor);
    // The cells either side of the field are never touched.
    EXPECT_EQ(Cells(bench.console.screen, kRow, kStart - 1, 1), "#");
    EXPECT_EQ(Cells(bench.console.screen, kRow, kStart + kWidth, 1), "#");
    // With no key left over, the entry ended at the last key of the script and not at an earlier
    // one.
    EXPECT_EQ(bench.terminal.KeysLeft(), 0u);
  }
}

TEST(EditFieldTest, TheFieldStartsEmptyKeepsItsColoursAndTheRestOfTheBuffer) {
  FieldBench bench;
  // The second argument adds the closing Enter, making three keys in all.
  bench.terminal.Type("AB", true);
  std::string buffer = "_____";
  EXPECT_EQ(EditField(bench.console, buffer, kFreeText), 2);
  // Only the answer's characters are written into the buffer.
  EXPECT_EQ(buffer, "AB___");

  const std::vector<Screen>& frames = bench.terminal.Frames();
  // One frame is kept for each key read: before A, before B and before Enter. Stopping here on a
  // wrong number keeps frames[2] below from reading past the end.
  ASSERT_EQ(frames.size(), 3u);
  // At the first key the old '#' cells show as placeholders, under a block cursor.
  EXPECT_EQ(Cells(frames[0], kRow, kStart, kWidth), "_____");
  EXPECT_TRUE(frames[0].blockCursor);
  EXPECT_EQ(frames[0].column, kStart);
  EXPECT_EQ(frames[2].column, kStart + 2);
  // The block cursor lasts only while the field is being edited.
  EXPECT_FALSE(bench.console.screen.blockCursor);
  for (int c = kStart; c < kStart + kWidth; ++c) {
    SCOPED_TRACE(c);
    // The screen's current colours were never set and are still 0 on 7, so finding 14 on 1 shows
    // that only the characters were replaced.
    EXPECT_EQ(bench.console.screen.At(kRow, c).foreground, 14);
    EXPECT_EQ(bench.console.screen.At(kRow, c).background, 1);
  }
}

// From column 78 only three cells remain. The buffer's five places do not help: D and E meet a
// full field and are dropped, and nothing wraps to row 6.
TEST(EditFieldTest, AFieldRunningPastColumnEightyStopsAtTheScreenEdge) {
  FieldBench bench;
  Locate(bench.console.screen, kRow, 78);
  bench.terminal.Type("ABCDE", true);
  std::string buffer(kWidth, '_');
  EXPECT_EQ(EditField(bench.console, buffer, kFreeText), 3);
  EXPECT_EQ(buffer.substr(0, 3), "ABC");
  EXPECT_EQ(Cells(bench.console.screen, kRow, 78, 3), "ABC");
  EXPECT_EQ(Trimmed(bench.console.screen, kRow + 1), "");
}

// With an empty buffer the A has no cell to go to, yet F10 still ends the entry. The string grows
// from 0 to 1 character to hold the code, so a caller cannot count on its length staying the same.
TEST(EditFieldTest, AFieldOfNoCellsStillEndsWithASpecialKey) {
  FieldBench bench;
  bench.terminal.Type("A");
  bench.terminal.Press(FunctionKey(10));
  std::string buffer;
  EXPECT_EQ(EditField(bench.console, buffer, std::string(kFreeText) + "\x17"), 1);
  EXPECT_EQ(buffer, "\x17");
  EXPECT_EQ(Cells(bench.console.screen, kRow, kStart, 1), "#");
}

}  // namespace
}  // namespace skyplot
