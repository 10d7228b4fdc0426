// A record file the program cannot read (a folder in its place, more records than a record
// number reaches): start-up and the rebuild choices report it, leave the index files as they
// stand, and the program still reaches the main menu.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/Program.h"
#include "terminal/Key.h"
#include "tests/support/FacilityFixtures.h"
#include "tests/support/ProgramFixture.h"

namespace skyplot::testing {
namespace {

// Keys of BOSTON and BOS, worked out by hand in FacilityKeyTest.
constexpr int16_t kBoston = -26492;
constexpr int16_t kBos = -26495;

// 40,000 airports: the last one written, so every record counts.
std::string FortyThousandAirports() {
  std::string bytes;
  const std::string record = AirportBytes("FIELD", "CO", "FLD");
  bytes.reserve(40000 * record.size());
  for (int r = 0; r < 40000; ++r) bytes += record;
  return bytes;
}

// The issue a new user meets: AIRPORT.DAT of 40,000 records, no index files. Start-up
// reports the airport file (error 6 where the file is opened) and goes on to the main menu;
// file edit menu 4 then 8 rebuilds the waypoints and reports the airports again; the airport
// index stays as start-up left it, never a copy of the waypoint index.
TEST(UnreadableRecordsTest, TooManyAirportsLeaveTheAirportIndexAlone) {
  ProgramRun run;
  run.WriteStandardInstallation();
  run.install.Write("AIRPORT.DAT", FortyThousandAirports());
  run.install.Write("SKYPLOT.DAT", WaypointBytes("BOSTON", "MA", "BOS"));
  run.terminal.Press(EnterKey());  // the airport file's error at start-up
  run.terminal.Press(EnterKey());  // the welcome screen
  run.terminal.Type("34");         // file edit menu, rebuild the waypoints
  run.terminal.Type("38");         // file edit menu, rebuild the airports
  run.terminal.Press(EnterKey());  // the airport file's error again
  run.terminal.Type("8");
  EXPECT_EQ(RunProgram(run.platform), 0);

  EXPECT_EQ(Trimmed(run.terminal.Frames().at(0), 1),
            "ERROR NUMBER  6  LINE NUMBER  340 ENTER TO CONTINUE?");
  EXPECT_EQ(FramesShowing(run.terminal, "ERROR NUMBER  6  LINE NUMBER  340 ").size(), 2u);
  EXPECT_FALSE(FramesShowing(run.terminal, "SKYPLOT  MAIN  MENU").empty());
  const std::string waypointNames = run.install.Read("INDEX1.IDX");
  EXPECT_EQ(waypointNames.size(), 7u + 2u * 100u);
  EXPECT_EQ(SlotInFile(waypointNames, 1), kBoston);
  EXPECT_EQ(SlotInFile(run.install.Read("INDEX2.IDX"), 1), kBos);
  // The start-up check created the airport name index empty; nothing was saved over it.
  EXPECT_EQ(run.install.Read("INDEX1A.IDX"), "");
  EXPECT_FALSE(run.install.Exists("INDEX2A.IDX"));
  EXPECT_EQ(run.terminal.KeysLeft(), 0u);
}

// Index files that were there stay byte for byte when their record file cannot be read.
TEST(UnreadableRecordsTest, AFolderInPlaceOfTheWaypointFileLeavesItsIndexFiles) {
  ProgramRun run;
  run.WriteStandardInstallation();
  std::filesystem::create_directory(run.install.Dir() / "SKYPLOT.DAT");
  // Index files of the right length for 100 records but stale keys: start-up leaves them.
  std::vector<int16_t> stale(100, 0);
  stale[0] = kBoston;
  run.install.Write("INDEX1.IDX", IndexFileBytes(stale));
  run.install.Write("INDEX2.IDX", IndexFileBytes(stale));
  run.terminal.Press(EnterKey());  // the welcome screen
  run.terminal.Type("34");         // file edit menu, rebuild the waypoints
  run.terminal.Press(EnterKey());  // error 75: a folder where the file should be
  run.terminal.Type("8");
  EXPECT_EQ(RunProgram(run.platform), 0);
  EXPECT_EQ(FramesShowing(run.terminal, "ERROR NUMBER  75  LINE NUMBER  340 ").size(), 1u);
  EXPECT_EQ(run.install.Read("INDEX1.IDX"), IndexFileBytes(stale));
  EXPECT_EQ(run.install.Read("INDEX2.IDX"), IndexFileBytes(stale));
  EXPECT_EQ(run.terminal.KeysLeft(), 0u);
}

// A name index too short to be read, and a record file that cannot be read to rebuild it:
// the trap saves the cleared tables, and the fresh start finds files of the right length
// and reaches the main menu instead of failing on the same index and restarting for ever.
TEST(UnreadableRecordsTest, AnUnreadableIndexOverUnreadableRecordsEndsInTheMainMenu) {
  ProgramRun run;
  run.WriteStandardInstallation();
  std::filesystem::create_directory(run.install.Dir() / "SKYPLOT.DAT");
  run.install.Write("INDEX1.IDX", "garbage");
  run.terminal.Press(EnterKey());  // error 75 of the rebuild before the restart
  run.terminal.Press(EnterKey());  // the welcome screen of the fresh start
  run.terminal.Type("8");
  EXPECT_EQ(RunProgram(run.platform), 0);
  EXPECT_EQ(run.install.Read("INDEX1.IDX"), IndexFileBytes(std::vector<int16_t>(100, 0)));
  EXPECT_EQ(run.install.Read("INDEX2.IDX"), IndexFileBytes(std::vector<int16_t>(100, 0)));
  EXPECT_FALSE(FramesShowing(run.terminal, "SKYPLOT  MAIN  MENU").empty());
  EXPECT_EQ(run.terminal.KeysLeft(), 0u);
}

}  // namespace
}  // namespace skyplot::testing
