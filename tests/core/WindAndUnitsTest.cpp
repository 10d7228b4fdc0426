// Winds split from their DDDSSS texts, the 66 knots to 76 mph ratio and course texts.
#include <gtest/gtest.h>

#include <string>

#include "core/ActiveAircraft.h"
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
  EXPECT_EQ(DistanceUnitText(SpeedUnit::Mph), "sm");
  EXPECT_EQ(DistanceUnitText(SpeedUnit::Knots), "nm");
  EXPECT_EQ(NauticalMiles({76, SpeedUnit::Mph}), 66);
  EXPECT_EQ(NauticalMiles({100, SpeedUnit::Knots}), 100);
}

TEST(UnitsTest, TheTableTextsOfTheUnitsAreReadOnceAndWrittenBack) {
  // Only the texts the initialization menu writes name a unit; an entry never filled in (or
  // one edited by hand) has none, and is flown in knots with fuel in gallons.
  EXPECT_EQ(SpeedUnitOfText("mph"), SpeedUnit::Mph);
  EXPECT_EQ(SpeedUnitOfText("knots"), SpeedUnit::Knots);
  EXPECT_EQ(SpeedUnitOfText("MPH"), std::nullopt);
  EXPECT_EQ(SpeedUnitOfText(""), std::nullopt);
  EXPECT_EQ(FuelUnitOfText("gph"), FuelUnit::Gph);
  EXPECT_EQ(FuelUnitOfText("pph"), FuelUnit::Pph);
  EXPECT_EQ(FuelUnitOfText("lbs"), std::nullopt);
  for (const char* text : {"mph", "knots", ""})
    EXPECT_EQ(SpeedUnitText(SpeedUnitOfText(text)), text);
  for (const char* text : {"gph", "pph", ""}) EXPECT_EQ(FuelUnitText(FuelUnitOfText(text)), text);
  EXPECT_EQ(FuelQuantityText(FuelUnit::Pph), "lbs");
  EXPECT_EQ(FuelQuantityText(FuelUnit::Gph), "gals");
  EXPECT_EQ(FuelQuantityText(std::nullopt), "gals");
  ActiveAircraft none;
  EXPECT_EQ(none.LegSpeedUnit(), SpeedUnit::Knots);
}

TEST(WindTest, PartsAreWrittenInThreeDigits) {
  struct Case {
    Wind wind;
    const char *direction, *speed;
  } cases[] = {
      {{}, "000", "000"},       // calm, as the no-wind plan prints it
      {{5, 12}, "005", "012"},  // leading zeros, as the questions fill them in
      {{360, 999}, "360", "999"},
      {{-7, 1234}, "-007", "1234"},  // only from a garbled text: still all of its digits
  };
  for (const Case& c : cases) {
    EXPECT_EQ(WindDirectionText(c.wind), c.direction);
    EXPECT_EQ(WindSpeedText(c.wind), c.speed);
  }
  // Typed and read back, a wind prints as it was typed.
  for (const char* typed : {"270020", "000005", "360999"})
    EXPECT_EQ(WindDirectionText(WindOfText(typed)) + WindSpeedText(WindOfText(typed)), typed);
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
  EXPECT_EQ(CourseText({999}), "999");
  EXPECT_EQ(CourseText({1234}), "1234");
  EXPECT_EQ(CourseText({-7}), "-007");  // only from a garbled variation
}

}  // namespace
}  // namespace skyplot
