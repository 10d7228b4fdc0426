// Saving the en-route waypoints of a pair from the flight plan menu, and the offer of them
// when the same pair is entered again.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "facilities/FacilityRecords.h"
#include "flightplan/RouteEntry.h"
#include "flightplan/SavedRouting.h"
#include "tests/support/PlanFixtures.h"

namespace skyplot::testing {
namespace {

struct SavedRoutingTest : PlanFixture, ::testing::Test {
  // A route from airport `departure` to `destination` through the waypoints `records`.
  void SetRecords(int16_t departure, int16_t destination, const std::vector<int16_t>& records) {
    route.points[0].recordNumber = departure;
    route.destinationRecord = destination;
    for (size_t i = 0; i < records.size(); ++i) route.points[i + 1].recordNumber = records[i];
    route.destinationIndex = static_cast<int16_t>(records.size() + 1);
    route.points[records.size() + 1].recordNumber = destination;
  }

  std::set<std::string> FilesInDataFolder() const {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(f.dir.path()))
      names.insert(entry.path().filename().string());
    return names;
  }

  // Route entry from SEA to PDX without an alternate, `answer` to the offer, no wind.
  Next EnterSeaPdx(const std::string& answer) {
    Pick("SEA");
    Pick("PDX");
    F10();  // no alternate
    Type(answer);
    Enter();  // no wind
    return EnterRoute(state);
  }
};

TEST_F(SavedRoutingTest, SavingWritesTheCountAndTheRecordNumbers) {
  SetRecords(1, 2, {});
  EXPECT_EQ(SaveRouting(state), Next::FlightPlanMenu);
  EXPECT_TRUE(Shows(state.screen(), 12, 30, "SAVING FLIGHT PLAN"));
  EXPECT_EQ(f.FileBytes("SEAPDX.FIL"), " 0 \r\n");
  EXPECT_EQ(state.facilities.store.Kind(), FacilityKind::Waypoint);  // SKYPLOT.DAT open again

  // Saved again with two waypoints: the file replaced whole.
  SetRecords(1, 2, {5, 12});
  SaveRouting(state);
  EXPECT_EQ(f.FileBytes("SEAPDX.FIL"), " 2 \r\n 5 \r\n 12 \r\n");

  // The other direction is a file of its own.
  SetRecords(2, 1, {12});
  SaveRouting(state);
  EXPECT_EQ(f.FileBytes("PDXSEA.FIL"), " 1 \r\n 12 \r\n");
  EXPECT_EQ(f.FileBytes("SEAPDX.FIL"), " 2 \r\n 5 \r\n 12 \r\n");
}

TEST_F(SavedRoutingTest, AnIdentifierWithASlashStaysOneFileInTheDataFolder) {
  const std::set<std::string> before = FilesInDataFolder();
  SetRecords(4, 2, {3});  // "A/B" to PDX
  SaveRouting(state);
  std::set<std::string> after = FilesInDataFolder();
  EXPECT_EQ(after.erase("A%2FBPDX.FIL"), 1u);
  EXPECT_EQ(after, before);  // nothing else made: no folder "A", no stray temporary file
  EXPECT_EQ(f.FileBytes("A%2FBPDX.FIL"), " 1 \r\n 3 \r\n");

  // The same name is found again for the offer.
  route.points[0].recordNumber = 4;
  route.destinationRecord = 2;
  Type("Y");
  EXPECT_TRUE(OfferStoredRouting(state));
  EXPECT_EQ(route.destinationIndex, 1);
  EXPECT_EQ(route.points[1].recordNumber, 3);
}

TEST_F(SavedRoutingTest, YesTakesTheSavedWaypoints) {
  f.WriteRecords("SEAPDX.FIL", {" 2 \r\n 2 \r\n 1 \r\n"});
  EXPECT_EQ(EnterSeaPdx("Y"), Next::FlightPlanMenu);
  EXPECT_EQ(KeysLeft(), 0u);
  const Screen& offer = FrameShowing(f.terminal, "PRE STORED");
  EXPECT_TRUE(Shows(offer, 12, 10, "DO YOU WANT TO USE THE PRE STORED ROUTING <Y/N>"));
  EXPECT_EQ(route.destinationIndex, 3);
  EXPECT_EQ(route.points[1].name, "BATTLE GROUND   ");
  EXPECT_EQ(route.points[2].name, "OLYMPIA         ");
  EXPECT_EQ(route.points[3].name, "PORTLAND INTL   ");
  // No waypoint was asked for.
  EXPECT_TRUE(FramesShowing(f.terminal, "FIND WAYPOINT FUNCTION").empty());
}

TEST_F(SavedRoutingTest, NoTheUnusableAndTheMissingFileGoOnToTheWaypointQuestions) {
  struct Case {
    const char* name;
    const char* file;  // nullptr: none saved
    const char* answer;
    bool asked;
    const char* message;  // a message before the waypoint questions, or ""
  } cases[] = {
      {"answered N", " 1 \r\n 2 \r\n", "N", true, ""},
      {"no file for the pair", nullptr, "", false, ""},
      // SKYPLOT.DAT has 10 records, record 5 deleted below: a routing that names a record
      // no longer there, or never there, is not offered, and says why.
      {"a record beyond SKYPLOT.DAT", " 2 \r\n 1 \r\n 11 \r\n", "", false,
       "SEAPDX.FIL NAMES A DELETED WAYPOINT. PRESS <ENTER> TO CONTINUE? "},
      {"a deleted record", " 2 \r\n 1 \r\n 5 \r\n", "", false,
       "SEAPDX.FIL NAMES A DELETED WAYPOINT. PRESS <ENTER> TO CONTINUE? "},
      // Nothing is loaded, nothing said.
      {"more waypoints than the route holds", " 100 \r\n", "Y", true, ""},
      // A file cut short is a read error, shown once; then the questions.
      {"a file cut short", " 2 \r\n 1 \r\n", "Y", true,
       "ERROR NUMBER  62  LINE NUMBER  441 ENTER TO CONTINUE? "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlanFixture run;
    if (c.file) run.f.WriteRecords("SEAPDX.FIL", {c.file});
    OpenFacilityFile(run.state, FacilityKind::Waypoint);
    DeleteRecord(run.state, 5);
    run.Pick("SEA");
    run.Pick("PDX");
    run.F10();
    run.Type(c.answer);
    if (*c.message) run.Enter();
    run.F10();    // no waypoint
    run.Enter();  // no wind
    EXPECT_EQ(EnterRoute(run.state), Next::FlightPlanMenu);
    EXPECT_EQ(run.KeysLeft(), 0u);
    EXPECT_EQ(FramesShowing(run.f.terminal, "PRE STORED").size(), c.asked ? 1u : 0u);
    if (!*c.message) {
      EXPECT_TRUE(FramesShowing(run.f.terminal, "ERROR").empty());
      EXPECT_TRUE(FramesShowing(run.f.terminal, "NAMES A").empty());
    } else {
      EXPECT_EQ(FramesShowing(run.f.terminal, c.message).size(), 1u);
      EXPECT_TRUE(Shows(FrameShowing(run.f.terminal, c.message), 1, 1, c.message));
    }
    // The waypoint search follows (F10 at it gives the direct route).
    EXPECT_EQ(FramesShowing(run.f.terminal, "FIND WAYPOINT FUNCTION").size(), 1u);
    EXPECT_EQ(run.route.destinationIndex, 1);
    if (c.file) {
      EXPECT_EQ(run.f.FileBytes("SEAPDX.FIL"), c.file);  // never written by the offer
    }
  }
}

TEST_F(SavedRoutingTest, ASavedDirectRouteIsOfferedAsOne) {
  SetRecords(1, 2, {});
  SaveRouting(state);
  EXPECT_EQ(EnterSeaPdx("Y"), Next::FlightPlanMenu);
  EXPECT_EQ(route.destinationIndex, 1);
  EXPECT_EQ(route.points[1].name, "PORTLAND INTL   ");
}

}  // namespace
}  // namespace skyplot::testing
