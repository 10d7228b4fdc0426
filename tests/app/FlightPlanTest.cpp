// The flight plan menu, and a flight planned from the main menu to the printed log on the
// whole program.
#include <gtest/gtest.h>

#include <ctime>
#include <string>
#include <vector>

#include "app/Program.h"
#include "flightplan/FlightPlanMenu.h"
#include "terminal/Key.h"
#include "tests/app/PlanningRun.h"
#include "tests/support/FacilityFixtures.h"
#include "tests/support/PrinterText.h"
#include "tests/support/ProgramFixture.h"
#include "tests/support/ScreenText.h"

namespace skyplot::testing {
namespace {

const char* const kMenuItems[] = {
    "<A>.......Change Airplanes",      "<B>.......Weight and balance",
    "<C>.......Calculate Flight Plan", "<E>.......Edit Waypoint Routing",
    "<F>.......Filing information",    "<L>.......Loran Waypoints",
    "<S>.......Save Flight Plan",      "<W>.......Change the wind",
    "<M>.......Return to MAIN MENU",
};

TEST(FlightPlanMenuTest, ChoicesFrameAndKeys) {
  for (bool greatCircle : {false, true}) {
    SCOPED_TRACE(greatCircle ? "great circle plan" : "entered route");
    FacilityFixture f;
    f.state.flightPlan.greatCirclePlan = greatCircle;
    // S is no choice of a great circle plan: it is passed over like any other key.
    f.terminal.Type(greatCircle ? "SXM" : "M");
    EXPECT_EQ(FlightPlanMenu(f.state), Next::MainMenu);
    EXPECT_EQ(f.terminal.KeysLeft(), 0u);
    const Screen& menu = f.terminal.Frames().front();
    int row = 4;
    for (const char* item : kMenuItems) {
      if (greatCircle && std::string(item).starts_with("<S>")) continue;
      EXPECT_TRUE(Shows(menu, row, 20, item)) << item;
      row += 2;
    }
    // The frame from row 3 to one row below the last choice, columns 19 to 51.
    const int bottom = greatCircle ? 19 : 21;
    EXPECT_EQ(row, bottom + 1);
    EXPECT_EQ(menu.At(3, 19).ch, box::kTopLeft);
    EXPECT_EQ(menu.At(3, 51).ch, box::kTopRight);
    EXPECT_EQ(menu.At(bottom, 19).ch, box::kBottomLeft);
    EXPECT_EQ(menu.At(bottom, 51).ch, box::kBottomRight);
    EXPECT_EQ(Trimmed(menu, bottom + 1), "");
  }
  // The aircraft and weight and balance run from the loop above, then this menu again (the
  // other choices are tested with their screens).
  struct Case {
    char key;
    Next next;
  } cases[] = {{'A', Next::PlanAircraft}, {'B', Next::PlanWeightAndBalance}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    FacilityFixture f;
    f.terminal.Type(std::string(1, c.key));
    EXPECT_EQ(FlightPlanMenu(f.state), c.next);
  }
}

// The installation of a short flight: Seattle to Portland, Olympia on the way for the
// second plan, two aircraft.
struct FlightPlanRun : PlanningRun {
  FlightPlanRun() {
    Settings settings = SampleSettings();
    settings.aircraft[1] = {"TEST PLANE", 120, "knots", 9.5f, "gph"};
    settings.aircraft[2] = {"FAST PLANE", 150, "mph", 12, "gph"};
    WriteStandardInstallation(settings);
    WriteSeattlePortlandFacilities();
    // No phone numbers: the phone lists after a printed log do not wait for a key.
    install.Write("PHONE.DAT", "");
    platform.today = [] { return Day(2024, 3, 7); };
  }

  // PRINTER.TXT as the logs printed one after the other, each a list of lines up to the
  // Loran list that follows it on paper.
  std::vector<std::vector<std::string>> PrintedLogs() const {
    std::vector<std::vector<std::string>> logs;
    for (const std::string& line : PrinterLinesOf(install.Read("PRINTER.TXT"))) {
      if (line.starts_with("     Departure Airport")) logs.emplace_back();
      if (!logs.empty()) logs.back().push_back(line);
    }
    for (std::vector<std::string>& log : logs) log = UpToTheLoranList(log);
    return logs;
  }
};

// The Seattle to Portland leg, 47-27.0 N 122-18.5 W to 45-35.3 N 122-36.0 W, at 120 knots
// burning 9.5 gph, wind 270 at 15: 112.36 nm on the sphere (3437.75 nm per radian of the
// central angle), true course 186; the chart's 20.2 degrees of east variation at Seattle
// make it 165.8 magnetic, shown in whole degrees as 165; the wind from 84 degrees right of
// the nose gives a drift of 15 x sin(84 / 60) x 60 / 120 = 7.4 degrees left and a ground
// speed of 120 - 15 x cos((84 - 7.4) / 54) = 117.7 knots (these formulas take 60 and 54
// degrees to the radian); so 112.36 / 117.74 x 60 = 57.26 minutes and 57.26 / 60 x 9.5 =
// 9.07 gallons.
const char kWorkedNorthLine[] =
    "     N 45-35.3     165mag     112nm   57mins      9.1gals     270t/015kts";
const char kWorkedWestLine[] =
    "     W122-36.0     186true    112nm    0:57       9.1gals  118knots/ 7degL ";

TEST(FlightPlanTest, FromTheMainMenuToTheLogOnScreenAndPaper) {
  FlightPlanRun run;
  run.Enter();  // the welcome screen
  run.terminal.Type("1");
  run.Pick("SEA");
  run.Pick("PDX");
  run.F10();  // no alternate
  run.F10();  // no waypoints: a direct route
  run.terminal.Type("270", true);
  run.terminal.Type("15", true);
  run.terminal.Type("CS");  // on the screen
  run.Enter();              // the pause after the leg
  run.terminal.Type("CP");  // on paper
  run.terminal.Type("W");   // a no-wind plan
  run.Enter();
  run.terminal.Type("CP");
  run.terminal.Type("A");  // the faster aircraft, in mph
  run.terminal.Type("2", true);
  run.Enter();
  run.terminal.Type("CP");
  run.terminal.Type("M8");
  EXPECT_EQ(RunProgram(run.platform), 0);
  EXPECT_EQ(run.terminal.KeysLeft(), 0u);

  const Screen& pause = FrameShowing(run.terminal, "HIT <ENTER> TO CONTINUE? ");
  EXPECT_TRUE(Shows(pause, 18, 1, kWorkedNorthLine));
  EXPECT_TRUE(Shows(pause, 19, 1, kWorkedWestLine));
  EXPECT_TRUE(Shows(pause, 2, 1,
                    "     Departure Airport SEATTLE TACOMA                   DATE 03-07-2024"));

  const std::vector<std::vector<std::string>> logs = run.PrintedLogs();
  ASSERT_EQ(logs.size(), 3u);
  for (const auto& log : logs) ASSERT_EQ(log.size(), 20u);
  EXPECT_EQ(logs[0][16], kWorkedNorthLine);
  EXPECT_EQ(logs[0][17], kWorkedWestLine);
  // No wind: ground speed the TAS, 112.36 nm in 56.18 minutes, 8.9 gallons.
  EXPECT_EQ(logs[1][16],
            "     N 45-35.3     165mag     112nm   56mins      8.9gals     000t/000kts");
  EXPECT_EQ(logs[1][17],
            "     W122-36.0     186true    112nm    0:56       8.9gals  120knots/ 0deg  ");
  // 150 mph burning 12 gph: 129.38 sm in 51.75 minutes, 10.35 gallons.
  EXPECT_EQ(logs[2][2], "     Airplane FAST PLANE. TAS 150 mph. Fuel consumption  12 gph");
  EXPECT_EQ(logs[2][16],
            "     N 45-35.3     165mag     129sm   52mins     10.4gals     000t/000kts");
  EXPECT_EQ(logs[2][17],
            "     W122-36.0     186true    129sm    0:52      10.4gals  150mph  / 0deg  ");
}

TEST(FlightPlanTest, AWaypointOnTheWayAndTheRepeatedWind) {
  // Olympia's name line carries its frequency; ENTER at leg 2's wind repeats leg 1's.
  FlightPlanRun run;
  run.Enter();
  run.terminal.Type("1");
  run.Pick("SEA");
  run.Pick("PDX");
  run.F10();
  run.Pick("OLM");
  run.F10();
  run.terminal.Type("270", true);
  run.terminal.Type("15", true);
  run.Enter();  // leg 2 as leg 1
  run.terminal.Type("CP");
  run.terminal.Type("M8");
  EXPECT_EQ(RunProgram(run.platform), 0);
  const std::vector<std::vector<std::string>> logs = run.PrintedLogs();
  ASSERT_EQ(logs.size(), 1u);
  // Header 13, Olympia's three lines and separator, the destination's 7.
  ASSERT_EQ(logs[0].size(), 24u);
  EXPECT_EQ(logs[0][13], "     OLYMPIA          OLM  113.4 ");
  EXPECT_TRUE(logs[0][14].ends_with("270t/015kts"));
  EXPECT_EQ(logs[0][17], "                   **** DESTINATION AIRPORT ****");
  EXPECT_TRUE(logs[0][20].ends_with("270t/015kts"));
}

TEST(FlightPlanTest, TheReadmeWalkThroughOnTheDemoInstallation) {
  ProgramRun run;
  run.CopyDemoInstallation();
  auto pick = [&](const char* ident) { PickFacility(run.terminal, ident); };
  run.terminal.Press(EnterKey());
  run.terminal.Type("1");
  pick("SEA");
  pick("PDX");
  run.terminal.Press(FunctionKey(10));
  pick("OLM");
  pick("BTG");
  run.terminal.Press(FunctionKey(10));
  run.terminal.Type("270", true);
  run.terminal.Type("15", true);
  for (int leg = 2; leg <= 3; ++leg) run.terminal.Press(EnterKey());
  run.terminal.Type("CPM8");
  EXPECT_EQ(RunProgram(run.platform), 0);
  EXPECT_EQ(run.terminal.KeysLeft(), 0u);

  // The log alone, before the Loran list that follows it on paper: header 13 lines, two
  // VORTACs of 4, the destination's 7.
  const std::vector<std::string> lines =
      UpToTheLoranList(PrinterLinesOf(run.install.Read("PRINTER.TXT")));
  ASSERT_EQ(lines.size(), 28u);
  EXPECT_EQ(lines[0].substr(0, 39), "     Departure Airport SEATTLE-TACOMA  ");
  // Seattle-Tacoma's elevation, runway and frequencies as the public data gives them.
  EXPECT_EQ(lines[9], "     SEA  SEATTLE-TACOMA   ELEV 433  RUNWAYS 16L/34R           ");
  EXPECT_EQ(lines[10], "     N 47-26.9     TOWER 119.9  UNICOM 122.95 ATIS 118.0    ");
  EXPECT_EQ(lines[13], "     OLYMPIA VORTAC   OLM  113.4 ");
  EXPECT_EQ(lines[17], "     BATTLE GROUND    BTG  116.6 ");
  EXPECT_EQ(lines[21], "                   **** DESTINATION AIRPORT ****");
  // Great circles of 37.4, 74.6 and 9.6 nm on 220, 170 and 182 true; in a west wind of 15
  // knots the ground speeds are near 112, 124 and 121 knots: 121.6 nm in 61 minutes, 8.5 / 60
  // of that in gallons.
  EXPECT_NE(lines[14].find("37nm   20mins"), std::string::npos) << lines[14];
  EXPECT_NE(lines[25].find("122nm    1:01       8.6gals"), std::string::npos) << lines[25];
}

}  // namespace
}  // namespace skyplot::testing
