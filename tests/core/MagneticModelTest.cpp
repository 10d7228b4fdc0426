#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

#include "core/MagneticModel.h"
#include "core/Position.h"
#include "core/Vartn.h"
#include "tests/core/Wmm2025TestValues.h"

namespace skyplot {
namespace {

using testing::kWmm2025TestValues;
using testing::WmmTestValue;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfinity = std::numeric_limits<double>::infinity();

// Angles are published to 0.01 degree, so a right answer lies within half of that; the
// field to a millionth of a nanotesla, which NOAA's own evaluation meets to a thousandth.
constexpr double kAngleTolerance = 0.0051;  // [deg]
constexpr double kFieldTolerance = 0.01;    // [nT]

TEST(MagneticModelTest, EveryNoaaTestValue) {
  for (const WmmTestValue& v : kWmm2025TestValues) {
    SCOPED_TRACE(::testing::Message() << v.year << " " << v.heightKm << " km " << v.latitude
                                      << " N " << v.longitude << " E");
    const MagneticField f = MagneticFieldAt(v.latitude, v.longitude, v.year, v.heightKm);
    EXPECT_NEAR(f.north, v.north, kFieldTolerance);
    EXPECT_NEAR(f.east, v.east, kFieldTolerance);
    EXPECT_NEAR(f.down, v.down, kFieldTolerance);
    EXPECT_NEAR(f.Horizontal(), v.horizontal, kFieldTolerance);
    EXPECT_NEAR(f.Total(), v.total, kFieldTolerance);
    EXPECT_NEAR(f.Inclination(), v.inclination, kAngleTolerance);
    EXPECT_NEAR(f.Declination(), v.declination, kAngleTolerance);
    EXPECT_DOUBLE_EQ(MagneticDeclination(v.latitude, v.longitude, v.year, v.heightKm),
                     f.Declination());
  }
}

TEST(MagneticModelTest, CoversFrom2025UpTo2030) {
  struct Case {
    double year;
    bool covered;
  } cases[] = {
      {2024.9999999, false}, {2025.0, true},     {2027.5, true},
      {2029.9999999, true},  {2030.0, false},    {1990.0, false},
      {kNaN, false},         {kInfinity, false}, {-kInfinity, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.year);
    EXPECT_EQ(MagneticModelCovers(c.year), c.covered);
    if (c.covered) {
      EXPECT_NO_THROW(MagneticDeclination(47.45, -122.31, c.year));
    } else {
      EXPECT_THROW(MagneticDeclination(47.45, -122.31, c.year), std::out_of_range);
    }
  }
}

TEST(MagneticModelTest, RefusesWhatIsNoPlaceAndSaysWhat) {
  struct Case {
    const char* name;
    double latitude, longitude, year, heightKm;
    const char* quoted;  // what the message names
  } cases[] = {
      {"north of the pole", 90.5, -120, 2026, 0, "90.5"},
      {"south of the pole", -91, -120, 2026, 0, "-91"},
      {"latitude NaN", kNaN, -120, 2026, 0, "latitude"},
      {"longitude infinite", 45, kInfinity, 2026, 0, "longitude"},
      {"height NaN", 45, -120, 2026, kNaN, "height"},
      {"the year after", 45, -120, 2030, 0, "2030"},
      {"the year before", 45, -120, 2024.5, 0, "2024.5"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    try {
      MagneticFieldAt(c.latitude, c.longitude, c.year, c.heightKm);
      ADD_FAILURE() << "no exception";
    } catch (const std::out_of_range& e) {
      EXPECT_NE(std::string(e.what()).find(c.quoted), std::string::npos) << e.what();
    }
  }
}

TEST(MagneticModelTest, EastIsPositiveAndLongitudesWrap) {
  // Seattle lies about 15 degrees east of the agonic line's westward bend: an easterly
  // declination; Maine, on the other side of it, a westerly one.
  const double seattle = MagneticDeclination(47.45, -122.31, 2026.0);
  EXPECT_GT(seattle, 14);
  EXPECT_LT(seattle, 16);
  EXPECT_LT(MagneticDeclination(44.8, -68.8, 2026.0), -12);
  // The same meridian however it is written.
  for (const double alias : {237.69, -482.31, 597.69}) {
    SCOPED_TRACE(alias);
    EXPECT_NEAR(MagneticDeclination(47.45, alias, 2026.0), seattle, 1e-9);
  }
}

TEST(MagneticModelTest, HeightAndDateMoveTheField) {
  // The default height is the ellipsoid; height and date are not ignored.
  EXPECT_EQ(MagneticDeclination(61.17, -150.0, 2027.0),
            MagneticDeclination(61.17, -150.0, 2027.0, 0));
  const MagneticField ground = MagneticFieldAt(61.17, -150.0, 2027.0);
  const MagneticField aloft = MagneticFieldAt(61.17, -150.0, 2027.0, 3.0);
  // The dipole weakens as (a/r)^3: about 0.14 % for every 3 km.
  EXPECT_NEAR(aloft.Total() / ground.Total(), std::pow(6371.2 / 6374.2, 3), 2e-4);
  EXPECT_NE(MagneticDeclination(61.17, -150.0, 2029.9), ground.Declination());
}

TEST(MagneticModelTest, AtThePoleTheMeridianGivesNorth) {
  // At the pole every direction is south; north is taken along the given meridian, so the
  // declination turns with the longitude and is the limit of the places just below.
  const double d0 = MagneticDeclination(90, -100, 2026.0);
  ASSERT_TRUE(std::isfinite(d0));
  EXPECT_NEAR(d0, MagneticDeclination(89.99999, -100, 2026.0), 1e-3);
  const double d30 = MagneticDeclination(90, -70, 2026.0);
  EXPECT_NEAR(std::remainder(d30 - d0 - 30, 360.0), 0, 1e-6);
  EXPECT_TRUE(std::isfinite(MagneticDeclination(-90, 0, 2026.0)));
}

TEST(MagneticModelTest, VariationCountsWestPositiveAsTheChartDoes) {
  struct Case {
    const char* name;
    double latitude, westLongitude;
  } cases[] = {
      {"Seattle, easterly", 47, 122},  {"Maine, westerly", 45, 69}, {"Fairbanks", 65, 148},
      {"the 180th meridian", 52, 180}, {"the pole", 90, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const double declination = MagneticDeclination(c.latitude, -c.westLongitude, 2027.25);
    EXPECT_FLOAT_EQ(MagneticVariation(c.latitude, c.westLongitude, 2027.25),
                    static_cast<float>(-declination));
  }
  // Where the model has no answer the chart's answer outside its grid stands: 0.
  EXPECT_EQ(MagneticVariation(95, 122, 2027.25), 0.0f);
  EXPECT_EQ(MagneticVariation(kNaN, 122, 2027.25), 0.0f);
  EXPECT_EQ(MagneticVariation(47, kInfinity, 2027.25), 0.0f);
  EXPECT_EQ(MagneticVariation(47, 122, 2030.0), 0.0f);
}

TEST(MagneticModelTest, TheLegTakesTheChartAtWholeDegreesAndTheModelAtThePoint) {
  MagVarTable chart;
  LoadMagVarTable(chart);
  MagVarTable model = chart;
  model.modelYear = 2026.5;
  struct Case {
    const char* lat;
    const char* lon;
    float wholeLat, wholeLon;  // the chart's lookup: minutes above 30 add a degree
    double north, west;        // the texts' degrees and minutes over 60
  } cases[] = {
      {"47-27.0", "122-18.5", 47, 122, 47 + 27.0 / 60, 122 + 18.5 / 60},
      {"47-30.9", "122-31.0", 47, 123, 47 + 30.9 / 60, 122 + 31.0 / 60},
      // Fairbanks, where the chart holds no value
      {"64-48.0", "147-52.0", 65, 148, 64 + 48.0 / 60, 147 + 52.0 / 60},
      // what a form lets through: 0 from either
      {"99-99.9", "999-99.9", 100, 1000, 99 + 99.9 / 60, 999 + 99.9 / 60},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.lat << " " << c.lon);
    const Position at = PositionOfTexts(c.lat, c.lon);
    EXPECT_EQ(VariationAt(chart, at), LookupMagVar(chart, c.wholeLat, c.wholeLon));
    EXPECT_NEAR(VariationAt(model, at), MagneticVariation(c.north, c.west, 2026.5), 1e-6);
  }
  // Fairbanks: the model's easterly variation where the chart has nothing.
  EXPECT_LT(VariationAt(model, PositionOfTexts("64-48.0", "147-52.0")), -10);
  EXPECT_EQ(VariationAt(model, PositionOfTexts("99-99.9", "999-99.9")), 0.0f);
}

TEST(MagneticModelTest, DecimalYearCountsDaysFromNewYear) {
  struct Case {
    int year, month, day;
    double decimalYear;
  } cases[] = {
      {2025, 1, 1, 2025.0},
      {2025, 7, 2, 2025 + 182 / 365.0},
      {2025, 12, 31, 2025 + 364 / 365.0},
      {2028, 3, 1, 2028 + 60 / 366.0},  // after a 29 February
      {2028, 12, 31, 2028 + 365 / 366.0},
      {2029, 3, 1, 2029 + 59 / 365.0},
      {2100, 3, 1, 2100 + 59 / 365.0},  // a century, no leap year
      {2000, 3, 1, 2000 + 60 / 366.0},  // every fourth century is one
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.year << "-" << c.month << "-" << c.day);
    EXPECT_DOUBLE_EQ(DecimalYear(c.year, c.month, c.day), c.decimalYear);
  }
  struct Bad {
    int year, month, day;
  } bad[] = {{2025, 0, 1},  {2025, 13, 1}, {2025, 1, 0},
             {2025, 1, 32}, {2029, 2, 29}, {2027, 4, 31}};
  for (const Bad& b : bad) {
    SCOPED_TRACE(::testing::Message() << b.year << "-" << b.month << "-" << b.day);
    EXPECT_THROW(DecimalYear(b.year, b.month, b.day), std::invalid_argument);
  }
  EXPECT_NO_THROW(DecimalYear(2028, 2, 29));
}

}  // namespace
}  // namespace skyplot
