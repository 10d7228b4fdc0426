// The flight log as the calculation writes it, on the screen and on paper: a route put
// straight into the state, the calculation run, the screen and PRINTER.TXT read back. The
// expected lines are built by hand from the log's templates and texts.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "core/Vartn.h"
#include "flightplan/FlightLog.h"
#include "flightplan/FlightPlanMenu.h"
#include "terminal/Key.h"
#include "tests/support/FacilityFixtures.h"
#include "tests/support/PrinterText.h"
#include "tests/support/ProgramFixture.h"
#include "tests/support/ScreenText.h"

namespace skyplot {
namespace {

using testing::Day;
using testing::FacilityFixture;
using testing::ReadBytes;
using testing::Trimmed;

const std::string kSeparator = "     " + std::string(72, '_');

struct PointFields {
  std::string name, ident, lat, lon, freqOrElevation, runways, unicom, tower, atis, wind;
};

// Padded as StoreRoutePoint leaves a point.
RoutePoint MakePoint(const PointFields& f) {
  auto pad = [](std::string s, size_t w) {
    s.resize(w, ' ');
    return s;
  };
  RoutePoint p;
  p.name = pad(f.name, 16);
  p.state = "WA";
  p.ident = pad(f.ident, 4);
  SetPointPosition(p, f.lat, f.lon);
  // The airports of these routes are those with runways: 4 characters of elevation; a
  // waypoint's frequency or message has 6.
  p.freqOrElevation = pad(f.freqOrElevation, f.runways.empty() ? 6 : 4);
  p.runways = pad(f.runways, 8);
  p.unicom = pad(f.unicom, 6);
  p.tower = pad(f.tower, 6);
  p.atis = pad(f.atis, 6);
  if (!f.wind.empty()) p.wind = WindOfText(f.wind);
  return p;
}

const PointFields kSeattle{"SEATTLE TACOMA", "SEA",    "47-27.0", "122-18.5", "433",
                           "16L/34R",        "122.95", "119.9",   "118.0",    ""};
// The destination of the worked example; no ATIS and no UNICOM.
const PointFields kPortland{"PORTLAND INTL", "PDX", "45-35.3", "122-36.0", "31",
                            "10R/28L",       "",    "118.7",   "",         "270015"};

struct FlightLogTest : ::testing::Test {
  FacilityFixture f;
  ProgramState& state = f.state;

  FlightLogTest() {
    f.platform.today = [] { return Day(2024, 3, 7); };
    LoadMagVarTable(state.flightPlan.magVarTable);
    state.flightPlan.routeCapacity = kRouteCapacity;
    ActiveAircraft& a = state.aircraft.active;
    a = {"TEST PLANE", 120, SpeedUnit::Knots, 9.5f, FuelUnit::Gph};
    // No phone numbers: the phone lists after a printed log do not wait for a key.
    testing::WriteBytes(f.dir / "PHONE.DAT", "");
  }

  // Points 0, 1, ... of the route; the destination at `n`, the alternate after it when
  // `alternate`.
  void SetRoute(const std::vector<PointFields>& points, int16_t n, bool alternate) {
    Route& route = state.flightPlan.route;
    for (size_t i = 0; i < points.size(); ++i) route.points[i] = MakePoint(points[i]);
    route.destinationIndex = n;
    route.alternateRecord = alternate ? 3 : 0;
  }

  // The calculation with output to the screen and printer ('P') or to the screen ('S') and
  // an Enter at every pause.
  void Calculate(char output, int pauses = 0) {
    f.terminal.Type(std::string(1, output));
    for (int i = 0; i < pauses; ++i) f.terminal.Press(EnterKey());
    CalculateFlightPlan(state);
    EXPECT_EQ(f.terminal.KeysLeft(), 0u) << "the log asked for fewer keys than expected";
  }

  std::vector<std::string> PrinterLines() const {
    return testing::PrinterLinesOf(ReadBytes(f.dir / "PRINTER.TXT"));
  }

  // The printed lines of the log alone: the Loran list, the form and the phone lists
  // follow it on paper.
  std::vector<std::string> PrintedLog() const { return testing::UpToTheLoranList(PrinterLines()); }

  std::vector<std::string> ScreenRows(const Screen& screen, int from, int to) const {
    std::vector<std::string> rows;
    for (int r = from; r <= to; ++r) rows.push_back(Trimmed(screen, r));
    return rows;
  }
};

std::vector<std::string> Trim(std::vector<std::string> lines) {
  for (std::string& l : lines) l.erase(l.find_last_not_of(' ') + 1);
  return lines;
}

// The header of a log from Seattle to Portland, as its texts and plain items make it:
// TAS 120 as " 120 ", fuel flow 9.5 as " 9.5 ".
std::vector<std::string> Header(bool alternate) {
  std::vector<std::string> lines = {
      "     Departure Airport SEATTLE TACOMA                   DATE 03-07-2024",
      "     Destination Airport PORTLAND INTL   ",
  };
  if (alternate) lines.push_back("     Alternate Airport BOEING FIELD    ");
  for (const char* line : {
           "     Airplane TEST PLANE. TAS 120 knots. Fuel consumption  9.5 gph",
           kSeparator.c_str(),
           "     TO WAYPOINT   COURSE   DIST       TIME       FUEL        WIND ",
           "     Latitude       MAG      Leg        Leg        Leg       Dir/Spd",
           "     Longitude      TRUE    Total      Total      Total     GS /DRIFT",
           kSeparator.c_str(),
           "                   ***** DEPARTURE AIRPORT *****",
           // ident 4, name 16, the elevation in 4, the runways in 17, the trailing blank
           "     SEA  SEATTLE TACOMA   ELEV 433  RUNWAYS 16L/34R           ",
           "     N 47-27.0     TOWER 119.9  UNICOM 122.95 ATIS 118.0    ",
           "     W122-18.5",
           kSeparator.c_str(),
       })
    lines.push_back(line);
  return lines;
}

// The worked example's leg: 112.36 nm, courses 165 and 186, 57.26 minutes, 9.07 gallons,
// ground speed 117.7, drift 7.4 left.
const char kWorkedNorthLine[] =
    "     N 45-35.3     165mag     112nm   57mins      9.1gals     270t/015kts";
const char kWorkedWestLine[] =
    "     W122-36.0     186true    112nm    0:57       9.1gals  118knots/ 7degL ";

TEST_F(FlightLogTest, DirectRouteOnPaperAndScreen) {
  SetRoute({kSeattle, kPortland}, 1, false);
  Calculate('P');

  std::vector<std::string> expected = Header(false);
  for (const char* line : {
           "                   **** DESTINATION AIRPORT ****",
           // paper: no ATIS or UNICOM pair, neither begins with a number above 0
           "     31   MSL   TOWER 118.7   RUNWAYS 10R/28L ",
           "     PORTLAND INTL    PDX  ",  // no elevation after an airport line
           kWorkedNorthLine,
           kWorkedWestLine,
           kSeparator.c_str(),
           kSeparator.c_str(),
       })
    expected.push_back(line);
  EXPECT_EQ(PrintedLog(), expected);
  // No pause with the printer on.
  for (const Screen& frame : f.terminal.Frames())
    EXPECT_FALSE(testing::ScreenHas(frame, "HIT <ENTER>"));
  EXPECT_EQ(state.flightPlan.estimatedTimeEnRoute, " 0:57");

  // The screen (seen at the pause of a log on the screen alone, before its last separator):
  // an empty line first, then the same lines, but every pair of the airport line, the empty
  // ATIS and UNICOM shown as blanks.
  Calculate('S', 1);
  expected[14] = "     31   MSL   ATIS         TOWER 118.7   UNICOM         RUNWAYS 10R/28L ";
  expected.pop_back();
  const Screen& pause = testing::FrameShowing(f.terminal, "HIT <ENTER>");
  EXPECT_EQ(Trimmed(pause, 1), "");
  EXPECT_EQ(ScreenRows(pause, 2, 1 + static_cast<int>(expected.size())), Trim(expected));
}

// The distances are labelled in the unit they were worked in: statute miles with mph,
// nautical miles otherwise (an empty aircraft entry has no speed unit). The leg is
// 112.36 nm, 129.4 sm.
TEST_F(FlightLogTest, DistancesAreLabelledInTheUnitTheyWereWorkedIn) {
  struct Case {
    std::optional<SpeedUnit> speedUnit;
    const char* distance;
  } cases[] = {
      {SpeedUnit::Mph, "   129sm"},
      {SpeedUnit::Knots, "   112nm"},
      {std::nullopt, "   112nm"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("speed unit '") + std::string(SpeedUnitText(c.speedUnit)) + "'");
    std::filesystem::remove(f.dir / "PRINTER.TXT");
    state.aircraft.active.speedUnit = c.speedUnit;
    SetRoute({kSeattle, kPortland}, 1, false);
    Calculate('P');
    const std::vector<std::string> log = PrintedLog();
    ASSERT_GE(log.size(), 3u);
    const std::string& north = log[log.size() - 4];
    const std::string& west = log[log.size() - 3];
    EXPECT_EQ(north.substr(0, 14), "     N 45-35.3");
    EXPECT_EQ(north.substr(27, 8), c.distance);
    EXPECT_EQ(west.substr(27, 8), c.distance);
  }
}

TEST_F(FlightLogTest, EnRouteWaypointsAndAlternateOnTheScreenWithPauses) {
  // A reporting point with its frequency, then the destination and Boeing Field as the
  // alternate; screen only, so one pause after every leg.
  const PointFields kOlympia{"OLYMPIA", "OLM", "46-58.3", "122-54.1", "113.4",
                             "",        "",    "",        "",         "270015"};
  const PointFields kBoeing{"BOEING FIELD", "BFI", "47-31.8", "122-18.1", "21",
                            "13R/31L",      "",    "120.6",   "",         ""};
  SetRoute({kSeattle, kOlympia, kPortland, kBoeing}, 2, true);
  Calculate('S', 3);

  // The name line of a waypoint carries its frequency; those of the destination and the
  // alternate follow an airport line and do not.
  const std::vector<const Screen*> pauses = testing::FramesShowing(f.terminal, "HIT <ENTER>");
  ASSERT_EQ(pauses.size(), 3u);
  EXPECT_TRUE(testing::ScreenHas(*pauses[0], "     OLYMPIA          OLM  113.4 "));
  EXPECT_TRUE(testing::Shows(*pauses[0], 25, 1, "HIT <ENTER> TO CONTINUE? "));
  EXPECT_TRUE(testing::ScreenHas(*pauses[1], "     PORTLAND INTL    PDX  \x20\x20\x20"));
  EXPECT_TRUE(testing::ScreenHas(*pauses[2], "                   **** ALTERNATE AIRPORT ****"));
  EXPECT_TRUE(testing::ScreenHas(
      *pauses[2], "     21   MSL   ATIS         TOWER 120.6   UNICOM         RUNWAYS 13R/31L "));
  EXPECT_TRUE(testing::ScreenHas(*pauses[2], "     BOEING FIELD     BFI   "));
  EXPECT_FALSE(std::filesystem::exists(f.dir / "PRINTER.TXT"));
  // The estimated time en route is the total at the destination, not at the alternate.
  EXPECT_NE(state.flightPlan.totals.time, 0);
  EXPECT_EQ(state.flightPlan.estimatedTimeEnRoute.size(), 5u);
  EXPECT_EQ(state.flightPlan.estimatedTimeEnRoute.substr(0, 3), " 1:");
}

TEST_F(FlightLogTest, PrinterFaultGoesOnOnTheScreenWithPauses) {
  // A PRINTER.TXT that cannot be written: the first printed line fails.
  std::filesystem::create_directory(f.dir / "PRINTER.TXT");
  SetRoute({kSeattle, kPortland}, 1, false);
  f.terminal.Type("P");
  f.terminal.Press(EnterKey());  // the printer message
  f.terminal.Press(EnterKey());  // the pause after the leg, now on the screen only
  CalculateFlightPlan(state);
  EXPECT_EQ(f.terminal.KeysLeft(), 0u);
  // Three waits: the output question, the one printer message, the pause.
  ASSERT_EQ(f.terminal.Frames().size(), 3u);
  EXPECT_TRUE(testing::Shows(f.terminal.Frames()[1], 1, 1,
                             "THE PRINTER IS NOT ON LINE. PRESS <ENTER> TO CONTINUE? "));
  EXPECT_EQ(state.outputMode, OutputMode::ScreenOnly);
  const Screen& pause = testing::FrameShowing(f.terminal, "HIT <ENTER>");
  EXPECT_TRUE(testing::ScreenHas(pause, kWorkedNorthLine));
  EXPECT_TRUE(testing::ScreenHas(pause, kWorkedWestLine));
}

// A printer that takes no more than `bytes` of PRINTER.TXT for as long as it lives: the
// process's file size limit, with the signal that would end the process ignored.
class PrinterPaperLimit {
 public:
  explicit PrinterPaperLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &old_);
    oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{bytes, old_.rlim_max};
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~PrinterPaperLimit() {
    setrlimit(RLIMIT_FSIZE, &old_);
    std::signal(SIGXFSZ, oldHandler_);
  }
  PrinterPaperLimit(const PrinterPaperLimit&) = delete;
  PrinterPaperLimit& operator=(const PrinterPaperLimit&) = delete;

 private:
  rlimit old_{};
  void (*oldHandler_)(int) = nullptr;
};

TEST_F(FlightLogTest, PrinterFailingMidLogKeepsTheWholeLinesPrinted) {
  // 300 bytes take the first four lines (73 + 43 + 68 + 79 bytes with their CR LF); the
  // fifth, a heading of 71, fails.
  SetRoute({kSeattle, kPortland}, 1, false);
  f.terminal.Type("P");
  f.terminal.Press(EnterKey());  // the printer message
  f.terminal.Press(EnterKey());  // the pause after the leg
  {
    PrinterPaperLimit limit(300);
    CalculateFlightPlan(state);
  }
  EXPECT_EQ(f.terminal.KeysLeft(), 0u);
  const std::vector<std::string> header = Header(false);
  EXPECT_EQ(PrinterLines(), std::vector<std::string>(header.begin(), header.begin() + 4));
  ASSERT_EQ(f.terminal.Frames().size(), 3u);
  EXPECT_TRUE(testing::Shows(f.terminal.Frames()[1], 1, 1, "THE PRINTER IS NOT ON LINE."));
  // The rest of the log on the screen below the message; the line that failed on paper had
  // been shown before the message cleared the screen, so the next heading comes first.
  const Screen& pause = f.terminal.Frames()[2];
  EXPECT_EQ(Trimmed(pause, 2), Trim({header[5]})[0]);
  EXPECT_TRUE(testing::ScreenHas(pause, kWorkedWestLine));
  EXPECT_EQ(state.outputMode, OutputMode::ScreenOnly);
}

TEST_F(FlightLogTest, NoGroundSpeedAndWideValuesFollowTheTemplates) {
  struct Case {
    const char* wind;
    const char *north, *west;
  } cases[] = {
      // A head wind of 200 knots on the course of 186 against 120 knots: ground speed -80,
      // the leg time and fuel 0 rather than a division by it; no drift.
      {"186200", "     N 45-35.3     165mag     112nm    0mins      0.0gals     186t/200kts",
       "     W122-36.0     186true    112nm    0:00       0.0gals  -80knots/ 0deg  "},
      // 250 knots from 90 degrees right: drift 250 sin(1.5) * 60 / 120 = 124.7, too wide
      // for "##"; ground speed 120 - 250 cos((90 - 124.7) / 54) = -80.2.
      {"276250", "     N 45-35.3     165mag     112nm    0mins      0.0gals     276t/250kts",
       "     W122-36.0     186true    112nm    0:00       0.0gals  -80knots/%125degL "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.wind);
    std::filesystem::remove(f.dir / "PRINTER.TXT");
    PointFields dest = kPortland;
    dest.wind = c.wind;
    SetRoute({kSeattle, dest}, 1, false);
    Calculate('P');
    const std::vector<std::string> lines = PrintedLog();
    ASSERT_EQ(lines.size(), 20u);
    EXPECT_EQ(lines[16], c.north);
    EXPECT_EQ(lines[17], c.west);
  }
}

}  // namespace
}  // namespace skyplot
