// The weight-and-balance arithmetic and its lines, worked by hand: moments, totals, the
// centre of gravity, the gallons item, the lines on the sheet and in the printout.
#include <gtest/gtest.h>

#include "aircraft/LoadSheet.h"

namespace skyplot::testing {
namespace {

// A loading small enough to work by hand: empty weight 1500 lbs at 85 in, pilot 340 lbs at
// 80 in, 40 gallons of fuel at 95 in (the sums are worked in the test below).
LoadSheet ExampleSheet() {
  LoadSheet sheet = NewLoadSheet();
  sheet.items[0].weight = EnteredWeight(0, "1500");
  sheet.items[0].arm = 85;
  Recompute(sheet, 0);
  sheet.items[2].weight = EnteredWeight(2, "340");
  sheet.items[2].arm = 80;
  Recompute(sheet, 2);
  sheet.items[6].weight = EnteredWeight(6, "40");
  sheet.items[6].arm = 95;
  Recompute(sheet, 6);
  return sheet;
}

TEST(LoadSheetTest, WorkedExampleMomentsTotalsAndCentreOfGravity) {
  const LoadSheet sheet = ExampleSheet();
  // 40 gallons at 5.5 lbs per gallon.
  EXPECT_DOUBLE_EQ(sheet.items[6].weight, 220.0);
  // 1500 x 85, 340 x 80, 220 x 95.
  EXPECT_DOUBLE_EQ(sheet.items[0].moment, 127500.0);
  EXPECT_DOUBLE_EQ(sheet.items[2].moment, 27200.0);
  EXPECT_DOUBLE_EQ(sheet.items[6].moment, 20900.0);
  EXPECT_DOUBLE_EQ(sheet.totalWeight, 2060.0);
  EXPECT_DOUBLE_EQ(sheet.totalMoment, 175600.0);
  EXPECT_DOUBLE_EQ(sheet.centerOfGravity, 175600.0 / 2060.0);  // 85.24...
}

TEST(LoadSheetTest, FreshSheetHasTheFixedDescriptionsAndNothingElse) {
  const LoadSheet sheet = NewLoadSheet();
  EXPECT_EQ(sheet.items[0].description, "Licensed Empty Weight     ");
  EXPECT_EQ(sheet.items[6].description, "or Fuel Quantitiy in Gals ");
  EXPECT_EQ(sheet.items[8].description, "Baggage in rear compt     ");
  for (int i = 0; i < kFirstTypedItem; ++i)
    EXPECT_EQ(sheet.items[static_cast<size_t>(i)].description.size(), 26u) << i;
  for (int i = kFirstTypedItem; i < kLoadItemCount; ++i)
    EXPECT_EQ(sheet.items[static_cast<size_t>(i)].description, "");
  for (const LoadItem& item : sheet.items) {
    EXPECT_EQ(item.weight, 0);
    EXPECT_EQ(item.arm, 0);
    EXPECT_EQ(item.moment, 0);
  }
}

TEST(LoadSheetTest, EnteredWeightTakesTheLeadingNumberAndGallonsOnlyForItemSix) {
  struct Case {
    int item;
    const char* text;
    double pounds;
  } cases[] = {
      {0, "", 0},          // Enter on an empty field is zero
      {0, "12.5", 12.5},   //
      {0, "1.2.3", 1.2},   // at most one decimal point
      {0, ".", 0},         // no digit: no number
      {5, "40", 40},       // fuel in pounds as typed
      {6, "40", 220},      // 40 x 5.5
      {6, "10.5", 57.75},  // 10.5 x 5.5
      {6, "", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.text) + " for item " + std::to_string(c.item));
    EXPECT_DOUBLE_EQ(EnteredWeight(c.item, c.text), c.pounds);
  }
}

TEST(LoadSheetTest, TotalsOnlyWhenMomentAndWeightAreAboveZero) {
  LoadSheet sheet = NewLoadSheet();
  EXPECT_FALSE(Recompute(sheet, 0));  // all zero
  sheet.items[3].weight = 170;        // a weight without an arm: moment 0
  EXPECT_FALSE(Recompute(sheet, 3));
  EXPECT_DOUBLE_EQ(sheet.totalWeight, 170);
  EXPECT_EQ(sheet.centerOfGravity, 0);
  sheet.items[3].arm = 118;
  EXPECT_TRUE(Recompute(sheet, 3));
  EXPECT_DOUBLE_EQ(sheet.centerOfGravity, 118);
}

TEST(LoadSheetTest, OnlyThePassedItemGetsANewMoment) {
  LoadSheet sheet = NewLoadSheet();
  sheet.items[0].weight = 1500;
  sheet.items[0].arm = 85;
  sheet.items[1].weight = 15;
  sheet.items[1].arm = 10;
  Recompute(sheet, 0);
  // Item 1 was not passed yet: it weighs, but its moment is still 0.
  EXPECT_EQ(sheet.items[1].moment, 0);
  EXPECT_DOUBLE_EQ(sheet.totalWeight, 1515);
  EXPECT_DOUBLE_EQ(sheet.totalMoment, 127500);
}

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
