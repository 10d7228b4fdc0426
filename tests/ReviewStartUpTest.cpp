// A second look at start-up, the main menu, the configuration and the aircraft selection:
// layouts at their limits, colours, odd PLANE.DAT and DISCLAIM.ASC contents, and the faults
// found on the way and put right.
#include <gtest/gtest.h>

#include "app/Program.h"
#include "console/Error.h"
#include "console/Key.h"
#include "console/TextFile.h"
#include "shell/ProgramState.h"
#include "shell/Settings.h"
#include "shell/SpeedUnit.h"
#include "tests/ProgramFixture.h"

namespace skyplot::testing {
namespace {

bool RowHas(const Screen& screen, int row, const std::string& text) {
  return screen.RowText(row).find(text) != std::string::npos;
}

// A long name, a four-digit airspeed in knots and a fuel flow with thousands.
Settings BigAircraftSettings() {
  Settings s = SampleSettings();
  s.aircraft[1] = {"BEECHCRAFT KING AIR", 1234, "knots", 1234.5f, "pph"};
  return s;
}

TEST(ReviewStartUpTest, StatusLinesKeepTheirLayoutForALongNameAndFourDigits) {
  ProgramRun run;
  run.WriteStandardInstallation(BigAircraftSettings());
  run.terminal.Press(EnterKey());
  run.terminal.Type("5");
  run.terminal.Press(EnterKey());
  run.terminal.Type("8");
  ASSERT_EQ(RunProgram(run.platform), 0);

  // Main menu, from column 2: the name cut to 15, "1234" fills "####", "knots" fills the
  // 5-wide unit, 1234.5 in "##,###.#" is " 1,234.5".
  const std::string menuStatus =
      "   SKYPLOT using Aircraft BEECHCRAFT KING  TAS 1234knots    FUEL  1,234.5pph";
  EXPECT_EQ(Columns(run.Frame(1), 21, 2, 1 + static_cast<int>(menuStatus.size())), menuStatus);

  const Screen& list = run.Frame(2);
  // List row: 1234 overflows the 3-digit field as "%1234" (two wider), "knots" cut to 4.
  EXPECT_EQ(list.RowText(2).substr(0, 45), " 1 BEECHCRAFT KING    %1234knot    1,234.5pph");
  const std::string selectionStatus =
      "SKYPLOT using Airplane- BEECHCRAFT KING   TAS 1234knots   FUEL  1,234.5pph";
  EXPECT_EQ(list.RowText(22).substr(0, selectionStatus.size()), selectionStatus);
}

TEST(ReviewStartUpTest, ConfiguredColoursAreUsedAfterTheFileIsRead) {
  ProgramRun run;
  Settings s = SampleSettings();
  s.colors = {14, 1};
  run.WriteStandardInstallation(s);
  run.terminal.Press(EnterKey());
  run.terminal.Type("8");
  ASSERT_EQ(RunProgram(run.platform), 0);
  for (int frame : {0, 1}) {  // the welcome screen and the main menu
    SCOPED_TRACE(frame);
    const Cell& cell = run.Frame(static_cast<size_t>(frame)).At(1, 1);
    EXPECT_EQ(cell.foreground, 14);
    EXPECT_EQ(cell.background, 1);
  }
  EXPECT_EQ(run.Frame(1).At(3, 19).foreground, 14);  // the frame of the choices too
  EXPECT_EQ(run.platform.console.screen.border, 1);
}

TEST(ReviewStartUpTest, MissingConfigurationMessageIsBlackOnGrey) {
  ProgramRun run;
  run.install.Write("AIRPORT.DAT", "");
  run.platform.console.screen.foreground = 15;  // what a previous run may have left
  run.platform.console.screen.background = 4;
  run.terminal.Press(EnterKey());
  EXPECT_THROW(RunProgram(run.platform), ScriptExhausted);
  ASSERT_FALSE(run.terminal.Frames().empty());
  EXPECT_EQ(run.Frame(0).At(1, 1).foreground, 0);
  EXPECT_EQ(run.Frame(0).At(1, 1).background, 7);
}

TEST(ReviewStartUpTest, PlaneFileContentsPickTheAircraft) {
  struct Case {
    const char* name;
    std::string plane;
    const char* expected;  // on the main-menu status line
  };
  const Case cases[] = {
      {"three", " 3 \r\n", "PIPER ARCHER"},
      {"2.5 rounds to the even 2", " 2.5 \r\n", "BONANZA A36"},
      {"1.5 rounds to the even 2", " 1.5 \r\n", "BONANZA A36"},
      {"empty file", "", "CESSNA 172"},
      {"letters read as 0, outside the table", "ABC\r\n", "CESSNA 172"},
      {"too large for 16 bits", " 70000 \r\n", "CESSNA 172"},
      {"negative", "-2 \r\n", "CESSNA 172"},
      {"NUL bytes", std::string("\0\0\0", 3), "CESSNA 172"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ProgramRun run;
    run.WriteStandardInstallation();
    run.install.Write("PLANE.DAT", c.plane);
    run.terminal.Press(EnterKey());
    run.terminal.Type("8");
    ASSERT_EQ(RunProgram(run.platform), 0);
    ASSERT_EQ(run.terminal.Frames().size(), 2u);  // no message on the way
    EXPECT_TRUE(RowHas(run.Frame(1), 21, c.expected)) << run.Frame(1).RowText(21);
    EXPECT_EQ(run.install.Read("PLANE.DAT"), c.plane);  // start-up never writes it
  }
}

TEST(ReviewStartUpTest, SelectingAnAircraftUndoesTheSpeedToggle) {
  ProgramRun run;
  run.WriteStandardInstallation();
  run.terminal.Press(EnterKey());
  run.terminal.Type("6");  // 120 mph -> 104 knots
  run.terminal.Type("5");  // the same aircraft again
  run.terminal.Type("1", true);
  run.terminal.Press(EnterKey());
  run.terminal.Type("8");
  ASSERT_EQ(RunProgram(run.platform), 0);
  EXPECT_TRUE(RowHas(run.Frame(2), 21, " 104knots"));
  EXPECT_TRUE(RowHas(run.LastFrame(), 21, " 120mph  "));
}

TEST(ReviewStartUpTest, DisclaimerOfAnyShapeLeavesTheEnterPromptInPlace) {
  std::string forty;
  for (int i = 1; i <= 40; ++i) forty += "LINE " + std::to_string(i) + "\r\n";
  struct Case {
    const char* name;
    std::string text;
    int row;               // a row to look at on the welcome screen
    std::string expected;  // what it starts with
  };
  const Case cases[] = {
      // Rows 1 to 24 scroll: line 40 ends on row 23 (row 24 is the blank after it), and
      // line 18 is on row 1.
      {"forty lines scroll the welcome lines away", forty, 23, "LINE 40"},
      {"the first line left on the screen", forty, 1, "LINE 18"},
      // 100 characters: 80 on row 3, the rest on row 4.
      {"a long line runs on to the next row", std::string(80, 'A') + std::string(20, 'B') + "\r\n",
       4, "BBBBBBBBBBBBBBBBBBBB "},
      {"an empty file", "", 3, std::string(80, ' ')},
      {"no line end at all", "NO CRLF", 3, "NO CRLF"},
      {"bytes of every kind", std::string("\0\x1A\xFF\n\x07", 5) + "\r\n", 3,
       std::string("\0\x1A\xFF\n\x07", 5)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ProgramRun run;
    run.WriteStandardInstallation();
    run.install.Write("DISCLAIM.ASC", c.text);
    run.terminal.Press(EnterKey());
    run.terminal.Type("8");
    ASSERT_EQ(RunProgram(run.platform), 0);
    const Screen& welcome = run.Frame(0);
    EXPECT_EQ(welcome.RowText(c.row).substr(0, c.expected.size()), c.expected);
    EXPECT_EQ(Columns(welcome, 25, 20, 46), "Press <ENTER> to continue? ");
  }
}

TEST(ReviewStartUpTest, DisclaimerThatIsAFolderIsSkippedSilently) {
  ProgramRun run;
  run.WriteStandardInstallation();
  std::filesystem::remove(run.install.Dir() / "DISCLAIM.ASC");
  std::filesystem::create_directory(run.install.Dir() / "DISCLAIM.ASC");
  run.terminal.Press(EnterKey());
  run.terminal.Type("8");
  ASSERT_EQ(RunProgram(run.platform), 0);
  ASSERT_EQ(run.terminal.Frames().size(), 2u);
  EXPECT_EQ(run.Frame(0).RowText(3), std::string(80, ' '));
}

// An airspeed the toggle cannot hold in 16 bits (a hand-edited INIT.DAT: the initialization
// menu takes four digits) is reported with error 6 and the main menu comes back.
TEST(ReviewStartUpTest, ToggleOverflowIsReportedAndTheMenuComesBack) {
  ProgramRun run;
  Settings s = SampleSettings();
  s.aircraft[1] = {"FAST ONE", 30000, "knots", 10, "gph"};  // 30000 / 66 * 76 = 34545
  run.WriteStandardInstallation(s);
  run.terminal.Press(EnterKey());
  run.terminal.Type("6");
  run.terminal.Press(EnterKey());
  run.terminal.Type("8");
  ASSERT_EQ(RunProgram(run.platform), 0);
  ASSERT_EQ(run.terminal.Frames().size(), 4u);
  EXPECT_EQ(run.Frame(2).RowText(1).rfind("ERROR NUMBER  6  LINE NUMBER ", 0), 0u);
  EXPECT_TRUE(RowHas(run.LastFrame(), 1, "SKYPLOT  MAIN  MENU"));
}

// An airspeed that overflows on conversion leaves the aircraft as it was, not a knots
// figure labelled "mph".
TEST(ReviewStartUpTest, ToggleOverflowLeavesTheAircraftAsItWas) {
  ProgramRun run;
  ProgramState state(run.platform);
  state.aircraft.active.trueAirspeed = 30000;
  state.aircraft.active.speedUnit = "knots";
  state.aircraft.active.distanceUnit = "nm";
  EXPECT_THROW(ToggleSpeedUnit(state), SkyError);
  EXPECT_EQ(state.aircraft.active.trueAirspeed, 30000);
  EXPECT_EQ(state.aircraft.active.speedUnit, "knots");
  EXPECT_EQ(state.aircraft.active.distanceUnit, "nm");
}

// With INIT.DAT missing the trap opens the initialization menu before the rest of start-up
// has run; the shared texts (double line, field characters) must already be there.
TEST(ReviewStartUpTest, RecoveryInitializationMenuHasTheSharedTexts) {
  ProgramRun run;
  run.install.Write("AIRPORT.DAT", "");
  run.terminal.Press(EnterKey());  // the message
  run.terminal.Press(EnterKey());  // the initialization menu
  EXPECT_THROW(RunProgram(run.platform), ScriptExhausted);
  ASSERT_GE(run.terminal.Frames().size(), 2u);
  EXPECT_EQ(Columns(run.Frame(1), 2, 1, 79), std::string(79, static_cast<char>(205)));
}

// A record limit the program refuses (0, or above 32000) is judged after the whole file is
// read, so the initialization menu the trap opens still shows the pilot's aircraft.
TEST(ReviewStartUpTest, RefusedRecordLimitStillReadsTheAircraftTable) {
  const std::string good = SettingsText(SampleSettings());
  TextReader reader(" 0 \r\n" + good.substr(good.find("\r\n") + 2));
  Settings s;
  EXPECT_THROW(ReadSettings(reader, s), SkyError);
  EXPECT_EQ(s.aircraft[1], SampleSettings().aircraft[1]);
  EXPECT_EQ(s.aircraft[3], SampleSettings().aircraft[3]);
}

}  // namespace
}  // namespace skyplot::testing
