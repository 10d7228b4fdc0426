// The filing information: the flight plan form with the route line, then the FSS phone
// lists from PHONE.DAT, on the screen and on paper.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "flightplan/FilingForm.h"
#include "tests/support/PlanFixtures.h"
#include "tests/support/PrinterText.h"

namespace skyplot::testing {
namespace {

const RoutePoint kDenver = PlanPoint("DENVER INTL", "CO", "DEN", "39-51.7", "104-40.4");
const RoutePoint kKansasCity = PlanPoint("KANSAS CITY INTL", "MO", "MCI", "39-17.9", "094-42.8");
const RoutePoint kSprings = PlanPoint("COLORADO SPRINGS", "CO", "COS", "38-48.4", "104-42.0");
const RoutePoint kBoeing = PlanPoint("BOEING FIELD", "WA", "BFI", "47-31.8", "122-18.1");

constexpr char kPhones[] =
    "CODENVER FSS 303-555-0100\r\n"
    "MOCOLUMBIA FSS 573-555-0101\r\n"
    "WABOEING FSS 206-555-0102\r\n"
    "CO DENVER 2\r\n";

// The form of a direct route from Denver to Kansas City at 120 knots, rows 1 to 10, as its
// texts and plain items make it (TAS 120 as " 120 ", names in their 16 characters).
const std::vector<std::string> kDenverForm = {
    "",
    "****************************** FLIGHT PLAN ***********************************",
    " (IFR/VFR)  Plane Number_______  Plane Type TEST PLANE  TAS  120 knots",
    " Proposed dep time_______ Cruising Alt______ Point of Dep DEN  DENVER INTL     ",
    " ROUTE   DEN ___MCI ",  // the departure's identifier through "\  \______"
    " Destination MCI  KANSAS CITY INTL Est Time en route  1:23 Fuel (hrs__/min__)",
    " Remarks__________________________________________________________________",
    " Pilot's Name_______________________Address_______________________________",
    " Number of persons on board_________Plane color__________",
};

struct FilingFormTest : PlanFixture, ::testing::Test {
  FilingFormTest() {
    SetRoute({kDenver, kKansasCity}, false);
    state.flightPlan.estimatedTimeEnRoute = " 1:23";
    f.WriteRecords("PHONE.DAT", {kPhones});
  }
  Next File(const std::string& output, int enters) {
    Type(output);
    for (int i = 0; i < enters; ++i) Enter();
    const Next next = FilingInformation(state);
    EXPECT_EQ(KeysLeft(), 0u);
    return next;
  }
  static std::vector<std::string> Rows(const Screen& screen, int from, int to) {
    std::vector<std::string> rows;
    for (int r = from; r <= to; ++r) rows.push_back(screen.RowText(r));
    return rows;
  }
  std::vector<std::string> PrinterLines() const {
    return PrinterLinesOf(f.FileBytes("PRINTER.TXT"));
  }
};

std::string Padded(std::string row) {
  row.resize(kScreenColumns, ' ');
  return row;
}

TEST_F(FilingFormTest, FormAndPhoneListsOnTheScreen) {
  EXPECT_EQ(File("S", 2), Next::FlightPlanMenu);
  const Screen& form = FrameShowing(f.terminal, "FLIGHT PLAN");
  for (size_t i = 0; i < kDenverForm.size(); ++i)
    EXPECT_EQ(form.RowText(static_cast<int>(i) + 1), Padded(kDenverForm[i])) << "row " << i + 1;
  EXPECT_EQ(Trimmed(form, 10), "");
  EXPECT_EQ(Trimmed(form, 11), "Press <ENTER> to continue?");

  // The departure's state, then the destination's; each text from column 10, a blank that
  // begins it included.
  const Screen& phones = Last();
  const std::vector<std::string> expected = {
      "",
      "FSS Phone numbers in CO",
      "         DENVER FSS 303-555-0100",
      "          DENVER 2",
      "",
      "FSS Phone numbers in MO",
      "         COLUMBIA FSS 573-555-0101",
      "",
      "Press <ENTER> to continue? ",
  };
  for (size_t i = 0; i < expected.size(); ++i)
    EXPECT_EQ(phones.RowText(static_cast<int>(i) + 1), Padded(expected[i])) << "row " << i + 1;
}

TEST_F(FilingFormTest, OnPaperTheFormEndsWithStarsAndNothingWaits) {
  route.points[2] = kBoeing;  // an alternate in Washington: no list of its own
  route.alternateRecord = 3;
  EXPECT_EQ(File("P", 0), Next::FlightPlanMenu);
  std::vector<std::string> expected = kDenverForm;
  expected.insert(expected.begin() + 6, " Alternate BFI  BOEING FIELD    ");
  expected.push_back(std::string(79, '*'));
  for (const char* line :
       {"", "FSS Phone numbers in CO", "         DENVER FSS 303-555-0100", "          DENVER 2", "",
        "FSS Phone numbers in MO", "         COLUMBIA FSS 573-555-0101"})
    expected.push_back(line);
  EXPECT_EQ(PrinterLines(), expected);
}

TEST_F(FilingFormTest, OneListWhenBothAirportsAreInOneState) {
  route.points[1] = kSprings;
  f.WriteRecords("PHONE.DAT", {""});  // and an empty file shows no entries
  EXPECT_EQ(File("S", 2), Next::FlightPlanMenu);
  const Screen& phones = Last();
  EXPECT_EQ(Trimmed(phones, 2), "FSS Phone numbers in CO");
  EXPECT_EQ(Trimmed(phones, 3), "");
  EXPECT_EQ(Trimmed(phones, 4), "Press <ENTER> to continue?");
  int headings = 0;
  for (int r = 1; r <= kScreenRows; ++r) headings += RowHas(phones, r, "FSS Phone numbers");
  EXPECT_EQ(headings, 1);
}

TEST_F(FilingFormTest, BeforeACalculationTheFormAsksForOne) {
  state.flightPlan.estimatedTimeEnRoute.clear();
  EXPECT_EQ(File("S", 2), Next::FlightPlanMenu);
  const Screen& message = f.terminal.Frames()[1];
  EXPECT_EQ(Trimmed(message, 12),
            " The Flight Plan Must be Calculated before the Filing information is correct");
  EXPECT_EQ(Trimmed(message, 14), "Press <ENTER> to continue?");
  EXPECT_FALSE(ScreenHas(message, "FLIGHT PLAN ****"));
  EXPECT_TRUE(ScreenHas(Last(), "FSS Phone numbers in CO"));  // the lists still follow
}

TEST_F(FilingFormTest, WithoutPhoneDatTheFormComesFirstThenTheMessage) {
  std::filesystem::remove(f.dir / "PHONE.DAT");
  EXPECT_EQ(File("S", 2), Next::FlightPlanMenu);
  ASSERT_EQ(FramesShowing(f.terminal, "FLIGHT PLAN ****").size(), 1u);
  const Screen& message = Last();
  EXPECT_EQ(Trimmed(message, 1),
            "THERE IS NO PHONE NUMBER FILE ON THE DISK. PRESS <ENTER> TO CONTINUE");
  EXPECT_EQ(Trimmed(message, 2), "?");
  EXPECT_FALSE(ScreenHas(message, "FSS Phone"));
}

TEST_F(FilingFormTest, RouteLines) {
  // A great circle route is filed direct.
  std::vector<RoutePoint> generated = {kDenver, PlanPoint("N39-45.0 W100-00.0", "MO", "", "", ""),
                                       kKansasCity};
  generated[1].ident = "DIR";
  SetRoute(generated, false);
  EXPECT_EQ(File("P", 0), Next::FlightPlanMenu);
  EXPECT_EQ(PrinterLines()[4], " ROUTE    DIRECT");

  // Twelve waypoints: 9 + 13 x 7 characters and the destination's 4 run past 80, and go on
  // on the next row, on paper as on the screen.
  std::filesystem::remove(f.dir / "PRINTER.TXT");
  std::vector<RoutePoint> points = {kDenver};
  for (int i = 1; i <= 12; ++i)
    points.push_back(PlanPoint("POINT", "CO", "P" + std::to_string(i), "", ""));
  points.push_back(kKansasCity);
  SetRoute(points, false);
  std::string line = " ROUTE   DEN ___";
  for (int i = 1; i <= 12; ++i) line += ("P" + std::to_string(i) + "   ").substr(0, 4) + "___";
  line += "MCI ";
  ASSERT_EQ(line.size(), 104u);
  EXPECT_EQ(File("P", 0), Next::FlightPlanMenu);
  const std::vector<std::string> printed = PrinterLines();
  EXPECT_EQ(printed[4], line.substr(0, 80));
  EXPECT_EQ(printed[5], line.substr(80));
  EXPECT_TRUE(printed[6].starts_with(" Destination MCI"));
  // On the screen the row is full at column 80 and the rest goes on on the next row.
  EXPECT_EQ(File("S", 2), Next::FlightPlanMenu);
  const Screen& form = *FramesShowing(f.terminal, "FLIGHT PLAN ****").back();
  EXPECT_EQ(form.RowText(5), line.substr(0, 80));
  EXPECT_EQ(form.RowText(6), Padded(line.substr(80)));
  EXPECT_TRUE(form.RowText(7).starts_with(" Destination MCI"));
}

}  // namespace
}  // namespace skyplot::testing
