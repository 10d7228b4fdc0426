// The mph/knots toggle at 66 knots to 76 mph.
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
  using U = std::optional<SpeedUnit>;
  struct Case {
    int16_t tas;
    U unit;
    int16_t expected;
    U expectedUnit;
  };
  const Case cases[] = {
      {120, SpeedUnit::Mph, 104, SpeedUnit::Knots},  // 120 / 76 * 66 = 104.2
      {104, SpeedUnit::Knots, 120, SpeedUnit::Mph},  // 104 / 66 * 76 = 119.76
      {19, SpeedUnit::Mph, 16, SpeedUnit::Knots},    // 16.5: the even neighbour
      {57, SpeedUnit::Mph, 50, SpeedUnit::Knots},    // 49.5: the even neighbour
      {66, std::nullopt, 76, SpeedUnit::Mph},        // an entry without a unit: as knots
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.tas) + " " + std::string(SpeedUnitText(c.unit)));
    ProgramRun run;
    ProgramState state(run.platform);
    state.aircraft.active.trueAirspeed = c.tas;
    state.aircraft.active.speedUnit = c.unit;
    ToggleSpeedUnit(state);
    EXPECT_EQ(state.aircraft.active.trueAirspeed, c.expected);
    EXPECT_EQ(state.aircraft.active.speedUnit, c.expectedUnit);
  }
}

TEST(SpeedUnitTest, ToggleTouchesOnlyTheActiveAircraft) {
  ProgramRun run;
  ProgramState state(run.platform);
  state.settings.aircraft[1] = {"CESSNA 172", 120, "mph", 8.5f, "gph"};
  state.aircraft.active.trueAirspeed = 120;
  state.aircraft.active.speedUnit = SpeedUnit::Mph;
  state.aircraft.active.fuelFlow = 8.5f;
  ToggleSpeedUnit(state);
  EXPECT_EQ(state.settings.aircraft[1].trueAirspeed, 120);
  EXPECT_EQ(state.settings.aircraft[1].speedUnit, "mph");
  EXPECT_FLOAT_EQ(state.aircraft.active.fuelFlow, 8.5f);
}

// An airspeed that overflows on conversion leaves the aircraft as it was, not a knots
// figure labelled "mph".
TEST(SpeedUnitTest, ToggleOverflowLeavesTheAircraftAsItWas) {
  ProgramRun run;
  ProgramState state(run.platform);
  state.aircraft.active.trueAirspeed = 30000;  // 30000 / 66 x 76 = 34545, beyond 16 bits
  state.aircraft.active.speedUnit = SpeedUnit::Knots;
  EXPECT_THROW(ToggleSpeedUnit(state), SkyError);
  EXPECT_EQ(state.aircraft.active.trueAirspeed, 30000);
  EXPECT_EQ(state.aircraft.active.speedUnit, SpeedUnit::Knots);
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
