// The weight-and-balance sheet on the scripted terminal: the entry pass, the recompute after
// each field, F10 and Down arrow, the end prompt, the printout and the sheet's own printer
// message. Expected rows are built from the sheet's templates by hand.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "aircraft/WeightAndBalance.h"
#include "app/Program.h"
#include "shell/Locations.h"
#include "terminal/Key.h"
#include "tests/support/FacilityFixtures.h"
#include "tests/support/ProgramFixture.h"

namespace skyplot::testing {
namespace {

const Key kF10 = FunctionKey(10);
const Key kDown = ExtendedKey(scan::kDown);

struct WeightAndBalanceTest : ::testing::Test {
  ProgramRun run;
  ProgramState state{run.platform};
  ScriptedTerminal& terminal = run.terminal;

  WeightAndBalanceTest() {
    state.aircraft.active.name = "CESSNA 172";
    state.settings.colors = {14, 1};
  }

  void Field(const std::string& text) { terminal.Type(text, true); }
  void Fields(int count) {
    for (int i = 0; i < count; ++i) terminal.Press(EnterKey());
  }
  // The loading of the load sheet's tests: 1500 at 85, oil left zero, 340 at 80, three zero
  // items, 40 gallons at 95 (2,060 lbs and 175,600 in-lbs, so 85.2 in); then F10 in the
  // weight of item 7.
  void TypeWorkedExample() {
    Field("1500");
    Field("85");
    Fields(2);
    Field("340");
    Field("80");
    Fields(6);
    Field("40");
    Field("95");
    terminal.Press(kF10);
  }
  void Run() {
    RunWeightAndBalance(state, FailurePoint::OpeningWeightAndBalance, loc::kWeightAndBalance);
    EXPECT_EQ(terminal.KeysLeft(), 0u);
  }
  const Screen& Last() const { return terminal.Frames().back(); }
  std::string Printer() const { return run.install.Read("PRINTER.TXT"); }
};

const std::string kTotalLine = "Total Loaded Airplane     2,060.0 Lbs  Arm Aft Datum    85.2 Ins";
const std::string kEndPrompt = "Press <P>rint  <Q>uit or Down Arrow to change";

TEST_F(WeightAndBalanceTest, WorkedExampleOnTheSheetAndInThePrintout) {
  TypeWorkedExample();
  terminal.Type("P");
  terminal.Type("Q");
  Run();

  // The first field: the sheet as it opens, in the configured colours.
  const Screen& open = terminal.Frames().front();
  EXPECT_EQ(Columns(open, 1, 1, 25), " AIRPLANE TYPE CESSNA 172");
  EXPECT_EQ(Columns(open, 1, 40, 78), "Press <ENTER> for Zero or <F10> to Quit");
  EXPECT_EQ(Columns(open, 2, 1, 70),
            "      DESCRIPTION          WEIGHT(Lbs)   ARM(Inches)    MOMENT(In-Lbs)");
  EXPECT_EQ(Columns(open, 3, 1, 25), "Licensed Empty Weight    ");
  EXPECT_EQ(Columns(open, 11, 1, 21), "Baggage in rear compt");
  EXPECT_EQ(open.RowText(12), std::string(80, ' '));  // typed items start empty
  EXPECT_EQ(open.At(3, 1).foreground, 14);
  EXPECT_EQ(open.At(3, 1).background, 1);
  // The editor's underscores over item 0's zero values ("      0.0 Lbs ...").
  EXPECT_EQ(Columns(open, 3, 26, 34), std::string(9, '_'));
  EXPECT_EQ(Columns(open, 3, 35, 47), " Lbs       0.");
  EXPECT_EQ(open.RowText(20), std::string(80, ' '));

  // At the end prompt after the printout.
  const Screen& end = Last();
  EXPECT_EQ(Columns(end, 3, 26, 72), "  1,500.0 Lbs      85.0 Ins     127,500 In-Lbs ");
  EXPECT_EQ(Columns(end, 4, 26, 72), "      0.0 Lbs       0.0 Ins           0 In-Lbs ");
  EXPECT_EQ(Columns(end, 5, 26, 72), "    340.0 Lbs      80.0 Ins      27,200 In-Lbs ");
  EXPECT_EQ(Columns(end, 9, 26, 72), "    220.0 Lbs      95.0 Ins      20,900 In-Lbs ");
  EXPECT_EQ(Columns(end, 20, 1, 64), kTotalLine);
  EXPECT_EQ(Columns(end, 1, 40, 78), std::string(39, ' '));  // the hint blanked
  EXPECT_EQ(Columns(end, 22, 1, 45), kEndPrompt);
  EXPECT_EQ(Columns(end, 24, 30, 45), "ENTER SELECTION ");

  // Three items that weigh, the TOTAL line, two empty lines, the closing line (the lines
  // worked out in LoadSheetTest).
  EXPECT_EQ(Printer(),
            "Gross Weight and Center of Gravity for CESSNA 172\r\n"
            "\r\n"
            "Licensed Empty Weight         1,500.0 lbs      85.0 Ins     127,500 In-Lbs\r\n"
            "Pilot and Front passenger       340.0 lbs      80.0 Ins      27,200 In-Lbs\r\n"
            "or Fuel Quantitiy in Gals       220.0 lbs      95.0 Ins      20,900 In-Lbs\r\n"
            "          TOTAL               2,060.0 Lbs      85.2 Ins     175,600 In-Lbs\r\n"
            "\r\n"
            "\r\n"
            "TOTAL LOADED AIRPLANE Gross Weight   2,060.0 lbs  Arm Aft Datum    85.2 Inches\r\n");
}

TEST_F(WeightAndBalanceTest, F10InTheFirstFieldGoesToTheEndPrompt) {
  terminal.Press(kF10);
  terminal.Type("Q");
  Run();
  ASSERT_EQ(terminal.Frames().size(), 2u);  // the first field, then the end prompt
  EXPECT_EQ(Columns(Last(), 22, 1, 45), kEndPrompt);
  EXPECT_EQ(Last().RowText(20), std::string(80, ' '));
  EXPECT_FALSE(run.install.Exists("PRINTER.TXT"));
}

TEST_F(WeightAndBalanceTest, AllZeroWeightsNeverWriteTheTotalLine) {
  // Every field of every item entered empty: the pass ends after item 12's arm by itself.
  Fields(9 * 2 + 4 * 3);
  terminal.Type("Q");
  Run();
  for (const Screen& frame : terminal.Frames()) EXPECT_EQ(frame.RowText(20), std::string(80, ' '));
  EXPECT_EQ(Columns(Last(), 22, 1, 45), kEndPrompt);
  EXPECT_EQ(Columns(Last(), 15, 26, 72), "      0.0 Lbs       0.0 Ins           0 In-Lbs ");
}

TEST_F(WeightAndBalanceTest, TypedDescriptionsAndTheOverflowMark) {
  Fields(9 * 2);  // items 0 to 8 zero
  Field("SURVIVAL KIT");
  Field("1000000");  // "###,###.#" cannot hold 1,000,000: the overflow mark
  Field("2");
  terminal.Press(kF10);   // in the description of item 10
  terminal.Press(kDown);  // at the end prompt: a second pass
  for (int i = 0; i < 9 * 2; ++i) terminal.Press(kDown);
  terminal.Press(kDown);  // the description stays
  terminal.Press(kDown);  // the weight stays
  terminal.Press(kF10);
  terminal.Type("Q");
  Run();
  const Screen& end = Last();
  EXPECT_EQ(Columns(end, 12, 1, 25), "SURVIVAL KIT             ");
  EXPECT_EQ(Columns(end, 12, 26, 37), "%1,000,000.0");
  // 1000000 x 2, centre of gravity 2.0.
  EXPECT_EQ(Columns(end, 20, 1, 67),
            "Total Loaded Airplane   %1,000,000.0 Lbs  Arm Aft Datum     2.0 Ins");
}

TEST_F(WeightAndBalanceTest, DownArrowKeepsEveryValueAndEnterMeansZero) {
  TypeWorkedExample();
  // A second pass: Down on both fields of item 0, Enter on both of item 1, Enter (zero) on
  // the pilot's weight, then F10 in the pilot's arm.
  terminal.Press(kDown);
  terminal.Press(kDown);
  terminal.Press(kDown);
  Fields(3);
  terminal.Press(kF10);
  terminal.Type("Q");
  Run();
  const Screen& end = Last();
  EXPECT_EQ(Columns(end, 3, 26, 72), "  1,500.0 Lbs      85.0 Ins     127,500 In-Lbs ");
  EXPECT_EQ(Columns(end, 5, 26, 40), "      0.0 Lbs  ");
  // 1500 + 220 lbs, 127500 + 20900 in-lbs: 148400 / 1720 = 86.28 in.
  EXPECT_EQ(Columns(end, 20, 1, 64),
            "Total Loaded Airplane     1,720.0 Lbs  Arm Aft Datum    86.3 Ins");
  // Row 22 kept the end prompt during the second pass.
  const Screen& secondPass = terminal.Frames()[terminal.Frames().size() - 3];
  EXPECT_EQ(Columns(secondPass, 22, 1, 45), kEndPrompt);
}

TEST_F(WeightAndBalanceTest, LeavingAndOpeningAgainStartsFromZero) {
  TypeWorkedExample();
  terminal.Type("Q");
  Run();
  terminal = ScriptedTerminal();
  terminal.Press(kF10);
  terminal.Type("P");
  terminal.Type("Q");
  Run();
  const Screen& open = terminal.Frames().front();
  EXPECT_EQ(Columns(open, 3, 35, 72), " Lbs       0.0 Ins           0 In-Lbs ");
  EXPECT_EQ(open.RowText(20), std::string(80, ' '));
  // The printout of an empty sheet: no item lines, totals of zero.
  EXPECT_EQ(Printer().find("Licensed"), std::string::npos);
  EXPECT_NE(Printer().find("\r\n          TOTAL                   0.0 Lbs       0.0 Ins"),
            std::string::npos);
}

TEST_F(WeightAndBalanceTest, PrinterNotOnLineIsTheSheetsOwnMessage) {
  std::filesystem::create_directory(run.install.Dir() / "PRINTER.TXT");  // cannot be written
  TypeWorkedExample();
  terminal.Type("P");
  terminal.Type("Q");
  state.outputMode = OutputMode::ScreenAndPrinter;
  Run();
  const Screen& end = Last();
  EXPECT_EQ(Columns(end, 1, 1, 28), "YOUR PRINTER IS NOT ON LINE ");
  // The otherwise cleared screen, with the end prompt.
  for (int row = 2; row <= 21; ++row) EXPECT_EQ(end.RowText(row), std::string(80, ' ')) << row;
  EXPECT_EQ(Columns(end, 22, 1, 45), kEndPrompt);
  // Not the program-wide trap: the output mode stays as it was.
  EXPECT_EQ(state.outputMode, OutputMode::ScreenAndPrinter);
}

// Main-menu key 7 opens the sheet; Q returns to a freshly drawn main menu, and the sheet
// opened again starts from zero.
TEST(WeightAndBalanceProgramTest, KeySevenOpensTheSheetAndQReturnsToTheMainMenu) {
  ProgramRun run;
  run.WriteStandardInstallation();
  run.terminal.Press(EnterKey());  // the welcome screen
  run.terminal.Type("7");
  run.terminal.Type("1500", true);
  run.terminal.Type("85", true);
  run.terminal.Press(kF10);
  run.terminal.Type("Q");
  run.terminal.Type("7");
  run.terminal.Press(kF10);
  run.terminal.Type("Q");
  run.terminal.Type("8");
  EXPECT_EQ(RunProgram(run.platform), 0);
  EXPECT_EQ(run.terminal.KeysLeft(), 0u);

  // Each key is one frame: the first sheet's end prompt, the main menu, the second sheet.
  const auto& frames = run.terminal.Frames();
  auto next = [&](size_t from, int row, int column, const std::string& text) {
    for (size_t i = from; i < frames.size(); ++i)
      if (Cells(frames[i], row, column, static_cast<int>(text.size())) == text) return i;
    ADD_FAILURE() << "no frame from " << from << " shows " << text;
    return frames.size() - 1;
  };
  const size_t firstEnd = next(0, 22, 1, kEndPrompt);
  EXPECT_EQ(Columns(frames[firstEnd], 3, 26, 34), "  1,500.0");
  EXPECT_EQ(Columns(frames[firstEnd], 20, 1, 37), "Total Loaded Airplane     1,500.0 Lbs");
  const size_t menu = next(firstEnd, 1, 30, "SKYPLOT  MAIN  MENU");
  EXPECT_EQ(menu, firstEnd + 1);
  const Screen& second = frames.at(menu + 1);
  EXPECT_EQ(Columns(second, 1, 1, 25), " AIRPLANE TYPE CESSNA 172");
  EXPECT_EQ(Columns(second, 3, 35, 72), " Lbs       0.0 Ins           0 In-Lbs ");
  EXPECT_EQ(second.RowText(20), std::string(80, ' '));
}

// Flight-plan key B opens the sheet; Q goes back to the flight plan menu, whose plan is
// still there.
TEST(WeightAndBalanceProgramTest, FlightPlanKeyBReturnsToTheFlightPlanMenu) {
  ProgramRun run;
  run.WriteStandardInstallation();
  run.install.Write("AIRPORT.DAT",
                    AirportBytes("SEATTLE TACOMA", "WA", "SEA", "47-27.0", "122-18.5") +
                        AirportBytes("PORTLAND INTL", "OR", "PDX", "45-35.3", "122-36.0"));
  run.terminal.Press(EnterKey());  // the welcome screen
  run.terminal.Type("1");
  for (const char* ident : {"SEA", "PDX"}) {
    run.terminal.Type(ident, true);
    run.terminal.Type("Y");
  }
  run.terminal.Press(kF10);  // no alternate
  run.terminal.Press(kF10);  // no waypoints
  run.terminal.Type("270", true);
  run.terminal.Type("15", true);
  run.terminal.Type("B");
  run.terminal.Type("340", true);
  run.terminal.Type("80", true);
  run.terminal.Press(kF10);
  run.terminal.Type("Q");
  run.terminal.Type("M8");
  EXPECT_EQ(RunProgram(run.platform), 0);
  EXPECT_EQ(run.terminal.KeysLeft(), 0u);

  const auto& frames = run.terminal.Frames();
  size_t end = 0;
  while (end < frames.size() && !Shows(frames[end], 22, 1, kEndPrompt)) ++end;
  ASSERT_LT(end + 1, frames.size());
  EXPECT_TRUE(Shows(frames[end], 20, 1,
                    "Total Loaded Airplane       340.0 Lbs  Arm Aft Datum    80.0 Ins"));
  // The key after Q is read by the flight plan menu again.
  EXPECT_TRUE(ScreenHas(frames[end + 1], "<B>.......Weight and balance"));
}

}  // namespace
}  // namespace skyplot::testing
