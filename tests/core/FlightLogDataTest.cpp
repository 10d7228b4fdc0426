// The flight log as data: the legs of a route worked out in order, their totals and the
// estimated time en route, and the texts the printed log shows for each leg. The worked
// example is Seattle Tacoma to Portland at TAS 120 knots, 9.5 gallons an hour, wind from 270
// at 15 knots.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/FlightLogData.h"
#include "tests/core/CoreFixtures.h"
#include "text/FlightLogText.h"

namespace skyplot {
namespace {

const RoutePoint kSeattle = Point("SEATTLE TACOMA", "SEA", "47-27.0", "122-18.5");
const RoutePoint kPortland = Point("PORTLAND INTL", "PDX", "45-35.3", "122-36.0", "270015");
const RoutePoint kOlympia = Point("OLYMPIA", "OLM", "46-58.3", "122-54.1", "270015");
const RoutePoint kBoeing = Point("BOEING FIELD", "BFI", "47-31.8", "122-18.1", "180010");

const ActiveAircraft kPlane{"TEST PLANE", 120, SpeedUnit::Knots, 9.5f, FuelUnit::Gph};

// Points 0 to n, and the alternate after them when `alternate`.
Route MakeRoute(const std::vector<RoutePoint>& points, bool alternate) {
  Route route;
  for (size_t i = 0; i < points.size(); ++i) route.points[i] = points[i];
  route.destinationIndex = static_cast<int16_t>(points.size() - (alternate ? 2 : 1));
  route.alternateRecord = alternate ? 3 : 0;
  return route;
}

FlightLogData LogOf(const Route& route) {
  static const MagVarTable chart = Chart();
  return ComputeFlightLog(route, kPlane, ChartVariation(chart));
}

TEST(FlightLogDataTest, TheWorkedExampleLeg) {
  const FlightLogData log = LogOf(MakeRoute({kSeattle, kPortland}, false));
  ASSERT_EQ(log.legs.size(), 1u);
  const LogLeg& leg = log.legs[0];
  EXPECT_EQ(leg.to, 1);
  EXPECT_EQ(leg.end, LegEnd::Destination);
  const RouteLeg& v = leg.values;
  // The example's values, to the places it gives them.
  EXPECT_NEAR(v.distanceNm, 112.36, 0.005);
  EXPECT_FLOAT_EQ(v.distance, v.distanceNm);  // knots: nautical miles
  EXPECT_EQ(v.trueCourse, 186);
  EXPECT_NEAR(v.variationAtStart, -20.2, 0.005);  // 47 N 122 W
  EXPECT_EQ(v.magneticCourse, 165);
  EXPECT_EQ(v.magneticCourseText, "165");
  EXPECT_EQ(v.trueCourseText, "186");
  EXPECT_NEAR(v.groundSpeed, 117.7, 0.05);
  EXPECT_NEAR(v.drift, 7.4, 0.05);
  EXPECT_EQ(v.driftSide, 'L');
  EXPECT_NEAR(v.legTime, 57.26, 0.005);
  EXPECT_NEAR(v.legFuel, 9.07, 0.005);
  EXPECT_EQ(leg.windDirection, "270");
  EXPECT_EQ(leg.windSpeed, "015");
  // One leg: the totals are the leg's values.
  EXPECT_FLOAT_EQ(v.totalDistance, v.distanceNm);
  EXPECT_FLOAT_EQ(leg.totals.time, v.legTime);
  EXPECT_FLOAT_EQ(leg.totals.fuel, v.legFuel);
  EXPECT_EQ(v.hoursText, " 0");
  EXPECT_EQ(v.minutesText, "57");
  EXPECT_EQ(log.estimatedTimeEnRoute, " 0:57");
  EXPECT_FLOAT_EQ(log.totals.time, leg.totals.time);
}

// With en-route waypoints all three totals run over every leg; without them the distance
// total of the alternate's leg is that leg alone, while time and fuel run on. The estimated
// time en route is the total at the destination either way.
TEST(FlightLogDataTest, TotalsAndLegEndsWithAndWithoutEnRouteWaypoints) {
  struct Case {
    const char* name;
    std::vector<RoutePoint> points;
    std::vector<LegEnd> ends;
    bool distanceRunsOn;
  } cases[] = {
      {"direct with an alternate",
       {kSeattle, kPortland, kBoeing},
       {LegEnd::Destination, LegEnd::Alternate},
       false},
      {"one waypoint and an alternate",
       {kSeattle, kOlympia, kPortland, kBoeing},
       {LegEnd::EnRoute, LegEnd::Destination, LegEnd::Alternate},
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const FlightLogData log = LogOf(MakeRoute(c.points, true));
    ASSERT_EQ(log.legs.size(), c.ends.size());
    float distance = 0, time = 0, fuel = 0;
    for (size_t k = 0; k < log.legs.size(); ++k) {
      const LogLeg& leg = log.legs[k];
      EXPECT_EQ(leg.to, static_cast<int16_t>(k + 1));
      EXPECT_EQ(leg.end, c.ends[k]);
      distance =
          (c.distanceRunsOn || leg.end != LegEnd::Alternate ? distance : 0) + leg.values.distanceNm;
      time += leg.values.legTime;
      fuel += leg.values.legFuel;
      EXPECT_FLOAT_EQ(leg.values.totalDistance, distance);
      EXPECT_FLOAT_EQ(leg.totals.time, time);
      EXPECT_FLOAT_EQ(leg.totals.fuel, fuel);
      if (leg.end == LegEnd::Destination) {
        EXPECT_EQ(log.estimatedTimeEnRoute, leg.values.hoursText + ":" + leg.values.minutesText);
      }
    }
    EXPECT_FLOAT_EQ(log.totals.time, time);
    EXPECT_FLOAT_EQ(log.totals.fuel, fuel);
    EXPECT_GT(log.totals.time, log.legs[log.legs.size() - 2].totals.time);
  }
}

TEST(FlightLogDataTest, TheVariationComesFromTheSourceAtEachLegsStart) {
  // Due north from 40 N 80 W: true course 001. A source of -5.2 everywhere: the largest
  // whole degree not above 001 - 5.2 is -5, so 355 magnetic.
  const Route route =
      MakeRoute({Point("A", "A", "40-00.0", "080-00.0"), Point("B", "B", "41-00.0", "080-00.0"),
                 Point("C", "C", "42-00.0", "080-00.0")},
                false);
  std::vector<double> asked;
  const FlightLogData log = ComputeFlightLog(route, kPlane, [&](const Position& at) {
    asked.push_back(at.latitude.degrees);
    return -5.2f;
  });
  ASSERT_EQ(log.legs.size(), 2u);
  EXPECT_EQ(asked, (std::vector<double>{40, 41}));
  for (const LogLeg& leg : log.legs) {
    EXPECT_EQ(leg.values.trueCourse, 1);
    EXPECT_EQ(leg.values.magneticCourse, 355);
    EXPECT_FLOAT_EQ(leg.values.variationAtStart, -5.2f);
  }
}

TEST(FlightLogTextTest, TheWorkedExampleLinesAndFields) {
  const Route route = MakeRoute({kSeattle, kPortland}, false);
  const FlightLogData log = LogOf(route);
  const LogLegTexts t = LegTexts(route.points[1], kPlane, log.legs[0]);
  // The example's two lines, as the log prints them on screen and paper alike.
  EXPECT_EQ(LegLatitudeLine(t),
            "     N 45-35.3     165mag     112nm   57mins      9.1gals     270t/015kts");
  EXPECT_EQ(LegLongitudeLine(t),
            "     W122-36.0     186true    112nm    0:57       9.1gals  118knots/ 7degL ");
  EXPECT_EQ(LegNameText(t), "     PORTLAND INTL    PDX  ");
  // Each field as its template field holds it.
  const std::vector<std::pair<std::string, std::string>> fields = {
      {t.latitude, "45-35.3  "}, {t.magneticCourse, "165"},
      {t.legDistance, "   112"}, {t.distanceUnit, "nm"},
      {t.legTime, " 57"},        {t.legFuel, "     9.1"},
      {t.fuelUnit, "gals"},      {t.windDirection, "270"},
      {t.windSpeed, "015"},      {t.longitude, "122-36.0  "},
      {t.trueCourse, "186"},     {t.totalDistance, "   112"},
      {t.hours, " 0"},           {t.minutes, "57"},
      {t.totalFuel, "     9.1"}, {t.groundSpeed, "118"},
      {t.speedUnit, "knots"},    {t.drift, " 7"},
      {t.driftSide, "L "},       {t.name, "PORTLAND INTL   "},
      {t.ident, "PDX "},
  };
  for (const auto& [shown, expected] : fields) EXPECT_EQ(shown, expected);
}

TEST(FlightLogTextTest, TheLinesBuiltInPlaceAreTheFieldsFilledIn) {
  const Route route = MakeRoute({kSeattle, kPortland}, false);
  const LogLeg worked = LogOf(route).legs[0];
  const RoutePoint& to = route.points[1];
  // The worked example, as the log writes it.
  const LogLegLines lines = LegLines(to, kPlane, worked);
  EXPECT_EQ(lines.latitude,
            "     N 45-35.3     165mag     112nm   57mins      9.1gals     270t/015kts");
  EXPECT_EQ(lines.longitude,
            "     W122-36.0     186true    112nm    0:57       9.1gals  118knots/ 7degL ");
  EXPECT_EQ(lines.name, "     PORTLAND INTL    PDX  ");

  // Numbers past their fields, a negative one, other units and texts too long for their
  // fields: the same lines as the fields' texts filled into the templates.
  struct Case {
    const char* what;
    float distance, totalFuel, groundSpeed;
    ActiveAircraft aircraft;
    const char* shows;  // worked by hand from the field's rule
  } cases[] = {
      {"a leg too long by a column", 123456.7f, 9.1f, 118, kPlane, "%123,457nm"},
      {"a fuel total far too wide", 112, 9.9e9f, 118, kPlane, "% 9.90000E+09gals"},
      {"a negative ground speed", 112, 9.1f, -5, kPlane, "  -5knots/"},
      {"mph and pounds", 112, 9.1f, 118, {"P", 120, SpeedUnit::Mph, 9, FuelUnit::Pph}, "sm"},
      {"no units stored", 112, 9.1f, 118, {"P", 120, std::nullopt, 9, std::nullopt}, "nm"},
  };
  const RoutePoint longNames = [&] {
    RoutePoint p = to;
    p.name = "A NAME LONGER THAN ITS FIELD";
    p.ident = "IDENT";
    return p;
  }();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LogLeg leg = worked;
    leg.values.distance = c.distance;
    leg.totals.fuel = c.totalFuel;
    leg.values.groundSpeed = c.groundSpeed;
    leg.values.driftSide = 'R';
    for (const RoutePoint* point : {&to, &longNames}) {
      const LogLegTexts t = LegTexts(*point, c.aircraft, leg);
      const LogLegLines built = LegLines(*point, c.aircraft, leg);
      EXPECT_EQ(built.name, LegNameText(t));
      EXPECT_EQ(built.latitude, LegLatitudeLine(t));
      EXPECT_EQ(built.longitude, LegLongitudeLine(t));
      EXPECT_NE((built.latitude + built.longitude).find(c.shows), std::string::npos);
    }
  }
}

TEST(FlightLogTextTest, TheDepartureBlock) {
  RoutePoint p = kSeattle;
  p.freqOrElevation = "433 ";
  p.runways = "16L/34R ";
  p.tower = "119.9 ";
  p.unicom = "122.95";
  p.atis = "118.0 ";
  const std::array<std::string, 3> lines = DepartureLines(p);
  // ident 4, name 16, the elevation in 4, the runways in 17, the trailing blank.
  EXPECT_EQ(lines[0], "     SEA  SEATTLE TACOMA   ELEV 433  RUNWAYS 16L/34R           ");
  EXPECT_EQ(lines[1], "     N 47-27.0     TOWER 119.9  UNICOM 122.95 ATIS 118.0    ");
  EXPECT_EQ(lines[2], "     W122-18.5");
}

}  // namespace
}  // namespace skyplot
