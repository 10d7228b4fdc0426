// Route entry through the facility search: the airports, the en-route waypoints, the route
// that results, and the questions on the screen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/StartUp.h"
#include "facilities/FacilityRecords.h"
#include "facilities/Indexes.h"
#include "flightplan/RouteEntry.h"
#include "terminal/Key.h"
#include "tests/support/FacilityFixtures.h"
#include "tests/support/ScreenText.h"
#include "text/OutputTemplate.h"

namespace skyplot {
namespace {

using testing::AirportBytes;
using testing::FacilityFixture;
using testing::PickFacility;
using testing::Shows;
using testing::WaypointBytes;

struct RouteEntryTest : ::testing::Test {
  FacilityFixture f{200};
  ProgramState& state = f.state;
  Route& route = state.flightPlan.route;

  RouteEntryTest() {
    state.facilities.waypointLineTemplate = OutputTemplate(kWaypointLineTemplateText);
    state.facilities.airportLineTemplate = OutputTemplate(kAirportLineTemplateText);
    state.flightPlan.routeCapacity = kRouteCapacity;
    f.WriteRecords("AIRPORT.DAT",
                   {
                       AirportBytes("SEATTLE TACOMA", "WA", "SEA", "47-27.0", "122-18.5", "433",
                                    "16L/34R", "122.95", "119.9", "118.0"),                // 1
                       AirportBytes("PORTLAND INTL", "OR", "PDX", "45-35.3", "122-36.0"),  // 2
                       AirportBytes("BOEING FIELD", "WA", "BFI", "47-31.8", "122-18.1"),   // 3
                   });
    f.WriteRecords("SKYPLOT.DAT",
                   {
                       WaypointBytes("OLYMPIA", "WA", "OLM", "46-58.3", "122-54.1", "113.4"),  // 1
                       WaypointBytes("BATTLE GROUND", "WA", "BTG", "45-48.9", "122-31.8",
                                     "116.6"),  // 2
                   });
    RebuildIndex(state, FacilityKind::Airport);
    RebuildIndex(state, FacilityKind::Waypoint);
  }

  void Pick(const std::string& ident) { PickFacility(f.terminal, ident); }
  void F10() { f.terminal.Press(FunctionKey(10)); }
  // A search that finds nothing, then "2" and a new entry left without a name.
  void AbandonNewEntry() {
    f.terminal.Type("ZZZ", true);
    f.terminal.Type("2");
    f.terminal.Press(EnterKey());  // the form's empty name
  }
  void NoWind() { f.terminal.Press(EnterKey()); }

  Next Enter() {
    const Next next = EnterRoute(state);
    EXPECT_EQ(f.terminal.KeysLeft(), 0u) << "the dialogue ended before the keys did";
    return next;
  }

  std::string NameAt(int k) const { return route.points[static_cast<size_t>(k)].name; }
};

TEST_F(RouteEntryTest, AirportsAndWaypointsMakeTheRoute) {
  Pick("SEA");
  Pick("PDX");
  Pick("BFI");
  Pick("OLM");
  Pick("BTG");
  F10();
  NoWind();
  EXPECT_EQ(Enter(), Next::FlightPlanMenu);

  EXPECT_EQ(route.destinationIndex, 3);
  EXPECT_EQ(route.destinationRecord, 2);
  EXPECT_EQ(route.alternateRecord, 3);
  const char* names[] = {"SEATTLE TACOMA  ", "OLYMPIA         ", "BATTLE GROUND   ",
                         "PORTLAND INTL   ", "BOEING FIELD    "};
  const int16_t records[] = {1, 1, 2, 2, 3};
  for (int k = 0; k < 5; ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(NameAt(k), names[k]);
    EXPECT_EQ(route.points[static_cast<size_t>(k)].recordNumber, records[k]);
  }
  // Every field as the record holds it, at the point's widths.
  const RoutePoint& sea = route.points[0];
  EXPECT_EQ(sea.state, "WA");
  EXPECT_EQ(sea.ident, "SEA ");
  EXPECT_EQ(sea.latText, "47-27.0");
  EXPECT_EQ(sea.lonText, "122-18.5");
  EXPECT_EQ(sea.position.latitude.minutes, 27.0);  // read once, where the point is made
  EXPECT_EQ(sea.position.westLongitude.degrees, 122);
  EXPECT_EQ(sea.freqOrElevation, "433 ");  // the 4 characters of the elevation field
  EXPECT_EQ(sea.runways, "16L/34R ");
  EXPECT_EQ(sea.unicom, "122.95");
  EXPECT_EQ(sea.tower, "119.9 ");
  EXPECT_EQ(sea.atis, "118.0 ");
  EXPECT_EQ(route.points[1].freqOrElevation, "113.4 ");
  EXPECT_EQ(route.points[1].runways, "");
  EXPECT_TRUE(Shows(state.screen(), 12, 20, "CALCULATING YOUR FLIGHT PLAN"));
}

// The question stays above the search: the star prompt on row 4 and, from the second
// waypoint on, the last waypoint on row 20, also after a refused candidate starts the
// search afresh.
TEST_F(RouteEntryTest, TheQuestionStaysAboveTheSearchScreen) {
  Pick("SEA");
  f.terminal.Type("PDX", true);
  f.terminal.Type("N");  // refused: the no-match screen, then the search again
  f.terminal.Type("1");
  Pick("PDX");
  F10();  // no alternate
  Pick("OLM");
  F10();
  NoWind();
  EXPECT_EQ(Enter(), Next::FlightPlanMenu);

  // Each prompt "*" text "*" at row 4 from its column, over the search screen.
  const struct {
    const char* prompt;
    int column;
  } cases[] = {
      {" ENTER DEPARTURE AIRPORT ", 24},
      {" ENTER DESTINATION AIRPORT ", 24},
      {" ENTER ALTERNATE AIRPORT or <F10> FOR NONE", 18},
      {" ENTER FIRST WAYPOINT or <F10> FOR NONE", 18},
      {" ENTER NEXT WAYPOINT or <F10> FOR NONE", 18},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.prompt);
    const Screen& frame = testing::FrameShowing(f.terminal, c.prompt);
    EXPECT_TRUE(Shows(frame, 4, c.column, std::string("*") + c.prompt + "*"));
    EXPECT_TRUE(Shows(frame, 8, 27, "FIND "));
  }
  // The search after the no-match screen still carries the destination question.
  const auto& frames = f.terminal.Frames();
  size_t noMatch = 0;
  while (noMatch < frames.size() && !Shows(frames[noMatch], 10, 30, "No matching AIRPORT found."))
    ++noMatch;
  ASSERT_LT(noMatch + 1, frames.size());
  EXPECT_TRUE(Shows(frames[noMatch + 1], 4, 24, "* ENTER DESTINATION AIRPORT *"));
  EXPECT_TRUE(Shows(frames[noMatch + 1], 8, 27, "FIND AIRPORT FUNCTION"));
  const Screen& next = testing::FrameShowing(f.terminal, " ENTER NEXT WAYPOINT");
  EXPECT_TRUE(Shows(next, 20, 23, "LAST WAYPOINT WAS OLYMPIA"));
  EXPECT_TRUE(Shows(next, 8, 27, "FIND WAYPOINT FUNCTION"));
}

TEST_F(RouteEntryTest, DirectRouteAndAbandonedNewEntries) {
  AbandonNewEntry();  // at the departure: the whole dialogue again
  Pick("SEA");
  AbandonNewEntry();  // at the destination: the question again
  Pick("PDX");
  AbandonNewEntry();  // at the alternate: no alternate
  AbandonNewEntry();  // at the first waypoint: the question again
  F10();
  NoWind();
  EXPECT_EQ(Enter(), Next::FlightPlanMenu);
  EXPECT_EQ(route.destinationIndex, 1);
  EXPECT_LE(route.alternateRecord, 0);
  EXPECT_EQ(NameAt(0), "SEATTLE TACOMA  ");
  EXPECT_EQ(NameAt(1), "PORTLAND INTL   ");
}

TEST_F(RouteEntryTest, EndingTheDepartureOrDestinationSearchGoesToTheMainMenu) {
  F10();
  EXPECT_EQ(Enter(), Next::MainMenu);
  EXPECT_FALSE(state.facilities.store.IsOpen());
  Pick("SEA");
  F10();
  EXPECT_EQ(Enter(), Next::MainMenu);
  EXPECT_FALSE(state.facilities.store.IsOpen());
}

TEST_F(RouteEntryTest, AFullRouteEndsTheWaypointList) {
  // 98 en-route waypoints with an alternate, 99 without: then the list ends by itself.
  for (bool alternate : {true, false}) {
    SCOPED_TRACE(alternate ? "with alternate" : "without");
    Pick("SEA");
    Pick("PDX");
    if (alternate) {
      Pick("BFI");
    } else {
      F10();
    }
    const int most = alternate ? 98 : 99;
    for (int i = 0; i < most; ++i) Pick(i % 2 ? "BTG" : "OLM");
    NoWind();
    EXPECT_EQ(Enter(), Next::FlightPlanMenu);
    EXPECT_EQ(route.destinationIndex, most + 1);
    EXPECT_EQ(NameAt(most), (most - 1) % 2 ? "BATTLE GROUND   " : "OLYMPIA         ");
    EXPECT_EQ(NameAt(most + 1), "PORTLAND INTL   ");
    if (alternate) {
      EXPECT_EQ(NameAt(100), "BOEING FIELD    ");
    }
  }
}

}  // namespace
}  // namespace skyplot
