// Main-menu choice 2: the airports, the leg distance and the generated route in memory.
#include <gtest/gtest.h>

#include <string>

#include "core/ComputeLeg.h"
#include "flightplan/GreatCircleRoute.h"
#include "tests/support/PlanFixtures.h"

namespace skyplot::testing {
namespace {

// The distance of leg k of the route in memory [nm].
float LegOf(const ProgramState& state, int k) {
  const Route& route = state.flightPlan.route;
  LegInput leg;
  const RoutePoint& from = route.points[static_cast<size_t>(k)];
  const RoutePoint& to = route.points[static_cast<size_t>(k) + 1];
  leg.from = PositionOfTexts(from.latText, from.lonText);
  leg.to = PositionOfTexts(to.latText, to.lonText);
  return ComputeLegCourse(state.flightPlan.magVarTable, leg).distanceNm;
}

struct GreatCircleRouteTest : PlanFixture, ::testing::Test {
  // SEA to PDX with the typed leg distance, and no wind.
  Next Generate(const std::string& legDistance) {
    Pick("SEA");
    Pick("PDX");
    Type(legDistance, true);
    Enter();  // no wind
    const Next next = GreatCircleRoute(state);
    EXPECT_EQ(KeysLeft(), 0u);
    return next;
  }
  float LegNm(int k) const { return LegOf(state, k); }
};

TEST_F(GreatCircleRouteTest, GeneratedWaypoints) {
  // SEA to PDX is 112.36 nm on course 186: at 50 nm, 112 div 50 = 2 waypoints.
  EXPECT_EQ(Generate("50"), Next::FlightPlanMenu);
  EXPECT_TRUE(Shows(FrameShowing(f.terminal, "Leg Distance"), 12, 20, "Leg Distance? "));
  EXPECT_EQ(route.destinationIndex, 3);
  EXPECT_EQ(route.alternateRecord, 0);
  EXPECT_TRUE(state.flightPlan.greatCirclePlan);
  // The first: 50 nm on 186 from 47.45 N 122.30833 W: dLat = 50 cos 6 / 60 = 0.828768,
  // 46.621232 N (37.27 minutes); dLon = 50 sin 6 / (60 cos 47.035616) = 0.127808 west,
  // 122.436141 W (26.17 minutes).
  const RoutePoint& first = route.points[1];
  EXPECT_EQ(first.latText, "46-37.3");
  EXPECT_EQ(first.lonText, "122-26.2");
  EXPECT_EQ(first.name, "N46-37.3 W122-26.2");
  EXPECT_EQ(first.ident, "DIR");
  EXPECT_EQ(first.freqOrElevation, "# 1");
  EXPECT_EQ(route.points[2].freqOrElevation, "# 2");
  // The rest of a generated point is the destination's.
  EXPECT_EQ(first.state, "OR");
  EXPECT_EQ(first.runways, "10R/28L ");
  EXPECT_EQ(route.points[3].name, "PORTLAND INTL   ");
  EXPECT_EQ(route.points[3].ident, "PDX ");
  EXPECT_NEAR(LegNm(1), 50, 0.3);
  EXPECT_NEAR(LegNm(2), 12.4, 0.5);
  // Then the winds, from the first leg, to the first generated point by its name.
  EXPECT_TRUE(Shows(FrameShowing(f.terminal, "WIND BETWEEN"), 4, 15,
                    "WIND BETWEEN SEATTLE TACOMA   AND N46-37.3 W122-26.2"));
}

TEST_F(GreatCircleRouteTest, NumbersWithTheirLeadingBlankAndTheMphStep) {
  // 10 nm: 11 waypoints, « # 7» and « # 11» as plain number texts.
  EXPECT_EQ(Generate("10"), Next::FlightPlanMenu);
  EXPECT_EQ(route.destinationIndex, 12);
  EXPECT_EQ(route.points[7].freqOrElevation, "# 7");
  EXPECT_EQ(route.points[11].freqOrElevation, "# 11");

  // In mph a leg distance of 76 is a step of 66 nm: one waypoint 66 nm out.
  PlanFixture mph;
  mph.state.aircraft.active = {"TEST PLANE", 120, SpeedUnit::Mph, 9.5f, FuelUnit::Gph};
  mph.Pick("SEA");
  mph.Pick("PDX");
  mph.Type("76", true);
  mph.Enter();
  EXPECT_EQ(GreatCircleRoute(mph.state), Next::FlightPlanMenu);
  ASSERT_EQ(mph.route.destinationIndex, 2);
  EXPECT_NEAR(LegOf(mph.state, 0), 66, 0.3);
}

TEST_F(GreatCircleRouteTest, ALegDistanceOfZeroIsTheDirectRoute) {
  // Text is asked again ("Redo from start"); then 0 gives the route of a typed direct
  // route, which can be saved.
  Pick("SEA");
  Pick("PDX");
  Type("ABC", true);
  Type("0", true);
  Enter();  // no wind
  EXPECT_EQ(GreatCircleRoute(state), Next::FlightPlanMenu);
  EXPECT_EQ(KeysLeft(), 0u);
  EXPECT_TRUE(ScreenHas(FrameShowing(f.terminal, "Redo from start"), "Redo from start"));
  EXPECT_EQ(route.destinationIndex, 1);
  EXPECT_EQ(route.points[1].name, "PORTLAND INTL   ");
  EXPECT_EQ(route.points[1].recordNumber, 2);
  EXPECT_FALSE(state.flightPlan.greatCirclePlan);
  EXPECT_TRUE(Shows(state.screen(), 12, 20, "CALCULATING YOUR FLIGHT PLAN"));
}

TEST_F(GreatCircleRouteTest, StepsThatCannotDivideTheRouteGiveNoWaypoint) {
  // A negative leg distance, one that rounds to 0 nm, or a route of 0 nm (the same airport
  // twice): departure and destination alone.
  struct Case {
    const char *destination, *legDistance, *name;
  } cases[] = {{"PDX", "-50", "PORTLAND INTL   "},
               {"PDX", ".3", "PORTLAND INTL   "},
               {"SEA", "50", "SEATTLE TACOMA  "}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.destination << " " << c.legDistance);
    PlanFixture run;
    run.Pick("SEA");
    run.Pick(c.destination);
    run.Type(c.legDistance, true);
    run.Enter();
    EXPECT_EQ(GreatCircleRoute(run.state), Next::FlightPlanMenu);
    EXPECT_EQ(run.KeysLeft(), 0u);
    EXPECT_EQ(run.route.destinationIndex, 1);
    EXPECT_EQ(run.route.points[1].name, c.name);
    EXPECT_TRUE(run.state.flightPlan.greatCirclePlan);
  }
}

TEST_F(GreatCircleRouteTest, EndingASearchGoesToTheMainMenu) {
  F10();
  EXPECT_EQ(GreatCircleRoute(state), Next::MainMenu);
  EXPECT_FALSE(state.facilities.store.IsOpen());
  Pick("SEA");
  F10();
  EXPECT_EQ(GreatCircleRoute(state), Next::MainMenu);
  EXPECT_FALSE(state.facilities.store.IsOpen());
  EXPECT_EQ(KeysLeft(), 0u);
}

}  // namespace
}  // namespace skyplot::testing
