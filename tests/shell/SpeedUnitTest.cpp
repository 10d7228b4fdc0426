// The mph/knots toggle at 66 knots to 76 mph and the distance unit that follows it.
#include <gtest/gtest.h>

#include "app/Program.h"
#include "core/Error.h"
#include "shell/ProgramState.h"
#include "shell/SpeedUnit.h"
#include "terminal/Key.h"
#include "tests/support/ProgramFixture.h"

namespace skyplot::testing {
namespace {

TEST(SpeedUnitTest, ToggleRoundsHalfToEven) {
  struct Case {
    int16_t tas;
    const char* unit;
    int16_t expected;
    const char* expectedUnit;
    const char* expectedDistance;
  };
  const Case cases[] = {
      {120, "mph", 104, "knots", "nm"},  // 120 / 76 * 66 = 104.2
      {104, "knots", 120, "mph", "sm"},  // 104 / 66 * 76 = 119.76
      {19, "mph", 16, "knots", "nm"},    // 16.5: the even neighbour
      {57, "mph", 50, "knots", "nm"},    // 49.5: the even neighbour
      {66, "kts", 76, "mph", "sm"},      // any other text counts as knots
      {0, "", 0, "mph", "sm"},           // an entry never filled in
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.tas) + " " + c.unit);
    ProgramRun run;
    ProgramState state(run.platform);
    state.aircraft.active.trueAirspeed = c.tas;
    state.aircraft.active.speedUnit = c.unit;
    ToggleSpeedUnit(state);
    EXPECT_EQ(state.aircraft.active.trueAirspeed, c.expected);
    EXPECT_EQ(state.aircraft.active.speedUnit, c.expectedUnit);
    EXPECT_EQ(state.aircraft.active.distanceUnit, c.expectedDistance);
  }
}

TEST(SpeedUnitTest, ToggleTouchesOnlyTheActiveAircraft) {
  ProgramRun run;
  ProgramState state(run.platform);
  state.settings.aircraft[1] = {"CESSNA 172", 120, "mph", 8.5f, "gph"};
  state.aircraft.active.trueAirspeed = 120;
  state.aircraft.active.speedUnit = "mph";
  state.aircraft.active.fuelFlow = 8.5f;
  ToggleSpeedUnit(state);
  EXPECT_EQ(state.settings.aircraft[1].trueAirspeed, 120);
  EXPECT_EQ(state.settings.aircraft[1].speedUnit, "mph");
  EXPECT_FLOAT_EQ(state.aircraft.active.fuelFlow, 8.5f);
}

TEST(SpeedUnitTest, DistanceUnitFollowsTheSpeedUnit) {
  ProgramRun run;
  ProgramState state(run.platform);
  state.aircraft.active.distanceUnit = "nm";
  state.aircraft.active.speedUnit = "mph";
  SetDistanceUnit(state);
  EXPECT_EQ(state.aircraft.active.distanceUnit, "sm");
  state.aircraft.active.speedUnit = "knots";
  SetDistanceUnit(state);
  EXPECT_EQ(state.aircraft.active.distanceUnit, "nm");
  state.aircraft.active.speedUnit = "furlongs";
  SetDistanceUnit(state);
  EXPECT_EQ(state.aircraft.active.distanceUnit, "nm");
}

// An airspeed that overflows on conversion leaves the aircraft as it was, not a knots
// figure labelled "mph".
TEST(SpeedUnitTest, ToggleOverflowLeavesTheAircraftAsItWas) {
  ProgramRun run;
  ProgramState state(run.platform);
  state.aircraft.active.trueAirspeed = 30000;  // 30000 / 66 x 76 = 34545, beyond 16 bits
  state.aircraft.active.speedUnit = "knots";
  state.aircraft.active.distanceUnit = "nm";
  EXPECT_THROW(ToggleSpeedUnit(state), SkyError);
  EXPECT_EQ(state.aircraft.active.trueAirspeed, 30000);
  EXPECT_EQ(state.aircraft.active.speedUnit, "knots");
  EXPECT_EQ(state.aircraft.active.distanceUnit, "nm");
}

// An airspeed the toggle cannot hold in 16 bits (a hand-edited INIT.DAT: the initialization
// menu takes four digits) is reported with error 6 and the main menu comes back.
TEST(SpeedUnitTest, ToggleOverflowIsReportedAndTheMenuComesBack) {
  ProgramRun run;
  Settings s = SampleSettings();
  s.aircraft[1] = {"FAST ONE", 30000, "knots", 10, "gph"};
  run.WriteStandardInstallation(s);
  run.terminal.Press(EnterKey());
  run.terminal.Type("6");
  run.terminal.Press(EnterKey());
  run.terminal.Type("8");
  ASSERT_EQ(RunProgram(run.platform), 0);
  ASSERT_EQ(run.terminal.Frames().size(), 4u);  // welcome, menu, message, menu
  EXPECT_TRUE(
      Shows(FrameShowing(run.terminal, "ERROR NUMBER"), 1, 1, "ERROR NUMBER  6  LINE NUMBER "));
  EXPECT_TRUE(Shows(run.LastFrame(), 1, 30, "SKYPLOT  MAIN  MENU"));
}

}  // namespace
}  // namespace skyplot::testing
