// The weight-and-balance arithmetic, worked by hand: moments, totals, the centre of gravity
// and the gallons item.
#include <gtest/gtest.h>

#include "core/LoadSheet.h"
#include "tests/core/CoreFixtures.h"

namespace skyplot::testing {
namespace {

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

}  // namespace
}  // namespace skyplot::testing
