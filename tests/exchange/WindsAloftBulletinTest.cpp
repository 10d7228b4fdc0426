// The winds-aloft bulletin read by column. The fixture is written in the published layout
// (each group ending under the last character of its level's heading); every expected wind
// is the group decoded by hand: DD tens of degrees, ff knots, DD 51 to 86 meaning DD - 50 and
// 100 knots more, six digits a temperature below zero.
#include <gtest/gtest.h>

#include <string>

#include "exchange/WindsAloftBulletin.h"

namespace skyplot {
namespace {

// Lines 1 to 22; the damaged rows are lines 12 to 16.
const char* const kBulletin =
    "000\n"
    "FBUS31 KWNO 031358\n"
    "FD1US1\n"
    "DATA BASED ON 031200Z\n"
    "VALID 031800Z   FOR USE 1400-2100Z. TEMPS NEG ABV 24000\n"
    "\n"
    "FT  3000    6000    9000   12000   18000   24000  30000  34000  39000\n"
    "ABI      2006+18 2412+12 2517+07 2529-06 2544-17 256032 256442 257753\n"
    "BHM 3008 3210+16 3012+10 2910+04 2929-10 2946-21 295836 296145 287553\n"
    "JFK 9900 9900+10 0510+04 3615-01 3230-13 7611-30 761244 772051 781555\n"
    "ELY                 2415 2520-01 2535-13 2548-25 256540 257049 256459\n"
    "XA1 2X06 3210+16\n"                                                          // 12
    "XA2 3008   3210+16\n"                                                        // 13: crosses
    "XA3 3008 3210+16 301210\n"                                                   // 14
    "XA4 3008 3210+16 3012+10 2910+04 2929-10 2946-21 295836 296145 287553 22\n"  // 15
    "XA5 4510\n"                                                                  // 16
    "BHM 3008\n"                                                                  // 17: twice
    "\n"
    "VALID 040000Z   FOR USE 2100-0600Z. TEMPS NEG ABV 24000\n"
    "FT  3000    6000    9000   12000   18000   24000  30000  34000  39000\n"
    "ZZZ 3008\n"
    "$$\n";

const AloftStation* Find(const WindsAloftBulletin& b, const std::string& ident) {
  for (const AloftStation& s : b.stations)
    if (s.ident == ident) return &s;
  return nullptr;
}

TEST(WindsAloftBulletinTest, ReadsTheTableByColumnWithItsTimes) {
  const WindsAloftBulletin b = ReadWindsAloft(kBulletin);
  EXPECT_EQ(b.tableLine, 7);
  EXPECT_EQ(b.levels,
            (std::vector<int>{3000, 6000, 9000, 12000, 18000, 24000, 30000, 34000, 39000}));
  ASSERT_TRUE(b.basedOn && b.valid && b.forUseFrom && b.forUseTo);
  EXPECT_EQ(b.basedOn->day, 3);
  EXPECT_EQ(b.basedOn->hour, 12);
  EXPECT_EQ(b.valid->day, 3);
  EXPECT_EQ(b.valid->hour, 18);
  EXPECT_EQ(*b.forUseFrom, 14 * 60);
  EXPECT_EQ(*b.forUseTo, 21 * 60);
  ASSERT_EQ(b.stations.size(), 4u) << "the second table and the damaged rows are left out";

  struct Row {
    const char* ident;
    size_t index;  // among the station's levels with a forecast
    int altitude, direction, speed;
    std::optional<int> temperature;
  };
  const Row rows[] = {
      {"ABI", 0, 6000, 200, 6, 18},     // 3000 blank: the first level is 6000
      {"ABI", 5, 30000, 250, 60, -32},  // 256032: the sign left out
      {"BHM", 0, 3000, 300, 8, {}},     // the lowest level has no temperature
      {"JFK", 0, 3000, 0, 0, {}},       // 9900: light and variable
      {"JFK", 1, 6000, 0, 0, 10},       // 9900+10
      {"JFK", 3, 12000, 360, 15, -1},   {"JFK", 5, 24000, 260, 111, -30},  // 7611-30
      {"JFK", 8, 39000, 280, 115, -55},                                    // 781555
      {"ELY", 0, 9000, 240, 15, {}},  // near the station's elevation: no temperature
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.ident) + " " + std::to_string(row.altitude));
    const AloftStation* s = Find(b, row.ident);
    ASSERT_TRUE(s);
    ASSERT_LT(row.index, s->levels.size());
    const AloftLevel& level = s->levels[row.index];
    EXPECT_EQ(level.altitude, row.altitude);
    EXPECT_EQ(level.wind.direction, row.direction);
    EXPECT_EQ(level.wind.speed, row.speed);
    EXPECT_EQ(level.temperature, row.temperature);
  }
  EXPECT_EQ(Find(b, "ABI")->levels.size(), 8u);
  EXPECT_EQ(Find(b, "ELY")->levels.size(), 7u);

  struct Problem {
    int64_t line;
    const char* says;
  };
  const Problem problems[] = {
      {12, "3000 ft group \"2X06\""}, {13, "across the columns of two levels"},
      {14, "without its sign"},       {15, "right of the last level's column"},
      {16, "direction 45"},           {17, "BHM a second time"},
  };
  ASSERT_EQ(b.problems.size(), std::size(problems));
  for (size_t i = 0; i < b.problems.size(); ++i) {
    EXPECT_EQ(b.problems[i].line, problems[i].line);
    EXPECT_NE(b.problems[i].what.find(problems[i].says), std::string::npos) << b.problems[i].what;
  }
}

TEST(WindsAloftBulletinTest, GroupsOfEveryForm) {
  struct Row {
    const char* group;
    int altitude;
    bool read;
    int direction, speed;
    std::optional<int> temperature;
  };
  const Row rows[] = {
      {"2715", 3000, true, 270, 15, {}},    {"7315", 3000, true, 230, 115, {}},
      {"8699", 9000, true, 360, 199, {}},   {"0105+02", 6000, true, 10, 5, 2},
      {"3620-00", 12000, true, 360, 20, 0}, {"731563", 39000, true, 230, 115, -63},
      {"990048", 34000, true, 0, 0, -48},   {"9905", 3000, false, 0, 0, {}},
      {"0010", 3000, false, 0, 0, {}},      {"3710", 3000, false, 0, 0, {}},
      {"5010", 3000, false, 0, 0, {}},      {"8710", 3000, false, 0, 0, {}},
      {"271515", 24000, false, 0, 0, {}},   {"2715+5", 6000, false, 0, 0, {}},
      {"27a5", 3000, false, 0, 0, {}},      {"", 3000, false, 0, 0, {}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.group);
    std::string error;
    const std::optional<AloftLevel> level = ReadAloftGroup(row.group, row.altitude, error);
    ASSERT_EQ(level.has_value(), row.read) << error;
    if (!level) {
      EXPECT_FALSE(error.empty());
      continue;
    }
    EXPECT_EQ(level->wind.direction, row.direction);
    EXPECT_EQ(level->wind.speed, row.speed);
    EXPECT_EQ(level->temperature, row.temperature);
  }
}

TEST(WindsAloftBulletinTest, LevelsComeFromTheHeadingsAndOddTextIsSurvived) {
  // Levels of its own, CR LF line ends, and a tab that steps to column 9 under 6000's end.
  const WindsAloftBulletin own = ReadWindsAloft(
      "FT  6000    12000\r\n"
      "AB1 2710 3520-05\r\n"
      "AB2\t  2810\r\n");
  EXPECT_EQ(own.levels, (std::vector<int>{6000, 12000}));
  EXPECT_TRUE(own.problems.empty());
  ASSERT_EQ(own.stations.size(), 2u);
  EXPECT_EQ(own.stations[0].levels[1].altitude, 12000);
  EXPECT_EQ(own.stations[0].levels[1].temperature, -5);
  EXPECT_EQ(own.stations[1].levels[0].altitude, 12000)
      << "the tab puts 2810 at columns 11-14, under 12000";

  // No FT line: no table (a product header "FTUS80" is not one), nothing read.
  const WindsAloftBulletin none = ReadWindsAloft("FTUS80 KWBC\nABI 2006+18\n\xff junk");
  EXPECT_EQ(none.tableLine, 0);
  EXPECT_TRUE(none.stations.empty());

  // A damaged FT line is reported and the next one taken; damaged times are reported.
  const WindsAloftBulletin later = ReadWindsAloft(
      "VALID 0318Z FOR USE 1400-2100Z\n"
      "FT  3000 X6000\n"
      "FT  3000\n"
      "ABI 2006\n");
  EXPECT_EQ(later.tableLine, 3);
  ASSERT_EQ(later.problems.size(), 2u);
  EXPECT_EQ(later.problems[0].line, 1);
  EXPECT_EQ(later.problems[1].line, 2);
  EXPECT_FALSE(later.valid);
  EXPECT_EQ(later.stations.size(), 1u);

  // A row that does not start at the first column, or with a byte that is not text.
  const WindsAloftBulletin odd = ReadWindsAloft("FT  3000\n 2006\nAB\x01 2006\nABI 2006\n");
  ASSERT_EQ(odd.problems.size(), 2u);
  EXPECT_EQ(odd.problems[0].line, 2);
  EXPECT_EQ(odd.problems[1].line, 3);
  EXPECT_EQ(odd.stations.size(), 1u);
}

}  // namespace
}  // namespace skyplot
