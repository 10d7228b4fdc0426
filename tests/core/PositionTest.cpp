// Positions: the stored texts read into degrees and minutes, values written back as texts,
// and the texts made of what the pilot types. Expected values are the texts' own digits.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/Position.h"

namespace skyplot {
namespace {

TEST(PositionTest, TextsFromTypedDigits) {
  struct Case {
    std::string typed;
    bool latitude;
    std::optional<std::string> stored;
  } cases[] = {
      {"59235", true, "59-23.5"},     {"03010", true, "03-01.0"},
      {"45999", true, "45-99.9"},  // no range check: minutes above 59 are stored
      {"174213", false, "174-21.3"},  {"012018", false, "012-01.8"},
      {"47359", true, "47-35.9"},     {"122199", false, "122-19.9"},
      {"5923", true, std::nullopt},    // too few digits: the form asks again
      {"592351", true, std::nullopt},  // too many
      {"59A35", true, std::nullopt},   // not all digits
      {"01201", false, std::nullopt},  // five digits are not a longitude
      {"", false, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    EXPECT_EQ(c.latitude ? LatTextFromDigits(c.typed) : LonTextFromDigits(c.typed), c.stored);
  }
}

TEST(PositionTest, ReadingsByCharacterPosition) {
  struct Case {
    std::string lat, lon;
    double latDegrees, lonDegrees, latMinutes, lonMinutes, latMinuteDigits, lonMinuteDigits;
  } cases[] = {
      {"59-23.5", "174-21.3", 59, 174, 23.5, 21.3, 23, 21},
      {"03-01.0", "012-01.8", 3, 12, 1.0, 1.8, 1, 1},
      {" 5-00.0", "  7-30.9", 5, 7, 0, 30.9, 0, 30},  // leading blanks skipped
      // A facility stored without a position: spaces read as 0 degrees 0 minutes.
      {"       ", "        ", 0, 0, 0, 0, 0, 0},
      {"", "", 0, 0, 0, 0, 0, 0},
      // Texts cut short read what they have: "47-2" has no tenths, and its last four
      // characters begin with the degrees.
      {"47-2", "122", 47, 122, 47, 122, 2, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("'" + c.lat + "' '" + c.lon + "'");
    const Position p = PositionOfTexts(c.lat, c.lon);
    EXPECT_DOUBLE_EQ(p.latitude.degrees, c.latDegrees);
    EXPECT_DOUBLE_EQ(p.westLongitude.degrees, c.lonDegrees);
    EXPECT_DOUBLE_EQ(p.latitude.minutes, c.latMinutes);
    EXPECT_DOUBLE_EQ(p.westLongitude.minutes, c.lonMinutes);
    EXPECT_DOUBLE_EQ(p.latitude.wholeMinutes, c.latMinuteDigits);
    EXPECT_DOUBLE_EQ(p.westLongitude.wholeMinutes, c.lonMinuteDigits);
  }
}

TEST(PositionTest, DecimalDegreesWestNegativeForDataWrittenOut) {
  const Position p = PositionOfTexts("39-05.3", "094-35.2");
  EXPECT_NEAR(DecimalPosition(p).latitude, 39 + 5.3 / 60, 1e-12);
  EXPECT_NEAR(DecimalPosition(p).westLongitude, 94 + 35.2 / 60, 1e-12);
  EXPECT_NEAR(SignedLatitude(p), 39.088333333, 1e-9);
  EXPECT_NEAR(SignedLongitude(p), -94.586666667, 1e-9);
  EXPECT_EQ(SignedLongitude(PositionOfTexts("00-00.0", "000-00.0")), 0.0);
}

TEST(PositionTest, ValuesWrittenAsTexts) {
  struct Case {
    double value;
    const char *lat, *lon;
  } cases[] = {
      {39 + 5.3 / 60, "39-05.3", "039-05.3"},
      {94 + 35.2 / 60, "94-35.2", "094-35.2"},
      {5.2, "05-12.0", "005-12.0"},             // 12.0 minutes
      {10 + 0.46 / 60, "10-00.5", "010-00.5"},  // rounded half up to tenths
      {10 + 0.44 / 60, "10-00.4", "010-00.4"},
      {40, "40-00.0", "040-00.0"},
      // 59.97 minutes round to 60.0, written as they come; the degrees are not carried.
      {39.9995, "39-60.0", "039-60.0"},
      {-0.5, "00-30.0", "000-30.0"},  // the sign is dropped
      {NAN, "00-00.0", "000-00.0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lat);
    EXPECT_EQ(LatitudeText(c.value), c.lat);
    EXPECT_EQ(LongitudeText(c.value), c.lon);
  }
}

TEST(PositionTest, EveryStoredTextComesBackAsItWas) {
  // Read into decimal degrees and written again, each tenth of a minute of every whole
  // degree keeps its text: the minutes never drift by a tenth in the round trip.
  char lat[16], lon[16];
  for (int degrees = 0; degrees < 180; ++degrees) {
    for (int tenths = 0; tenths < 600; ++tenths) {
      std::snprintf(lat, sizeof lat, "%02d-%02d.%d", degrees % 90, tenths / 10, tenths % 10);
      std::snprintf(lon, sizeof lon, "%03d-%02d.%d", degrees, tenths / 10, tenths % 10);
      const GeoPosition p = DecimalPosition(PositionOfTexts(lat, lon));
      ASSERT_EQ(LatitudeText(p.latitude), lat);
      ASSERT_EQ(LongitudeText(p.westLongitude), lon);
    }
  }
}

TEST(PositionTest, APositionAtATenthOfMinuteIsWhatItsTextsReadAs) {
  // The rounding of a computed point is the written text read back: held against that
  // text path itself over a sweep of each angle's range and past it (steps over a pole), the
  // minutes that round to 60.0, a negative value and values that are no number.
  std::vector<double> values{39.9995,  47.99999, -0.5, 89.99999, 99.99,   100.04,
                             179.9999, 181.5,    1e7,  NAN,      INFINITY};
  for (int step = 0; step <= 20000; ++step) values.push_back(step * 0.0123457);
  for (double v : values) {
    SCOPED_TRACE(v);
    const Position viaText = PositionOfTexts(LatitudeText(v), LongitudeText(v));
    const Position p = PositionAtTenthOfMinute({v, v});
    for (const auto& [got, want] : {std::pair{p.latitude, viaText.latitude},
                                    std::pair{p.westLongitude, viaText.westLongitude}}) {
      ASSERT_EQ(got.degrees, want.degrees);
      ASSERT_EQ(got.minutes, want.minutes);
      ASSERT_EQ(got.wholeMinutes, want.wholeMinutes);
    }
  }
}

}  // namespace
}  // namespace skyplot
