/*
 * Takes a filled page through PageBytes and PageOfBytes and compares the values that come back,
 * then feeds the reader malformed bytes, which must give an empty optional.
 */
#include <gtest/gtest.h>

#include "exchange/NavLogPage.h"

namespace skyplot {
namespace {

TEST(NavLogPageTest, BytesCarryThePageToTheModule) {
  NavLogPage page;
  page.paper = Paper::Kneeboard;
  page.distanceUnit = "sm";
  page.title = "NAV LOG  PDX - SEA";
  page.header = {"DATE 2027-01-03"};
  page.warnings = {"*** FUEL BELOW RESERVE: margin -0.8 gals"};
  page.airports = {"DEPARTURE   PDX  PORTLAND INTL\nsecond line"};  // a line feed in a name
  page.columnHeads = {"CHECKPOINT", "DIST"};
  page.rows = {{"TOC", "11 110", false, false, true}, {"SEA", "37 0", true, true, false}};
  page.fuel = {"FUEL (gals)  taxi 0.0"};
  page.sketch = {{45.588333, -122.6, "PDX", 'r'},
                 {47.448333, -122.311667, "SEA", 'a'},
                 {46.5, -122.9, "OLM", 'n'}};
  const std::optional<NavLogPage> back = PageOfBytes(PageBytes(page));
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(back->paper, Paper::Kneeboard);
  EXPECT_EQ(back->distanceUnit, "sm");
  EXPECT_EQ(back->title, page.title);
  EXPECT_EQ(back->warnings, page.warnings);
  // The line feed comes back as a blank: it ends a line of the byte form, so a raw one would cut
  // this text in two.
  EXPECT_EQ(back->airports, std::vector<std::string>{"DEPARTURE   PDX  PORTLAND INTL second line"});
  EXPECT_EQ(back->columnHeads, page.columnHeads);
  ASSERT_EQ(back->rows.size(), 2U);
  EXPECT_TRUE(back->rows[0].top && !back->rows[0].alternate && !back->rows[0].belowReserve);
  EXPECT_TRUE(!back->rows[1].top && back->rows[1].alternate && back->rows[1].belowReserve);
  EXPECT_EQ(back->rows[1].second, "37 0");
  EXPECT_EQ(back->fuel, page.fuel);
  ASSERT_EQ(back->sketch.size(), 3U);
  // Coordinates travel as decimal text, hence a tolerance instead of equality.
  EXPECT_NEAR(back->sketch[1].longitude, -122.311667, 1e-6);
  EXPECT_EQ(back->sketch[2].kind, 'n');
}

TEST(NavLogPageTest, WhatIsNoPageGivesNone) {
  // In turn: an unknown leading letter, a missing final line feed, Q in the P line, a longitude
  // that is no number, no separator. The S literal is split because \x1F would otherwise take the
  // digits of 45.5 into its hex escape.
  for (const char* bytes : {"X\x1Fwhat\n", "T\x1Fno line end", "P\x1FQ\x1Fnm\n",
                            "S\x1F"
                            "45.5\x1Fwest\x1FPDX\x1Fr\n",
                            "nothing\n"}) {
    SCOPED_TRACE(bytes);
    EXPECT_FALSE(PageOfBytes(bytes).has_value());
  }
}

}  // namespace
}  // namespace skyplot
