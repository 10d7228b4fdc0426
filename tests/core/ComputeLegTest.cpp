// The leg arithmetic: distances and courses on the program's sphere, the wind triangle, the
// magnetic course, time texts and totals. Expected values are worked from the formulas by
// hand: 1 degree of latitude is 1 / 57.2958 rad, the arccosine runs 1.5708 - pi/2 =
// 0.00000362 rad high, and 3437.75 nm make a radian.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <random>
#include <string>

#include "core/ComputeLeg.h"
#include "core/Position.h"
#include "core/Units.h"
#include "core/Vartn.h"
#include "core/Wind.h"
#include "tests/core/CoreFixtures.h"

namespace skyplot {
namespace {

LegInput Leg(const char* lat1, const char* lon1, const char* lat2, const char* lon2,
             const char* wind = "000000", int16_t tas = 120, const char* unit = "knots") {
  LegInput in;
  in.from = PositionOfTexts(lat1, lon1);
  in.to = PositionOfTexts(lat2, lon2);
  in.wind = WindOfText(wind);
  in.trueAirspeed = {static_cast<float>(tas), SpeedUnitOfText(unit).value_or(SpeedUnit::Knots)};
  in.fuelFlow = 9.5f;
  return in;
}

double LatTextToRadians(const char* text) {
  return Radians(CoordinateOfText(text, kLatDegreeDigits));
}
double LonTextToRadians(const char* text) {
  return Radians(CoordinateOfText(text, kLonDegreeDigits));
}

WindResult Triangle(int course, const char* wind, int16_t tas, const char* unit) {
  return WindTriangle({course}, WindOfText(wind),
                      {static_cast<float>(tas), SpeedUnitOfText(unit).value_or(SpeedUnit::Knots)});
}

float VariationDegreesOf(const char* text, size_t degreeDigits) {
  return VariationDegrees(CoordinateOfText(text, degreeDigits));
}

TEST(ComputeLegTest, PositionTextsInRadians) {
  // (47 + 27.0 * 0.01667) / 57.2958 = 47.45009 / 57.2958
  EXPECT_NEAR(LatTextToRadians("47-27.0"), 0.8281600, 1e-7);
  // (122 + 18.5 * 0.01667) / 57.2958 = 122.308395 / 57.2958
  EXPECT_NEAR(LonTextToRadians("122-18.5"), 2.1346834, 1e-7);
  EXPECT_NEAR(LatTextToRadians(" 5-00.0"), 5 / 57.2958, 1e-8);  // leading blank skipped
  EXPECT_EQ(LatTextToRadians("       "), 0.0);                  // no number: 0
  EXPECT_EQ(LonTextToRadians(""), 0.0);
}

TEST(ComputeLegTest, ArcCosRunsFromTheSinglePrecisionRightAngle) {
  const double rightAngle = 1.57079994678497314453125;  // 1.5708 as a single-precision value
  const double halfPi = std::acos(-1.0) / 2;
  struct Case {
    double x, expected;
  } cases[] = {
      {0, rightAngle},
      {1, rightAngle - halfPi},  // 0.00000362 rather than 0
      {-1, rightAngle + halfPi},
      {1.5, rightAngle - halfPi},  // clamped to 1
      {-7, rightAngle + halfPi},   // clamped to -1
      {0.5, rightAngle - halfPi / 3},
      {std::nan(""), rightAngle - halfPi},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.x);
    EXPECT_NEAR(ArcCos(c.x), c.expected, 1e-15);
  }
}

TEST(ComputeLegTest, DistanceAndTrueCourse) {
  const MagVarTable table = Chart();
  struct Case {
    const char *lat1, *lon1, *lat2, *lon2;
    double nm;
    float trueCourse;
  } cases[] = {
      // due north: (1 / 57.2958 + 0.00000362) * 3437.75; the arccosine's excess turns the
      // course to 001
      {"40-00.0", "080-00.0", "41-00.0", "080-00.0", 60.0125, 1},
      {"41-00.0", "080-00.0", "40-00.0", "080-00.0", 60.0125, 179},  // due south
      // due west: cos 40 degrees of a degree of longitude, 45.962 nm, plus 0.0124
      {"40-00.0", "080-00.0", "40-00.0", "081-00.0", 45.975, 270},
      {"40-00.0", "080-00.0", "40-00.0", "079-00.0", 45.975, 90},  // due east
      // the flight log tests' Seattle to Portland leg (112.36 nm there)
      {"47-27.0", "122-18.5", "45-35.3", "122-36.0", 112.358, 186},
      // the same point twice: only the arccosine's excess, 0.00000362 * 3437.75
      {"40-00.0", "080-00.0", "40-00.0", "080-00.0", 0.0124, 90},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.lat1) + " " + c.lon1 + " -> " + c.lat2 + " " + c.lon2);
    const RouteLeg leg = ComputeLegCourse(table, Leg(c.lat1, c.lon1, c.lat2, c.lon2));
    EXPECT_NEAR(leg.distanceNm, c.nm, 0.0005);
    EXPECT_NEAR(leg.distanceSm, c.nm / 66 * 76, 0.0006);
    EXPECT_EQ(leg.distance, leg.distanceNm);  // knots
    EXPECT_EQ(leg.trueCourse, c.trueCourse);
  }
  const RouteLeg mph = ComputeLegCourse(
      table, Leg("40-00.0", "080-00.0", "41-00.0", "080-00.0", "000000", 120, "mph"));
  EXPECT_EQ(mph.distance, mph.distanceSm);
}

TEST(ComputeLegTest, ShortLegsKeepTheExtendedArithmetic) {
  // Legs of a few hundredths of a mile: the cosine of the central angle lies within 1e-9 of
  // 1, so a unit in the last place of that stored double moves the central angle by several
  // units of its single. The distances were worked with Python's mpmath at 64 bits (the
  // extended type), each value rounded to double or single where the leg stores it, the
  // sines, cosines and arctangent correctly rounded: a leg that loses the extended
  // arithmetic anywhere misses them.
  const MagVarTable table = Chart();
  struct Case {
    const char *lat1, *lon1, *lat2, *lon2;
    float nm;
  } cases[] = {
      {"57-08.4", "086-29.9", "57-08.4", "086-30.0", 0x1.114308p-4f},  // 0.0667143166
      {"63-49.1", "082-19.4", "63-49.8", "082-20.9", 0x1.f3a634p-1f},  // 0.975877404
      {"55-20.5", "118-49.6", "55-20.6", "118-50.2", 0x1.78e734p-2f},  // 0.368069470
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.lat1) + " " + c.lon1 + " -> " + c.lat2 + " " + c.lon2);
    EXPECT_EQ(ComputeLegCourse(table, Leg(c.lat1, c.lon1, c.lat2, c.lon2)).distanceNm, c.nm);
  }
}

TEST(ComputeLegTest, WindTriangleOnAWestboundCourse) {
  struct Case {
    const char* wind;
    const char* unit;
    float groundSpeed, drift;
    char side;
  } cases[] = {
      // from 360: found 90 steps right of 270, so the aircraft drifts left;
      // drift 20 sin(1.5) * 60 / 120 = 9.975, GS 120 - 20 cos((90 - 9.975) / 54)
      {"360020", "knots", 118.225f, 9.975f, 'L'},
      {"180020", "knots", 118.225f, 9.975f, 'R'},  // 90 steps left
      {"270020", "knots", 100, 0, ' '},            // head wind: 120 - 20 cos 0
      {"090020", "knots", 139.633f, 0, ' '},       // tail wind: 120 - 20 cos(180 / 54)
      {"000020", "knots", 139.633f, 0, ' '},       // 0 is never met: as from behind
      {"270000", "knots", 120, 0, ' '},            // calm
      // mph: 20 knots count as 23 (23.03); drift 23 sin(1.5) / 2 = 11.471,
      // GS 120 - 23 cos((90 - 11.471) / 54)
      {"360020", "mph", 117.325f, 11.471f, 'L'},
      {"270120", "knots", 0, 0, ' '},  // a head wind as strong as the airspeed
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.wind) + " " + c.unit);
    const WindResult r = Triangle(270, c.wind, 120, c.unit);
    EXPECT_NEAR(r.groundSpeed, c.groundSpeed, 0.001);
    EXPECT_NEAR(r.drift, c.drift, 0.001);
    EXPECT_EQ(r.driftSide, c.side);
  }
  // No airspeed: no drift and no division by it.
  const WindResult still = Triangle(270, "360020", 0, "knots");
  EXPECT_EQ(still.drift, 0.0f);
  EXPECT_EQ(still.driftSide, ' ');
  EXPECT_NEAR(still.groundSpeed, -20 * std::cos(90.0 / 54), 0.001);
}

TEST(ComputeLegTest, WindScansOverEveryCourseAndDirection) {
  // The two scans written out here one degree at a time, for every whole course and every
  // direction a wind text can hold: from the course to the left (downwards, 1 after 360) and
  // then to the right until the reciprocal, the steps to the wind direction and their side
  // decide the drift and ground speed.
  using Ext = long double;
  auto scan = [](int tc, int wd, char& side) {
    const int r = tc > 180 ? tc - 180 : tc + 180;
    side = ' ';
    int count = 0;
    for (int s = tc; s != r; ++count) {
      if (s == wd) {
        if (count > 0) side = 'R';
        return count;
      }
      if (--s < 1) s = 360;
    }
    count = 0;
    for (int s = tc; s != r; ++count) {
      if (s == wd) {
        if (count > 0) side = 'L';
        return count;
      }
      if (++s > 360) s = 1;
    }
    return count;
  };
  for (int tc = 0; tc <= 360; ++tc) {
    for (int wd = 0; wd <= 999; wd += wd < 370 ? 1 : 97) {
      char wind[16];
      std::snprintf(wind, sizeof wind, "%03d025", wd);
      char side = ' ';
      const int count = scan(tc, wd, side);
      const int angle = count > 90 ? 180 - count : count;
      const auto drift = static_cast<float>(25 * std::sin(static_cast<Ext>(angle) / 60) * 60 / 150);
      const auto gs = static_cast<float>(150 - 25 * std::cos((count - Ext{drift}) / 54));
      const WindResult r = Triangle(tc, wind, 150, "knots");
      SCOPED_TRACE(::testing::Message() << "course " << tc << " wind " << wind);
      ASSERT_EQ(r.driftSide, drift == 0 ? ' ' : side);
      ASSERT_EQ(r.drift, drift);
      ASSERT_EQ(r.groundSpeed, gs);
    }
  }
}

TEST(ComputeLegTest, MagneticCourseAndVariationPosition) {
  struct Case {
    float trueCourse, variation, magnetic;
  } courses[] = {
      {0, -5.2f, 354},                  // floor(-5.2) = -6, plus 360
      {358, 3.5f, 1},                   // floor(361.5) = 361, less 360
      {186, -20.2f, 165}, {0, 0, 360},  // 0 is below 1
      {360, 0, 360},      {100, 0.99f, 100},
  };
  for (const Case& c : courses) {
    SCOPED_TRACE(::testing::Message() << c.trueCourse << " " << c.variation);
    EXPECT_EQ(MagneticCourse({static_cast<int>(c.trueCourse)}, c.variation).degrees, c.magnetic);
  }
  EXPECT_EQ(VariationDegreesOf("40-30.0", 2), 40);  // 30 minutes: unchanged
  EXPECT_EQ(VariationDegreesOf("40-30.9", 2), 40);  // whole minutes only
  EXPECT_EQ(VariationDegreesOf("40-31.0", 2), 41);
  EXPECT_EQ(VariationDegreesOf("080-31.0", 3), 81);
  EXPECT_EQ(VariationDegreesOf("122-18.5", 3), 122);
  // The lookup takes those degrees: 47-27.0 N 122-18.5 W is looked up at 47 N 122 W.
  const RouteLeg leg = ComputeLegCourse(Chart(), Leg("47-27.0", "122-18.5", "45-35.3", "122-36.0"));
  EXPECT_NEAR(leg.variationAtStart, -20.2, 1e-5);
  EXPECT_EQ(leg.magneticCourse, 165);
}

TEST(ComputeLegTest, CourseAndTimeTexts) {
  EXPECT_EQ(CourseText({5}), "005");
  EXPECT_EQ(CourseText({0}), "000");
  EXPECT_EQ(CourseText({360}), "360");
  struct Case {
    float minutes;
    const char *hours, *mins;
  } cases[] = {
      {65.4f, " 1", "05"},
      {600, "10", "00"},
      {7, " 0", "07"},
      {59.5f, " 1", "00"},  // 59.5 rounds to the even 60
      {0.5f, " 0", "00"},   // 0.5 rounds to the even 0
      {7380, "23", "00"},   // 123 hours: the last two characters
      {754, "12", "34"},
      // Totals far beyond any flight keep the rule: 2^62 - 2^38 minutes are
      // 76861429059158016 hours, 2^62 are 76861433640456465 hours and 4 minutes, and the
      // single nearest 1e20 (100000002004087734272) ends in 4 hours and 32 minutes.
      {4611685743549480960.0f, "16", "00"},
      {4611686018427387904.0f, "65", "04"},
      {1e20f, "04", "32"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.minutes);
    std::string hours, minutes;
    TimeTexts(c.minutes, hours, minutes);
    EXPECT_EQ(hours, c.hours);
    EXPECT_EQ(minutes, c.mins);
  }
}

TEST(ComputeLegTest, WorkedExampleLegTimeFuelAndTotals) {
  LegTotals totals;
  const RouteLeg leg = ComputeLegValues(
      Chart(), Leg("47-27.0", "122-18.5", "45-35.3", "122-36.0", "270015"), totals);
  // 60 * 112.358 / 117.727 and 9.5 / 60 of it
  EXPECT_NEAR(leg.groundSpeed, 117.727, 0.001);
  EXPECT_NEAR(leg.drift, 7.391, 0.001);
  EXPECT_EQ(leg.driftSide, 'L');
  EXPECT_NEAR(leg.legTime, 57.264, 0.001);
  EXPECT_NEAR(leg.legFuel, 9.0667, 0.0001);
  EXPECT_EQ(leg.magneticCourseText, "165");
  EXPECT_EQ(leg.trueCourseText, "186");
  EXPECT_EQ(leg.hoursText, " 0");
  EXPECT_EQ(leg.minutesText, "57");
  EXPECT_EQ(totals.time, leg.legTime);
  EXPECT_EQ(totals.fuel, leg.legFuel);
  EXPECT_EQ(totals.distanceNm, leg.distanceNm);
  EXPECT_EQ(totals.distanceSm, 0.0f);  // knots: only the nm total runs
  EXPECT_EQ(leg.totalDistance, leg.distanceNm);
}

TEST(ComputeLegTest, CourseOnlyModeLeavesTimeFuelAndTexts) {
  // What the great circle route asks of a leg: the Seattle to Portland leg's distance and courses
  // (112.36 nm, 186 true, 165 magnetic) and the wind triangle, nothing of time or fuel.
  const RouteLeg leg =
      ComputeLegCourse(Chart(), Leg("47-27.0", "122-18.5", "45-35.3", "122-36.0", "270015"));
  EXPECT_NEAR(leg.distanceNm, 112.358, 0.001);
  EXPECT_EQ(leg.trueCourse, 186);
  EXPECT_EQ(leg.magneticCourse, 165);
  EXPECT_NEAR(leg.groundSpeed, 117.727, 0.001);
  EXPECT_EQ(leg.legTime, 0.0f);
  EXPECT_EQ(leg.legFuel, 0.0f);
  EXPECT_EQ(leg.trueCourseText, "");
  EXPECT_EQ(leg.hoursText, "");
}

TEST(ComputeLegTest, TotalsWithAndWithoutEnRoutePoints) {
  const MagVarTable table = Chart();
  // Two westbound legs of 45.975 nm each at 120 knots: 22.99 minutes each.
  for (bool direct : {true, false}) {
    SCOPED_TRACE(direct ? "direct route with alternate" : "with en-route waypoints");
    LegTotals totals;
    LegInput first = Leg("40-00.0", "080-00.0", "40-00.0", "081-00.0");
    LegInput second = Leg("40-00.0", "081-00.0", "40-00.0", "082-00.0");
    first.withoutEnRoutePoints = second.withoutEnRoutePoints = direct;
    const RouteLeg a = ComputeLegValues(table, first, totals);
    const RouteLeg b = ComputeLegValues(table, second, totals);
    EXPECT_NEAR(b.totalDistance, direct ? 45.975 : 91.950, 0.001);
    EXPECT_NEAR(totals.time, 45.975, 0.001);  // time and fuel always run on
    EXPECT_NEAR(totals.fuel, 2 * 9.5 / 60 * 22.9875, 0.001);
    EXPECT_EQ(b.minutesText, "46");
    EXPECT_EQ(a.minutesText, "23");
  }
  // mph: the sm total runs and the distance is in sm.
  LegTotals totals;
  const RouteLeg leg = ComputeLegValues(
      table, Leg("40-00.0", "080-00.0", "40-00.0", "081-00.0", "000000", 120, "mph"), totals);
  EXPECT_NEAR(leg.totalDistance, 45.975 / 66 * 76, 0.001);
  EXPECT_EQ(totals.distanceNm, 0.0f);
  EXPECT_NEAR(leg.legTime, 60 * 52.941 / 120, 0.001);
}

TEST(ComputeLegTest, NoGroundSpeedLeavesTheLegAtZero) {
  const MagVarTable table = Chart();
  for (const char* wind : {"270120", "270200"}) {  // ground speed 0 and -80
    SCOPED_TRACE(wind);
    LegTotals totals;
    const RouteLeg leg =
        ComputeLegValues(table, Leg("40-00.0", "080-00.0", "40-00.0", "081-00.0", wind), totals);
    EXPECT_LE(leg.groundSpeed, 0);
    EXPECT_EQ(leg.legTime, 0.0f);
    EXPECT_EQ(leg.legFuel, 0.0f);
    EXPECT_EQ(leg.hoursText, " 0");
    EXPECT_EQ(leg.minutesText, "00");
  }
}

TEST(ComputeLegTest, NeverANumberThatIsNotFinite) {
  // Any positions the record files can hold, the same point twice, the poles and the
  // meridian included: every value of the leg is finite.
  const MagVarTable table = Chart();
  std::mt19937 random(8);
  auto text = [&](int degreeDigits, int maxDegrees) {
    char buf[32];
    std::uniform_int_distribution<int> deg(0, maxDegrees), tenths(0, 599);
    const int t = tenths(random);
    std::snprintf(buf, sizeof buf, "%0*d-%02d.%d", degreeDigits, deg(random), t / 10, t % 10);
    return std::string(buf);
  };
  for (int i = 0; i < 2000; ++i) {
    const std::string lat1 = text(2, 99), lon1 = text(3, 999);
    const bool same = i % 4 == 0;
    const std::string lat2 = same ? lat1 : text(2, 99), lon2 = same ? lon1 : text(3, 999);
    char wind[32];
    std::snprintf(wind, sizeof wind, "%03d%03d", static_cast<int>(random() % 361),
                  static_cast<int>(random() % 1000));
    const int16_t tas = static_cast<int16_t>(random() % 400);
    LegTotals totals;
    const RouteLeg leg = ComputeLegValues(table,
                                          Leg(lat1.c_str(), lon1.c_str(), lat2.c_str(),
                                              lon2.c_str(), wind, tas, i % 2 ? "mph" : "knots"),
                                          totals);
    SCOPED_TRACE(lat1 + " " + lon1 + " -> " + lat2 + " " + lon2 + " " + wind);
    for (float v :
         {leg.variationAtStart, leg.distanceNm, leg.distanceSm, leg.trueCourse, leg.magneticCourse,
          leg.groundSpeed, leg.drift, leg.legTime, leg.legFuel, totals.time, totals.fuel})
      ASSERT_TRUE(std::isfinite(v));
    ASSERT_GE(leg.trueCourse, 0);
    ASSERT_LE(leg.trueCourse, 360);
    ASSERT_GE(leg.magneticCourse, 1);
    ASSERT_LE(leg.magneticCourse, 360);
  }
}

}  // namespace
}  // namespace skyplot
