// The csv rows of a log carry the printed log's values without its padding: each value is
// the one printed in its leg's lines at its column, blanks, thousands commas and the
// overflow mark taken away, and a value too wide for its printed field whole.
#include <gtest/gtest.h>

#include <string>

#include "core/FlightLogData.h"
#include "exchange/FlightLogCsvRows.h"
#include "tests/core/CoreFixtures.h"
#include "text/FlightLogText.h"

namespace skyplot {
namespace {

// A printed field as a plain value: without blanks, commas and a leading "%".
std::string Unpadded(const std::string& field) {
  std::string plain;
  for (const char c : field)
    if (c != ' ' && c != ',' && c != '%') plain += c;
  return plain;
}

int MinutesOf(const std::string& hoursAndMinutes) {
  const size_t colon = hoursAndMinutes.find(':');
  EXPECT_NE(colon, std::string::npos) << hoursAndMinutes;
  EXPECT_EQ(hoursAndMinutes.size() - colon, 3u) << "two digits of minutes: " << hoursAndMinutes;
  return std::stoi(hoursAndMinutes.substr(0, colon)) * 60 +
         std::stoi(hoursAndMinutes.substr(colon + 1));
}

TEST(FlightLogCsvRowsTest, EveryValueIsThePrintedOneWithoutItsPadding) {
  Route route;
  route.points[0] = Point("SEATTLE TACOMA", "SEA", "47-27.0", "122-18.5", kCalmWind);
  route.points[1] = Point("OLYMPIA", "OLM", "46-58.3", "122-54.1", "270015");
  route.points[2] = Point("PORTLAND INTL", "PDX", "45-35.3", "122-36.0", "180010");
  // Far north and back over the pole: legs of thousands of miles, whose printed distances
  // carry a thousands comma.
  route.points[3] = Point("POLE", "NP", "89-00.0", "000-00.0", "090005");
  route.points[4] = Point("EQUATOR", "EQ", "00-30.0", "179-00.0", "000000");
  route.destinationIndex = 4;
  struct Plane {
    ActiveAircraft aircraft;
    bool overflows;  // its leg times pass the printed three digits and 99 hours
  } planes[] = {
      {{"TEST PLANE", 120, SpeedUnit::Mph, 9.5f, FuelUnit::Gph}, false},
      // 20 knots: a last leg of about 16,000 minutes ("%16290" where the log prints "###"),
      // and a total of some 400 hours, of which the log prints the last two digits.
      {{"BALLOON", 20, SpeedUnit::Knots, 3.0f, FuelUnit::Pph}, true},
  };
  const MagVarTable chart = Chart();
  for (const Plane& p : planes) {
    SCOPED_TRACE(p.aircraft.name);
    const FlightLogData log = ComputeFlightLog(route, p.aircraft, ChartVariation(chart));
    const std::vector<FlightLogCsvRow> rows = FlightLogCsvRows(route, p.aircraft, log);
    ASSERT_EQ(rows.size(), 4u);
    int sumOfLegs = 0;
    for (size_t k = 0; k < rows.size(); ++k) {
      SCOPED_TRACE(k);
      const LogLegTexts t = LegTexts(route.points[k + 1], p.aircraft, log.legs[k]);
      const FlightLogCsvRow& r = rows[k];
      EXPECT_EQ(r.latitude, Unpadded(t.latitude));
      EXPECT_EQ(r.longitude, Unpadded(t.longitude));
      EXPECT_EQ(r.magneticCourse, t.magneticCourse);
      EXPECT_EQ(r.trueCourse, t.trueCourse);
      EXPECT_EQ(r.legDistance, Unpadded(t.legDistance));
      EXPECT_EQ(r.totalDistance, Unpadded(t.totalDistance));
      EXPECT_EQ(r.legMinutes, Unpadded(t.legTime));
      EXPECT_EQ(MinutesOf(r.legTime), std::stoi(r.legMinutes));
      EXPECT_EQ(r.legFuel, Unpadded(t.legFuel));
      EXPECT_EQ(r.totalFuel, Unpadded(t.totalFuel));
      EXPECT_EQ(r.wind, t.windDirection + "/" + t.windSpeed);
      EXPECT_EQ(r.groundSpeed, Unpadded(t.groundSpeed));
      EXPECT_EQ(r.drift, Unpadded(t.drift));
      EXPECT_EQ(r.driftSide, Unpadded(t.driftSide));
      // The total: its minutes printed as they are, its hours ending in the printed two.
      EXPECT_EQ(MinutesOf(r.totalTime), std::stoi(r.totalMinutes));
      const std::string hours = r.totalTime.substr(0, r.totalTime.find(':'));
      EXPECT_EQ(r.totalTime.substr(r.totalTime.size() - 2), t.minutes);
      EXPECT_TRUE(hours.ends_with(Unpadded(t.hours))) << hours << " against " << t.hours;
      sumOfLegs += std::stoi(r.legMinutes);
      EXPECT_LE(std::abs(std::stoi(r.totalMinutes) - sumOfLegs), static_cast<int>(k + 1))
          << "the total is the legs' sum, each rounded";
      for (const std::string* cell : {&r.legDistance, &r.totalDistance, &r.legMinutes, &r.legFuel,
                                      &r.totalFuel, &r.groundSpeed, &r.drift})
        EXPECT_EQ(cell->find_first_not_of("0123456789."), std::string::npos) << *cell;
    }
    EXPECT_EQ(rows[0].point, "OLYMPIA OLM");
    EXPECT_EQ(rows[1].wind, "180/010");
    EXPECT_EQ(rows[3].point, "EQUATOR EQ");
    EXPECT_EQ(rows[3].driftSide, "") << "no wind, no drift";
    // 89 N to 0.5 N over the pole (0 W to 179 W, nearly one meridian): 90.5 degrees of arc,
    // 5,430 nm or 6,249 sm.
    EXPECT_NEAR(std::stod(rows[3].legDistance),
                p.aircraft.speedUnit == SpeedUnit::Mph ? 6249 : 5430, 15);
    const LogLegTexts last = LegTexts(route.points[4], p.aircraft, log.legs[3]);
    EXPECT_NE(last.totalDistance.find(','), std::string::npos) << "printed with its comma";
    if (p.overflows) {
      EXPECT_EQ(last.legTime.front(), '%') << last.legTime;
      // 5,430 nm at 20 knots in calm air: 16,290 minutes.
      EXPECT_NEAR(std::stod(rows[3].legMinutes), 16290, 50);
      EXPECT_GE(std::stoi(rows[3].totalTime), 100) << rows[3].totalTime;
    }
  }
}

}  // namespace
}  // namespace skyplot
