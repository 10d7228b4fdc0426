#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "core/FlightLogData.h"
#include "core/NavLog.h"
#include "tests/core/CoreFixtures.h"

namespace skyplot {
namespace {

TEST(NavLogTest, WindCorrectionIsTheDriftWholeToTheOtherSide) {
  struct Case {
    float drift;
    char side;
    int expected;
  } cases[] = {
      {7.39F, 'L', 7},    // drift left, corrected right
      {7.5F, 'R', -8},    // a half away from zero, as the log's "##" prints it
      {0.4F, 'L', 0},     // rounds to no correction
      {3.0F, ' ', 0},     // no side, no correction
      {15.2F, 'R', -15},  // the 30 degree error of applying it the wrong way
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.drift << c.side);
    EXPECT_EQ(WindCorrection(c.drift, c.side), c.expected);
  }
  EXPECT_EQ(Course360(360).degrees, 0);
  EXPECT_EQ(Course360(-7).degrees, 353);
  EXPECT_EQ(Course360(367).degrees, 7);
}

TEST(NavLogTest, CruisingAltitudeRule) {
  struct Case {
    int altitude;
    int course;
    float highest;
    AltitudeRule expected;
  } cases[] = {
      {5500, 90, 20, AltitudeRule::Fits},        // east, odd + 500
      {5500, 179, 20, AltitudeRule::Fits},       // last course of the odd side
      {5500, 180, 20, AltitudeRule::WantsEven},  // first of the even side
      {6500, 270, 20, AltitudeRule::Fits},
      {6500, 0, 20, AltitudeRule::WantsOdd},     // north (the log's 360) is odd
      {6000, 90, 20, AltitudeRule::WantsOdd},    // a whole thousand fits neither side
      {2500, 90, 20, AltitudeRule::NotApplied},  // below 3,000 ft over the airports
      {4500, 270, 1500, AltitudeRule::Fits},     // exactly 3,000 ft above: the rule holds
      {4500, 270, 1501, AltitudeRule::NotApplied},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.altitude << " at " << c.course);
    EXPECT_EQ(CruisingAltitudeRule(c.altitude, Course{c.course}, c.highest), c.expected);
  }
}

// Boeing Field to a point near Portland, TAS 120 knots, 9.5 gph, wind 270/15: the flight
// log's own worked leg gives tc 186, variation 20.2 W (chart: -20.2, east), mc 165, gs
// 117.7, drift 7.4 L, 57.26 minutes, 9.07 gallons.
struct ExampleRoute {
  Route route;
  ActiveAircraft aircraft{"C172", 120, SpeedUnit::Knots, 9.5F, FuelUnit::Gph};
  MagVarTable chart = Chart();
  FlightLogData log;
  NavLogPlan plan;

  ExampleRoute() {
    route.points[0] = Point("BOEING FIELD", "BFI", "47-27.0", "122-18.5");
    route.points[1] = Point("PORTLAND", "PDX", "45-35.3", "122-36.0", "270015");
    route.destinationIndex = 1;
    log = ComputeFlightLog(route, aircraft, ChartVariation(chart));
    plan.points = {PositionOfTexts("47-27.0", "122-18.5"), PositionOfTexts("45-35.3", "122-36.0")};
    plan.winds = {Wind{270, 15}};
  }
  NavLog Nav() const { return ComputeNavLog(log, {{120, SpeedUnit::Knots}, 9.5F}, plan); }
};

TEST(NavLogTest, HeadingsAndSharedFiguresOfTheLog) {
  ExampleRoute r;
  r.plan.departure = 14 * 60 + 30;
  const NavLog nav = r.Nav();
  ASSERT_EQ(nav.legs.size(), 1U);
  const NavLogLeg& leg = nav.legs[0];
  EXPECT_EQ(leg.trueCourse.degrees, 186);
  EXPECT_EQ(leg.windCorrection, 7);  // drift 7.4 L corrected right
  EXPECT_EQ(leg.trueHeading.degrees, 193);
  EXPECT_NEAR(leg.variationEast, 20.2, 1e-4);
  EXPECT_EQ(leg.magneticCourse.degrees, 165);
  EXPECT_EQ(leg.magneticHeading.degrees, 172);
  // Without climb or descent the log's figures, bit for bit.
  EXPECT_EQ(leg.distance, r.log.legs[0].values.distance);
  EXPECT_EQ(leg.groundSpeed, r.log.legs[0].values.groundSpeed);
  EXPECT_EQ(leg.time, r.log.legs[0].values.legTime);
  EXPECT_EQ(leg.totalTime, r.log.totals.time);
  EXPECT_EQ(leg.fuel, r.log.legs[0].values.legFuel);
  EXPECT_NEAR(leg.time, 57.26, 0.01);
  EXPECT_EQ(leg.remainingDistance, 0);
  ASSERT_TRUE(leg.eta.has_value());
  EXPECT_EQ(*leg.eta, 15 * 60 + 27);  // 14:30 and 57 minutes
  EXPECT_FALSE(leg.vor.has_value());
  EXPECT_FALSE(leg.remainingFuel.has_value());
}

TEST(NavLogTest, VorSettingFromTheStartElseToTheEnd) {
  ExampleRoute r;
  // FROM the start VOR: tc 186 less 19 E is 167.
  r.plan.vorVariationEast = {19.0F, 16.0F};
  std::optional<VorSetting> vor = r.Nav().legs[0].vor;
  ASSERT_TRUE(vor.has_value());
  EXPECT_TRUE(vor->from);
  EXPECT_EQ(vor->point, 0U);
  EXPECT_EQ(vor->course.degrees, 167);
  // TO the end VOR: the course from it back to the start is 006 true (the leg's arithmetic
  // worked in Python), radial 006 - 16 = 350, flown inbound 170.
  r.plan.vorVariationEast = {std::nullopt, 16.0F};
  vor = r.Nav().legs[0].vor;
  ASSERT_TRUE(vor.has_value());
  EXPECT_FALSE(vor->from);
  EXPECT_EQ(vor->point, 1U);
  EXPECT_EQ(vor->course.degrees, 170);
}

TEST(NavLogTest, FuelBlockAndReserve) {
  ExampleRoute r;
  r.plan.taxiFuel = 1.0F;
  // Reserve 30 minutes at 9.5 gph = 4.75; trip 9.07 (the log); required 14.82.
  r.plan.fuelOnBoard = 20.0F;
  NavLog nav = r.Nav();
  EXPECT_NEAR(nav.fuel.reserve, 4.75, 1e-5);
  EXPECT_EQ(nav.fuel.trip, r.log.totals.fuel);
  EXPECT_NEAR(nav.fuel.required, 1.0 + 9.07 + 4.75, 0.01);
  EXPECT_NEAR(*nav.fuel.margin, 20.0 - 14.82, 0.01);
  EXPECT_FALSE(nav.fuel.belowReserve);
  EXPECT_NEAR(*nav.legs[0].remainingFuel, 20.0 - 1.0 - 9.07, 0.01);
  EXPECT_FALSE(nav.legs[0].firstBelowReserve);

  // 14 on board: 0.82 short, and the leg lands with 3.93, below the 4.75 reserve.
  r.plan.fuelOnBoard = 14.0F;
  nav = r.Nav();
  EXPECT_TRUE(nav.fuel.belowReserve);
  EXPECT_NEAR(*nav.fuel.margin, -0.82, 0.01);
  EXPECT_TRUE(nav.legs[0].firstBelowReserve);

  // A reserve of 45 minutes (by night): 7.125.
  r.plan.fuelOnBoard = 20.0F;
  r.plan.reserveMinutes = 45;
  EXPECT_NEAR(r.Nav().fuel.reserve, 7.125, 1e-5);
}

// Two legs of 40 and 60 nm on course 186 with the wind 270/15, TAS 120 knots, 9.5 gph (gs
// 117.727, worked in Python from the wind triangle's steps). Climb from 20 ft to 6,500 ft
// at 500 fpm, 80 knots, 12 gph; descent to 30 ft at 500 fpm, 110 knots, 7 gph. Every
// expected figure below comes from the same Python model.
FlightLogData TwoLegLog(LegEnd secondEnd = LegEnd::Destination) {
  FlightLogData log;
  for (int k = 0; k < 2; ++k) {
    LogLeg& leg = log.legs.emplace_back();
    leg.to = static_cast<int16_t>(k + 1);
    leg.end = k == 0 ? LegEnd::EnRoute : secondEnd;
    RouteLeg& v = leg.values;
    v.variationAtStart = -20.0F;
    v.distance = k == 0 ? 40.0F : 60.0F;
    v.trueCourse = 186;
    v.magneticCourse = 166;
    v.groundSpeed = 117.72716F;
    v.drift = 7.39F;
    v.driftSide = 'L';
    v.legTime = 60 * v.distance / v.groundSpeed;
    v.legFuel = 9.5F / 60 * v.legTime;
  }
  return log;
}

NavLogPlan ClimbPlan() {
  NavLogPlan plan;
  plan.points.resize(3);
  plan.winds = {Wind{270, 15}, Wind{270, 15}};
  plan.departureElevation = 20;
  plan.destinationElevation = 30;
  plan.altitude = 6500;
  plan.departure = 9 * 60;
  plan.fuelOnBoard = 40;
  plan.climb = ClimbProfile{500, 80, 12};
  plan.descent = ClimbProfile{500, 110, 7};
  return plan;
}

// A head wind at or above the airspeed: the log gives the leg no time and no fuel, so no
// fuel the flight needs is known. 2 gallons on board would otherwise be far below reserve.
TEST(NavLogTest, ALegWithoutGroundSpeedCannotBeFlownAndHasNoMargin) {
  struct Case {
    const char* what;
    LegEnd secondEnd;
    float groundSpeed;
  } cases[] = {
      {"a head wind above the airspeed", LegEnd::Destination, -8.0F},
      {"a head wind equal to it", LegEnd::Destination, 0.0F},
      {"on the alternate's leg", LegEnd::Alternate, -8.0F},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FlightLogData log = TwoLegLog(c.secondEnd);
    RouteLeg& v = log.legs[1].values;
    v.groundSpeed = c.groundSpeed;
    v.legTime = 0;  // as the log works a leg it cannot fly
    v.legFuel = 0;
    NavLogPlan plan = ClimbPlan();
    plan.climb = plan.descent = std::nullopt;
    plan.fuelOnBoard = 2;
    const NavLog nav = ComputeNavLog(log, {{120, SpeedUnit::Knots}, 9.5F}, plan);
    EXPECT_EQ(nav.unflyableLegs, std::vector<size_t>{1});
    EXPECT_TRUE(nav.fuel.cannotBeFlown);
    EXPECT_FALSE(nav.fuel.margin.has_value());
    EXPECT_FALSE(nav.fuel.belowReserve);
    EXPECT_FALSE(nav.legs[0].firstBelowReserve || nav.legs[1].firstBelowReserve);
    EXPECT_TRUE(nav.legs[0].remainingFuel.has_value());  // the first leg is flown
    EXPECT_FALSE(nav.legs[1].remainingFuel.has_value());
    // The figures the log shares stay the log's.
    EXPECT_EQ(nav.legs[1].groundSpeed, c.groundSpeed);
    EXPECT_EQ(nav.legs[1].time, 0);
  }
  // Every leg with a ground speed: nothing said.
  NavLogPlan plan = ClimbPlan();
  const NavLog flyable = ComputeNavLog(TwoLegLog(), {{120, SpeedUnit::Knots}, 9.5F}, plan);
  EXPECT_TRUE(flyable.unflyableLegs.empty());
  EXPECT_FALSE(flyable.fuel.cannotBeFlown);
  EXPECT_TRUE(flyable.fuel.margin.has_value());
}

TEST(NavLogTest, ClimbAndDescentSplitTheLegs) {
  const FlightLogData log = TwoLegLog();
  const NavLog nav = ComputeNavLog(log, {{120, SpeedUnit::Knots}, 9.5F}, ClimbPlan());
  ASSERT_FALSE(nav.altitudeUnreachable);
  ASSERT_TRUE(nav.topOfClimb && nav.topOfDescent);
  const NavLogTop& toc = *nav.topOfClimb;
  EXPECT_EQ(toc.beforeLeg, 0U);
  EXPECT_NEAR(toc.time, 12.96, 1e-4);           // 6,480 ft at 500 fpm
  EXPECT_NEAR(toc.groundSpeed, 76.7186, 1e-3);  // 80 knots into 270/15 on 186
  EXPECT_NEAR(toc.fromDeparture, 16.5712, 1e-3);
  EXPECT_NEAR(toc.toDestination, 100 - 16.5712, 1e-3);
  EXPECT_NEAR(toc.fuel, 2.592, 1e-4);
  EXPECT_EQ(*toc.eta, 9 * 60 + 13);
  EXPECT_NEAR(*toc.remainingFuel, 40 - 2.592, 1e-3);

  const NavLogTop& tod = *nav.topOfDescent;
  EXPECT_EQ(tod.beforeLeg, 1U);
  EXPECT_NEAR(tod.time, 12.94, 1e-4);
  EXPECT_NEAR(tod.groundSpeed, 107.5429, 1e-3);
  EXPECT_NEAR(tod.toDestination, 23.1934, 1e-3);
  EXPECT_NEAR(tod.fromDeparture, 76.8066, 1e-3);
  EXPECT_NEAR(tod.totalTime, 43.6591, 1e-3);
  EXPECT_NEAR(*tod.remainingFuel, 40 - 7.4527, 1e-3);

  EXPECT_NEAR(nav.legs[0].time, 24.9005, 1e-3);  // climb, then cruise
  EXPECT_NEAR(nav.legs[0].fuel, 4.4826, 1e-3);
  EXPECT_NEAR(nav.legs[1].time, 31.6986, 1e-3);  // cruise, then descent
  EXPECT_NEAR(nav.legs[1].fuel, 4.4798, 1e-3);
  EXPECT_NEAR(nav.legs[1].totalTime, 56.5991, 1e-3);
  EXPECT_EQ(*nav.legs[1].eta, 9 * 60 + 57);
  EXPECT_NEAR(nav.fuel.trip, 8.9624, 1e-3);
  EXPECT_NEAR(nav.legs[0].remainingDistance, 60, 1e-4);
  // The courses stay the log's, whatever the climb.
  EXPECT_EQ(nav.legs[1].magneticHeading.degrees, 173);
}

TEST(NavLogTest, AnAltitudeTooHighForTheRouteIsFlownAsTheLog) {
  const FlightLogData log = TwoLegLog();
  NavLogPlan plan = ClimbPlan();
  plan.altitude = 24500;  // 49 minutes up, 49 down: far beyond 100 nm
  const NavLog nav = ComputeNavLog(log, {{120, SpeedUnit::Knots}, 9.5F}, plan);
  EXPECT_TRUE(nav.altitudeUnreachable);
  EXPECT_GT(nav.climbDistance + nav.descentDistance, nav.routeDistance);
  EXPECT_FALSE(nav.topOfClimb || nav.topOfDescent);
  EXPECT_EQ(nav.legs[1].time, log.legs[1].values.legTime);
}

TEST(NavLogTest, TheAlternateLegCruisesAndCountsApart) {
  FlightLogData log = TwoLegLog(LegEnd::Alternate);
  log.legs[0].end = LegEnd::Destination;
  NavLogPlan plan = ClimbPlan();
  plan.descent.reset();
  plan.climb.reset();
  plan.fuelOnBoard = 10;
  const NavLog nav = ComputeNavLog(log, {{120, SpeedUnit::Knots}, 9.5F}, plan);
  EXPECT_EQ(nav.routeDistance, 40);
  EXPECT_EQ(nav.fuel.trip, log.legs[0].values.legFuel);
  EXPECT_EQ(nav.fuel.alternate, log.legs[1].values.legFuel);
  // 10 on board less 3.227 and 4.841 leaves 1.932, below the reserve of 4.75 at the
  // alternate only.
  EXPECT_FALSE(nav.legs[0].firstBelowReserve);
  EXPECT_TRUE(nav.legs[1].firstBelowReserve);
  EXPECT_TRUE(nav.fuel.belowReserve);
}

}  // namespace
}  // namespace skyplot

namespace skyplot {
namespace {

TEST(NavLogTest, MilesFromTheRoute) {
  // A leg due east along 45 N from 122 W to 121 W, then north to 46 N.
  const std::vector<GeoPosition> route{{45, 122}, {45, 121}, {46, 121}};
  struct Case {
    GeoPosition point;
    double miles;  // worked by hand: 60 nm a degree of latitude, 60 cos 45 of longitude
  } cases[] = {
      {{45 + 10.0 / 60, 121.5}, 10},  // ten minutes north of the first leg
      {{45, 122.5}, 30 * std::cos(std::numbers::pi / 4) * 1.0},  // half a degree west of the start
      {{45.5, 120.9},
       6 * std::cos(std::numbers::pi / 180 * 45.5)},  // six minutes of longitude east of the second
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.miles);
    EXPECT_NEAR(MilesFromRoute(c.point, route), c.miles, 0.05);
  }
  EXPECT_TRUE(std::isinf(MilesFromRoute({45, 122}, {})));
}

}  // namespace
}  // namespace skyplot
