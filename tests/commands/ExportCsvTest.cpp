// `skyplot export --format csv` against the planner itself: the same route, aircraft and
// wind flown through the whole program on the scripted terminal and printed, and every csv
// cell compared with its field cut from the PRINTER.TXT lines by the printed log's columns.
#include "commands/ExportCommand.h"

// The command is there when the exchange floor is.
#if SKYPLOT_EXCHANGE

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "app/CommandLine.h"
#include "app/Program.h"
#include "core/MagneticModel.h"
#include "stores/RoutingFile.h"
#include "tests/commands/CommandFixtures.h"
#include "tests/exchange/ExchangeTestSupport.h"
#include "tests/support/FacilityFixtures.h"
#include "tests/support/PrinterText.h"
#include "tests/support/ProgramFixture.h"
#include "text/Blanks.h"

namespace skyplot::testing {
namespace {

// The shared set, with the way back saved as the planner's S leaves it: Kelso, Olympia,
// Tacoma Narrows.
void WriteInstallation(ProgramRun& run) {
  WriteSeattlePortlandInstallation(run);
  run.install.Write(RoutingFileName("PDX", "SEA"), SavedRoutingText(std::vector<int16_t>{3, 2, 1}));
}

struct LogCase {
  const char* name;
  const char* from;
  const char* to;
  std::vector<const char*> via;  // typed in the planner's waypoint search
  bool savedRouting;             // the planner takes the pair's saved routing, export no --via
  const char* alternate;         // "" for none
  int aircraft;                  // 0: PLANE.DAT's (1)
  const char* windDirection;     // "" for no wind
  const char* windSpeed;
  std::optional<double> modelYear;
  // Each leg's wind typed in the planner and given to export as --winds, instead of the one
  // wind above: direction and speed.
  std::vector<std::pair<const char*, const char*>> legWinds;
};

// The route flown in the planner, calculated and printed: the PRINTER.TXT lines.
std::vector<std::string> PrintedLog(ProgramRun& run, const LogCase& c) {
  ScriptedTerminal& keys = run.terminal;
  run.platform.today = [] { return Day(2026, 3, 7); };
  keys.Press(EnterKey());  // the welcome screen
  if (c.aircraft != 0) {
    keys.Type("5");
    keys.Type(std::to_string(c.aircraft), true);
    keys.Press(EnterKey());  // back to the main menu
  }
  keys.Type("1");
  PickFacility(keys, c.from);
  PickFacility(keys, c.to);
  if (*c.alternate) {
    PickFacility(keys, c.alternate);
  } else {
    keys.Press(FunctionKey(10));
  }
  if (c.savedRouting) {
    keys.Type("Y");
  } else {
    for (const char* ident : c.via) PickFacility(keys, ident);
    keys.Press(FunctionKey(10));
  }
  const size_t legs = (c.savedRouting ? 3 : c.via.size()) + 1;
  if (!c.legWinds.empty()) {
    for (const auto& [direction, speed] : c.legWinds) {
      keys.Type(direction, true);
      keys.Type(speed, true);
    }
  } else if (*c.windDirection) {
    keys.Type(c.windDirection, true);
    keys.Type(c.windSpeed, true);
    for (size_t k = 1; k < legs; ++k) keys.Press(EnterKey());  // the same wind
  } else {
    keys.Press(EnterKey());  // a no-wind plan
  }
  keys.Type("CP");
  keys.Type("M8");
  EXPECT_EQ(RunProgram(run.platform, c.modelYear), 0);
  EXPECT_EQ(keys.KeysLeft(), 0u);
  return PrinterLinesOf(run.install.Read("PRINTER.TXT"));
}

// Columns [from, from + width) of a printed line, blanks beyond its end.
std::string Cut(const std::string& line, size_t from, size_t width) {
  std::string text = from < line.size() ? line.substr(from, width) : "";
  text.resize(width, ' ');
  return text;
}

// A printed field as a plain value: without blanks and thousands commas.
std::string Unpadded(const std::string& field) {
  std::string plain;
  for (const char c : field)
    if (c != ' ' && c != ',') plain += c;
  return plain;
}

// Each leg of the printed log as the csv's seventeen cells, read off its three lines by the
// columns of the log's headings: the name line ("     NAME............ IDNT"), the north line
// ("     N 47-26.9     004mag     51nm   26mins      3.7gals     270t/015kts") and the west
// line ("     W122-18.5     186true    51nm    0:26      3.7gals  117knots/ 6degL "); each
// value without its padding, the leg's minutes also as H:MM and the total's as minutes.
std::vector<std::vector<std::string>> PrintedLegs(const std::vector<std::string>& lines) {
  std::vector<std::vector<std::string>> legs;
  for (size_t k = 1; k + 1 < lines.size(); ++k) {
    const std::string& n = lines[k];
    const std::string& w = lines[k + 1];
    if (!n.starts_with("     N ") || Cut(n, 22, 3) != "mag") continue;
    EXPECT_TRUE(w.starts_with("     W")) << w;
    const std::string legMinutes = Unpadded(Cut(n, 37, 3));
    const std::string total = Unpadded(Cut(w, 38, 5));  // h:mm
    const int hours = std::stoi(total.substr(0, total.find(':')));
    const int minutes = std::stoi(total.substr(total.find(':') + 1));
    char legTime[16];
    std::snprintf(legTime, sizeof legTime, "%d:%02d", std::stoi(legMinutes) / 60,
                  std::stoi(legMinutes) % 60);
    const std::string name(WithoutBlanks(Cut(lines[k - 1], 5, 16)));
    const std::string ident(WithoutBlanks(Cut(lines[k - 1], 22, 4)));
    legs.push_back({
        name + " " + ident,                    // point: name, a blank, identifier
        Unpadded(Cut(n, 7, 9)),                // latitude
        Unpadded(Cut(w, 6, 10)),               // longitude
        Cut(n, 19, 3),                         // magnetic course
        Cut(w, 19, 3),                         // true course
        Unpadded(Cut(n, 27, 6)),               // leg distance
        Unpadded(Cut(w, 27, 6)),               // total distance
        legTime,                               // leg time H:MM
        total,                                 // total time H:MM
        Unpadded(Cut(n, 45, 8)),               // leg fuel
        Unpadded(Cut(w, 45, 8)),               // total fuel
        Cut(n, 62, 3) + "/" + Cut(n, 67, 3),   // wind: direction, speed
        Unpadded(Cut(w, 59, 3)),               // ground speed
        Unpadded(Cut(w, 68, 2)),               // drift
        legMinutes,                            // leg minutes
        std::to_string(hours * 60 + minutes),  // total minutes
        Unpadded(Cut(w, 73, 2)),               // drift side
    });
  }
  return legs;
}

TEST(ExportCsvTest, EveryCellIsThePrintedLogsField) {
  const double year = DecimalYear(2026, 3, 7);
  const LogCase cases[] = {
      // The Cessna of PLANE.DAT in mph: statute miles.
      {"direct, mph", "SEA", "PDX", {}, false, "", 0, "270", "15", std::nullopt, {}},
      // Knots and gallons, a wind from the right, and the model's variation.
      {"waypoints, knots, model",
       "SEA",
       "PDX",
       {"TIW", "OLM", "KLS"},
       false,
       "",
       3,
       "045",
       "25",
       year,
       {}},
      // Knots and pounds per hour, no wind, and the alternate's leg after the destination.
      {"alternate, pph", "SEA", "PDX", {"OLM"}, false, "TTD", 2, "", "", std::nullopt, {}},
      // The saved routing of the way back, a one-digit wind speed, an alternate.
      {"saved routing", "PDX", "SEA", {}, true, "TTD", 0, "360", "7", std::nullopt, {}},
      // A wind a leg (--winds); the alternate's leg flies the destination's, as in the planner.
      {"winds a leg",
       "SEA",
       "PDX",
       {"TIW", "OLM"},
       false,
       "TTD",
       3,
       "",
       "",
       std::nullopt,
       {{"270", "15"}, {"180", "40"}, {"045", "5"}}},
  };
  for (const LogCase& c : cases) {
    SCOPED_TRACE(c.name);
    ProgramRun run;
    WriteInstallation(run);
    const std::vector<std::vector<std::string>> printed = PrintedLegs(PrintedLog(run, c));

    ExportRequest request;
    request.installation = run.install.Dir();
    request.from = c.from;
    request.to = c.to;
    request.viaGiven = !c.savedRouting;
    request.via.assign(c.via.begin(), c.via.end());
    request.alternate = c.alternate;
    request.format = ExportFormat::Csv;
    if (c.aircraft != 0) request.aircraft = std::to_string(c.aircraft);
    if (*c.windDirection) request.wind = std::string(c.windDirection) + "/" + c.windSpeed;
    for (const auto& [direction, speed] : c.legWinds)
      request.winds.push_back(std::string(direction) + "/" + speed);
    request.modelYear = c.modelYear;
    std::ostringstream out, err;
    ASSERT_EQ(RunExport(request, out, err), kExitDone) << err.str();
    EXPECT_EQ(err.str(), "");
    const std::vector<std::vector<std::string>> rows = ParseCsv(out.str());

    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows[0], (std::vector<std::string>{
                           "Point", "Latitude", "Longitude", "Magnetic course", "True course",
                           "Leg distance", "Total distance", "Leg time", "Total time", "Leg fuel",
                           "Total fuel", "Wind", "Ground speed", "Drift", "Leg minutes",
                           "Total minutes", "Drift side"}));
    const size_t legs = (c.savedRouting ? 3 : c.via.size()) + 1 + (*c.alternate ? 1 : 0);
    ASSERT_EQ(printed.size(), legs);
    ASSERT_EQ(rows.size(), legs + 1);
    for (size_t k = 0; k < legs; ++k) {
      SCOPED_TRACE(printed[k][0]);
      EXPECT_EQ(rows[k + 1], printed[k]);
    }
  }
}

// What the log cannot be made from: one message naming it, exit 1, nothing on standard
// output and no output file.
TEST(ExportCsvTest, RefusesAnAircraftOrWindItCannotFly) {
  struct Refusal {
    std::optional<std::string> aircraft;
    std::optional<std::string> wind;
    const char* planeFile;  // PLANE.DAT's text
    const char* says;
  } refusals[] = {
      {"0", std::nullopt, " 1 \r\n", "--aircraft 0: the aircraft table holds numbers 1 to 20"},
      {"21", std::nullopt, " 1 \r\n", "--aircraft 21:"},
      {"", std::nullopt, " 1 \r\n", "--aircraft : the aircraft table"},
      {"3a", std::nullopt, " 1 \r\n", "--aircraft 3a:"},
      {"-1", std::nullopt, " 1 \r\n", "--aircraft -1:"},
      // Entry 4 onwards of the sample table were never filled in.
      {"4", std::nullopt, " 1 \r\n", "aircraft 4 of the table in INIT.DAT is empty"},
      // The planner's selection names an empty entry.
      {std::nullopt, std::nullopt, " 20 \r\n", "aircraft 20 of the table in INIT.DAT is empty"},
      {std::nullopt, "361/10", " 1 \r\n", "--wind 361/10: expected DDD/SS"},
      {std::nullopt, "27/15", " 1 \r\n", "--wind 27/15:"},
      {std::nullopt, "270/", " 1 \r\n", "--wind 270/:"},
      {std::nullopt, "270/1000", " 1 \r\n", "--wind 270/1000:"},
      {std::nullopt, "270-15", " 1 \r\n", "--wind 270-15:"},
      {std::nullopt, "270/1x", " 1 \r\n", "--wind 270/1x:"},
      {std::nullopt, "+70/15", " 1 \r\n", "--wind +70/15:"},
  };
  for (const Refusal& r : refusals) {
    SCOPED_TRACE(r.says);
    ProgramRun run;
    WriteInstallation(run);
    run.install.Write("PLANE.DAT", r.planeFile);
    ExportRequest request;
    request.installation = run.install.Dir();
    request.from = "SEA";
    request.to = "PDX";
    request.format = ExportFormat::Csv;
    request.aircraft = r.aircraft;
    request.wind = r.wind;
    request.output = run.install.Dir() / "log.csv";
    std::ostringstream out, err;
    EXPECT_EQ(RunExport(request, out, err), kExitRefused);
    EXPECT_EQ(out.str(), "");
    EXPECT_EQ(err.str().rfind("skyplot: " + std::string(r.says), 0), 0u) << err.str();
    EXPECT_EQ(err.str().find('\n'), err.str().size() - 1) << "one line";
    EXPECT_FALSE(run.install.Exists("log.csv"));
  }
}

// The aircraft the planner has selected, and the first one when PLANE.DAT is missing or holds
// a number outside the table, as the planner falls back; the wind's speed filled to three
// digits as the wind question fills it.
TEST(ExportCsvTest, TheSelectedAircraftAndTheWindAsTyped) {
  struct Selection {
    std::optional<std::string> planeFile;  // none: no PLANE.DAT
    const char* speedUnit;                 // in the ground speed's and distance's place
  } selections[] = {
      {" 2 \r\n", "knots"}, {" 1 \r\n", "mph"}, {std::nullopt, "mph"}, {" 99 \r\n", "mph"}};
  for (const Selection& s : selections) {
    SCOPED_TRACE(s.planeFile.value_or("no PLANE.DAT"));
    ProgramRun run;
    WriteInstallation(run);
    std::filesystem::remove(run.install.Dir() / "PLANE.DAT");
    if (s.planeFile) run.install.Write("PLANE.DAT", *s.planeFile);
    ExportRequest request;
    request.installation = run.install.Dir();
    request.from = "SEA";
    request.to = "PDX";
    request.format = ExportFormat::Csv;
    request.wind = "090/5";
    std::ostringstream out, err;
    ASSERT_EQ(RunExport(request, out, err), kExitDone) << err.str();
    const auto rows = ParseCsv(out.str());
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1][11], "090/005");
    // SEA to PDX: 111.6 nm of latitude and 17.5' of longitude at 46.5 N (12.0 nm), so
    // 112.2 nm, or 129.1 sm.
    EXPECT_EQ(rows[1][5], std::string(s.speedUnit) == "knots" ? "112" : "129");
  }
}

// --winds: one wind a leg, the alternate's own or the destination's; a list of another
// length or a wind that is not DDD/SS is refused with one line naming it.
TEST(ExportCsvTest, WindsOneALeg) {
  struct Given {
    std::vector<std::string> winds;
    const char* says;  // "" when the log is written
    std::vector<std::string> legWinds;
  } cases[] = {
      // SEA, OLM, PDX and the alternate TTD: two legs and the alternate's.
      {{"270/15", "180/40"}, "", {"270/015", "180/040", "180/040"}},
      {{"270/15", "180/40", "045/5"}, "", {"270/015", "180/040", "045/005"}},
      {{"270/15"}, "--winds gives 1 wind for a route of 2 legs and the alternate's", {}},
      {{"270/15", "180/40", "045/5", "000/0"}, "--winds gives 4 winds for a route of 2 legs", {}},
      {{"270/15", "18/40"}, "--winds 18/40: expected DDD/SS", {}},
      {{"270/15", ""}, "--winds : expected DDD/SS", {}},
  };
  for (const Given& g : cases) {
    SCOPED_TRACE(g.winds.size());
    ProgramRun run;
    WriteInstallation(run);
    ExportRequest request;
    request.installation = run.install.Dir();
    request.from = "SEA";
    request.to = "PDX";
    request.viaGiven = true;
    request.via = {"OLM"};
    request.alternate = "TTD";
    request.format = ExportFormat::Csv;
    request.winds = g.winds;
    std::ostringstream out, err;
    const int status = RunExport(request, out, err);
    if (*g.says) {
      EXPECT_EQ(status, kExitRefused);
      EXPECT_EQ(out.str(), "");
      EXPECT_EQ(err.str().rfind("skyplot: " + std::string(g.says), 0), 0u) << err.str();
      EXPECT_EQ(err.str().find('\n'), err.str().size() - 1) << "one line";
      continue;
    }
    ASSERT_EQ(status, kExitDone) << err.str();
    const auto rows = ParseCsv(out.str());
    ASSERT_EQ(rows.size(), g.legWinds.size() + 1);
    for (size_t k = 0; k < g.legWinds.size(); ++k) EXPECT_EQ(rows[k + 1][11], g.legWinds[k]);
  }
}

}  // namespace
}  // namespace skyplot::testing

#endif  // SKYPLOT_EXCHANGE
