// The whole program on the scripted terminal: start-up, the welcome screen, the main menu,
// the aircraft selection and the main menu's own choices.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/Program.h"
#include "app/StartUp.h"
#include "core/Error.h"
#include "files/InstallationLock.h"
#include "shell/ProgramState.h"
#include "terminal/Key.h"
#include "tests/support/FacilityFixtures.h"
#include "tests/support/ProgramFixture.h"

namespace skyplot::testing {
namespace {

constexpr char kMainMenu[] = "SKYPLOT  MAIN  MENU";

// The main-menu status lines (row 21) of a run, one per main menu shown, in order.
std::vector<std::string> MenuStatusLines(const ProgramRun& run) {
  std::vector<std::string> lines;
  for (const Screen* menu : FramesShowing(run.terminal, kMainMenu))
    lines.push_back(Trimmed(*menu, 21));
  return lines;
}

// The status line at column 2, from its template
//   "   SKYPLOT using Aircraft \             \  TAS ####\   \    FUEL ##,###.#\ \"
// (name in 15, TAS in 4, unit in 5, fuel flow, fuel unit in 3).
constexpr char kCessnaMph[] =
    "    SKYPLOT using Aircraft CESSNA 172       TAS  120mph      FUEL      8.5gph";
// 120 mph / 76 x 66 = 104.2 knots.
constexpr char kCessnaKnots[] =
    "    SKYPLOT using Aircraft CESSNA 172       TAS  104knots    FUEL      8.5gph";

// Row 1 of every screen the program waited at, in order.
std::vector<std::string> FirstRows(const ProgramRun& run) {
  std::vector<std::string> rows;
  for (const Screen& frame : run.terminal.Frames()) rows.push_back(Trimmed(frame, 1));
  return rows;
}

// Row 1 of the welcome screen and of the two menus (titles at columns 15 and 30).
const std::string kWelcomeRow = std::string(14, ' ') + "*********** WELCOME TO SKYPLOT **********";
const std::string kMainMenuRow = std::string(29, ' ') + kMainMenu;
const std::string kFileEditRow = std::string(29, ' ') + "FILE EDIT MENU";

// A start-up that fails after its first steps the first time it runs, then runs whole.
int startUpRuns = 0;
void StartUpFailingOnce(ProgramState& state) {
  if (++startUpRuns == 1) {
    state.settings.maxRecords = 7;  // half-made state no menu may see
    throw SkyError(ErrorCode::DiskMediaError, "test: start-up cut short");
  }
  EXPECT_EQ(state.settings.maxRecords, 0) << "the second start-up must begin on fresh state";
  StartUp(state);
}

TEST(ProgramTest, StartUpCutShortShowsTheErrorAndStartsAfresh) {
  ProgramRun run;
  run.WriteStandardInstallation();
  run.terminal.Press(EnterKey());  // the general error message
  run.terminal.Press(EnterKey());  // the welcome screen
  run.terminal.Type("8");
  startUpRuns = 0;
  EXPECT_EQ(RunProgram(run.platform, StartUpFailingOnce), 0);
  EXPECT_EQ(startUpRuns, 2);
  // Error 72 at the unguarded location 199; the menu only after the whole start-up.
  EXPECT_EQ(FirstRows(run),
            (std::vector<std::string>{"ERROR NUMBER  72  LINE NUMBER  199 ENTER TO CONTINUE?",
                                      kWelcomeRow, kMainMenuRow}));
}

// A second session on an installation another one holds says so and ends at once, non-zero,
// with every file as it was (INIT.DAT missing too: nothing is made). Once the other session
// has ended, the installation is the pilot's again.
TEST(ProgramTest, ASecondSessionOnTheInstallationEndsWithoutTouchingIt) {
  for (bool withInit : {true, false}) {
    SCOPED_TRACE(withInit ? "a usable installation" : "no INIT.DAT");
    ProgramRun run;
    run.WriteStandardInstallation();
    if (!withInit) std::filesystem::remove(run.install.Dir() / "INIT.DAT");
    InstallationLock other;
    ASSERT_TRUE(other.TryTake(run.install.Dir()));
    const auto before = FolderFiles(run.install.Dir());
    EXPECT_EQ(RunProgram(run.platform), kInstallationInUseStatus);
    EXPECT_TRUE(run.terminal.Frames().empty()) << "it waited for a key";
    EXPECT_EQ(FolderFiles(run.install.Dir()), before);
    EXPECT_EQ(Trimmed(run.platform.console.screen, 11),
              "SKYPLOT IS ALREADY RUNNING ON THIS INSTALLATION.");
    EXPECT_EQ(Trimmed(run.platform.console.screen, 13),
              "Another session is using its files. End that session first, then start again.");

    // An import holding the installation is named as what the planner waits for.
    other.Release();
    ASSERT_TRUE(other.TryTake(run.install.Dir(), LockHolder::Import));
    EXPECT_EQ(RunProgram(run.platform), kInstallationInUseStatus);
    EXPECT_EQ(Trimmed(run.platform.console.screen, 11),
              "AN IMPORT IS RUNNING ON THIS INSTALLATION.");
    EXPECT_EQ(Trimmed(run.platform.console.screen, 13),
              "It is replacing the facility files. Wait for it to end, then start again.");

    if (!withInit) continue;
    other.Release();
    run.terminal.Press(EnterKey());
    run.terminal.Type("8");
    EXPECT_EQ(RunProgram(run.platform), 0);
    // The lock is let go at the end, for the next session.
    EXPECT_TRUE(other.TryTake(run.install.Dir()));
  }
}

TEST(ProgramTest, WelcomeMenuSpeedToggleAndExit) {
  ProgramRun run;
  run.WriteStandardInstallation();
  run.terminal.Press(EnterKey());
  run.terminal.Type("66");
  run.terminal.Type("8");
  EXPECT_EQ(RunProgram(run.platform), 0);

  // The title at row 1, column 15, the version, the two disclaimer lines, the prompt at row
  // 25, column 20 with the line input's "? ".
  EXPECT_EQ(Picture(FrameShowing(run.terminal, "WELCOME TO SKYPLOT")), R"(
              *********** WELCOME TO SKYPLOT **********
(version 1.1)
FOR PLANNING ONLY.
CHECK OFFICIAL CHARTS.




















                   Press <ENTER> to continue?
)");

  // The title at column 30, the double line, the choices from column 21 on every other row
  // inside a frame from (3, 19) to (19, 64), the status line at row 21, column 2, and the
  // prompt frame.
  EXPECT_EQ(Picture(FrameShowing(run.terminal, kMainMenu)), R"(
                             SKYPLOT  MAIN  MENU
═══════════════════════════════════════════════════════════════════════════════
                  ╔════════════════════════════════════════════╗
                  ║ <1>......  Create a flight plan            ║
                  ║                                            ║
                  ║ <2>......  Calculate a GREAT CIRCLE route  ║
                  ║                                            ║
                  ║ <3>......  Edit WAYPOINT and AIRPORT list  ║
                  ║                                            ║
                  ║ <4>......  Change initialization data      ║
                  ║                                            ║
                  ║ <5>......  Select a different airplane     ║
                  ║                                            ║
                  ║ <6>......  Change between MPH and KNOTS    ║
                  ║                                            ║
                  ║ <7>......  Weight and Balance Computations ║
                  ║                                            ║
                  ║ <8>......  Exit SKYPLOT program            ║
                  ╚════════════════════════════════════════════╝

    SKYPLOT using Aircraft CESSNA 172       TAS  120mph      FUEL      8.5gph

╔══════════════════════════════════════════════════════════════════════════════╗
║                            ENTER SELECTION                                   ║
╚══════════════════════════════════════════════════════════════════════════════╝
)");

  // Choice 6 twice: knots, then mph again.
  EXPECT_EQ(MenuStatusLines(run), (std::vector<std::string>{kCessnaMph, kCessnaKnots, kCessnaMph}));
  // Key 8 leaves the last menu on the screen.
  EXPECT_TRUE(Shows(run.platform.console.screen, 1, 30, kMainMenu));
  EXPECT_EQ(run.terminal.KeysLeft(), 0u);
}

// The status lines at their widest: the name cut to 15, "1234" fills "####", "knots" fills
// the 5-wide unit, 1234.5 in "##,###.#" is " 1,234.5".
TEST(ProgramTest, StatusLinesKeepTheirLayoutForALongNameAndFourDigits) {
  ProgramRun run;
  Settings s = SampleSettings();
  s.aircraft[1] = {"BEECHCRAFT KING AIR", 1234, "knots", 1234.5f, "pph"};
  run.WriteStandardInstallation(s);
  run.terminal.Press(EnterKey());
  run.terminal.Type("5");
  run.terminal.Press(EnterKey());
  run.terminal.Type("8");
  ASSERT_EQ(RunProgram(run.platform), 0);

  EXPECT_EQ(MenuStatusLines(run).front(),
            "    SKYPLOT using Aircraft BEECHCRAFT KING  TAS 1234knots    FUEL  1,234.5pph");
  const Screen& list = FrameShowing(run.terminal, "Enter new aircraft number");
  // List row: 1234 overflows the 3-digit field as "%1234" (two wider), "knots" cut to 4.
  EXPECT_EQ(Trimmed(list, 2), " 1 BEECHCRAFT KING    %1234knot    1,234.5pph");
  EXPECT_EQ(Trimmed(list, 22),
            "SKYPLOT using Airplane- BEECHCRAFT KING   TAS 1234knots   FUEL  1,234.5pph");
}

TEST(ProgramTest, ConfiguredColoursAreUsedAfterTheFileIsRead) {
  ProgramRun run;
  Settings s = SampleSettings();
  s.colors = {14, 1};
  run.WriteStandardInstallation(s);
  run.terminal.Press(EnterKey());
  run.terminal.Type("8");
  ASSERT_EQ(RunProgram(run.platform), 0);
  for (const char* shown : {"WELCOME TO SKYPLOT", kMainMenu}) {
    SCOPED_TRACE(shown);
    const Cell& cell = FrameShowing(run.terminal, shown).At(1, 1);
    EXPECT_EQ(cell.foreground, 14);
    EXPECT_EQ(cell.background, 1);
  }
  EXPECT_EQ(FrameShowing(run.terminal, kMainMenu).At(3, 19).foreground, 14);  // the frame too
}

// PLANE.DAT holds the selected aircraft's number; anything that is not a number of the
// table (or no file at all) selects aircraft 1 without a message.
TEST(ProgramTest, PlaneFileContentsPickTheAircraft) {
  struct Case {
    const char* name;
    std::optional<std::string> plane;  // no file when empty
    const char* expected;              // on the main-menu status line
  };
  const Case cases[] = {
      {"three", " 3 \r\n", "PIPER ARCHER"},
      {"2.5 rounds to the even 2", " 2.5 \r\n", "BONANZA A36"},
      {"1.5 rounds to the even 2", " 1.5 \r\n", "BONANZA A36"},
      {"no file", std::nullopt, "CESSNA 172"},
      {"empty file", "", "CESSNA 172"},
      {"25, outside the table of 20", " 25 \r\n", "CESSNA 172"},
      {"letters read as 0, outside the table", "ABC\r\n", "CESSNA 172"},
      {"too large for 16 bits", " 70000 \r\n", "CESSNA 172"},
      {"negative", "-2 \r\n", "CESSNA 172"},
      {"NUL bytes", std::string("\0\0\0", 3), "CESSNA 172"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ProgramRun run;
    run.WriteStandardInstallation();
    if (c.plane)
      run.install.Write("PLANE.DAT", *c.plane);
    else
      std::filesystem::remove(run.install.Dir() / "PLANE.DAT");
    run.terminal.Press(EnterKey());
    run.terminal.Type("8");
    ASSERT_EQ(RunProgram(run.platform), 0);
    ASSERT_EQ(run.terminal.Frames().size(), 2u);  // the welcome screen and the menu, no message
    EXPECT_TRUE(RowHas(FrameShowing(run.terminal, kMainMenu), 21, c.expected));
    // Start-up never writes the file.
    if (c.plane)
      EXPECT_EQ(run.install.Read("PLANE.DAT"), *c.plane);
    else
      EXPECT_FALSE(run.install.Exists("PLANE.DAT"));
  }
}

// DISCLAIM.ASC is shown line by line as it is, scrolling like any text, and whatever it holds
// (or when it cannot be read) the prompt stays on row 25 and no message is shown.
TEST(ProgramTest, WelcomeScreenShowsAnyDisclaimerAndThePrompt) {
  std::string forty;
  for (int i = 1; i <= 40; ++i) forty += "LINE " + std::to_string(i) + "\r\n";
  enum class Shape { File, Missing, Folder };
  struct Case {
    const char* name;
    Shape shape;
    std::string text;
    std::vector<std::pair<int, std::string>> rows;  // rows of the welcome screen, trimmed
  };
  const Case cases[] = {
      {"missing: the welcome lines only", Shape::Missing, "", {{2, "(version 1.1)"}, {3, ""}}},
      {"a folder: skipped silently", Shape::Folder, "", {{2, "(version 1.1)"}, {3, ""}}},
      {"an empty file", Shape::File, "", {{2, "(version 1.1)"}, {3, ""}}},
      // Rows 1 to 24 scroll: line 40 ends on row 23 (row 24 is the blank after it), so line
      // 18 is on row 1.
      {"forty lines scroll the welcome lines away",
       Shape::File,
       forty,
       {{1, "LINE 18"}, {23, "LINE 40"}, {24, ""}}},
      // 100 characters: 80 on row 3, the rest on row 4.
      {"a long line runs on to the next row",
       Shape::File,
       std::string(80, 'A') + std::string(20, 'B') + "\r\n",
       {{3, std::string(80, 'A')}, {4, std::string(20, 'B')}, {5, ""}}},
      {"no line end at all", Shape::File, "NO CRLF", {{3, "NO CRLF"}}},
      {"bytes of every kind",
       Shape::File,
       std::string("\0\x1A\xFF\n\x07", 5) + "\r\n",
       {{3, std::string("\0\x1A\xFF\n\x07", 5)}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ProgramRun run;
    run.WriteStandardInstallation();
    std::filesystem::remove(run.install.Dir() / "DISCLAIM.ASC");
    if (c.shape == Shape::File) run.install.Write("DISCLAIM.ASC", c.text);
    if (c.shape == Shape::Folder)
      std::filesystem::create_directory(run.install.Dir() / "DISCLAIM.ASC");
    run.terminal.Press(EnterKey());
    run.terminal.Type("8");
    ASSERT_EQ(RunProgram(run.platform), 0);
    ASSERT_EQ(run.terminal.Frames().size(), 2u);  // the welcome screen and the menu
    const Screen& welcome = run.terminal.Frames().front();
    for (const auto& [row, text] : c.rows) EXPECT_EQ(Trimmed(welcome, row), text) << "row " << row;
    EXPECT_EQ(Trimmed(welcome, 25), std::string(19, ' ') + "Press <ENTER> to continue?");
  }
}

// With INIT.DAT missing the trap asks, opens the initialization menu before the rest of
// start-up has run, and starts again.
TEST(ProgramTest, MissingConfigurationAsksToInitializeAndStartsAgain) {
  ProgramRun run;
  run.install.Write("AIRPORT.DAT", "");
  run.platform.console.screen.foreground = 15;  // what a previous run may have left
  run.platform.console.screen.background = 4;
  // Message, the initialization menu left by 5 without saving, then a fresh start that
  // finds no INIT.DAT again.
  run.terminal.Press(EnterKey());
  run.terminal.Type("5");
  EXPECT_THROW(RunProgram(run.platform), ScriptExhausted);
  const std::vector<const Screen*> asked =
      FramesShowing(run.terminal, "THERE IS NO INITIALIZATION FILE");
  ASSERT_EQ(asked.size(), 2u);
  for (const Screen* screen : asked) {
    EXPECT_EQ(Trimmed(*screen, 1),
              "THERE IS NO INITIALIZATION FILE ON THE DISK. PRESS <ENTER> TO INITIALIZE?");
    // Black on grey, the colours of start-up before INIT.DAT is read.
    EXPECT_EQ(screen->At(1, 1).foreground, 0);
    EXPECT_EQ(screen->At(1, 1).background, 7);
  }
  // The shared texts are already there: the menu's double line.
  EXPECT_EQ(Columns(FrameShowing(run.terminal, "INITIALIZATION MENU"), 2, 1, 79),
            std::string(79, static_cast<char>(205)));
}

TEST(ProgramTest, ConfigurationEndingEarlyIsTreatedAsMissing) {
  ProgramRun run;
  run.WriteStandardInstallation();
  std::string text = SettingsText(SampleSettings());
  // Keep the first 50 lines.
  size_t cut = 0;
  for (int line = 0; line < 50; ++line) cut = text.find("\r\n", cut) + 2;
  run.install.Write("INIT.DAT", text.substr(0, cut));
  run.terminal.Press(EnterKey());
  EXPECT_THROW(RunProgram(run.platform), ScriptExhausted);
  EXPECT_TRUE(Shows(FrameShowing(run.terminal, "NO INITIALIZATION FILE"), 1, 1,
                    "THERE IS NO INITIALIZATION FILE"));
}

TEST(ProgramTest, SelectionScreenListsTheTable) {
  ProgramRun run;
  run.WriteStandardInstallation();
  run.terminal.Press(EnterKey());
  run.terminal.Type("5");
  run.terminal.Press(EnterKey());
  run.terminal.Type("8");
  EXPECT_EQ(RunProgram(run.platform), 0);
  // The header, one row per aircraft from the template
  //   "## \             \    ###\  \   ##,###.#\ \"
  // (name in columns 4-18, TAS 23-25, unit 26-29 so "knots" shows as "knot", fuel flow 33-40,
  // fuel unit 41-43), entries never filled in as an empty name and zeros, the status line at
  // row 22 and the two-cell number field at row 24, column 50.
  EXPECT_EQ(Picture(FrameShowing(run.terminal, "Enter new aircraft number")), R"(
NUM      AIRCRAFT        TAS        FUEL
 1 CESSNA 172         120mph         8.5gph
 2 BONANZA A36        165knot       90.0pph
 3 PIPER ARCHER       125knot        9.5gph
 4                      0            0.0
 5                      0            0.0
 6                      0            0.0
 7                      0            0.0
 8                      0            0.0
 9                      0            0.0
10                      0            0.0
11                      0            0.0
12                      0            0.0
13                      0            0.0
14                      0            0.0
15                      0            0.0
16                      0            0.0
17                      0            0.0
18                      0            0.0
19                      0            0.0
20                      0            0.0
SKYPLOT using Airplane- CESSNA 172        TAS  120mph     FUEL      8.5gph

Enter new aircraft number or <ENTER> to return   __

)");
}

TEST(ProgramTest, SelectAircraftThreeIsSavedAndShown) {
  ProgramRun run;
  run.WriteStandardInstallation();
  run.terminal.Press(EnterKey());
  run.terminal.Type("5");
  run.terminal.Type("3", true);
  run.terminal.Press(EnterKey());  // empty field: back to the main menu
  run.terminal.Type("8");
  EXPECT_EQ(RunProgram(run.platform), 0);
  EXPECT_EQ(run.install.Read("PLANE.DAT"), " 3 \r\n");
  // Shown at once on the redrawn selection screen, then on the main menu.
  const std::vector<const Screen*> lists = FramesShowing(run.terminal, "Enter new aircraft number");
  ASSERT_FALSE(lists.empty());
  EXPECT_TRUE(Shows(*lists.front(), 22, 1, "SKYPLOT using Airplane- CESSNA 172"));
  EXPECT_TRUE(Shows(*lists.back(), 22, 1, "SKYPLOT using Airplane- PIPER ARCHER"));
  EXPECT_EQ(MenuStatusLines(run).back(),
            "    SKYPLOT using Aircraft PIPER ARCHER     TAS  125knots    FUEL      9.5gph");
}

TEST(ProgramTest, SelectAircraftOutsideTheTableChangesNothing) {
  for (const char* typed : {"0", "21", "X"}) {
    SCOPED_TRACE(typed);
    ProgramRun run;
    run.WriteStandardInstallation();
    run.install.Write("PLANE.DAT", " 2 \r\n");
    run.terminal.Press(EnterKey());
    run.terminal.Type("5");
    run.terminal.Type(typed, true);
    run.terminal.Press(EnterKey());
    run.terminal.Type("8");
    EXPECT_EQ(RunProgram(run.platform), 0);
    EXPECT_EQ(run.install.Read("PLANE.DAT"), " 2 \r\n");
    EXPECT_TRUE(RowHas(run.LastFrame(), 21, "BONANZA A36"));
  }
}

// Selecting an aircraft applies its own airspeed and unit again.
TEST(ProgramTest, SelectingAnAircraftUndoesTheSpeedToggle) {
  ProgramRun run;
  run.WriteStandardInstallation();
  run.terminal.Press(EnterKey());
  run.terminal.Type("6");  // 120 mph -> 104 knots
  run.terminal.Type("5");  // the same aircraft again
  run.terminal.Type("1", true);
  run.terminal.Press(EnterKey());
  run.terminal.Type("8");
  ASSERT_EQ(RunProgram(run.platform), 0);
  EXPECT_EQ(MenuStatusLines(run), (std::vector<std::string>{kCessnaMph, kCessnaKnots, kCessnaMph}));
}

TEST(ProgramTest, FileEditMenuReturnsAndRebuildsFromTheMainMenu) {
  ProgramRun run;
  run.WriteStandardInstallation();
  run.terminal.Press(EnterKey());
  run.terminal.Type("3");
  run.terminal.Type("9");  // back to the main menu
  run.terminal.Type("3");
  run.terminal.Type("8");  // rebuild the airport index, then the main menu
  run.terminal.Type("8");  // leave the program
  EXPECT_EQ(RunProgram(run.platform), 0);
  EXPECT_EQ(FirstRows(run), (std::vector<std::string>{kWelcomeRow, kMainMenuRow, kFileEditRow,
                                                      kMainMenuRow, kFileEditRow, kMainMenuRow}));
  // The rebuilt airport indexes: 7 header bytes and two per record slot.
  EXPECT_EQ(run.install.Read("INDEX1A.IDX").size(), 7u + 2u * 100u);
}

TEST(ProgramTest, UnreadableNameIndexIsMadeAfreshAndTheProgramStartsAgain) {
  ProgramRun run;
  run.WriteStandardInstallation();
  run.install.Write("SKYPLOT.DAT",
                    WaypointBytes("BOSTON", "MA", "BOS") + WaypointBytes("NASHUA", "NH", "ASH"));
  // Shorter than the table, so start-up loads it; no image marker, so the load fails.
  run.install.Write("INDEX1.IDX", std::string(20, 'X'));
  run.terminal.Press(EnterKey());
  run.terminal.Type("8");
  EXPECT_EQ(RunProgram(run.platform), 0);
  const std::string names = run.install.Read("INDEX1.IDX");
  const std::string idents = run.install.Read("INDEX2.IDX");
  EXPECT_EQ(names.size(), 7u + 2u * 100u);
  EXPECT_EQ(idents.size(), 7u + 2u * 100u);
  // BOSTON and BOS as the key table gives them: -26492 and -26495. ASH: A, S, H count 1, 19,
  // 8: 1 x 26^3 + 19 x 26^2 + 8 x 26 = 30628; 30628 / 7.3 - 32767 = -28571.4, so -28571.
  EXPECT_EQ(SlotInFile(names, 1), -26492);
  EXPECT_EQ(SlotInFile(idents, 1), -26495);
  EXPECT_EQ(SlotInFile(idents, 2), -28571);
  // The restart comes before the welcome screen, which is shown once.
  EXPECT_EQ(FramesShowing(run.terminal, "WELCOME TO SKYPLOT").size(), 1u);
}

}  // namespace
}  // namespace skyplot::testing
