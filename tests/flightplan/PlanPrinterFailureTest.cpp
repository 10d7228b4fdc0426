// A printer that cannot print under each of the plan's printed outputs: one printer message,
// the output mode turned to the screen alone, and the rest of that output on the screen with
// the waits of a screen listing; nothing reaches paper.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "flightplan/FilingForm.h"
#include "flightplan/FlightPlanMenu.h"
#include "flightplan/LoranList.h"
#include "tests/support/PlanFixtures.h"

namespace skyplot::testing {
namespace {

constexpr char kPrinterMessage[] = "THE PRINTER IS NOT ON LINE. PRESS <ENTER> TO CONTINUE? ";

struct PlanPrinterFailureTest : PlanFixture, ::testing::Test {
  PlanPrinterFailureTest() {
    SetRoute({PlanPoint("SEATTLE TACOMA", "WA", "SEA", "47-27.0", "122-18.5"),
              PlanPoint("PORTLAND INTL", "OR", "PDX", "45-35.3", "122-36.0"),
              PlanPoint("BOEING FIELD", "WA", "BFI", "47-31.8", "122-18.1")},
             true);
    state.flightPlan.estimatedTimeEnRoute = " 0:57";
    f.WriteRecords("PHONE.DAT", {"WASEATTLE FSS 206-555-0100\r\nORPORTLAND FSS 503-555-0101\r\n"});
    std::filesystem::create_directory(f.dir / "PRINTER.TXT");  // a printer that cannot print
  }
};

TEST_F(PlanPrinterFailureTest, EachOutputGoesOnOnTheScreenAfterOneMessage) {
  struct Case {
    const char* output;
    std::function<void(ProgramState&)> run;
    int waits;               // Enter after the message: the waits of the screen output
    const char* shownLater;  // a line of the output after the failed first paper line
    const char* lastWait;    // the wait the output ends with, now on the screen
  } cases[] = {
      {"Loran list", [](ProgramState& s) { LoranListing(s); }, 1,
       "       3  BOEING FIELD     BFI    N47-31.8   W122-18.1 ", "Press <ENTER> to continue? "},
      // The form's wait, then the phone lists' (both now screen-only).
      {"filing form and phone lists", [](ProgramState& s) { FilingInformation(s); }, 2,
       "         PORTLAND FSS 503-555-0101", "Press <ENTER> to continue? "},
      // The log pauses after each of its two legs; on paper the Loran list, the form and the
      // phone lists would follow, and on the screen they do not.
      {"flight log", [](ProgramState& s) { CalculateFlightPlan(s); }, 2,
       "                   **** ALTERNATE AIRPORT ****", "HIT <ENTER> TO CONTINUE? "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.output);
    const size_t before = f.terminal.Frames().size();
    state.outputMode = OutputMode::ScreenOnly;
    Type("P");
    for (int i = 0; i < 1 + c.waits; ++i) Enter();
    c.run(state);
    EXPECT_EQ(KeysLeft(), 0u);
    EXPECT_EQ(state.outputMode, OutputMode::ScreenOnly);
    // The frames of this output, one at every wait: a second failure would be a second
    // message and a wait more.
    const std::vector<Screen> frames(f.terminal.Frames().begin() + static_cast<long>(before),
                                     f.terminal.Frames().end());
    ASSERT_EQ(frames.size(), 2u + static_cast<size_t>(c.waits));
    EXPECT_TRUE(Shows(frames[1], 1, 1, kPrinterMessage));
    bool shown = false;
    for (size_t i = 2; i < frames.size(); ++i) shown = shown || ScreenHas(frames[i], c.shownLater);
    EXPECT_TRUE(shown) << c.shownLater;
    EXPECT_TRUE(ScreenHas(Last(), c.lastWait));
    EXPECT_TRUE(std::filesystem::is_empty(f.dir / "PRINTER.TXT"));
  }
}

}  // namespace
}  // namespace skyplot::testing
