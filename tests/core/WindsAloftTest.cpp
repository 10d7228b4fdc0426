// A station's wind at an altitude, a leg's station and the FOR USE window. Expected values
// worked out apart from the program, in Python (math.atan2 and math.hypot over the north and
// east parts; datetime for the minutes), as each row says.
#include <gtest/gtest.h>

#include <vector>

#include "core/WindsAloft.h"

namespace skyplot {
namespace {

AloftLevel Level(int altitude, int direction, int speed, std::optional<int> t = std::nullopt) {
  return {altitude, {direction, speed}, t};
}

TEST(WindsAloftTest, WindAtAltitudeIsTheVectorBetweenTheLevelsRounded) {
  // 3000 270/10; 6000 300/20 +05; 9000 230/115 -02.
  const AloftStation station{
      "SEA", {Level(3000, 270, 10), Level(6000, 300, 20, 5), Level(9000, 230, 115, -2)}};
  struct Row {
    double altitude;
    int direction, speed;
    std::optional<int> temperature;
  };
  const Row rows[] = {
      {1500, 270, 10, 5},  // below the lowest level: its wind; the lowest temperature's +5
      {3000, 270, 10, 5},  // at a level: its own wind
      {4500, 290, 15, 5},  // python: 290.10 deg at 14.55 kt
      {6000, 300, 20, 5},   {7500, 239, 62, 2},  // python: 238.77 at 61.64; +1.5 rounds to even, 2
      {8000, 235, 79, 0},                        // python: 234.54 at 79.19; 5 - 7 * 2/3 = 0.33
      {9000, 230, 115, -2},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.altitude);
    const std::optional<AloftValue> v = ForecastAt(station, row.altitude);
    ASSERT_TRUE(v);
    EXPECT_EQ(v->wind.direction, row.direction);
    EXPECT_EQ(v->wind.speed, row.speed);
    EXPECT_EQ(v->temperature, row.temperature);
  }
  EXPECT_FALSE(ForecastAt(station, 9001)) << "above the highest level";
  EXPECT_FALSE(ForecastAt(AloftStation{"X", {}}, 3000)) << "a station without levels";
}

TEST(WindsAloftTest, CalmAndTheNorthAreRoundedAsTheLogWritesThem) {
  struct Row {
    const char* what;
    Wind low, high;
    double share;  // of the way from 3000 to 6000 ft
    int direction, speed;
  };
  const Row rows[] = {
      {"light and variable below", {0, 0}, {90, 10}, 0.5, 90, 5},             // python: 090 at 5.0
      {"under a knot is calm", {0, 0}, {90, 10}, 0.05, 0, 0},                 // 0.5 kt
      {"across north is 360, never 000", {350, 10}, {10, 10}, 0.5, 360, 10},  // python: 9.85 kt
      {"opposite winds cancel", {90, 10}, {270, 10}, 0.5, 0, 0},
      {"over 100 knots", {230, 115}, {240, 130}, 1.0 / 3, 234, 120},  // python: 233.61 at 119.58
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    const AloftStation station{"X", {{3000, row.low, {}}, {6000, row.high, {}}}};
    const std::optional<AloftValue> v = ForecastAt(station, 3000 + 3000 * row.share);
    ASSERT_TRUE(v);
    EXPECT_EQ(v->wind.direction, row.direction);
    EXPECT_EQ(v->wind.speed, row.speed);
    EXPECT_FALSE(v->temperature);
  }
}

TEST(WindsAloftTest, TheLegTakesTheNearestStationByGreatCircleThatHasTheAltitude) {
  // Python's haversine at 3437.75 nm a radian: one degree of latitude is 60.00 nm.
  EXPECT_NEAR(DistanceNm({40, 80}, {41, 80}), 60.0001, 1e-3);
  // At 60 N a degree of longitude is half a degree of latitude: P, 1.5 deg of longitude
  // from the middle, lies 45.0 nm off, Q, one degree of latitude away, 60.0 nm (python), so a
  // nearest by degrees would be Q.
  const std::vector<PlacedStation> stations{
      {{"Q", {Level(3000, 90, 10), Level(12000, 90, 20)}}, {61, 150}},
      {{"P", {Level(3000, 270, 10), Level(6000, 270, 30)}}, {60, 151.5}},
  };
  // The leg's middle is the mean of its ends: (60, 150).
  const std::optional<LegForecast> low = LegForecastAt(stations, {59, 149}, {61, 151}, 4500);
  ASSERT_TRUE(low);
  EXPECT_EQ(low->station, 1u);
  EXPECT_NEAR(low->distanceNm, 44.999, 1e-2);
  EXPECT_EQ(low->value.wind.direction, 270);
  EXPECT_EQ(low->value.wind.speed, 20);
  // Above P's highest level, Q is the nearest with a forecast.
  const std::optional<LegForecast> high = LegForecastAt(stations, {59, 149}, {61, 151}, 9000);
  ASSERT_TRUE(high);
  EXPECT_EQ(high->station, 0u);
  EXPECT_EQ(high->value.wind.direction, 90);
  EXPECT_EQ(high->value.wind.speed, 17);  // 10 + 10 * 6/9 = 16.67
  EXPECT_FALSE(LegForecastAt(stations, {59, 149}, {61, 151}, 12001));
  EXPECT_FALSE(LegForecastAt({}, {59, 149}, {61, 151}, 3000));
}

TEST(WindsAloftTest, UtcMinutesCountCalendarDays) {
  EXPECT_EQ(UtcMinutes(2027, 1, 3, 0, 0), 29982240);  // python datetime
  EXPECT_EQ(UtcMinutes(2027, 3, 1, 0, 0), 30064320);
  EXPECT_EQ(UtcMinutes(2028, 2, 29, 12, 0), UtcMinutes(2028, 3, 1, 0, 0).value() - 720);
  EXPECT_FALSE(UtcMinutes(2027, 2, 29, 0, 0));
  EXPECT_FALSE(UtcMinutes(2027, 4, 31, 0, 0));
  EXPECT_FALSE(UtcMinutes(2027, 13, 1, 0, 0));
  EXPECT_FALSE(UtcMinutes(2027, 1, 1, 24, 1));
}

TEST(WindsAloftTest, ForUseWindowHoldsTheValidTimeAndCrossesMidnight) {
  struct Row {
    const char* what;
    BulletinTime valid;
    int from, to;                  // FOR USE [minutes of the day]
    int64_t flight;                // [minutes since 1970]
    int64_t windowFrom, windowTo;  // python datetime
  };
  const Row rows[] = {
      {"the same day", {3, 18, 0}, 14 * 60, 21 * 60, 29982240 + 15 * 60, 29983080, 29983500},
      {"across midnight", {4, 0, 0}, 21 * 60, 6 * 60, 29982240 + 22 * 60, 29983500, 29984040},
      // The 31st in February: the valid day is January's, nearest the flight of Feb 1 02:00.
      {"from the month before",
       {31, 18, 0},
       17 * 60,
       6 * 60,
       30024360 - 4 * 60,
       30023580,
       30024360},
      // The 1st seen from February 28: March 1.
      {"into the month after",
       {1, 6, 0},
       2 * 60,
       9 * 60,
       30064320 - 12 * 60,
       30064320 + 120,
       30064320 + 540},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    const std::optional<UseWindow> w = ForUseWindow(row.valid, row.from, row.to, row.flight);
    ASSERT_TRUE(w);
    EXPECT_EQ(w->from, row.windowFrom);
    EXPECT_EQ(w->to, row.windowTo);
  }
  // Day 31 in none of the months around a flight in the middle of April... it is in March
  // and May: the nearer is taken. Only a day no month around has fails.
  EXPECT_TRUE(ForUseWindow({31, 0, 0}, 0, 60, UtcMinutes(2027, 4, 15, 0, 0).value()));
}

}  // namespace
}  // namespace skyplot
