// The whole program on the scripted terminal: start-up, the welcome screen, the main menu
// and the choices that work in this build.
#include <gtest/gtest.h>

#include "app/Program.h"
#include "app/StartUp.h"
#include "console/Error.h"
#include "console/Key.h"
#include "shell/ProgramState.h"
#include "tests/ProgramFixture.h"

namespace skyplot::testing {
namespace {

const std::string kDoubleLine(79, static_cast<char>(205));

// The main-menu status line from column 2, worked out by hand from its template:
// 3 spaces, "SKYPLOT using Aircraft ", name in 15, "  TAS ", TAS in 4, unit in 5,
// "    FUEL ", fuel flow in "##,###.#", fuel unit in 3.
std::string StatusLine(const std::string& name15, const std::string& tas4, const std::string& unit5,
                       const std::string& fuel8, const std::string& fuelUnit3) {
  return "   SKYPLOT using Aircraft " + name15 + "  TAS " + tas4 + unit5 + "    FUEL " + fuel8 +
         fuelUnit3;
}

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
  EXPECT_EQ(run.Frame(0).RowText(1).substr(0, 53),
            "ERROR NUMBER  72  LINE NUMBER  199 ENTER TO CONTINUE?");
  EXPECT_NE(run.Frame(1).RowText(1).find("WELCOME TO SKYPLOT"), std::string::npos);
  EXPECT_NE(run.Frame(2).RowText(1).find("SKYPLOT  MAIN  MENU"), std::string::npos);
}

TEST(ProgramTest, WelcomeMenuSpeedToggleAndExit) {
  ProgramRun run;
  run.WriteStandardInstallation();
  run.terminal.Press(EnterKey());
  run.terminal.Type("66");
  run.terminal.Type("8");
  EXPECT_EQ(RunProgram(run.platform), 0);

  const Screen& welcome = run.Frame(0);
  EXPECT_EQ(Columns(welcome, 1, 15, 55), "*********** WELCOME TO SKYPLOT **********");
  EXPECT_EQ(Columns(welcome, 2, 1, 13), "(version 1.1)");
  EXPECT_EQ(Columns(welcome, 3, 1, 18), "FOR PLANNING ONLY.");
  EXPECT_EQ(Columns(welcome, 4, 1, 22), "CHECK OFFICIAL CHARTS.");
  EXPECT_EQ(Columns(welcome, 25, 20, 46), "Press <ENTER> to continue? ");

  const Screen& menu = run.Frame(1);
  EXPECT_EQ(Columns(menu, 1, 30, 48), "SKYPLOT  MAIN  MENU");
  EXPECT_EQ(Columns(menu, 2, 1, 79), kDoubleLine);
  const char* choices[] = {"<1>......  Create a flight plan",
                           "<2>......  Calculate a GREAT CIRCLE route",
                           "<3>......  Edit WAYPOINT and AIRPORT list",
                           "<4>......  Change initialization data",
                           "<5>......  Select a different airplane",
                           "<6>......  Change between MPH and KNOTS",
                           "<7>......  Weight and Balance Computations",
                           "<8>......  Exit SKYPLOT program"};
  for (int i = 0; i < 8; ++i) {
    SCOPED_TRACE(choices[i]);
    const std::string text = choices[i];
    EXPECT_EQ(Columns(menu, 4 + 2 * i, 21, 20 + static_cast<int>(text.size())), text);
  }
  // The frame: rows 3 to 19, columns 19 to 64, double lines.
  EXPECT_EQ(menu.At(3, 19).ch, 201);
  EXPECT_EQ(menu.At(3, 64).ch, 187);
  EXPECT_EQ(menu.At(19, 19).ch, 200);
  EXPECT_EQ(menu.At(19, 64).ch, 188);
  EXPECT_EQ(menu.At(10, 19).ch, 186);
  EXPECT_EQ(menu.At(3, 40).ch, 205);

  const std::string mph = StatusLine("CESSNA 172     ", " 120", "mph  ", "     8.5", "gph");
  const std::string knots = StatusLine("CESSNA 172     ", " 104", "knots", "     8.5", "gph");
  EXPECT_EQ(Columns(menu, 21, 2, 1 + static_cast<int>(mph.size())), mph);
  EXPECT_EQ(Columns(run.Frame(2), 21, 2, 1 + static_cast<int>(knots.size())), knots);
  EXPECT_EQ(Columns(run.Frame(3), 21, 2, 1 + static_cast<int>(mph.size())), mph);
  // Key 8 leaves the last menu on the screen.
  EXPECT_EQ(Columns(run.platform.console.screen, 1, 30, 48), "SKYPLOT  MAIN  MENU");
  EXPECT_EQ(run.terminal.KeysLeft(), 0u);
}

TEST(ProgramTest, MissingPlaneFileSelectsTheFirstAircraftSilently) {
  ProgramRun run;
  run.WriteStandardInstallation();
  std::filesystem::remove(run.install.Dir() / "PLANE.DAT");
  run.terminal.Press(EnterKey());
  run.terminal.Type("8");
  EXPECT_EQ(RunProgram(run.platform), 0);
  ASSERT_EQ(run.terminal.Frames().size(), 2u);  // the welcome screen and the menu, no message
  EXPECT_NE(run.Frame(1).RowText(21).find("CESSNA 172"), std::string::npos);
}

TEST(ProgramTest, PlaneFileOutsideTheTableSelectsTheFirstAircraft) {
  ProgramRun run;
  run.WriteStandardInstallation();
  run.install.Write("PLANE.DAT", " 25 \r\n");
  run.terminal.Press(EnterKey());
  run.terminal.Type("8");
  EXPECT_EQ(RunProgram(run.platform), 0);
  EXPECT_NE(run.LastFrame().RowText(21).find("CESSNA 172"), std::string::npos);
}

TEST(ProgramTest, MissingDisclaimerShowsTheWelcomeLinesOnly) {
  ProgramRun run;
  run.WriteStandardInstallation();
  std::filesystem::remove(run.install.Dir() / "DISCLAIM.ASC");
  run.terminal.Press(EnterKey());
  run.terminal.Type("8");
  EXPECT_EQ(RunProgram(run.platform), 0);
  const Screen& welcome = run.Frame(0);
  EXPECT_EQ(Columns(welcome, 2, 1, 13), "(version 1.1)");
  EXPECT_EQ(welcome.RowText(3), std::string(80, ' '));
  EXPECT_EQ(Columns(welcome, 25, 20, 46), "Press <ENTER> to continue? ");
}

TEST(ProgramTest, MissingConfigurationAsksToInitializeAndStartsAgain) {
  ProgramRun run;
  run.install.Write("AIRPORT.DAT", "");
  // Message, the initialization menu, then a fresh start that finds no INIT.DAT again.
  run.terminal.Press(EnterKey());
  run.terminal.Press(EnterKey());
  EXPECT_THROW(RunProgram(run.platform), ScriptExhausted);
  const std::string message =
      "THERE IS NO INITIALIZATION FILE ON THE DISK. PRESS <ENTER> TO INITIALIZE? ";
  ASSERT_GE(run.terminal.Frames().size(), 3u);
  EXPECT_EQ(Columns(run.Frame(0), 1, 1, static_cast<int>(message.size())), message);
  EXPECT_EQ(Columns(run.Frame(2), 1, 1, static_cast<int>(message.size())), message);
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
  EXPECT_EQ(run.Frame(0).RowText(1).rfind("THERE IS NO INITIALIZATION FILE", 0), 0u);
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
  EXPECT_NE(run.LastFrame().RowText(21).find("PIPER ARCHER"), std::string::npos);
  EXPECT_NE(run.LastFrame().RowText(21).find(" 125knots"), std::string::npos);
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
    EXPECT_NE(run.LastFrame().RowText(21).find("BONANZA A36"), std::string::npos);
  }
}

TEST(ProgramTest, SelectionScreenListsTheTable) {
  ProgramRun run;
  run.WriteStandardInstallation();
  run.terminal.Press(EnterKey());
  run.terminal.Type("5");
  run.terminal.Press(EnterKey());
  run.terminal.Type("8");
  EXPECT_EQ(RunProgram(run.platform), 0);
  const Screen& list = run.Frame(2);
  EXPECT_EQ(list.RowText(1).substr(0, 40), "NUM      AIRCRAFT        TAS        FUEL");
  // Row of aircraft 2: number in 2, name in 15 (columns 4-18), TAS in 3 (23-25), unit in 4
  // (26-29, "knots" cut to "knot"), fuel flow (33-40), fuel unit (41-43).
  EXPECT_EQ(list.RowText(3).substr(0, 43), " 2 BONANZA A36        165knot       90.0pph");
  // An entry never filled in: empty name, zero values.
  EXPECT_EQ(list.RowText(21).substr(0, 43), "20                      0            0.0   ");
  EXPECT_EQ(list.RowText(22).substr(0, 24), "SKYPLOT using Airplane- ");
  EXPECT_EQ(list.RowText(24).substr(0, 47), "Enter new aircraft number or <ENTER> to return ");
}

}  // namespace
}  // namespace skyplot::testing

namespace skyplot::testing {
namespace {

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
  const Screen& menu = run.Frame(2);
  EXPECT_EQ(Columns(menu, 1, 30, 43), "FILE EDIT MENU");
  EXPECT_EQ(Columns(menu, 4, 21, 48), "<1>......Enter new WAYPOINTS");
  EXPECT_EQ(Columns(menu, 20, 21, 48), "<9>......Return to main menu");
  EXPECT_EQ(menu.At(3, 20).ch, 201);
  EXPECT_EQ(menu.At(21, 54).ch, 188);
  EXPECT_EQ(Columns(run.Frame(3), 1, 30, 48), "SKYPLOT  MAIN  MENU");
  EXPECT_EQ(Columns(run.LastFrame(), 1, 30, 48), "SKYPLOT  MAIN  MENU");
  // The rebuilt airport indexes: 7 header bytes and two per record slot.
  EXPECT_EQ(run.install.Read("INDEX1A.IDX").size(), 7u + 2u * 100u);
}

}  // namespace
}  // namespace skyplot::testing

#include "facilities/FacilityKey.h"
#include "tests/FacilityFixtures.h"

namespace skyplot::testing {
namespace {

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
  // BOSTON and BOS as the key table gives them: -26492 and -26495.
  EXPECT_EQ(SlotInFile(names, 1), -26492);
  EXPECT_EQ(SlotInFile(idents, 1), -26495);
  EXPECT_EQ(SlotInFile(idents, 2), FacilityKey("ASH "));
  EXPECT_NE(run.FindFrame(1, "WELCOME TO SKYPLOT"), -1);
}

}  // namespace
}  // namespace skyplot::testing
