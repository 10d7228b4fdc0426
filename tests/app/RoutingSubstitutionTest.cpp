// A saved routing on the whole demo program, as a pilot meets it: a waypoint it names is
// deleted and a new one entered. The new one must not take the deleted one's number, and the
// routing, which now names a blank record, is not flown.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Program.h"
#include "terminal/Key.h"
#include "tests/app/PlanningRun.h"
#include "tests/support/FacilityFixtures.h"
#include "tests/support/ProgramFixture.h"

namespace skyplot::testing {
namespace {

// The demo's SKYPLOT.DAT: 107 records; ELLENSBURG is 25, EPHRATA VORTAC 26, SPOKANE VORTAC 32.
constexpr size_t kDemoWaypoints = 107;

struct RoutingRun : PlanningRun {
  RoutingRun() { CopyDemoInstallation(); }
  // Boeing Field to Spokane International, no alternate.
  void EnterBfiGeg() {
    terminal.Type("1");
    Pick("BFI");
    Pick("GEG");
    F10();
  }
  std::string Record(size_t r) const {
    return install.Read("SKYPLOT.DAT").substr((r - 1) * 43, 43);
  }
};

TEST(RoutingSubstitutionTest, ANewWaypointNeverTakesTheNumberOfAPointARoutingFlies) {
  RoutingRun run;
  run.Enter();  // welcome
  run.EnterBfiGeg();
  run.Pick("ELN");
  run.Pick("EPH");
  run.Pick("GEG");
  run.F10();
  run.Enter();              // no wind
  run.terminal.Type("SM");  // saved as BFIGEG.FIL
  run.terminal.Type("32");  // edit waypoints
  run.terminal.Type("EPH", true);
  run.terminal.Type("X");  // deleted
  run.F10();
  run.terminal.Type("1");  // the file edit menu: a new waypoint
  for (const char* field : {"SNOQUALMIE PASS", "WA", "SNO", "47250", "121250", ""})
    run.terminal.Type(field, true);
  run.F10();
  run.Enter();  // the empty next form: the main menu
  run.EnterBfiGeg();
  run.Enter();  // the routing's one line
  run.F10();    // no waypoint: direct
  run.Enter();  // no wind
  run.terminal.Type("M8");
  EXPECT_EQ(RunProgram(run.platform), 0);
  EXPECT_EQ(run.terminal.KeysLeft(), 0u);

  EXPECT_EQ(run.install.Read("BFIGEG.FIL"), " 3 \r\n 25 \r\n 26 \r\n 32 \r\n");
  // Ephrata's record stays blank; the new waypoint went to the end of the file.
  EXPECT_EQ(run.Record(26), std::string(43, ' '));
  EXPECT_EQ(run.install.Read("SKYPLOT.DAT").size(), (kDemoWaypoints + 1) * 43u);
  EXPECT_EQ(run.Record(kDemoWaypoints + 1),
            WaypointBytes("SNOQUALMIE PASS", "WA", "SNO", "47-25.0", "121-25.0"));
  // The second entry never offered the routing; it said why and asked for the waypoints.
  EXPECT_TRUE(FramesShowing(run.terminal, "PRE STORED").empty());
  const std::vector<Screen>& frames = run.terminal.Frames();
  size_t notice = 0;
  while (notice < frames.size() && !ScreenHas(frames[notice], "BFIGEG.FIL")) ++notice;
  ASSERT_LT(notice, frames.size());
  EXPECT_TRUE(Shows(frames[notice], 1, 1,
                    "BFIGEG.FIL NAMES A DELETED WAYPOINT. PRESS <ENTER> TO CONTINUE"));
  ASSERT_LT(notice + 1, frames.size());
  EXPECT_TRUE(ScreenHas(frames[notice + 1], "ENTER FIRST WAYPOINT"));
}

}  // namespace
}  // namespace skyplot::testing
