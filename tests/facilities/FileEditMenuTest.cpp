#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "facilities/FacilityRecords.h"
#include "facilities/FileEditMenu.h"
#include "shell/Flow.h"
#include "tests/support/FacilityFixtures.h"
#include "tests/support/ScreenText.h"

namespace skyplot {
namespace {

using testing::AirportBytes;
using testing::FacilityFixture;
using testing::IndexFileBytes;
using testing::Picture;
using testing::SlotInFile;
using testing::WaypointBytes;

struct FileEditMenuTest : ::testing::Test {
  FacilityFixture f;
  ProgramState& state = f.state;
  ScriptedTerminal& terminal = f.terminal;

  Next Choose(char key) {
    terminal = ScriptedTerminal();
    terminal.Type(std::string(1, key));
    Next next = FileEditMenu(state);
    EXPECT_EQ(terminal.KeysLeft(), 0u);
    return next;
  }
};

TEST_F(FileEditMenuTest, MenuScreenRowsAndFrame) {
  // What the screen showed before is cleared away.
  Locate(state.screen(), 22, 1);
  Print(state.console(), "LEFT OVER");
  EXPECT_EQ(Choose('9'), Next::MainMenu);
  ASSERT_FALSE(terminal.Frames().empty());
  // The title at column 30, the double line, the nine items from column 21 on every other
  // row inside a frame from (3, 20) to (21, 54), and the prompt frame below.
  EXPECT_EQ(Picture(terminal.Frames().back()), R"(
                             FILE EDIT MENU
═══════════════════════════════════════════════════════════════════════════════
                   ╔═════════════════════════════════╗
                   ║<1>......Enter new WAYPOINTS     ║
                   ║                                 ║
                   ║<2>......Edit existing WAYPOINTS ║
                   ║                                 ║
                   ║<3>......Print out WAYPOINTS     ║
                   ║                                 ║
                   ║<4>......Rebuild WAYPOINT index  ║
                   ║                                 ║
                   ║<5>......Enter new AIRPORTS      ║
                   ║                                 ║
                   ║<6>......Edit existing AIRPORTS  ║
                   ║                                 ║
                   ║<7>......Print out AIRPORTS      ║
                   ║                                 ║
                   ║<8>......Rebuild AIRPORT index   ║
                   ║                                 ║
                   ║<9>......Return to main menu     ║
                   ╚═════════════════════════════════╝

╔══════════════════════════════════════════════════════════════════════════════╗
║                            ENTER SELECTION                                   ║
╚══════════════════════════════════════════════════════════════════════════════╝
)");
  EXPECT_TRUE(state.facilities.fileEditMode);
}

// Where each choice ends: an entry loop left on its first empty name goes to the main menu,
// an edit loop whose search ends goes back to this menu, 9 to the main menu.
TEST_F(FileEditMenuTest, WhereEachChoiceGoes) {
  struct Case {
    std::string keys;  // the menu key, then the keys that end its screens
    Next next;
  } cases[] = {
      {"1\r", Next::MainMenu},
      {"5\r", Next::MainMenu},
      {"2\r\r\r", Next::FileEditMenu},  // no identifier, no name, no record number
      {"6\r\r\r", Next::FileEditMenu},
      // A listing: on the screen, no state, no box, the whole file, Enter at its end.
      {"3S\rN\r\r\r", Next::MainMenu},
      {"7S\rN\r\r\r", Next::MainMenu},
      {"9", Next::MainMenu},
  };
  // Index files to load, as start-up leaves them.
  RebuildIndex(state, FacilityKind::Waypoint);
  RebuildIndex(state, FacilityKind::Airport);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    state.facilities.fileEditMode = false;
    terminal = ScriptedTerminal();
    for (char key : c.keys) terminal.Press(key == '\r' ? EnterKey() : CharKey(key));
    EXPECT_EQ(FileEditMenu(state), c.next);
    EXPECT_EQ(terminal.KeysLeft(), 0u);
    EXPECT_TRUE(state.facilities.fileEditMode);
    // The loops close the file; a listing leaves it to the main menu.
    if (c.keys[0] != '3' && c.keys[0] != '7') {
      EXPECT_FALSE(state.facilities.store.IsOpen());
    }
    state.facilities.store.Close();
  }
}

TEST_F(FileEditMenuTest, KeysOutsideOneToNineAreNotTaken) {
  terminal.Type("0A");
  terminal.Press(FunctionKey(10));
  terminal.Type("9");
  EXPECT_EQ(FileEditMenu(state), Next::MainMenu);
  EXPECT_EQ(terminal.KeysLeft(), 0u);
}

// 4 rebuilds the waypoint indexes and 8 the airport indexes; each leaves the other kind's
// index files alone and ends at the main menu.
TEST_F(FileEditMenuTest, RebuildChoices) {
  struct Case {
    char key;
    FacilityKind kind;
    const char* nameIndex;
    const char* identIndex;
    const char* otherNameIndex;
  } cases[] = {
      {'4', FacilityKind::Waypoint, "INDEX1.IDX", "INDEX2.IDX", "INDEX1A.IDX"},
      {'8', FacilityKind::Airport, "INDEX1A.IDX", "INDEX2A.IDX", "INDEX1.IDX"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    std::filesystem::remove_all(f.dir.path());
    std::filesystem::create_directories(f.dir.path());
    f.WriteRecords(
        FacilityFileName(c.kind),
        c.kind == FacilityKind::Waypoint
            ? std::vector<std::string>{WaypointBytes("BOSTON", "MA", "BOS"), std::string(43, ' ')}
            : std::vector<std::string>{AirportBytes("BOSTON", "MA", "BOS"), std::string(67, ' ')});
    // Stale index files with keys that belong to no record.
    testing::WriteBytes(f.Data(c.nameIndex), IndexFileBytes({1, 2}));
    testing::WriteBytes(f.Data(c.identIndex), IndexFileBytes({1, 2}));

    EXPECT_EQ(Choose(c.key), Next::MainMenu);

    const std::string names = f.FileBytes(c.nameIndex);
    const std::string idents = f.FileBytes(c.identIndex);
    EXPECT_EQ(names.size(), 7u + 2u * 20u);
    EXPECT_EQ(idents.size(), 7u + 2u * 20u);
    // BOSTON keys to -26492 and BOS to -26495; the deleted record 2 to the blank key.
    EXPECT_EQ(SlotInFile(names, 1), -26492);
    EXPECT_EQ(SlotInFile(idents, 1), -26495);
    EXPECT_EQ(SlotInFile(names, 2), 32767);
    EXPECT_EQ(SlotInFile(idents, 2), 32767);
    EXPECT_FALSE(std::filesystem::exists(f.Data(c.otherNameIndex)));
    EXPECT_FALSE(state.facilities.store.IsOpen());
  }
}

}  // namespace
}  // namespace skyplot
