// `skyplot navlog --format csv` against the flight log: every figure the two share equals
// the export csv's cell, which its own test holds to the planner's printed log; the
// headings follow from the log's course and drift.
#include "commands/NavlogCommand.h"

#if SKYPLOT_EXCHANGE

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "commands/ExitStatus.h"
#include "commands/ExportCommand.h"
#include "core/MagneticModel.h"
#include "tests/commands/CommandFixtures.h"
#include "tests/exchange/ExchangeTestSupport.h"
#include "tests/support/FacilityFixtures.h"
#include "tests/support/ProgramFixture.h"

namespace skyplot::testing {
namespace {

int NavColumn(const std::vector<std::string>& header, const char* name) {
  for (size_t i = 0; i < header.size(); ++i)
    if (header[i] == name) return static_cast<int>(i);
  ADD_FAILURE() << "no column " << name;
  return 0;
}

TEST(NavlogCommandTest, SharedFiguresAreTheFlightLogsAndHeadingsFollowTheDrift) {
  struct Case {
    const char* name;
    std::vector<std::string> via;
    const char* alternate;
    int aircraft;
    const char* wind;
    bool chart;
  } cases[] = {
      {"direct, mph, chart", {}, "", 1, "270/15", true},
      {"waypoints, knots, model", {"TIW", "OLM", "KLS"}, "", 3, "045/25", false},
      {"alternate, pph, wind from the left", {"OLM"}, "TTD", 2, "180/30", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ProgramRun run;
    WriteSeattlePortlandInstallation(run);

    ExportRequest exported;
    exported.installation = run.install.Dir();
    exported.from = "SEA";
    exported.to = "PDX";
    exported.viaGiven = true;
    exported.via = c.via;
    exported.alternate = c.alternate;
    exported.format = ExportFormat::Csv;
    exported.aircraft = std::to_string(c.aircraft);
    exported.wind = c.wind;
    if (!c.chart) exported.modelYear = DecimalYear(2027, 1, 3);
    std::ostringstream logOut, logErr;
    ASSERT_EQ(RunExport(exported, logOut, logErr), kExitDone) << logErr.str();
    const auto log = ParseCsv(logOut.str());

    NavlogRequest request;
    static_cast<RouteRequest&>(request) = exported;
    request.format = NavLogFormat::Csv;
    request.aircraft = c.aircraft;
    std::string problem;
    request.wind = *ParseWind(c.wind, problem);
    request.chartVariation = c.chart;
    request.date = "2027-01-03";
    std::ostringstream out, err;
    ASSERT_EQ(RunNavlog(request, out, err), kExitDone) << err.str();
    EXPECT_EQ(err.str(), "");
    const auto rows = ParseCsv(out.str());

    const size_t legs = c.via.size() + 1 + (*c.alternate ? 1 : 0);
    ASSERT_EQ(log.size(), legs + 1);
    ASSERT_GT(rows.size(), legs + 1);
    const auto& h = rows[0];
    for (size_t k = 1; k <= legs; ++k) {
      const auto& row = rows[k];
      const auto& printed = log[k];
      SCOPED_TRACE(printed[0]);
      const auto cell = [&](const char* name) {
        return row[static_cast<size_t>(NavColumn(h, name))];
      };
      const auto logged = [&](const char* name) {
        return printed[static_cast<size_t>(NavColumn(log[0], name))];
      };
      // The log's 360 is 000 on the sheet; every other course as the log has it.
      const auto course = [](const std::string& log3) { return log3 == "360" ? "000" : log3; };
      EXPECT_EQ(cell("mc"), course(logged("Magnetic course")));
      EXPECT_EQ(cell("tc"), course(logged("True course")));
      EXPECT_EQ(cell("leg_dist"), logged("Leg distance"));
      EXPECT_EQ(cell("leg_fuel"), logged("Leg fuel"));
      EXPECT_EQ(cell("gs"), logged("Ground speed"));
      EXPECT_EQ(cell("leg_time"), logged("Leg time"));
      EXPECT_EQ(cell("total_time"), logged("Total time"));
      // The log's drift and its side: a drift to the left is corrected to the right.
      const std::string side = logged("Drift side");
      const int wca = std::stoi(logged("Drift")) * (side == "L" ? 1 : side == "R" ? -1 : 0);
      EXPECT_EQ(std::stoi(cell("wca")), wca);
      EXPECT_EQ(std::stoi(cell("th")), (std::stoi(cell("tc")) + wca + 360) % 360);
      EXPECT_EQ(std::stoi(cell("mh")), (std::stoi(cell("mc")) + wca + 360) % 360);
      EXPECT_EQ(cell("wind"), c.wind);
    }
    // The fuel block after a blank line.
    EXPECT_NE(out.str().find("\r\n\r\nitem,quantity\r\ntaxi,"), std::string::npos);
    EXPECT_EQ(rows[legs + 1], (std::vector<std::string>{"item", "quantity"}));
  }
}

// A head wind far above any table aircraft's airspeed: the sheet is still the pilot's (exit
// 0), standard error says the leg cannot be flown, and the fuel block gives no margin.
TEST(NavlogCommandTest, ALegThatCannotBeFlownIsSaidOnStandardError) {
  ProgramRun run;
  WriteSeattlePortlandInstallation(run);
  NavlogRequest request;
  request.installation = run.install.Dir();
  request.from = "SEA";
  request.to = "PDX";
  request.viaGiven = true;
  request.format = NavLogFormat::Csv;
  request.wind = Wind{186, 250};  // SEA to PDX is 186 true
  request.fuel = 20;
  request.date = "2027-01-03";
  std::ostringstream out, err;
  ASSERT_EQ(RunNavlog(request, out, err), kExitDone) << err.str();
  const std::string said = err.str();
  EXPECT_EQ(said.rfind("CANNOT BE FLOWN: the ground speed is not positive on leg SEA-PDX", 0), 0U)
      << said;
  EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
  EXPECT_NE(out.str().find("\r\nmargin,\r\ncannot_be_flown,"), std::string::npos) << out.str();
}

// --winds is one wind a leg, as export takes it; the one --wind is for every leg.
TEST(NavlogCommandTest, WindsAreOneALegAndWindIsForAll) {
  ProgramRun run;
  WriteSeattlePortlandInstallation(run);
  NavlogRequest request;
  request.installation = run.install.Dir();
  request.from = "SEA";
  request.to = "PDX";
  request.viaGiven = true;
  request.via = {"TIW", "OLM"};  // 3 legs
  request.format = NavLogFormat::Csv;
  request.date = "2027-01-03";
  struct Case {
    const char* what;
    std::optional<Wind> wind;
    std::vector<Wind> winds;
    int status;
    std::vector<std::string> legWinds;  // the csv's wind of each leg
    const char* said;
  } cases[] = {
      {"one --winds for 3 legs",
       {},
       {Wind{270, 10}},
       kExitUsage,
       {},
       "skyplot navlog: --winds: 1 wind for 3 legs (one a leg, destination's last)\n"},
      {"--wind for all", Wind{270, 10}, {}, kExitDone, {"270/10", "270/10", "270/10"}, ""},
      {"one a leg",
       {},
       {Wind{270, 10}, Wind{280, 20}, Wind{290, 116}},
       kExitDone,
       {"270/10", "280/20", "290/116"},
       ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    request.wind = c.wind;
    request.winds = c.winds;
    std::ostringstream out, err;
    EXPECT_EQ(RunNavlog(request, out, err), c.status) << err.str();
    EXPECT_EQ(err.str(), c.said);
    if (c.status != kExitDone) continue;
    const auto rows = ParseCsv(out.str());
    std::vector<std::string> winds;
    for (size_t k = 1; k <= 3 && k < rows.size(); ++k)
      winds.push_back(rows[k][static_cast<size_t>(NavColumn(rows[0], "wind"))]);
    EXPECT_EQ(winds, c.legWinds);
  }
}

}  // namespace
}  // namespace skyplot::testing

#endif  // SKYPLOT_EXCHANGE
