// Wind entry over the legs of a route: the answers typed, the winds stored in the points.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "flightplan/Winds.h"
#include "shell/FlightPlanState.h"
#include "shell/ProgramState.h"
#include "terminal/Key.h"
#include "tests/core/CoreFixtures.h"
#include "tests/support/FacilityFixtures.h"
#include "tests/support/ScreenText.h"

namespace skyplot {
namespace {

using testing::FacilityFixture;

struct WindsTest : ::testing::Test {
  FacilityFixture f;
  Route& route = f.state.flightPlan.route;

  // Departure, two waypoints... the destination at n, an alternate after it; every wind
  // something other than calm, so that what is not stored shows.
  void MakeRoute(int16_t n, bool alternate) {
    f.state.flightPlan.routeCapacity = kRouteCapacity;
    const char* names[] = {"SEATTLE TACOMA  ", "OLYMPIA         ", "PORTLAND INTL   ",
                           "BOEING FIELD    "};
    for (size_t i = 0; i < 4; ++i) {
      route.points[i].name = names[i];
      route.points[i].wind = WindOfText("123456");
    }
    route.destinationIndex = n;
    route.alternateRecord = alternate ? 4 : 0;
  }

  // Each answer typed and ended with Enter; "" is Enter alone.
  void Answer(const std::vector<std::string>& answers) {
    for (const std::string& a : answers) f.terminal.Type(a, true);
  }
};

TEST_F(WindsTest, AnswersBecomeTheWindsOfTheLegs) {
  struct Case {
    const char* what;
    std::vector<std::string> answers;
    std::vector<std::string> winds;  // points 1 and 2 afterwards
  } cases[] = {
      {"ENTER at once: a no-wind plan", {""}, {"000000", "000000"}},
      {"leg 2 ENTER repeats leg 1", {"270", "15", ""}, {"270015", "270015"}},
      {"ENTER at the speed of leg 1 takes the calm 000",
       {"270", "", "090", "5"},
       {"270000", "090005"}},
      {"ENTER at the speed of leg 2 takes leg 1's",
       {"270", "015", "090", ""},
       {"270015", "090015"}},
      {"361 and 45 are asked again", {"361", "45", "360", "20", "000", "7"}, {"360020", "000007"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MakeRoute(2, false);
    Answer(c.answers);
    EnterWinds(f.state);
    EXPECT_EQ(f.terminal.KeysLeft(), 0u);
    EXPECT_EQ(TypedWind(route.points[1].wind), c.winds[0]);
    EXPECT_EQ(TypedWind(route.points[2].wind), c.winds[1]);
    EXPECT_EQ(TypedWind(route.points[0].wind), "000000");
  }
}

TEST_F(WindsTest, NoWindPlanCalmsTheWholeRouteAndAsksNoMore) {
  MakeRoute(2, true);
  route.points[50].wind = WindOfText("090090");
  Answer({""});
  EnterWinds(f.state);
  EXPECT_EQ(f.terminal.Frames().size(), 1u);  // one question only
  for (const RoutePoint& p : route.points) EXPECT_EQ(TypedWind(p.wind), "000000");
}

TEST_F(WindsTest, TheAlternateLegCarriesTheDestinationLegsWind) {
  MakeRoute(2, true);
  Answer({"270", "15", "180", "30"});
  EnterWinds(f.state);
  EXPECT_EQ(TypedWind(route.points[3].wind), "180030");
  // A route filled to its last point has no point after it to copy to.
  MakeRoute(1, false);
  f.state.flightPlan.routeCapacity = 1;
  Answer({"270", "15"});
  EnterWinds(f.state);
  EXPECT_EQ(TypedWind(route.points[1].wind), "270015");
  EXPECT_EQ(TypedWind(route.points[2].wind), "123456");
}

TEST_F(WindsTest, TheLegScreen) {
  MakeRoute(2, false);
  Answer({"270", "15", ""});
  EnterWinds(f.state);
  const std::vector<Screen>& frames = f.terminal.Frames();
  // One frame per key: leg 1's direction 4, its speed 3, leg 2's direction 1.
  ASSERT_EQ(frames.size(), 8u);
  using testing::Shows;
  EXPECT_TRUE(Shows(frames[0], 4, 15, "WIND BETWEEN SEATTLE TACOMA   AND OLYMPIA         "));
  EXPECT_TRUE(Shows(frames[0], 8, 15, "PRESS <ENTER> FOR A NO WIND FLIGHT PLAN"));
  EXPECT_TRUE(Shows(frames[0], 12, 20, "ENTER WIND DIRECTION    "));
  EXPECT_TRUE(Shows(frames[4], 14, 15, "ENTER WIND SPEED IN KNOTS "));
  EXPECT_TRUE(Shows(frames[7], 4, 15, "WIND BETWEEN OLYMPIA          AND PORTLAND INTL   "));
  EXPECT_TRUE(Shows(frames[7], 8, 15, "PRESS <ENTER> IF THE SAME AS 270/015"));
}

// The forecast the planner was started with answers the questions of route entry. Its legs'
// stations by the haversine in Python: SEA-OLM's middle lies 18.8 nm from SEA, 97.3 from
// PDX; OLM-PDX's 41.9 from PDX; PDX-BFI's, the alternate's leg, 53.7 from SEA, 58.6 from PDX.
struct ForecastWindsTest : WindsTest {
  void MakeForecastRoute() {
    MakeRoute(2, true);
    const char* points[][3] = {{"SEA", "47-26.9", "122-18.5"},
                               {"OLM", "46-58.2", "122-54.2"},
                               {"PDX", "45-35.3", "122-36.0"},
                               {"BFI", "47-31.8", "122-18.1"}};
    for (size_t i = 0; i < 4; ++i) {
      route.points[i].ident = points[i][0];
      SetPointPosition(route.points[i], points[i][1], points[i][2]);
    }
    PlannerForecast forecast;
    forecast.forecast.source = "/somewhere/WINDS.TXT";
    forecast.forecast.altitudeFt = 5000;
    forecast.forecast.stations = {
        {{"SEA", {{3000, {270, 15}, {}}, {6000, {270, 20}, 5}}}, {47.448, 122.308}},
        {{"PDX", {{3000, {0, 0}, {}}, {6000, {50, 10}, {}}}}, {45.588, 122.6}},
    };
    forecast.note = "the flight lies outside the FOR USE hours";
    f.state.flightPlan.forecast = forecast;
  }
};

TEST_F(ForecastWindsTest, EveryLegTakesItsStationsWindAfterOneScreen) {
  MakeForecastRoute();
  Answer({""});
  EnterRouteWinds(f.state);
  EXPECT_EQ(f.terminal.KeysLeft(), 0u);
  // At 5000 ft, two thirds of the way from 3000 to 6000: SEA 270 at 15 + 5 * 2/3 = 18.3, PDX
  // 050 at 6.7.
  EXPECT_EQ(TypedWind(route.points[1].wind), "270018");
  EXPECT_EQ(TypedWind(route.points[2].wind), "050007");
  EXPECT_EQ(TypedWind(route.points[3].wind), "270018") << "the alternate's leg its own station's";
  const Screen& shown = f.terminal.Frames().front();
  using testing::Shows;
  EXPECT_TRUE(Shows(shown, 4, 5, "WINDS ALOFT FROM WINDS.TXT AT 5000 FT"));
  EXPECT_TRUE(Shows(shown, 6, 5, "SEA-OLM    SEA   270/18"));
  EXPECT_TRUE(Shows(shown, 7, 5, "OLM-PDX    PDX   050/07"));
  EXPECT_TRUE(Shows(shown, 8, 5, "PDX-BFI    SEA   270/18"));
  EXPECT_TRUE(Shows(shown, 10, 5, "NOTE: THE FLIGHT LIES OUTSIDE THE FOR USE HOURS"));
}

TEST_F(ForecastWindsTest, WhatTheForecastCannotGiveIsSaidThenTheWindsAreAsked) {
  struct Case {
    const char* what;
    double altitude;
    std::string problem;
    const char* says;  // row 5
  } cases[] = {
      {"a bulletin that cannot be used", 5000, "WINDS.TXT has no FT line",
       "WINDS.TXT HAS NO FT LINE"},
      {"no station up there", 9000, "",
       "NO STATION HAS A FORECAST AT 9000 FT FOR THE LEG SEA-OLM AND 2 MORE"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MakeForecastRoute();
    f.state.flightPlan.forecast->forecast.altitudeFt = c.altitude;
    f.state.flightPlan.forecast->problem = c.problem;
    // ENTER after the message, then the questions: 180 at 30 for leg 1, ENTER for leg 2.
    Answer({"", "180", "30", ""});
    const size_t first = f.terminal.Frames().size();
    EnterRouteWinds(f.state);
    EXPECT_EQ(f.terminal.KeysLeft(), 0u);
    ASSERT_GT(f.terminal.Frames().size(), first);
    EXPECT_TRUE(testing::Shows(f.terminal.Frames()[first], 5, 5, c.says));
    EXPECT_EQ(TypedWind(route.points[1].wind), "180030");
    EXPECT_EQ(TypedWind(route.points[2].wind), "180030");
  }
}

}  // namespace
}  // namespace skyplot
