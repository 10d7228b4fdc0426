// The mph/knots toggle at 66 knots to 76 mph and the distance unit that follows it.
#include <gtest/gtest.h>

#include "shell/ProgramState.h"
#include "shell/SpeedUnit.h"
#include "tests/ProgramFixture.h"

namespace skyplot::testing {
namespace {

// Each test sets the unit and speed fields of state.aircraft.active directly, calls
// ToggleSpeedUnit or SetDistanceUnit once per expectation group, and reads the same fields back.
// No key script or program run is involved. The toggle is checked for its rounding, for the
// distance unit it sets along with the speed unit, and for leaving the settings table alone.
TEST(SpeedUnitTest, ToggleRoundsHalfToEven) {
  struct Case {
    int16_t tas;
    const char* unit;
    int16_t expected;
    const char* expectedUnit;
    const char* expectedDistance;
  };
  // The two halves round in opposite directions, 16.5 down to 16 and 49.5 up to 50, so neither
  // truncation nor rounding half up would pass both rows.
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
    // A new run and state for each row keep one toggle's result out of the next.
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
  // The table entry starts with the same 120 mph as the active aircraft, so a toggle that also
  // wrote to the table would show here as 104 knots.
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
  // Starting from "nm" means the first check passes only if the call really changes the unit.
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

}  // namespace
}  // namespace skyplot::testing
