// The Loran list: every point of the route numbered from 1 in flying order with its position
// texts, on the screen and on paper.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "flightplan/LoranList.h"
#include "tests/support/PlanFixtures.h"

namespace skyplot::testing {
namespace {

constexpr char kHeading[] = "              ******* LORAN COORDINATES ******";
constexpr char kColumns[] = "      WPT       NAME        ID       LAT        LONG";
// "      ##  \              \ \  \   N\      \  W\       \" with the number, the name in 16,
// the identifier in 4, the latitude in 8 and the longitude in 9 characters.
const std::vector<std::string> kLines = {
    "       1  SEATTLE TACOMA   SEA    N47-27.0   W122-18.5 ",
    "       2  PORTLAND INTL    PDX    N45-35.3   W122-36.0 ",
    "       3  BOEING FIELD     BFI    N47-31.8   W122-18.1 ",
};

struct LoranListTest : PlanFixture, ::testing::Test {
  LoranListTest() {
    SetRoute({PlanPoint("SEATTLE TACOMA", "WA", "SEA", "47-27.0", "122-18.5"),
              PlanPoint("PORTLAND INTL", "OR", "PDX", "45-35.3", "122-36.0"),
              PlanPoint("BOEING FIELD", "WA", "BFI", "47-31.8", "122-18.1")},
             true);
  }
};

TEST_F(LoranListTest, ADirectRouteWithAnAlternateOnTheScreen) {
  Type("S");
  Enter();
  EXPECT_EQ(LoranListing(state), Next::FlightPlanMenu);
  EXPECT_EQ(KeysLeft(), 0u);
  const Screen& list = Last();
  EXPECT_EQ(Trimmed(list, 1), kHeading);
  EXPECT_EQ(Trimmed(list, 2), kColumns);
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(Shows(list, 3 + i, 1, kLines[static_cast<size_t>(i)]));
  EXPECT_EQ(Trimmed(list, 6), "");
  EXPECT_EQ(Trimmed(list, 7), "Press <ENTER> to continue?");
}

TEST_F(LoranListTest, OnPaperBetweenAnEmptyLineAndTheHeadingAgain) {
  Type("P");
  EXPECT_EQ(LoranListing(state), Next::FlightPlanMenu);
  EXPECT_EQ(KeysLeft(), 0u);
  std::string expected = std::string("\r\n") + kHeading + "\r\n" + kColumns + "\r\n";
  for (const std::string& line : kLines) expected += line + "\r\n";
  expected += std::string(kHeading) + "\r\n";
  EXPECT_EQ(f.FileBytes("PRINTER.TXT"), expected);
}

}  // namespace
}  // namespace skyplot::testing
