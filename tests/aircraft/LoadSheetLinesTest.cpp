// The weight-and-balance lines, worked by hand: the lines on the sheet and in the printout.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "aircraft/LoadSheetLines.h"
#include "tests/core/CoreFixtures.h"

namespace skyplot::testing {
namespace {

TEST(LoadSheetTest, ScreenLinesOfTheWorkedExample) {
  const LoadSheet sheet = ExampleSheet();
  // "###,###.# Lbs   #,###.# Ins ###,###,### In-Lbs ": 1500 in 9 columns as "  1,500.0",
  // 85 in 7 as "   85.0", 127500 in 11 as "    127,500".
  EXPECT_EQ(ItemValuesLine(sheet.items[0]), "  1,500.0 Lbs      85.0 Ins     127,500 In-Lbs ");
  EXPECT_EQ(ItemValuesLine(sheet.items[6]), "    220.0 Lbs      95.0 Ins      20,900 In-Lbs ");
  // The zero line of a fresh item: a zero before each point, "0" at the end of the moment.
  EXPECT_EQ(ItemValuesLine(LoadItem{}), "      0.0 Lbs       0.0 Ins           0 In-Lbs ");
  EXPECT_EQ(TotalLine(sheet), "Total Loaded Airplane     2,060.0 Lbs  Arm Aft Datum    85.2 Ins");
}

TEST(LoadSheetTest, AMillionPoundsShowsTheOverflowMark) {
  LoadItem item;
  item.weight = 1000000;
  // "###,###.#" has 7 integer positions; "1,000,000" needs 9: "%" then the whole number.
  EXPECT_EQ(ItemValuesLine(item).substr(0, 12), "%1,000,000.0");
}

TEST(LoadSheetTest, TheLargestTypedValuesStillFormat) {
  // Nine digits in both fields: the weight four characters too wide, the moment (about
  // 1E+18) far beyond its field and written in exponent form behind the mark.
  LoadSheet sheet = NewLoadSheet();
  sheet.items[0].weight = EnteredWeight(0, "999999999");
  sheet.items[0].arm = 999999999;
  ASSERT_TRUE(Recompute(sheet, 0));
  const std::string line = ItemValuesLine(sheet.items[0]);
  EXPECT_EQ(line.substr(0, 14), "%999,999,999.0");
  EXPECT_NE(line.find("In-Lbs"), std::string::npos);
  EXPECT_NE(line.find("%"), line.rfind("%"));  // the arm and the moment overflow too
  EXPECT_EQ(PrintoutLines(sheet, "X").size(), 7u);
}

TEST(LoadSheetTest, PrintoutHasTheItemsThatWeighAndTheTotals) {
  const std::vector<std::string> lines = PrintoutLines(ExampleSheet(), "CESSNA 172");
  // Field of 27 columns for the description, then the values as on the sheet but with
  // "##,###.#" (8 columns) for the arm.
  const std::vector<std::string> expected = {
      "Gross Weight and Center of Gravity for CESSNA 172",
      "",
      "Licensed Empty Weight         1,500.0 lbs      85.0 Ins     127,500 In-Lbs",
      "Pilot and Front passenger       340.0 lbs      80.0 Ins      27,200 In-Lbs",
      "or Fuel Quantitiy in Gals       220.0 lbs      95.0 Ins      20,900 In-Lbs",
      "          TOTAL               2,060.0 Lbs      85.2 Ins     175,600 In-Lbs",
      "",
      "",
      "TOTAL LOADED AIRPLANE Gross Weight   2,060.0 lbs  Arm Aft Datum    85.2 Inches",
  };
  EXPECT_EQ(lines, expected);
}

TEST(LoadSheetTest, PrintoutOfAnEmptySheetHasOnlyTheTotals) {
  const std::vector<std::string> lines = PrintoutLines(NewLoadSheet(), "");
  ASSERT_EQ(lines.size(), 6u);
  EXPECT_EQ(lines[0], "Gross Weight and Center of Gravity for ");
  EXPECT_EQ(lines[2].substr(0, 37), "          TOTAL                   0.0");
}

}  // namespace
}  // namespace skyplot::testing
