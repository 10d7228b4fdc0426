// Winds split from their DDDSSS texts, the 66 knots to 76 mph ratio and course texts.
#include <gtest/gtest.h>

#include <string>

#include "core/Error.h"
#include "core/SpeedConversion.h"
#include "core/Units.h"
#include "core/Wind.h"
#include "tests/support/FileTestSupport.h"

namespace skyplot {
namespace {

TEST(WindTest, SplitAndRead) {
  struct Case {
    std::string text;
    std::string direction, speed;
    int directionValue, speedValue;
  } cases[] = {
      {"270020", "270", "020", 270, 20},
      {kCalmWind, "000", "000", 0, 0},
      {"36", "36", "36", 36, 36},       // shorter than its layout: both parts see it whole
      {"", "", "", 0, 0},               // no wind text at all reads calm
      {"   005", "   ", "005", 0, 5},   // a blank direction reads 0
      {"0904.5", "090", "4.5", 90, 4},  // 4.5 rounds to the even 4
      {"0905.5", "090", "5.5", 90, 6},  // 5.5 to the even 6
      {"1234567", "123", "567", 123, 567},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("'" + c.text + "'");
    const WindTexts parts = SplitWind(c.text);
    EXPECT_EQ(parts.direction, c.direction);
    EXPECT_EQ(parts.speed, c.speed);
    const Wind w = WindOfText(c.text);
    EXPECT_EQ(w.direction, c.directionValue);
    EXPECT_EQ(w.speed, c.speedValue);
  }
  // A garbled text cannot overflow: three characters can still say 9 * 10^9.
  EXPECT_EQ(WindOfText("9e9").direction, 32767);
  EXPECT_EQ(WindOfText("9e9").speed, 32767);
}

TEST(UnitsTest, SixtySixKnotsAreSeventySixMph) {
  EXPECT_EQ(MphFromKnots(66), 76);
  EXPECT_EQ(KnotsFromMph(76), 66);
  // Divided first, then multiplied: 20 / 66 * 76 = 23.0303...
  EXPECT_NEAR(static_cast<double>(MphFromKnots(20)), 23.030303, 1e-6);
  EXPECT_NEAR(static_cast<double>(KnotsFromMph(100)), 86.842105, 1e-6);
  EXPECT_EQ(SpeedUnitOfText("mph"), SpeedUnit::Mph);
  EXPECT_EQ(SpeedUnitOfText("knots"), SpeedUnit::Knots);
  EXPECT_EQ(SpeedUnitOfText("MPH"), SpeedUnit::Knots);  // only the exact text is mph
  EXPECT_EQ(DistanceUnitText(SpeedUnit::Mph), "sm");
  EXPECT_EQ(DistanceUnitText(SpeedUnit::Knots), "nm");
  EXPECT_EQ(NauticalMiles({76, SpeedUnit::Mph}), 66);
  EXPECT_EQ(NauticalMiles({100, SpeedUnit::Knots}), 100);
}

TEST(UnitsTest, AirspeedRoundsHalfToEvenIntoSixteenBits) {
  EXPECT_EQ(AirspeedInKnots(120), 104);  // 120 / 76 * 66 = 104.2
  EXPECT_EQ(AirspeedInMph(104), 120);    // 104 / 66 * 76 = 119.76
  EXPECT_EQ(AirspeedInKnots(19), 16);    // 16.5: the even neighbour
  EXPECT_EQ(AirspeedInKnots(57), 50);    // 49.5: the even neighbour
  EXPECT_EQ(AirspeedInMph(-66), -76);
  testing::ExpectSkyError(ErrorCode::Overflow,
                          [] { AirspeedInMph(30000); });  // 34545 mph do not fit
}

TEST(UnitsTest, CourseTexts) {
  EXPECT_EQ(CourseText({5}), "005");
  EXPECT_EQ(CourseText({0}), "000");
  EXPECT_EQ(CourseText({90}), "090");
  EXPECT_EQ(CourseText({360}), "360");
  EXPECT_EQ(CourseText({1234}), "1234");
}

}  // namespace
}  // namespace skyplot
