// The csv rows of a log carry the printed log's field texts: each value stands in the
// printed lines of its leg at its column.
#include <gtest/gtest.h>

#include <string>

#include "core/FlightLogData.h"
#include "exchange/FlightLogCsvRows.h"
#include "tests/core/CoreFixtures.h"
#include "text/FlightLogText.h"

namespace skyplot {
namespace {

TEST(FlightLogCsvRowsTest, EveryValueIsThePrintedFieldAtItsColumn) {
  Route route;
  route.points[0] = Point("SEATTLE TACOMA", "SEA", "47-27.0", "122-18.5", kCalmWind);
  route.points[1] = Point("OLYMPIA", "OLM", "46-58.3", "122-54.1", "270015");
  route.points[2] = Point("PORTLAND INTL", "PDX", "45-35.3", "122-36.0", "180040");
  route.destinationIndex = 2;
  const ActiveAircraft plane{"TEST PLANE", 120, "mph", "sm", 9.5f, "gph", "gals"};
  const MagVarTable chart = Chart();
  const FlightLogData log = ComputeFlightLog(route, plane, ChartVariation(chart));
  const std::vector<FlightLogCsvRow> rows = FlightLogCsvRows(route, plane, log);
  ASSERT_EQ(rows.size(), 2u);
  // The row's texts are read off the leg's printed lines at the templates' columns (1-based,
  // counted from the templates: the latitude line's fields start at 8, 20, 28, 38, 46, 63
  // and 68, the longitude line's at 7, 20, 28, 39, 46, 60, 69 and 74); no value here is too
  // wide for its field, so no column moves.
  for (size_t k = 0; k < rows.size(); ++k) {
    SCOPED_TRACE(k);
    const LogLegTexts t = LegTexts(route.points[k + 1], plane, log.legs[k]);
    const std::string north = LegLatitudeLine(t), west = LegLongitudeLine(t);
    const FlightLogCsvRow& r = rows[k];
    auto at = [](const std::string& line, size_t column, size_t width) {
      return line.substr(column - 1, width);
    };
    EXPECT_EQ(r.point, LegNameText(t).substr(5, 21));
    EXPECT_EQ(r.latitude, at(north, 8, 9));
    EXPECT_EQ(r.magneticCourse, at(north, 20, 3));
    EXPECT_EQ(r.legDistance, at(north, 28, 6));
    EXPECT_EQ(r.legTime, at(north, 38, 3));
    EXPECT_EQ(r.legFuel, at(north, 46, 8));
    EXPECT_EQ(r.wind, at(north, 63, 3) + "/" + at(north, 68, 3));
    EXPECT_EQ(r.longitude, at(west, 7, 10));
    EXPECT_EQ(r.trueCourse, at(west, 20, 3));
    EXPECT_EQ(r.totalDistance, at(west, 28, 6));
    EXPECT_EQ(r.totalTime, at(west, 39, 5));
    EXPECT_EQ(r.totalFuel, at(west, 46, 8));
    EXPECT_EQ(r.groundSpeed, at(west, 60, 3));
    EXPECT_EQ(r.drift, at(west, 69, 2) + at(west, 74, 2));
  }
  EXPECT_EQ(rows[0].point, "OLYMPIA          OLM ");
  EXPECT_EQ(rows[1].wind, "180/040");
}

}  // namespace
}  // namespace skyplot
