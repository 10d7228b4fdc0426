// `skyplot winds` on a small installation and bulletins written by hand in the published
// layout. Expected winds are worked out apart from the program (Python, math.atan2 over the
// north and east parts) and each leg's nearest station by the haversine in Python, as the
// rows say.
#include "commands/WindsCommand.h"

// The command is there when the exchange floor is.
#if SKYPLOT_EXCHANGE

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "commands/ExitStatus.h"
#include "commands/ExportCommand.h"
#include "commands/ForecastWinds.h"
#include "commands/NavlogCommand.h"
#include "shell/Settings.h"
#include "stores/FacilityDatabase.h"
#include "tests/support/FacilityFixtures.h"

namespace skyplot::testing {
namespace {

namespace fs = std::filesystem;

// 2027-01-03 15:00 UTC.
constexpr std::time_t kInWindow = 1798988400;

struct Installation {
  TempDir dir;

  Installation() {
    Settings settings;
    settings.maxRecords = 20;
    settings.aircraft[1] = {"CESSNA 172", 120, "knots", 8.5f, "gph"};
    WriteBytes(dir / "INIT.DAT", SettingsText(settings));
    WriteBytes(dir / "AIRPORT.DAT",
               AirportBytes("PORTLAND INTL", "OR", "PDX", "45-35.3", "122-36.0") +
                   AirportBytes("SEATTLE TACOMA", "WA", "SEA", "47-26.9", "122-18.5"));
    WriteBytes(dir / "SKYPLOT.DAT",
               WaypointBytes("OLYMPIA", "WA", "OLM", "46-58.2", "122-54.2", "113.4"));
  }

  fs::path Bulletin(const std::string& text) const {
    WriteBytes(dir / "WINDS.TXT", text);
    return dir / "WINDS.TXT";
  }
};

// SEA: 6000 270/20 +05, 9000 230/115 -02 (7315-02). PDX: 6000 light and variable +08, 9000
// 050/10 +02. XYZ has no record. Line 11 is damaged.
const char* const kBulletin =
    "FBUS31 KWNO 031358\n"
    "DATA BASED ON 031200Z\n"
    "VALID 031800Z   FOR USE 1400-2100Z. TEMPS NEG ABV 24000\n"
    "\n"
    "FT  3000    6000    9000   12000\n"
    "SEA 2715 2720+05 7315-02 2630-05\n"
    "PDX      9900+08 0510+02 0615-03\n"
    "XYZ 3008 3210+16\n"
    "\n";

const char* const kDamaged =
    "FT  3000    6000    9000   12000\n"
    "SEA 2715 2720+05 7315-02 2630-05\n"
    "PDX      9900+08 0510+02 0615-03\n"
    "BAD 27X5\n";

struct Outcome {
  int status;
  std::string out, err;
};

Outcome Winds(const WindsRequest& request, std::time_t now = kInWindow) {
  std::ostringstream out, err;
  const int status = RunWinds(request, now, out, err);
  return {status, out.str(), err.str()};
}

WindsRequest Request(const Installation& install, const fs::path& bulletin, int altitude) {
  WindsRequest request;
  request.installation = install.dir.path();
  request.bulletin = bulletin;
  request.altitude = altitude;
  return request;
}

TEST(WindsCommandTest, EveryPlacedStationAndEveryLegAtTheAltitude) {
  const Installation install;
  WindsRequest request = Request(install, install.Bulletin(kBulletin), 7500);
  Outcome run = Winds(request);
  ASSERT_EQ(run.status, kExitDone) << run.err;
  // SEA halfway from 270/20 to 230/115: python 235.63 deg at 65.48 kt, +1.5 to even 2; PDX
  // halfway from calm to 050/10: 050/05, +5.
  EXPECT_EQ(run.out, "SEA   236/65  +02\nPDX   050/05  +05\n");
  EXPECT_NE(run.err.find("no waypoint or airport record for XYZ (not used)"), std::string::npos)
      << run.err;
  EXPECT_EQ(run.err.find("FOR USE"), std::string::npos) << "15:00 lies in 14:00 to 21:00";

  // SEA-OLM's middle lies 18.8 nm from SEA, 97.3 from PDX; OLM-PDX's 41.9 from PDX, 72.5 from
  // SEA (python).
  RouteRequest route;
  route.from = "SEA";
  route.to = "PDX";
  route.viaGiven = true;
  route.via = {"OLM"};
  request.route = route;
  run = Winds(request);
  ASSERT_EQ(run.status, kExitDone) << run.err;
  EXPECT_EQ(run.out, "SEA-OLM   SEA   236/65  +02\nOLM-PDX   PDX   050/05  +05\n");

  // Below every level: the lowest level's wind, and its temperature where it has one.
  request.altitude = 2000;
  run = Winds(request);
  ASSERT_EQ(run.status, kExitDone) << run.err;
  EXPECT_EQ(run.out, "SEA-OLM   SEA   270/15  +05\nOLM-PDX   PDX   000/00  +08\n");
}

TEST(WindsCommandTest, WhatIsMissingIsOneLineAndExitOne) {
  const Installation install;
  struct Row {
    const char* what;
    std::string bulletin;
    int altitude;
    const char* says;
  };
  const Row rows[] = {
      {"no FT line", "DATA BASED ON 031200Z\nSEA 2715\n", 6000, "has no FT line"},
      {"above the table", kBulletin, 12001, "--altitude 12001 is outside the table"},
      {"no station placed", "FT  3000\nAAA 2715\nBBB 2715\n", 3000,
       "none of its 2 stations has a waypoint or airport record"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    const Outcome run = Winds(Request(install, install.Bulletin(row.bulletin), row.altitude));
    EXPECT_EQ(run.status, kExitRefused);
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find(row.says), std::string::npos) << run.err;
  }
  const Outcome missing = Winds(Request(install, install.dir / "NONE.TXT", 3000));
  EXPECT_EQ(missing.status, kExitRefused);
  EXPECT_NE(missing.err.find("cannot be read"), std::string::npos) << missing.err;

  // A damaged line is named with its number and left out; the rest is used.
  const Outcome damaged = Winds(Request(install, install.Bulletin(kDamaged), 6000));
  EXPECT_EQ(damaged.status, kExitDone) << damaged.err;
  EXPECT_NE(damaged.err.find("WINDS.TXT:4: the 3000 ft group \"27X5\""), std::string::npos)
      << damaged.err;
  EXPECT_EQ(damaged.out, "SEA   270/20  +05\nPDX   000/00  +08\n");

  // Both stations stop at 6000 ft: at 9000 no leg has a forecast, and each says so.
  WindsRequest high = Request(install,
                              install.Bulletin("FT  3000    6000    9000\n"
                                               "SEA 2715 2720+05\n"
                                               "PDX 2310 2415+06\n"),
                              9000);
  RouteRequest route;
  route.from = "SEA";
  route.to = "PDX";
  route.viaGiven = true;
  route.via = {"OLM"};
  high.route = route;
  const Outcome legs = Winds(high);
  EXPECT_EQ(legs.status, kExitRefused);
  EXPECT_EQ(legs.out, "");
  EXPECT_NE(legs.err.find("leg SEA-OLM: no station of"), std::string::npos) << legs.err;
  EXPECT_NE(legs.err.find("leg OLM-PDX: no station of"), std::string::npos) << legs.err;
}

TEST(WindsCommandTest, AFlightOutsideTheForUseHoursIsSaidNotRefused) {
  const Installation install;
  struct Row {
    std::optional<std::string> date, time;
    bool outside;
  };
  // VALID 031800Z FOR USE 1400-2100Z, in the flight's month: the bulletin names none, so
  // the 3rd of February is its day too.
  const Row rows[] = {
      {"2027-01-03", "1400", false}, {"2027-01-03", "2100Z", false},
      {"2027-01-03", "2101", true},  {"2027-01-03", "1359", true},
      {"2027-01-03", {}, false},     {"2027-01-04", {}, true},
      {"2027-02-03", "1500", false}, {{}, {}, false},  // now: 2027-01-03 15:00
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.date.value_or("today") + " " + row.time.value_or("-"));
    WindsRequest request = Request(install, install.Bulletin(kBulletin), 3000);
    request.date = row.date;
    request.time = row.time;
    const Outcome run = Winds(request);
    EXPECT_EQ(run.status, kExitDone) << run.err;
    EXPECT_EQ(run.err.find("outside the bulletin's FOR USE window") != std::string::npos,
              row.outside)
        << run.err;
  }
  for (const char* time : {"2400", "930", "12:00"}) {
    WindsRequest request = Request(install, install.Bulletin(kBulletin), 3000);
    request.time = time;
    EXPECT_EQ(Winds(request).status, kExitRefused) << time;
  }
  WindsRequest request = Request(install, install.Bulletin(kBulletin), 3000);
  request.date = "2027-02-29";
  EXPECT_EQ(Winds(request).status, kExitRefused);
}

// A station the records do not know by its identifier is placed by the facility database's
// codes.
TEST(WindsCommandTest, TheFacilityDatabasePlacesAStationByItsCode) {
  const Installation install;
  DetailsContent content;
  FacilityDetails seattle;
  seattle.kind = FacilityKind::Airport;
  seattle.record = 2;
  seattle.ident = "SEA";
  seattle.icao = "KSEA";
  content.facilities.push_back(seattle);
  WriteBytes(install.dir / kDetailsFileName, DetailsDatabaseBytes(content));
  const Outcome run =
      Winds(Request(install, install.Bulletin("FT   3000\nKSEA 2715\nKXYZ 2715\n"), 3000));
  ASSERT_EQ(run.status, kExitDone) << run.err;
  EXPECT_EQ(run.out, "KSEA  270/15\n");
  EXPECT_NE(run.err.find("no waypoint or airport record for KXYZ"), std::string::npos) << run.err;
}

// The csv flight log takes each leg's wind from the bulletin, as `winds` prints it.
TEST(WindsCommandTest, ExportCsvFliesEachLegInItsForecastWind) {
  const Installation install;
  ExportRequest request;
  request.installation = install.dir.path();
  request.from = "SEA";
  request.to = "PDX";
  request.viaGiven = true;
  request.via = {"OLM"};
  request.format = ExportFormat::Csv;
  request.windsAloft = install.Bulletin(kBulletin);
  request.altitude = 7500;
  request.now = kInWindow;
  std::ostringstream out, err;
  ASSERT_EQ(RunExport(request, out, err), kExitDone) << err.str();
  // The log's wind column: DDD/SSS.
  const std::string csv = out.str();
  const size_t seaOlm = csv.find("\"236/065\"");
  const size_t olmPdx = csv.find("\"050/005\"");
  EXPECT_NE(seaOlm, std::string::npos) << csv;
  EXPECT_NE(olmPdx, std::string::npos) << csv;
  EXPECT_LT(seaOlm, olmPdx);

  // Above both stations' forecasts: refused, nothing written.
  request.windsAloft = install.Bulletin("FT  3000    6000    9000\nSEA 2715\nPDX 2310\n");
  request.altitude = 6000;
  std::ostringstream none, why;
  EXPECT_EQ(RunExport(request, none, why), kExitRefused);
  EXPECT_EQ(none.str(), "");
  EXPECT_NE(why.str().find("leg SEA-OLM: no station of"), std::string::npos) << why.str();
}

// The nav log flies each leg in its forecast wind and says in its header where the winds came
// from, and when the flight (--date, --depart) lies outside the bulletin's FOR USE hours.
TEST(WindsCommandTest, NavlogTakesTheForecastAndSaysItsHours) {
  const Installation install;
  NavlogRequest request;
  request.installation = install.dir.path();
  request.from = "SEA";
  request.to = "PDX";
  request.viaGiven = true;
  request.via = {"OLM"};
  request.windsAloft = install.Bulletin(kBulletin);
  request.altitude = 7500;
  request.date = "2027-01-03";
  request.chartVariation = true;
  struct Row {
    int departure;  // [minutes after 00:00]
    bool outside;   // of FOR USE 1400-2100Z on the 3rd
  };
  for (const Row row : {Row{15 * 60, false}, Row{10 * 60, true}}) {
    SCOPED_TRACE(row.departure);
    request.departure = row.departure;
    std::ostringstream out, err;
    ASSERT_EQ(RunNavlog(request, out, err), kExitDone) << err.str();
    const std::string sheet = out.str();
    // The winds `winds` prints for these legs (python, in the test above).
    EXPECT_NE(sheet.find(" 236/65 "), std::string::npos) << sheet;
    EXPECT_NE(sheet.find(" 050/05 "), std::string::npos) << sheet;
    EXPECT_NE(sheet.find("WINDS ALOFT WINDS.TXT at 7500 ft"), std::string::npos) << sheet;
    const char* says = "outside the bulletin's FOR USE window";
    // A warning too long for a line goes on under its first, four columns in.
    std::string unwrapped = sheet;
    for (size_t at; (at = unwrapped.find("\n    ")) != std::string::npos;)
      unwrapped.replace(at, 5, " ");
    EXPECT_EQ(unwrapped.find("*** WINDS ALOFT: the flight, 2027-01-03 1000Z, lies " +
                             std::string(says)) != std::string::npos,
              row.outside)
        << sheet;
    EXPECT_EQ(err.str().find(says) != std::string::npos, row.outside) << err.str();
  }
}

}  // namespace
}  // namespace skyplot::testing

#endif  // SKYPLOT_EXCHANGE
