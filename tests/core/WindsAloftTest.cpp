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

TEST(WindsAloftTest, TheNearestStationIsFoundWhereverItLies) {
  struct Case {
    const char* what;
    GeoPosition middle;
    std::vector<GeoPosition> at;  // the stations, each with levels up to 12000 ft
    size_t nearest;
    double distanceNm;  // python's haversine at 3437.75 nm a radian
  };
  const Case cases[] = {
      // Nothing near in latitude: the search must look 30 degrees north.
      {"far north", {0, 0}, {{0, 100}, {30, 0}}, 1, 1800.0017},
      // Over the pole, across the date line.
      {"over the pole", {89.5, 0}, {{88, 0}, {89.9, 180}}, 1, 36.0000},
      // One band south of the other and nearer by longitude.
      {"across a band", {40.999, 80}, {{42, 80}, {40.999, 81.3}}, 1, 58.8678},
      // The same place twice: the first of the list.
      {"a tie", {-33.9, -151.2}, {{-33, -151.2}, {-33.9, -151}, {-33.9, -151}}, 1, 9.9602},
      // A position no record holds keeps the search over every station.
      {"off the globe", {40, 80}, {{95, 80}, {40, 81}}, 1, 45.9625},
  };
  for (const Case& c : cases) {
    std::vector<PlacedStation> stations;
    for (const GeoPosition& p : c.at)
      stations.push_back({{"S", {Level(3000, 90, 10), Level(12000, 90, 20)}}, p});
    const std::optional<LegForecast> leg = LegForecastAt(stations, c.middle, c.middle, 6000);
    ASSERT_TRUE(leg) << c.what;
    EXPECT_EQ(leg->station, c.nearest) << c.what;
    EXPECT_NEAR(leg->distanceNm, c.distanceNm, 1e-3) << c.what;
  }
}

TEST(WindsAloftTest, EachLegOfARouteTakesTheNearestStationWithTheAltitude) {
  // Stations a grid over the country, each with a wind of its own; every fifth forecasts
  // only up to 6000 ft. Each leg's station is checked against the nearest found by
  // DistanceNm over every station, and its wind against that station's own forecast.
  std::vector<PlacedStation> stations;
  for (int i = 0; i < 180; ++i) {
    std::vector<AloftLevel> levels{Level(3000, 10 + i % 35 * 10, i % 50)};
    levels.push_back(Level(i % 5 == 0 ? 6000 : 12000, 10 + (i + 7) % 35 * 10, i % 60 + 5, -i % 20));
    stations.push_back({{"S", levels}, {24.0 + (i / 15) * 2.1, 67.0 + (i % 15) * 3.9}});
  }
  RouteForecast forecast{"test", 8500, stations};
  Route route;
  for (int k = 0; k <= 99; ++k)
    SetPointPosition(route.points[static_cast<size_t>(k)], LatitudeText(47.5 - 0.193 * k),
                     LongitudeText(122.3 - 0.414 * k + (k % 7) * 0.9));
  const std::vector<std::optional<LegForecast>> legs = RouteLegForecasts(route, 99, forecast);
  ASSERT_EQ(legs.size(), 99u);
  for (size_t k = 1; k <= 99; ++k) {
    const GeoPosition middle = LegMiddle(DecimalPosition(route.points[k - 1].position),
                                         DecimalPosition(route.points[k].position));
    size_t best = 0;
    for (size_t i = 1; i < stations.size(); ++i)
      if (i % 5 != 0 && (best % 5 == 0 || DistanceNm(middle, stations[i].position) <
                                              DistanceNm(middle, stations[best].position)))
        best = i;
    ASSERT_TRUE(legs[k - 1]) << k;
    EXPECT_EQ(legs[k - 1]->station, best) << k;
    EXPECT_DOUBLE_EQ(legs[k - 1]->distanceNm, DistanceNm(middle, stations[best].position)) << k;
    const std::optional<AloftValue> own = ForecastAt(stations[best].station, 8500);
    ASSERT_TRUE(own);
    EXPECT_EQ(legs[k - 1]->value.wind.direction, own->wind.direction) << k;
    EXPECT_EQ(legs[k - 1]->value.wind.speed, own->wind.speed) << k;
    EXPECT_EQ(legs[k - 1]->value.temperature, own->temperature) << k;
  }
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
