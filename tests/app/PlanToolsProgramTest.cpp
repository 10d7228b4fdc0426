// The flight plan's tools on the whole program: a printed calculation followed on paper by
// the Loran list, the filing form and the phone lists; a routing saved and offered again; a
// great circle route from the main menu, which cannot be saved.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Program.h"
#include "terminal/Key.h"
#include "tests/app/PlanningRun.h"
#include "tests/support/FacilityFixtures.h"
#include "tests/support/PrinterText.h"
#include "tests/support/ProgramFixture.h"

namespace skyplot::testing {
namespace {

struct PlanToolsRun : PlanningRun {
  PlanToolsRun() {
    WriteStandardInstallation();
    WriteSeattlePortlandFacilities();
    install.Write("PHONE.DAT", "WASEATTLE FSS 206-555-0100\r\nORPORTLAND FSS 503-555-0101\r\n");
  }

  std::vector<std::string> PrinterLines() const {
    return PrinterLinesOf(install.Read("PRINTER.TXT"));
  }
};

// Where each of `markers` first stands in `lines`, each searched after the one before;
// lines.size() for a marker not found.
std::vector<size_t> InOrder(const std::vector<std::string>& lines,
                            const std::vector<std::string>& markers) {
  std::vector<size_t> at;
  size_t from = 0;
  for (const std::string& marker : markers) {
    size_t i = from;
    while (i < lines.size() && lines[i].find(marker) == std::string::npos) ++i;
    at.push_back(i);
    from = i < lines.size() ? i + 1 : lines.size();
  }
  return at;
}

TEST(PlanToolsProgramTest, PrintedPlanSavedRoutingAndGreatCircle) {
  PlanToolsRun run;
  run.Enter();  // the welcome screen
  run.terminal.Type("1");
  run.Pick("SEA");
  run.Pick("PDX");
  run.F10();  // no alternate; no routing saved yet, so no offer
  run.Pick("OLM");
  run.F10();
  run.Enter();              // no wind
  run.terminal.Type("CP");  // on paper: nothing waits
  run.terminal.Type("SM");  // saved, back to the main menu

  run.terminal.Type("2");
  run.Pick("SEA");
  run.Pick("PDX");
  run.terminal.Type("50", true);
  run.Enter();              // no wind
  run.terminal.Type("S");   // no save choice: passed over
  run.terminal.Type("LP");  // the Loran list on paper
  run.terminal.Type("M");

  run.terminal.Type("1");
  run.Pick("SEA");
  run.Pick("PDX");
  run.F10();
  run.terminal.Type("Y");  // the saved routing
  run.Enter();             // no wind
  run.terminal.Type("E");
  run.terminal.Type("C");
  run.terminal.Type("M8");
  EXPECT_EQ(RunProgram(run.platform), 0);
  EXPECT_EQ(run.terminal.KeysLeft(), 0u);

  EXPECT_EQ(run.install.Read("SEAPDX.FIL"), " 1 \r\n 1 \r\n");
  const std::vector<std::string> printed = run.PrinterLines();
  const std::vector<size_t> at = InOrder(
      printed, {"     Departure Airport SEATTLE TACOMA", "LORAN COORDINATES",
                "OLYMPIA          OLM    N46-58.3   W122-54.1", "LORAN COORDINATES", "FLIGHT PLAN",
                " ROUTE   SEA ___OLM ___PDX ", std::string(79, '*'), "FSS Phone numbers in WA",
                "         SEATTLE FSS 206-555-0100", "FSS Phone numbers in OR",
                "         PORTLAND FSS 503-555-0101",
                // The great circle's list. The Cessna flies in mph: 50 sm are a step
                // of 43.42 nm, on 186 from 47.45 N 122.30833 W: dLat 0.71973,
                // 46.73027 N; dLon 4.5388 / (60 cos 47.09013) = 0.11111, 122.41944 W.
                "LORAN COORDINATES", "       2  N46-43.8 W122-25 DIR    N46-43.8   W122-25.2",
                "LORAN COORDINATES"});
  for (size_t i = 0; i < at.size(); ++i) EXPECT_LT(at[i], printed.size()) << "marker " << i;
  ASSERT_EQ(at.back() + 1, printed.size());

  // The great circle plan's menu has no save choice.
  const std::vector<const Screen*> menus = FramesShowing(run.terminal, "<M>.......Return");
  ASSERT_EQ(menus.size(), 8u);
  EXPECT_FALSE(ScreenHas(*menus[3], "<S>.......Save Flight Plan"));
  EXPECT_TRUE(ScreenHas(*menus[0], "<S>.......Save Flight Plan"));
  // The route from the saved routing in the editor: Olympia between the two airports.
  const Screen& list = FrameShowing(run.terminal, "PRESS <A> to Add");
  EXPECT_TRUE(Shows(list, 3, 1, " 1 OLYMPIA           OLM "));
  EXPECT_TRUE(Shows(list, 5, 1, " 2 PORTLAND INTL     PDX "));
}

TEST(PlanToolsProgramTest, TheDemoOffersTheReturnTripItShips) {
  ProgramRun run;
  run.CopyDemoInstallation();
  auto pick = [&](const char* ident) { PickFacility(run.terminal, ident); };
  run.terminal.Press(EnterKey());
  run.terminal.Type("1");
  pick("PDX");
  pick("SEA");
  run.terminal.Press(FunctionKey(10));  // no alternate
  run.terminal.Type("Y");               // PDXSEA.FIL
  run.terminal.Press(EnterKey());       // no wind
  run.terminal.Type("EC");
  run.terminal.Type("FS");  // the filing form before a calculation: its message, then phones
  run.terminal.Press(EnterKey());
  run.terminal.Press(EnterKey());
  run.terminal.Type("M8");
  EXPECT_EQ(RunProgram(run.platform), 0);
  EXPECT_EQ(run.terminal.KeysLeft(), 0u);
  const Screen& list = FrameShowing(run.terminal, "PRESS <A> to Add");
  EXPECT_TRUE(Shows(list, 1, 1, " 0 PORTLAND INTL     PDX "));
  EXPECT_TRUE(Shows(list, 3, 1, " 1 BATTLE GROUND     BTG "));
  EXPECT_TRUE(Shows(list, 4, 1, " 2 OLYMPIA VORTAC    OLM "));
  EXPECT_TRUE(Shows(list, 6, 1, " 3 SEATTLE-TACOMA    SEA "));
  // The demo's phone lines of Oregon, then Washington.
  const Screen& phones = FrameShowing(run.terminal, "FSS Phone numbers in OR");
  EXPECT_TRUE(ScreenHas(phones, "         FLIGHT SERVICE OR"));
  EXPECT_TRUE(ScreenHas(phones, "FSS Phone numbers in WA"));
  EXPECT_TRUE(ScreenHas(phones, "           WEATHER BRIEFING WA"));
}

}  // namespace
}  // namespace skyplot::testing
