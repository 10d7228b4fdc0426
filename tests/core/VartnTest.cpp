// The variation chart: its built-in values and the interpolation between grid corners.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "core/Position.h"
#include "core/Vartn.h"
#include "tests/core/CoreFixtures.h"

namespace skyplot {
namespace {

TEST(VartnTest, ChartHoldsTheBuiltInRows) {
  const MagVarTable table = Chart();
  struct Cell {
    int row, column, value;
  } cells[] = {
      {9, 24, -19},    // 45 N 120 W
      {9, 10, 23},     // 45 N 50 W, the first charted column
      {7, 36, -8},     // 35 N 180 W, the last column
      {16, 21, 160},   // 80 N 105 W
      {16, 22, -140},  // 80 N 110 W
      {1, 16, -1},     // 5 N 80 W, the one value of its row
      {13, 16, 36},    // 65 N 80 W
      {13, 17, 0},     // 65 N 85 W: no data
      {12, 9, 0},      // 60 N 45 W: east of the chart
  };
  for (const Cell& c : cells) {
    SCOPED_TRACE(::testing::Message() << c.row << "," << c.column);
    EXPECT_EQ(table.values[static_cast<size_t>(c.row)][static_cast<size_t>(c.column)], c.value);
  }
  for (const auto& row : table.values)
    for (int j = 0; j < 10; ++j) EXPECT_EQ(row[static_cast<size_t>(j)], 0);
}

TEST(VartnTest, LookupInterpolatesBetweenTheCorners) {
  const MagVarTable table = Chart();
  struct Case {
    float lat, lon, variation;
  } cases[] = {
      {45, 120, -19},  // a grid point: the table value
      // corners -19, -20 at 45 N and -21, -22 at 50 N; 2/5 toward 50 N and 125 W:
      // edges -19.8 and -20.8, then -20.8 + 0.2 * 3 = -20.2
      {47, 122, -20.2f},
      {40, 75, 12},  // a grid point
      // corners 3, -1 at 40 N and 5, 0 at 45 N: edges 3.8 and -0.6, then -0.6 + 0.88 * 3
      {42, 87, 2.04f},
      // corners -6, -8 at 30 N (95, 100 W) and -6, -9 at 35 N: edges -6 and -8.6, then
      // -8.6 + 0.52 * 3
      {33, 97, -7.04f},
      {42.5f, 87, 2.04f},  // 42.5 goes to the even 42
      {43.5f, 87, 2.68f},  // 43.5 goes to the even 44: edges 4.6 and -0.2, -0.2 + 0.96 * 3
      // 45 W holds 0: corners 0, 23 at 45 N and 0, 26 at 50 N; edges 0 and 24.2
      {47, 48, 14.52f},
      {89, 179, 0},  // the last cell of the chart, all 0
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.lat << " N " << c.lon << " W");
    EXPECT_NEAR(LookupMagVar(table, c.lat, c.lon), c.variation, 1e-5);
  }
}

TEST(VartnTest, PositionsOutsideTheChartGiveZero) {
  const MagVarTable table = Chart();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  struct Case {
    float lat, lon;
  } cases[] = {
      {90, 100},    {95, 100},      {45, 180}, {45, 360},  {-1, 100},
      {45, -3},     {nan, 100},     {45, nan}, {inf, 100}, {89.6f, 100},  // rounds to 90
      {45, 179.6f}, {1e30f, 1e30f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.lat << " N " << c.lon << " W");
    EXPECT_EQ(LookupMagVar(table, c.lat, c.lon), 0.0f);
  }
}

TEST(VartnTest, VariationAtAPositionTakesItsWholeDegrees) {
  // The leg's variation comes from the whole degrees of the stored texts, one more where the
  // whole minutes pass 30; the expected values are the chart's at those degrees.
  const MagVarTable table = Chart();
  struct Case {
    const char *lat, *lon;
    float variation;
  } cases[] = {
      {"45-00.0", "120-00.0", -19},     // a grid point
      {"44-31.0", "119-31.0", -19},     // 31 minutes: up to 45 N 120 W
      {"45-30.9", "120-30.9", -19},     // 30 whole minutes (the tenths do not count)
      {"47-30.0", "122-30.0", -20.2f},  // 47 N 122 W
      {"46-31.0", "121-45.9", -20.2f},  // up to 47 N 122 W
      {"40-00.0", "075-00.0", 12},      // 40 N 75 W
      {"       ", "        ", 0},       // no position: 0 N 0 W, east of the chart's data
      {"89-59.9", "179-59.9", 0},       // rounds up to 90 N 180 W, outside the chart
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.lat) + " " + c.lon);
    EXPECT_NEAR(VariationAt(table, PositionOfTexts(c.lat, c.lon)), c.variation, 1e-5);
  }
}

}  // namespace
}  // namespace skyplot
