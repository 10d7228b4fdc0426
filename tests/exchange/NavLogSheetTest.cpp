#include <gtest/gtest.h>

#include <sstream>
#include <tuple>

#include "core/FlightLogData.h"
#include "exchange/NavLogSheet.h"
#include "tests/core/CoreFixtures.h"
#include "tests/exchange/ExchangeTestSupport.h"

namespace skyplot {
namespace {

// Boeing Field, a waypoint whose name holds a comma, Portland: TAS 120 knots, 9.5 gph.
struct Sheet {
  Route route;
  ActiveAircraft aircraft{"C172", 120, SpeedUnit::Knots, 9.5F, FuelUnit::Gph};
  MagVarTable chart = Chart();
  FlightLogData log;
  NavLogPlan plan;

  Sheet() {
    route.points[0] = Point("BOEING FIELD", "BFI", "47-27.0", "122-18.5");
    route.points[1] = Point("KELSO, SW WA", "KLS", "46-07.1", "122-53.9", "270015");
    route.points[1].freqOrElevation = "VRP   ";
    route.points[2] = Point("PORTLAND", "PDX", "45-35.3", "122-36.0", "270015");
    route.destinationIndex = 2;
    log = ComputeFlightLog(route, aircraft, ChartVariation(chart));
    for (int k = 0; k < 3; ++k)
      plan.points.push_back(PositionOfTexts(route.points[static_cast<size_t>(k)].latText,
                                            route.points[static_cast<size_t>(k)].lonText));
    plan.winds = {Wind{270, 15}, Wind{270, 15}};
    plan.departure = 23 * 60 + 50;  // the ETAs run past midnight
  }
  NavLogSheet Build() const {
    const NavLog nav = ComputeNavLog(log, {{120, SpeedUnit::Knots}, 9.5F}, plan);
    return BuildNavLogSheet(route, aircraft, log, nav, plan, {"2027-01-03", "chart", "", "", ""},
                            {});
  }
};

TEST(NavLogSheetTest, CsvRowsTopsAndQuoting) {
  Sheet s;
  s.plan.altitude = 6500;
  s.plan.climb = ClimbProfile{500, 80, 12};
  s.plan.descent = ClimbProfile{500, 110, 7};
  s.plan.fuelOnBoard = 40;
  const std::string csv = WriteNavLogCsv(s.Build());
  const auto rows = testing::ParseCsv(csv);
  ASSERT_GE(rows.size(), 5U);
  std::vector<std::string> order;
  for (size_t k = 1; k < 5; ++k) order.push_back(rows[k][0]);
  // The climb (13 minutes, some 17 nm) ends within the first leg of 83.5 nm, the descent
  // (some 24 nm) starts in the second of 34.2 nm.
  EXPECT_EQ(order, (std::vector<std::string>{"TOC", "KELSO, SW WA", "TOD", "PORTLAND"}));
  EXPECT_NE(csv.find("\r\n\"KELSO, SW WA\",KLS,VRP,"), std::string::npos);
  // tc 197 (the leg's arithmetic in Python), variation at Boeing Field 20.2 E.
  EXPECT_EQ(rows[2][kNavTc], "197");
  EXPECT_EQ(rows[2][kNavVar], "20.2E");
  EXPECT_EQ(rows[2][kNavMc], "176");
  EXPECT_EQ(rows[2][kNavAltRule], "odd");  // 6,500 ft on 176: the course wants odd + 500
  EXPECT_EQ(rows[1][kNavAltitude], "6500");
  // 23:50 and more than ten minutes is after midnight.
  EXPECT_EQ(rows[2][kNavEta].substr(0, 3), "00:");
}

// What the text sheet says at its top and beside its rows, the csv says in its cells: the
// alternate's leg in its checkpoint, an altitude the route is too short for in a row of
// its own where the top of climb would stand.
TEST(NavLogSheetTest, CsvMarksTheAlternateAndAnUnreachableAltitude) {
  Sheet s;
  s.route.points[3] = Point("TROUTDALE", "TTD", "45-33.0", "122-24.1", "270015");
  s.route.alternateRecord = 3;
  s.log = ComputeFlightLog(s.route, s.aircraft, ChartVariation(s.chart));
  s.plan.points.push_back(PositionOfTexts("45-33.0", "122-24.1"));
  s.plan.winds.push_back(Wind{270, 15});
  s.plan.altitude = 24500;
  s.plan.climb = ClimbProfile{200, 80, 12};  // two hours up, some 155 nm of 118
  const NavLogSheet sheet = s.Build();
  const auto rows = testing::ParseCsv(WriteNavLogCsv(sheet));
  ASSERT_GE(rows.size(), 5U);
  EXPECT_EQ(rows[0].size(), kNavColumnCount);
  std::vector<std::string> checkpoints, idents;
  for (size_t k = 1; k < 5; ++k) {
    EXPECT_EQ(rows[k].size(), kNavColumnCount);
    checkpoints.push_back(rows[k][kNavCheckpoint]);
    idents.push_back(rows[k][kNavIdent]);
  }
  ASSERT_EQ(checkpoints[0].rfind("ALTITUDE CANNOT BE REACHED: climb ", 0), 0U) << checkpoints[0];
  EXPECT_EQ(rows[1][kNavAltitude], "24500");
  EXPECT_EQ(rows[1][kNavLegDist], "");
  EXPECT_EQ(checkpoints[3], "ALT TROUTDALE");
  EXPECT_EQ(idents, (std::vector<std::string>{"", "KLS", "PDX", "TTD"}));
  // The text sheet says the altitude at the top only, and names the alternate's row once.
  const std::string text = WriteNavLogText(sheet);
  EXPECT_EQ(text.find("ALTITUDE CANNOT BE REACHED"), text.rfind("ALTITUDE CANNOT BE REACHED"));
  EXPECT_NE(text.find("\nALT TROUTDALE TTD"), std::string::npos) << text;
}

TEST(NavLogSheetTest, TextFitsEightyColumnsAndWarns) {
  Sheet s;
  s.plan.fuelOnBoard = 5;  // far below the trip and reserve
  s.plan.altitude = 24500;
  s.plan.climb = ClimbProfile{200, 80, 12};  // two hours up, some 155 nm of 118
  const NavLogSheet sheet = s.Build();
  const std::string text = WriteNavLogText(sheet);
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    SCOPED_TRACE(line);
    EXPECT_LE(line.size(), 80U);
  }
  EXPECT_NE(text.find("*** FUEL BELOW RESERVE: margin -"), std::string::npos);
  EXPECT_NE(text.find("below the reserve from KLS"), std::string::npos);
  EXPECT_NE(text.find("*** ALTITUDE CANNOT BE REACHED"), std::string::npos);
  EXPECT_NE(text.find("RESERVE!"), std::string::npos);
}

TEST(NavLogSheetTest, ALegThatCannotBeFlownIsSaidAndGivesNoMargin) {
  Sheet s;
  // KLS to PDX: course 158.5 true (great circle in Python); a wind from 159 at 130 knots
  // against 120 of airspeed leaves a ground speed of -10.0 (the wind triangle in Python).
  s.route.points[2].wind = Wind{159, 130};
  s.log = ComputeFlightLog(s.route, s.aircraft, ChartVariation(s.chart));
  s.plan.winds[1] = Wind{159, 130};
  s.plan.fuelOnBoard = 20;
  const NavLogSheet sheet = s.Build();
  ASSERT_FALSE(sheet.warnings.empty());
  EXPECT_EQ(sheet.warnings.front(),
            "CANNOT BE FLOWN: the ground speed is not positive on leg KLS-PDX (GS -10 knots)");
  const std::string csv = WriteNavLogCsv(sheet);
  // The csv says it before the legs, in a row of its own.
  const auto rows = testing::ParseCsv(csv);
  ASSERT_GE(rows.size(), 4U);
  EXPECT_EQ(rows[1][kNavCheckpoint], sheet.warnings.front());
  EXPECT_EQ(rows[2][kNavIdent], "KLS");
  // The first leg's trip part is known, the second's is not: no trip, required or margin.
  EXPECT_NE(csv.find("\r\nitem,quantity\r\ntaxi,0.0\r\ntrip,\r\nalternate,0.0\r\n"
                     "reserve,4.8\r\nrequired,\r\non_board,20.0\r\nmargin,\r\n"
                     "cannot_be_flown,ground speed not positive\r\n"),
            std::string::npos)
      << csv;
  const std::string text = WriteNavLogText(sheet);
  EXPECT_NE(text.find("\n*** CANNOT BE FLOWN: the ground speed is not positive on leg KLS-PDX"),
            std::string::npos);
  EXPECT_NE(text.find("margin -"), std::string::npos) << text;
  EXPECT_EQ(text.find("FUEL BELOW RESERVE"), std::string::npos);
}

// The text sheet's columns stand where their heads are, whatever the widest wind: a jet
// stream's three-digit speed must not run into the course.
TEST(NavLogSheetTest, TextColumnsStayUnderTheirHeads) {
  Sheet s;
  s.route.points[1].wind = Wind{240, 116};
  s.log = ComputeFlightLog(s.route, s.aircraft, ChartVariation(s.chart));
  s.plan.winds[0] = Wind{240, 116};
  const std::string text = WriteNavLogText(s.Build());
  std::istringstream lines(text);
  std::vector<std::string> all;
  for (std::string line; std::getline(lines, line);) all.push_back(line);
  size_t head = 0;
  while (head < all.size() && !all[head].starts_with("CHECKPOINT")) ++head;
  ASSERT_LT(head + 4, all.size()) << text;
  const std::string& heads = all[head];
  const std::string& kelso = all[head + 3];  // the heads' two lines, the rule, the first row
  // The wind and the course each begin under their heads, a blank between: tc 197 (the
  // leg's arithmetic in Python).
  EXPECT_EQ(kelso.find(" 240/116 197 "), heads.find(" WIND ")) << heads << "\n" << kelso;
  EXPECT_EQ(kelso.find(" 197 "), heads.find(" TC ")) << heads << "\n" << kelso;
}

// A large airport's block wraps within 79 columns with its indent counted, and loses
// nothing: LAX's four runways and its dozen frequencies, and a name too long for a line.
TEST(NavLogSheetTest, AirportBlocksWrapWithinTheWidth) {
  Sheet s;
  FacilityDetails lax;
  lax.name = "Los Angeles International Airport, the long name of a field of many runways";
  lax.elevationFeet = 125;
  for (const auto& [low, high, feet] : {std::tuple{"06L", "24R", 8926.0},
                                        {"06R", "24L", 10885.0},
                                        {"07L", "25R", 12923.0},
                                        {"07R", "25L", 11095.0}})
    lax.runways.push_back({low, high, {}, {}, feet, {}, "ASP", true, false});
  for (const auto& [type, mhz] : {std::pair{"APP", 36.07},
                                  {"APP", 124.3},
                                  {"ATIS", 133.8},
                                  {"CLD", 121.4},
                                  {"DEP", 124.3},
                                  {"GND", 121.65},
                                  {"MISC", 34.5},
                                  {"MISC", 898.4},
                                  {"OPS", 37.22},
                                  {"TWR", 119.8},
                                  {"UNIC", 122.95}})
    lax.frequencies.push_back({type, "", mhz});
  const NavLog nav = ComputeNavLog(s.log, {{120, SpeedUnit::Knots}, 9.5F}, s.plan);
  const NavLogSheet sheet = BuildNavLogSheet(s.route, s.aircraft, s.log, nav, s.plan,
                                             {"2027-01-03", "chart", "", "", ""}, {lax});
  const std::string text = WriteNavLogText(sheet);
  std::istringstream lines(text);
  std::string block;  // the departure's lines, read back in one
  bool inBlock = false;
  for (std::string line; std::getline(lines, line);) {
    SCOPED_TRACE(line);
    EXPECT_LE(line.size(), 79U);
    if (line.starts_with("DEPARTURE ")) inBlock = true;
    if (line.starts_with("DESTINATION ")) inBlock = false;
    if (inBlock) block += line + "\n";
  }
  for (const char* shown :
       {"06L/24R 8926 ft", "06R/24L 10885 ft", "07L/25R 12923 ft", "07R/25L 11095 ft", "APP 36.07",
        "APP 124.3", "ATIS 133.8", "CLD 121.4", "DEP 124.3", "GND 121.65", "MISC 34.5",
        "MISC 898.4", "OPS 37.22", "TWR 119.8", "UNIC 122.95", "ELEV 125 ft"})
    EXPECT_NE(block.find(shown), std::string::npos) << shown << " in\n" << block;
  // The name broken at its blanks, nothing of it lost; every line after the first indented.
  std::istringstream blockLines(block);
  std::string joined, line;
  std::getline(blockLines, joined);
  while (std::getline(blockLines, line)) {
    EXPECT_TRUE(line.starts_with(std::string(12, ' '))) << line;
    joined += line;
  }
  std::string words;
  for (const char c : joined)
    if (c != ' ' || (!words.empty() && words.back() != ' ')) words += c;
  EXPECT_NE(words.find(lax.name), std::string::npos) << block;
}

TEST(NavLogSheetTest, NumberTexts) {
  EXPECT_EQ(PlainNumber(9.07F, 1), "9.1");
  EXPECT_EQ(PlainNumber(-0.82F, 1), "-0.8");
  EXPECT_EQ(PlainNumber(112.5F, 0), "113");  // half away from zero, as the log's fields
  EXPECT_EQ(HoursMinutes(57.26F, false), "0:57");
  EXPECT_EQ(HoursMinutes(62.5F, false), "1:03");  // a leg's time: half away
  EXPECT_EQ(HoursMinutes(62.5F, true), "1:02");   // a total: half to even, as the log's
  EXPECT_EQ(HoursMinutes(6000, true), "100:00");  // no hours dropped
}

}  // namespace
}  // namespace skyplot
