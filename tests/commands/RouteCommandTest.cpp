// `skyplot route import` and `route list` on the demo and on small installations: a routing
// exported and imported again is the same file byte for byte; into an installation without
// its points it comes back as new waypoints at the same positions; files written the way
// other programs write them are matched by the rules; every refusal leaves every file of
// the installation as it was.
#include "commands/RouteCommand.h"

// The command is there when the exchange floor is.
#if SKYPLOT_EXCHANGE

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "commands/ExitStatus.h"
#include "commands/ExportCommand.h"
#include "commands/ImportCommand.h"
#include "exchange/RouteExport.h"
#include "files/FileReplace.h"
#include "files/InstallationLock.h"
#include "stores/Installation.h"
#include "stores/RoutingFile.h"
#include "tests/support/FacilityFixtures.h"
#include "tests/support/FileTestSupport.h"

namespace skyplot::testing {
namespace {

namespace fs = std::filesystem;

struct RouteOutcome {
  int status;
  std::string out, err;
};

// A copy of the demo installation (its facility files on the installation folder).
struct DemoCopy {
  TempDir dir;
  DemoCopy() {
    for (const auto& entry : fs::directory_iterator(std::string(SKYPLOT_SOURCE_DIR) + "/demo"))
      fs::copy(entry.path(), dir / entry.path().filename());
  }
  std::map<std::string, std::string> Files() const { return FolderFiles(dir.path()); }
  std::string Read(const std::string& name) const { return ReadBytes(dir / name); }
  std::string Waypoint(size_t r) const { return Read("SKYPLOT.DAT").substr((r - 1) * 43, 43); }

  RouteOutcome Import(const std::string& file, RouteImportRequest request = {}) const {
    const fs::path path = dir / "in.route";
    WriteBytes(path, file);
    request.installation = dir.path();
    request.file = path;
    std::ostringstream out, err;
    const int status = RunRouteImport(request, out, err);
    fs::remove(path);
    return {status, out.str(), err.str()};
  }
  std::string Export(const std::string& format) const {
    ExportRequest request;
    request.installation = dir.path();
    request.from = "PDX";
    request.to = "SEA";
    request.format = format == "fpl" ? ExportFormat::Fpl : ExportFormat::Gpx;
    std::ostringstream out, err;
    EXPECT_EQ(RunExport(request, out, err), kExitDone) << err.str();
    return out.str();
  }
  RouteOutcome List(const std::string& dep = "", const std::string& dest = "") const {
    std::ostringstream out, err;
    const int status = RunRouteList(dir.path(), dep, dest, out, err);
    return {status, out.str(), err.str()};
  }
};

// The demo's SKYPLOT.DAT: 107 records; BATTLE GROUND is 11, OLYMPIA VORTAC 68.
constexpr size_t kDemoWaypointRecords = 107;

TEST(RouteCommandTest, AnExportedRoutingImportsBackByteForByte) {
  for (const char* format : {"gpx", "fpl"}) {
    SCOPED_TRACE(format);
    DemoCopy demo;
    const std::string routing = demo.Read("PDXSEA.FIL");
    ASSERT_EQ(routing, " 2 \r\n 11 \r\n 68 \r\n");
    const std::string file = demo.Export(format);
    fs::remove(demo.dir / "PDXSEA.FIL");
    const auto before = demo.Files();
    const RouteOutcome run = demo.Import(file);
    ASSERT_EQ(run.status, kExitDone) << run.err;
    EXPECT_EQ(demo.Read("PDXSEA.FIL"), routing);
    auto after = demo.Files();
    after.erase("PDXSEA.FIL");
    after.erase("SKYPLOT.LCK");
    EXPECT_EQ(after, before) << "nothing but the routing written";
    EXPECT_NE(run.out.find("waypoint 1   BTG  SKYPLOT.DAT 11"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("Wrote PDXSEA.FIL: 2 waypoints; SKYPLOT.DAT: 0 new waypoints."),
              std::string::npos)
        << run.out;
    // Again: the same routing is there, so nothing is written and nothing refused.
    const RouteOutcome again = demo.Import(file);
    EXPECT_EQ(again.status, kExitDone) << again.err;
    EXPECT_NE(again.out.find("holds this routing already"), std::string::npos);
  }
}

TEST(RouteCommandTest, IntoAnInstallationWithoutThePointsTheyComeAsNewWaypoints) {
  for (const char* format : {"gpx", "fpl"}) {
    SCOPED_TRACE(format);
    DemoCopy demo;
    const std::string file = demo.Export(format);
    const std::string btg = demo.Waypoint(11), olm = demo.Waypoint(68);
    // The same airports, no waypoints and no routing.
    DemoCopy bare;
    fs::remove(bare.dir / "PDXSEA.FIL");
    WriteBytes(bare.dir / "SKYPLOT.DAT", "");
    const RouteOutcome run = bare.Import(file);
    ASSERT_EQ(run.status, kExitDone) << run.err;
    EXPECT_EQ(bare.Read("PDXSEA.FIL"), " 2 \r\n 1 \r\n 2 \r\n");
    const std::string records = bare.Read("SKYPLOT.DAT");
    ASSERT_EQ(records.size(), 2 * 43u);
    for (const auto& [r, original] : {std::pair{1, btg}, std::pair{2, olm}}) {
      SCOPED_TRACE(r);
      const std::string made = records.substr(static_cast<size_t>(r - 1) * 43, 43);
      EXPECT_EQ(made.substr(18, 4), original.substr(18, 4)) << "identifier";
      EXPECT_EQ(made.substr(22, 15), original.substr(22, 15)) << "the same position";
      // The VOR stays a VOR: its frequency comes along (the OLYMPIA airport of the same
      // identifier 0.1 nm away is not taken for it).
      EXPECT_EQ(made.substr(37, 6), original.substr(37, 6)) << "frequency";
    }
    EXPECT_EQ(records.substr(0, 16), "BATTLE GROUND   ");
    // Both index files keyed from the new records: the planner finds them at once.
    EXPECT_EQ(SlotInFile(bare.Read("INDEX2.IDX"), 2), SlotInFile(demo.Read("INDEX2.IDX"), 68));
  }
}

// A route drawn in another planner: ICAO airport codes at the airports' positions, a VOR by
// its identifier, a user waypoint with a name only, one point given twice.
TEST(RouteCommandTest, AHandWrittenRouteMatchesByTheRules) {
  DemoCopy demo;
  fs::remove(demo.dir / "PDXSEA.FIL");
  // Boeing Field is 47-31.8 N 122-18.1 W in the demo: 47.53, -122.301667. Ellensburg's VOR
  // (25, ELN) at 47-01.5 120-27.5, given here 0.6 nm off (0.01 deg of latitude). Snoqualmie
  // Pass at 47.4247 N 121.4137 W is 47-25.5 and 121-24.8 to the tenth of a minute
  // (0.4247 x 60 = 25.48, 0.4137 x 60 = 24.82). Spokane Intl (9) 47-37.2 117-32.0.
  const std::string gpx = R"(<?xml version="1.0" encoding="UTF-8"?>
<gpx version="1.1" creator="another planner" xmlns="http://www.topografix.com/GPX/1/1">
 <rte><name>Boeing to Spokane</name>
  <rtept lat="47.53" lon="-122.301667"><name>KBFI</name></rtept>
  <rtept lat="47.035" lon="-120.458333"><name>eln</name></rtept>
  <rtept lat="47.4247" lon="-121.4137"><name>Snoqualmie Pass</name><sym>Waypoint</sym></rtept>
  <rtept lat="47.4247" lon="-121.4137"><name>Snoqualmie Pass</name></rtept>
  <rtept lat="47.62" lon="-117.533333"><name>KGEG</name></rtept>
 </rte>
</gpx>)";
  const RouteOutcome run = demo.Import(gpx);
  ASSERT_EQ(run.status, kExitDone) << run.err;
  EXPECT_EQ(demo.Read("BFIGEG.FIL"), " 3 \r\n 25 \r\n 108 \r\n 108 \r\n");
  EXPECT_EQ(demo.Read("SKYPLOT.DAT").size(), (kDemoWaypointRecords + 1) * 43);
  EXPECT_EQ(demo.Waypoint(kDemoWaypointRecords + 1),
            WaypointBytes("SNOQUALMIE PASS", "", "SNOQ", "47-25.5", "121-24.8"))
      << "no state: the nearest demo airports, Seattle-Tacoma and Boeing Field, lie 36.5 nm "
         "away (haversine, worked out in Python)";
  for (const char* line : {"departure    BFI  AIRPORT.DAT 2     BOEING FLD KING  by position",
                           "waypoint 1   ELN  SKYPLOT.DAT 25    ELLENSBURG       by identifier "
                           "(0.60 nm)",
                           "waypoint 2   SNOQ SKYPLOT.DAT 108   SNOQUALMIE PASS  new waypoint",
                           "waypoint 3   SNOQ SKYPLOT.DAT 108   SNOQUALMIE PASS  by position",
                           "destination  GEG  AIRPORT.DAT 9     SPOKANE INTL     by position"})
    EXPECT_NE(run.out.find(line), std::string::npos) << line << "\n" << run.out;

  // Within a tighter --within the VOR 0.6 nm off is no match: a new ELN is refused.
  RouteImportRequest strict;
  strict.withinNm = 0.5;
  strict.noNewWaypoints = true;
  strict.replace = true;
  const RouteOutcome refused = demo.Import(gpx, strict);
  EXPECT_EQ(refused.status, kExitRefused);
  EXPECT_NE(refused.err.find("point 2 (ELN): no waypoint matches it"), std::string::npos)
      << refused.err;
}

// An installation made by an import keeps every code of its facilities in DETAILS.DB: the
// ICAO codes another program writes find the airports by identifier, not only at their very
// position. KSEA is given 0.48 nm north of the record (0.008 deg of latitude x 60).
TEST(RouteCommandTest, IcaoCodesAreMatchedThroughTheFacilityDatabase) {
  TempDir dir;
  Settings settings;
  settings.maxRecords = 2000;
  WriteBytes(dir / "INIT.DAT", SettingsText(settings));
  WriteBytes(dir / "AIRPORT.DAT", "");
  ImportRequest imported;
  imported.installation = dir.path();
  imported.folder = fs::path(SKYPLOT_SOURCE_DIR) / "data" / "ourairports";
  std::ostringstream ignored, importErr;
  ASSERT_EQ(RunImport(imported, ignored, importErr), kExitDone) << importErr.str();
  ASSERT_TRUE(fs::exists(dir / "DETAILS.DB"));
  // Seattle-Tacoma's record, found by its identifier field (bytes 18 to 21).
  const std::string airports = ReadBytes(dir / "AIRPORT.DAT");
  size_t sea = 0;
  while (sea * 67 < airports.size() && airports.substr(sea * 67 + 18, 4) != "SEA ") ++sea;
  ASSERT_LT(sea * 67, airports.size());
  const PointReading at = PointFromRecord(FacilityKind::Airport, airports.substr(sea * 67, 67),
                                          static_cast<int16_t>(sea + 1));
  ASSERT_TRUE(at.point);
  auto rtept = [](double lat, double lon, const std::string& name) {
    return "<rtept lat=\"" + DegreesText(lat) + "\" lon=\"" + DegreesText(lon) + "\"><name>" +
           name + "</name></rtept>";
  };
  const std::string gpx = "<gpx><rte>" +
                          rtept(at.point->latitude + 0.008, at.point->longitude, "KSEA") +
                          rtept(45.5887, -122.5975, "KPDX") + "</rte></gpx>";
  WriteBytes(dir / "sea-pdx.gpx", gpx);
  RouteImportRequest request;
  request.installation = dir.path();
  request.file = dir / "sea-pdx.gpx";
  request.dryRun = true;
  std::ostringstream out, err;
  ASSERT_EQ(RunRouteImport(request, out, err), kExitDone) << err.str();
  EXPECT_NE(out.str().find("departure    SEA  AIRPORT.DAT " + std::to_string(sea + 1)),
            std::string::npos)
      << out.str();
  EXPECT_NE(out.str().find("by identifier (0.48 nm)"), std::string::npos) << out.str();

  // Without the database the ICAO code is no identifier of the records: 0.48 nm is too far
  // for a match by position.
  fs::remove(dir / "DETAILS.DB");
  std::ostringstream out2, err2;
  EXPECT_EQ(RunRouteImport(request, out2, err2), kExitRefused);
  EXPECT_NE(err2.str().find("point 1 (KSEA): no airport of AIRPORT.DAT matches it"),
            std::string::npos)
      << err2.str();
}

TEST(RouteCommandTest, RefusalsWriteNothing) {
  const std::string pdx = R"(<rtept lat="45.588333" lon="-122.6"><name>PDX</name></rtept>)";
  const std::string sea = R"(<rtept lat="47.449" lon="-122.309"><name>SEA</name></rtept>)";
  auto route = [](const std::string& points) { return "<gpx><rte>" + points + "</rte></gpx>"; };
  std::string tooMany;
  for (int i = 0; i < 100; ++i) tooMany += R"(<rtept lat="46" lon="-122"><name>X</name></rtept>)";
  struct Case {
    const char* name;
    std::string file;
    std::string message;
    bool replace = false;
  } cases[] = {
      {"not a route file", "ident,lat,lon\nPDX,45,-122\n", "in.route: XML that does not parse"},
      {"south of the equator",
       route(pdx + R"(<rtept lat="-1" lon="-122"><name>S</name></rtept>)" + sea),
       "in.route: point 2 (S): lies outside north latitudes and west longitudes"},
      {"east of Greenwich", route(pdx + sea + R"(<rtept lat="47" lon="2"><name>E</name></rtept>)"),
       "point 3 (E): lies outside north latitudes"},
      {"no airport there", route(pdx + R"(<rtept lat="46" lon="-121"><name>ZZZ</name></rtept>)"),
       "point 2 (ZZZ): no airport of AIRPORT.DAT matches it as the destination"},
      {"more points than a route holds", route(pdx + tooMany + sea),
       "point 101 (X): more en-route points than the 99 a route holds"},
      {"a routing saved already", route(pdx + sea),
       "PDXSEA.FIL is saved already for PDX to SEA; --replace replaces it"},
      {"one point", route(pdx), "point 1 (PDX): the only point"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DemoCopy demo;
    const auto before = demo.Files();
    const RouteOutcome run = demo.Import(c.file);
    EXPECT_EQ(run.status, kExitRefused);
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("nothing was written\n"), std::string::npos) << run.err;
    EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << "one line";
    EXPECT_EQ(demo.Files(), before);
  }

  // A planner running on the installation, and a dry run: nothing written either.
  DemoCopy demo;
  fs::remove(demo.dir / "PDXSEA.FIL");
  const auto before = demo.Files();
  {
    InstallationLock planner;
    ASSERT_TRUE(planner.TryTake(demo.dir.path()));
    const RouteOutcome run = demo.Import(route(pdx + sea));
    EXPECT_EQ(run.status, kExitRefused);
    EXPECT_NE(run.err.find("the planner is running"), std::string::npos) << run.err;
  }
  fs::remove(demo.dir / "SKYPLOT.LCK");
  RouteImportRequest dry;
  dry.dryRun = true;
  const RouteOutcome run = demo.Import(route(pdx + sea), dry);
  EXPECT_EQ(run.status, kExitDone) << run.err;
  EXPECT_NE(run.out.find("Would write PDXSEA.FIL: 0 waypoints"), std::string::npos) << run.out;
  EXPECT_EQ(demo.Files(), before);
}

// The routing and the new waypoints with their index entries are one set: a kill at any
// moment leaves all of them old (no routing) or all new, once the next start has finished
// what a journal names.
TEST(RouteCommandTest, AKillAtAnyMomentLeavesTheOldSetOrTheNewOne) {
  const char* names[] = {"SKYPLOT.DAT", "INDEX1.IDX", "INDEX2.IDX", "BFIGEG.FIL"};
  const std::string gpx = R"(<gpx><rte>
  <rtept lat="47.53" lon="-122.301667"><name>BFI</name></rtept>
  <rtept lat="47.4247" lon="-121.4137"><name>Snoqualmie Pass</name></rtept>
  <rtept lat="47.62" lon="-117.533333"><name>GEG</name></rtept></rte></gpx>)";
  int sawOld = 0, sawNew = 0;
  for (int trial = 0; trial < 24; ++trial) {
    SCOPED_TRACE(trial);
    DemoCopy demo;
    WriteBytes(demo.dir / "bfi-geg.gpx", gpx);
    std::map<std::string, std::string> old;
    for (const char* name : names)
      old[name] = fs::exists(demo.dir / name) ? demo.Read(name) : "(none)";
    const pid_t child = ::fork();
    if (child == 0) {
      RouteImportRequest request;
      request.installation = demo.dir.path();
      request.file = demo.dir / "bfi-geg.gpx";
      std::ostringstream out, err;
      ::_exit(RunRouteImport(request, out, err));
    }
    std::this_thread::sleep_for(std::chrono::microseconds(trial * 3000));
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    RemoveStaleTemporaries(demo.dir.path());
    const bool isOld = !fs::exists(demo.dir / "BFIGEG.FIL");
    for (const char* name : names) {
      const std::string now = fs::exists(demo.dir / name) ? demo.Read(name) : "(none)";
      EXPECT_EQ(now == old[name], isOld) << name;
    }
    if (!isOld) {
      EXPECT_EQ(demo.Read("BFIGEG.FIL"), " 1 \r\n 108 \r\n");
      EXPECT_EQ(demo.Read("SKYPLOT.DAT").size(), 108u * 43);
    }
    (isOld ? sawOld : sawNew)++;
    for (const auto& entry : fs::directory_iterator(demo.dir.path())) {
      const std::string name = entry.path().filename().string();
      if (name != ".gitattributes") {
        EXPECT_NE(name[0], '.') << "left behind: " << name;
      }
    }
  }
  RecordProperty("old", sawOld);
  RecordProperty("new", sawNew);
}

TEST(RouteCommandTest, TheListNamesEveryPointAndTheOnesThatAreGone) {
  DemoCopy demo;
  WriteBytes(demo.dir / "BFIGEG.FIL", " 4 \r\n 25 \r\n 26 \r\n 200 \r\n 0 \r\n");
  WriteBytes(demo.dir / "SEABFI.FIL", " 120 \r\n");
  WriteBytes(demo.dir / "SEAGEG.FIL", " 2 \r\n 25 \r\n");
  // Ephrata (26) deleted.
  std::string records = demo.Read("SKYPLOT.DAT");
  records.replace(25 * 43, 43, std::string(43, ' '));
  WriteBytes(demo.dir / "SKYPLOT.DAT", records);
  const RouteOutcome all = demo.List();
  ASSERT_EQ(all.status, kExitDone) << all.err;
  EXPECT_EQ(all.out,
            "BFIGEG.FIL: BFI to GEG, 4 waypoints\n"
            "    1  record 25    ELN  ELLENSBURG\n"
            "    2  record 26    blank (deleted): the planner will not use this routing\n"
            "    3  record 200   past the end of SKYPLOT.DAT (107 records): the planner will not "
            "use this routing\n"
            "    4  record 0     no such record: the planner will not use this routing\n"
            "PDXSEA.FIL: PDX to SEA, 2 waypoints\n"
            "    1  record 11    BTG  BATTLE GROUND\n"
            "    2  record 68    OLM  OLYMPIA VORTAC\n"
            "SEABFI.FIL: SEA to BFI; not usable: 120 waypoints, where a route holds 0 to 99\n"
            "SEAGEG.FIL: SEA to GEG; not usable: cut short\n");
  const RouteOutcome one = demo.List("pdx", "sea");
  EXPECT_EQ(one.out.substr(0, one.out.find('\n')), "PDXSEA.FIL: PDX to SEA, 2 waypoints");
  EXPECT_EQ(demo.List("SEA", "PDX").out, "No routing saved from SEA to PDX (SEAPDX.FIL).\n");
}

}  // namespace
}  // namespace skyplot::testing

#endif  // SKYPLOT_EXCHANGE
