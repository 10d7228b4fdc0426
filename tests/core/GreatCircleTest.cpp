// The great circle arithmetic: the step in nautical miles, how many waypoints a route gets,
// mid-latitude sailing, the position texts, and whole chains of waypoints. Expected values
// are worked from the formulas by hand (60 nm to a degree of latitude, the departure over
// the cosine of the mid latitude; the leg computation's due north leg of 1 degree is 60.01 nm).
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/ComputeLeg.h"
#include "core/GreatCircle.h"
#include "core/Position.h"
#include "core/Units.h"
#include "core/Vartn.h"
#include "tests/core/CoreFixtures.h"

namespace skyplot {
namespace {

// The route's highest point index: 99 waypoints between departure and destination.
constexpr int16_t kRouteCapacity = 100;

// The distance [nm] between two position texts by the leg computation.
float Distance(const std::string& lat1, const std::string& lon1, const std::string& lat2,
               const std::string& lon2) {
  LegInput leg;
  leg.from = PositionOfTexts(lat1, lon1);
  leg.to = PositionOfTexts(lat2, lon2);
  return ComputeLegCourse(Chart(), leg).distanceNm;
}

TEST(GreatCircleTest, StepInNauticalMiles) {
  EXPECT_FLOAT_EQ(NauticalMiles({76, SpeedUnit::Mph}), 66);  // 76 / 76 x 66
  EXPECT_FLOAT_EQ(NauticalMiles({100, SpeedUnit::Mph}), 100.0f / 76 * 66);
  EXPECT_FLOAT_EQ(NauticalMiles({100, SpeedUnit::Knots}), 100);
}

TEST(GreatCircleTest, WaypointCount) {
  struct Case {
    float total, step;
    int count;
  } cases[] = {
      {350, 100, 3},     // 350 div 100
      {300, 100, 3},     // the third at the destination
      {349.6f, 100, 3},  // 350 div 100
      {350, 100.5f, 3},  // the step rounds half to even: 100
      {350, 101.5f, 3},  // 102
      {100, 100, 1},     //
      {100, 101, 0},     // a step longer than the route is halved by the caller, not here
      {10000, 10, 99},   // 1000 steps cut to 99 waypoints
      {9900, 100, 99},   // exactly the most
      {100, 0.4f, 0},    // a step that rounds to 0
      {100, 0.5f, 0},    // 0.5 rounds to 0 too
      {0.4f, 0.2f, 0},   // a total that rounds to 0
      {100, -20, 0},     // a negative leg distance
      {100, NAN, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.total << " by " << c.step);
    EXPECT_EQ(GreatCircleWaypointCount(c.total, c.step, kRouteCapacity), c.count);
  }
}

TEST(GreatCircleTest, MidLatitudeSailing) {
  // From 40 N 80 W. dLat = s cos A / 60; the departure s sin A over cos(mid latitude) x 60.
  // Course 45 for 60 nm: dLat = 0.7071068, mid 40.3535534, dLon = 42.4264 / (60 x 0.761990)
  // = 0.9278844. Due east or west for 60 nm: dLon = 1 / cos 40 = 1.3054073.
  struct Case {
    float course;
    double lat, lon;
  } cases[] = {
      {45, 40.7071068, 79.0721156},   // north-east: the west longitude shrinks
      {135, 39.2928932, 79.0816750},  // south-east: mid latitude 39.6464466
      {225, 39.2928932, 80.9183250},  // south-west
      {315, 40.7071068, 80.9278844},  // north-west
      {90, 40, 78.6945927},           // due east: the latitude exactly kept
      {270, 40, 81.3054073},
      {0, 41, 80},  // due north and south: the longitude exactly kept
      {360, 41, 80},
      {180, 39, 80},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.course);
    const GeoPosition p = SailMidLatitude({40, 80}, 60, c.course);
    EXPECT_NEAR(p.latitude, c.lat, 1e-7);
    EXPECT_NEAR(p.westLongitude, c.lon, 1e-7);
  }
  EXPECT_EQ(SailMidLatitude({40, 80}, 60, 90).latitude, 40.0);
  EXPECT_EQ(SailMidLatitude({40, 80}, 60, 360).westLongitude, 80.0);
  // Beyond 180 W the longitude comes back by 360; south of the equator it goes negative.
  EXPECT_NEAR(SailMidLatitude({0, 179.5}, 60, 270).westLongitude, -179.5, 1e-9);
  EXPECT_NEAR(SailMidLatitude({0.5, 80}, 60, 180).latitude, -0.5, 1e-9);
}

TEST(GreatCircleTest, WaypointName) {
  EXPECT_EQ(GreatCircleName("39-05.3", "094-35.2"), "N39-05.3 W094-35.2");
}

TEST(GreatCircleTest, DueEastAndNorthKeepTheirTexts) {
  const GeoPosition east =
      SailMidLatitude(DecimalPosition(PositionOfTexts("40-12.3", "080-00.0")), 100, 90);
  EXPECT_EQ(LatitudeText(east.latitude), "40-12.3");
  const GeoPosition north =
      SailMidLatitude(DecimalPosition(PositionOfTexts("40-12.3", "080-47.6")), 100, 360);
  EXPECT_EQ(LongitudeText(north.westLongitude), "080-47.6");
}

// The legs of a generated chain [nm]: departure to the first point, ..., last point to the
// destination.
std::vector<float> Legs(const std::vector<GreatCirclePoint>& points, const std::string& lat1,
                        const std::string& lon1, const std::string& lat2, const std::string& lon2) {
  std::vector<float> legs;
  std::string lat = lat1, lon = lon1;
  for (const GreatCirclePoint& p : points) {
    legs.push_back(Distance(lat, lon, p.latText, p.lonText));
    lat = p.latText, lon = p.lonText;
  }
  legs.push_back(Distance(lat, lon, lat2, lon2));
  return legs;
}

TEST(GreatCircleTest, ChainsOfWaypoints) {
  const MagVarTable chart = Chart();
  struct Case {
    const char* name;
    const char *lat2, *lon2;
    float step;
    std::vector<float> legs;  // each within 0.3 nm (the texts keep a tenth of a minute) ...
    float lastLegTolerance;   // ... but the last
  } cases[] = {
      // 40-00.0 N to 45-50.0 N on 80 W: 5 5/6 degrees, 350.02 nm.
      {"350 nm by 100", "45-50.0", "080-00.0", 100, {100, 100, 100, 50}, 0.3f},
      // 5 degrees: 300.01 nm; the third point lies at the destination, off it only by the
      // course of 001 the leg computation gives due north (some 2.3 minutes of longitude).
      {"300 nm by 100", "45-00.0", "080-00.0", 100, {100, 100, 100, 0}, 2},
      // A step longer than the route becomes half of it: 150 nm, two points.
      {"a step longer than the route", "45-00.0", "080-00.0", 1000, {150, 150, 0}, 2},
      {"a step of 0.4 nm", "45-00.0", "080-00.0", 0.4f, {300}, 0.3f},
      {"a negative step", "45-00.0", "080-00.0", -50, {300}, 0.3f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<GreatCirclePoint> points =
        GreatCirclePoints(chart, PositionOfTexts("40-00.0", "080-00.0"),
                          PositionOfTexts(c.lat2, c.lon2), c.step, kRouteCapacity);
    const std::vector<float> legs = Legs(points, "40-00.0", "080-00.0", c.lat2, c.lon2);
    ASSERT_EQ(legs.size(), c.legs.size());
    for (size_t i = 0; i + 1 < legs.size(); ++i)
      EXPECT_NEAR(legs[i], c.legs[i], 0.3) << "leg " << i;
    EXPECT_NEAR(legs.back(), c.legs.back(), c.lastLegTolerance);
  }
  // The third step of the 300 nm route, from 43-20.0 on course 001: 43.33333 + 100 cos 1 /
  // 60 = 44.99975, whose 59.985 minutes round to 60.0.
  const std::vector<GreatCirclePoint> points =
      GreatCirclePoints(chart, PositionOfTexts("40-00.0", "080-00.0"),
                        PositionOfTexts("45-00.0", "080-00.0"), 100, kRouteCapacity);
  ASSERT_EQ(points.size(), 3u);
  EXPECT_EQ(points[1].latText, "43-20.0");
  EXPECT_EQ(points[2].latText, "44-60.0");
}

TEST(GreatCircleTest, LongRoutesStopAt99Waypoints) {
  // 30 N 80 W to 60 N 150 W is some 3268 nm: 326 steps of 10 nm, cut to 99; the last leg
  // covers the rest.
  std::vector<int> told;
  const std::vector<GreatCirclePoint> points = GreatCirclePoints(
      Chart(), PositionOfTexts("30-00.0", "080-00.0"), PositionOfTexts("60-00.0", "150-00.0"), 10,
      kRouteCapacity, [&](int k) { told.push_back(k); });
  ASSERT_EQ(points.size(), 99u);
  ASSERT_EQ(told.size(), 99u);
  EXPECT_EQ(told.front(), 1);
  EXPECT_EQ(told.back(), 99);
  const std::vector<float> legs = Legs(points, "30-00.0", "080-00.0", "60-00.0", "150-00.0");
  for (size_t i = 0; i < 99; ++i) EXPECT_NEAR(legs[i], 10, 0.3) << "leg " << i;
  EXPECT_NEAR(legs.back(), 3268.3 - 990, 2);
}

}  // namespace
}  // namespace skyplot
