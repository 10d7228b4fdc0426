#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "core/Position.h"
#include "exchange/OurAirportsFields.h"

namespace skyplot {
namespace {

TEST(OurAirportsFieldsTest, NamesReadAsInPilotsDirectories) {
  struct Case {
    const char* csv;
    const char* name;
  } cases[] = {
      // SEATTLE-TACOMA INTL is 19: cut at the last blank or hyphen within the 16
      {"Seattle–Tacoma International Airport", "SEATTLE-TACOMA"},
      {"Spokane International Airport", "SPOKANE INTL"},
      {"Olympia Regional Airport", "OLYMPIA RGNL"},
      {"Bremerton National Airport", "BREMERTON NATL"},
      {"Walla Walla Regional Airport", "WALLA WALLA RGNL"},                   // exactly 16
      {"Boeing Field King County International Airport", "BOEING FLD KING"},  // cut, no blank
      {"Pullman–Moscow Regional Airport", "PULLMAN-MOSCOW"},
      {"Skagit Regional", "SKAGIT RGNL"},
      {"Ephrata Municipal Airport", "EPHRATA MUNI"},
      {"Arlington Memorial Field (Municipal)", "ARLINGTON MEML"},
      {"Tacoma Narrows (Municipal)", "TACOMA NARROWS"},
      {"Hood River (Municipal) Airport", "HOOD RIVER"},
      {"McChord Air Force Base", "MCCHORD AFB"},
      {"Naval Air Station Whidbey Island", "NAS WHIDBEY"},  // 11 kept
      // Hyphenated words are split for the abbreviations: NORTH ISLAND NAS-HALSEY FLD
      {"North Island Naval Air Station-Halsey Field", "NORTH ISLAND NAS"},
      {"Memorial-Field", "MEML-FLD"},
      {"Ab - Cd  Field", "AB - CD FLD"},
      {"A--B Field", "A--B FLD"},
      {"Abcdefghijklmnopqrstu", "ABCDEFGHIJKLMNOP"},  // no boundary within 16: cut there
      {"Abcdefghijklmnop-Qrs", "ABCDEFGHIJKLMNOP"},   // the hyphen right after the 16th
      {"Fieldstone Airpark", "FIELDSTONE"},           // a word only matches whole
      {"Airport Road Field", "AIRPORT ROAD FLD"},     // only a closing AIRPORT goes
      {"Airport", "AIRPORT"},                         // not when it is the whole name
      {"  Spaced \t out  Field ", "SPACED OUT FLD"},
      {"Québec/Jean Lesage International Airport", "QUEBEC/JEAN"},
      {"São Paulo–Guarulhos International Airport", "SAO PAULO-GUARUL"},  // a word cut keeps 10
      {"Portland Hillsboro Airport", "PORTLAND HILLSBO"},  // not a PORTLAND Troutdale is too
      {"Zürich Straße", "ZURICH STRASSE"},
      {"Łódź Władysław Reymont Airport", "LODZ WLADYSLAW"},
      {"Līhuʻe Airport", "LIHU'E"},          // macron, okina
      {"O’Hare “Intl”", "O'HARE \"INTL\""},  // curly quotes
      {"Me\xCC\x81xico", "MEXICO"},          // e and a combining accent
      {"東京国際空港", ""},                  // no Latin letters at all
      {"\xFF"
       "AB\xC3",
       "AB"},  // bytes that are no UTF-8
      {
          "\xE2\x82",
          "",
      },  // a sequence cut short at the end
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.csv);
    EXPECT_EQ(FacilityName(c.csv), c.name);
  }
}

// The type is added whole or not at all: BATTLE GROUND has 13 characters, and a blank and VORTAC
// would make 20. The name alone is still cut at 16.
TEST(OurAirportsFieldsTest, NavaidNamesCarryTheirTypeWhereItFits) {
  struct Case {
    const char *name, *type, *expected;
  } cases[] = {
      {"Seattle", "VORTAC", "SEATTLE VORTAC"},
      {"Portland", "VOR-DME", "PORTLAND VOR-DME"},   // 16 exactly
      {"Battle Ground", "VORTAC", "BATTLE GROUND"},  // 20 would not fit
      {"Very Long Navaid Name Here", "NDB", "VERY LONG NAVAID"},
      {"Nolla", "", "NOLLA"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(NavaidName(c.name, c.type), c.expected);
  }
}

// The region gives the state when the country is US or CA and the region begins with that same
// code; a rest such as U-A, or none, does not count. Otherwise the country stands in, in capitals.
// The match is case-sensitive: us with us-wa gives US, not WA.
TEST(OurAirportsFieldsTest, StateComesFromTheRegionInTheUnitedStatesAndCanada) {
  struct Case {
    const char *country, *region, *state;
  } cases[] = {
      {"US", "US-WA", "WA"},  {"CA", "CA-BC", "BC"},  {"GB", "GB-ENG", "GB"},
      {"MX", "MX-BCN", "MX"}, {"US", "US-U-A", "US"},  // OurAirports' "unassigned"
      {"CA", "CA-", "CA"},    {"US", "CA-BC", "US"},   // a region of another country
      {"us", "us-wa", "US"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.country) + " " + c.region);
    EXPECT_EQ(StateOf(c.country, c.region), c.state);
  }
}

// Rounding must carry into the degrees: 45 degrees 59.96 minutes is 27599.6 tenths, which round to
// 27600 and read 46-00.0, not 45-60.0.
TEST(OurAirportsFieldsTest, PositionsRoundToTheTenthOfAMinute) {
  struct Case {
    double degrees;
    // No value means the position has no text: a latitude above 90, a longitude above 180 or a
    // negative number. West longitudes, negative in the files, are given here as positive degrees.
    std::optional<std::string> lat, lon;
  } cases[] = {
      // 47.449162 * 60 = 26.94972 minutes
      {47.449162, "47-26.9", "047-26.9"},
      // typed 47359 in the form: 47 + 35.9 / 60
      {47 + 35.9 / 60, "47-35.9", "047-35.9"},
      // 122.311134: 18.66804 minutes; only a longitude can be that large
      {122.311134, std::nullopt, "122-18.7"},
      // 59.96 minutes round to 60.0: the next degree
      {45 + 59.96 / 60, "46-00.0", "046-00.0"},
      {47.99999, "48-00.0", "048-00.0"},
      // 59.94 minutes stay in the degree
      {45 + 59.94 / 60, "45-59.9", "045-59.9"},
      // a half tenth rounds up: 0.05 minutes
      {0.05 / 60 + 1e-12, "00-00.1", "000-00.1"},
      {0, "00-00.0", "000-00.0"},
      {90, "90-00.0", "090-00.0"},
      {180, std::nullopt, "180-00.0"},
      {0.461941, "00-27.7", "000-27.7"},  // Heathrow's longitude: 27.71646 minutes
      {-0.1, std::nullopt, std::nullopt},
      {180.01, std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.degrees);
    EXPECT_EQ(NearestTenthLatitudeText(c.degrees), c.lat);
    EXPECT_EQ(NearestTenthLongitudeText(c.degrees), c.lon);
  }
}

// The four characters include the minus sign, so -999 fits and -1000 does not. Rounding comes
// first: 9999.5 becomes 10000 and stays blank, since a cut number would state another height.
TEST(OurAirportsFieldsTest, ElevationFitsFourCharactersOrStaysBlank) {
  struct Case {
    double feet;
    const char* text;
  } cases[] = {
      {433, "433"}, {0, "0"},       {12.5, "13"},   {9999.4, "9999"}, {9999.5, ""},
      {13325, ""},  {-210, "-210"}, {-999, "-999"}, {-1000, ""},      {-0.4, "0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.feet);
    EXPECT_EQ(ElevationText(c.feet), c.text);
  }
}

// LOWER/HIGH has ten characters, so the first end stands alone. When that end itself exceeds
// eight, as ABCDEFGHI does, the field stays blank even though the other end would fit.
TEST(OurAirportsFieldsTest, RunwaysAreTheTwoEndsInEightCharacters) {
  struct Case {
    const char *low, *high, *text;
  } cases[] = {
      {"16L", "34R", "16L/34R"}, {"09", " 27 ", "09/27"},    {"H1", "", "H1"},
      {"N", "S", "N/S"},         {"lower", "high", "LOWER"},  // the pair would be 10
      {"", "36", "36"},          {"ABCDEFGHI", "1", ""},     {"", "", ""},
      {"18W", "36W", "18W/36W"}, {"1234", "5678", "1234"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.low) + "/" + c.high);
    EXPECT_EQ(RunwayText(c.low, c.high), c.text);
  }
}

// Decimals are cut, not rounded: 118.275 has seven characters and becomes 118.27. Megahertz keep
// one decimal, so 118000 reads 118.0, while 373000 in kilohertz reads 373. 12345.6 would have to
// lose its first decimal and is left blank instead.
TEST(OurAirportsFieldsTest, FrequenciesFitSixCharactersByCuttingDecimals) {
  struct Case {
    int64_t thousandths;
    bool megahertz;
    const char* text;
  } cases[] = {
      {122950, true, "122.95"}, {119900, true, "119.9"},
      {116800, true, "116.8"},  {118000, true, "118.0"},
      {118275, true, "118.27"},  // 25 kHz: the last digit goes
      {121725, true, "121.72"}, {1234500, true, "1234.5"},
      {12345600, true, ""},     {0, true, ""},
      {-5, true, ""},           {23660, true, "23.66"},
      {373000, false, "373"},   {415500, false, "415.5"},
      {1625000, false, "1625"}, {123456789, false, ""},
      {1234567000, false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.thousandths);
    EXPECT_EQ(FrequencyText(c.thousandths, c.megahertz), c.text);
  }
}

// An empty field gives no value and so stays distinct from 0. The words nan and inf, which C's
// strtod accepts, are refused, as is a number too large for a double.
TEST(OurAirportsFieldsTest, NumberFieldTakesOnlyAWholeNumber) {
  struct Case {
    const char* field;
    std::optional<double> value;
  } cases[] = {
      {"47.5", 47.5},        {" -122.25 ", -122.25},  {"+5", 5},
      {"1e3", 1000},         {"", std::nullopt},      {"  ", std::nullopt},
      {"abc", std::nullopt}, {"47.5x", std::nullopt}, {"4 7", std::nullopt},
      {"nan", std::nullopt}, {"inf", std::nullopt},   {"1e999", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field);
    EXPECT_EQ(NumberField(c.field), c.value);
  }
}

// Positions are rounded from the decimal text as published: a tie of a tenth of a minute
// rounds away from zero as written, where the binary double of the text lies just below it
// (5.8725 * 600 is 3523.4999999999995 in doubles) and would round down.
TEST(OurAirportsFieldsTest, DegreesRoundFromTheirDecimalText) {
  struct Case {
    const char* field;
    std::optional<std::string> text;  // the latitude text, or the longitude's for one below 0
  } cases[] = {
      {"5.8725", "05-52.4"},         // 52.35 minutes: a tie, up
      {"47.0425", "47-02.6"},        // 2.55 minutes: a tie, up
      {"-122.5025", "122-30.2"},     // 30.15 minutes west: a tie, away from zero
      {"47.04249999", "47-02.5"},    // just below the tie
      {"47.0425000001", "47-02.6"},  // just above it
      {"47.449162", "47-26.9"},      // 26.94972 minutes
      {"47.99999", "48-00.0"},       // 59.9994 minutes: the next degree
      {" +47.5 ", "47-30.0"},        // blanks and a plus sign, as NumberField takes them
      {"47", "47-00.0"},             // no point
      {"47.", "47-00.0"},            // a point and no decimals
      {".5", "00-30.0"},             // no whole degrees
      {"0.0025", "00-00.2"},         // 0.15 minutes: a tie, up
      {"1.25e1", "12-30.0"},         // an exponent: the value read
      {"abc", std::nullopt},
      {"", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field);
    const std::optional<double> degrees = DegreesField(c.field);
    ASSERT_EQ(degrees.has_value(), c.text.has_value());
    if (!degrees) continue;
    EXPECT_EQ(
        *degrees < 0 ? NearestTenthLongitudeText(-*degrees) : NearestTenthLatitudeText(*degrees),
        c.text);
  }
  // A position that rounds to the equator or the prime meridian keeps its side.
  EXPECT_LT(*DegreesField("-0.00001"), 0);
  EXPECT_GT(*DegreesField("0.00001"), 0);
}

}  // namespace
}  // namespace skyplot
