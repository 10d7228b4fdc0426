// `skyplot import` into temporary installations: the records and index files it writes,
// field by field; a second run that adds nothing; and every refusal (record limit, missing
// file or column, no or a damaged INIT.DAT, a planner on the installation) writing nothing.
#include "commands/ImportCommand.h"

// The command is there when the exchange floor is.
#if SKYPLOT_EXCHANGE

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/CommandLine.h"
#include "files/FileIo.h"
#include "files/FileReplace.h"
#include "files/InstallationLock.h"
#include "shell/Settings.h"
#include "stores/FacilityDatabase.h"
#include "stores/FacilityKey.h"
#include "stores/FacilityStore.h"
#include "tests/support/FacilityFixtures.h"

namespace skyplot::testing {
namespace {

namespace fs = std::filesystem;

// A small piece of each published file, in its column layout and quoting. The runway and
// frequency rows of KBFI come in an order that the rules must see through: the shorter
// runway first, CTAF before UNIC, D-ATIS before ATIS.
const char kAirports[] =
    "\"id\",\"ident\",\"type\",\"name\",\"latitude_deg\",\"longitude_deg\",\"elevation_ft\","
    "\"continent\",\"iso_country\",\"iso_region\",\"municipality\",\"scheduled_service\","
    "\"gps_code\",\"iata_code\",\"local_code\",\"home_link\",\"wikipedia_link\",\"keywords\"\n"
    "3422,\"KBFI\",\"medium_airport\",\"Boeing Field King County International Airport\","
    "47.529999,-122.302002,21,\"NA\",\"US\",\"US-WA\",\"Seattle\",\"no\",\"KBFI\",\"BFI\","
    "\"BFI\",,,\n"
    "1,\"CYXX\",\"small_airport\",\"Abbotsford International Airport\",49.025299,-122.361,"
    "195,\"NA\",\"CA\",\"CA-BC\",\"Abbotsford\",\"yes\",\"CYXX\",\"YXX\",,,,\n"
    "2,\"NZAA\",\"large_airport\",\"Auckland International Airport\",-37.008099,174.792007,"
    "23,\"OC\",\"NZ\",\"NZ-AUK\",\"Auckland\",\"yes\",\"NZAA\",\"AKL\",,,,\n";
const char kRunways[] =
    "\"id\",\"airport_ref\",\"airport_ident\",\"length_ft\",\"width_ft\",\"surface\","
    "\"lighted\",\"closed\",\"le_ident\",\"he_ident\"\n"
    "1,3422,\"KBFI\",3709,100,\"ASP\",1,0,\"14L\",\"32R\"\n"
    "2,3422,\"KBFI\",10007,200,\"ASP\",1,0,\"14R\",\"32L\"\n"
    "3,3422,\"KBFI\",12000,200,\"ASP\",1,1,\"13\",\"31\"\n";
const char kFrequencies[] =
    "\"id\",\"airport_ref\",\"airport_ident\",\"type\",\"description\",\"frequency_mhz\"\n"
    "1,3422,\"KBFI\",\"CTAF\",\"CTAF\",118.3\n"
    "2,3422,\"KBFI\",\"UNIC\",\"UNICOM\",122.95\n"
    "3,3422,\"KBFI\",\"TWR\",\"TWR\",118.3\n"
    "4,3422,\"KBFI\",\"D-ATIS\",\"D-ATIS\",127.75\n"
    "5,3422,\"KBFI\",\"ATIS\",\"ATIS\",127.8\n"
    "6,1,\"CYXX\",\"TWR\",\"TWR\",119.4\n";
const char kNavaids[] =
    "\"id\",\"filename\",\"ident\",\"name\",\"type\",\"frequency_khz\",\"latitude_deg\","
    "\"longitude_deg\",\"elevation_ft\",\"iso_country\",\"associated_airport\"\n"
    "1,\"x\",\"SEA\",\"Seattle\",\"VORTAC\",116800,47.43539810180664,-122.30999755859375,354,"
    "\"US\",\"KSEA\"\n"
    "2,\"x\",\"BF\",\"Nolla\",\"NDB\",362,47.4936,-122.2949,20,\"US\",\n"
    "3,\"x\",\"PAE\",\"Paine\",\"TACAN\",110600,47.92,-122.28,600,\"US\",\n";

struct ImportedInstallation {
  TempDir dir;
  fs::path data = dir / "C";
  fs::path csv = dir / "csv";

  explicit ImportedInstallation(int limit = 50) {
    fs::create_directories(data);
    fs::create_directories(csv);
    Settings settings;
    settings.maxRecords = static_cast<int16_t>(limit);
    settings.dataDrive = "C:";
    WriteBytes(dir / "INIT.DAT", SettingsText(settings));
    WriteBytes(data / "AIRPORT.DAT", "");
    WriteBytes(data / "SKYPLOT.DAT", "");
    WriteBytes(csv / "airports.csv", kAirports);
    WriteBytes(csv / "runways.csv", kRunways);
    WriteBytes(csv / "airport-frequencies.csv", kFrequencies);
    WriteBytes(csv / "navaids.csv", kNavaids);
  }

  // Every file of the installation with its bytes, the lock file left out: taking the lock
  // may make it, as the planner does.
  std::map<std::string, std::string> Files() const {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(data))
      if (entry.is_regular_file() && entry.path().filename() != kInstallationLockName)
        files[fs::relative(entry.path(), dir.path()).string()] = ReadBytes(entry.path());
    files["INIT.DAT"] = ReadBytes(dir / "INIT.DAT");
    return files;
  }
};

struct ImportOutcome {
  int status;
  std::string out, err;
};

ImportOutcome Import(const ImportedInstallation& at, ImportOptions options = {},
                     bool dryRun = false) {
  ImportRequest request;
  request.installation = at.dir.path();
  request.folder = at.csv;
  request.options = std::move(options);
  request.dryRun = dryRun;
  std::ostringstream out, err;
  const int status = RunImport(request, out, err);
  return {status, out.str(), err.str()};
}

// The index file of `records` under a limit: every record's key where the planner reads it,
// 0 in the slots above.
std::string ExpectedIndex(const std::vector<std::string>& records, int limit, bool byName) {
  std::vector<int16_t> slots(static_cast<size_t>(limit), 0);
  for (size_t r = 0; r < records.size(); ++r)
    slots[r] = FacilityKey(std::string_view(records[r]).substr(byName ? 0 : 18, byName ? 16 : 4));
  return IndexFileBytes(slots);
}

TEST(ImportCommandTest, RecordsAndIndexesFieldByField) {
  ImportedInstallation at;
  const ImportOutcome run = Import(at);
  ASSERT_EQ(run.status, kExitDone) << run.err;
  EXPECT_EQ(run.err, "");

  // KBFI: local_code BFI; 47.529999 is 47-31.8, 122.302002 W is 122-18.1; the longest open
  // runway 14R/32L (the 12000 ft one is closed); UNIC before CTAF, ATIS before D-ATIS.
  // CYXX: no local code outside the United States, so the ICAO code, and the province.
  // NZAA: south and east, skipped.
  const std::vector<std::string> airports = {
      AirportBytes("BOEING FLD KING ", "WA", "BFI", "47-31.8", "122-18.1", "21", "14R/32L",
                   "122.95", "118.3", "127.8"),
      AirportBytes("ABBOTSFORD INTL", "BC", "CYXX", "49-01.5", "122-21.7", "195", "", "", "119.4"),
  };
  // SEA: 47.435398 is 47-26.1, 122.309998 W is 122-18.6, 116800 kHz is 116.8 MHz, its state
  // the nearest airport's (KSEA is not in this airports.csv); the NDB BF on 362 kHz; the
  // TACAN is not among the default types.
  const std::vector<std::string> waypoints = {
      WaypointBytes("SEATTLE VORTAC", "WA", "SEA", "47-26.1", "122-18.6", "116.8"),
      WaypointBytes("NOLLA NDB", "WA", "BF", "47-29.6", "122-17.7", "362"),
  };
  const auto files = at.Files();
  EXPECT_EQ(files.at("C/AIRPORT.DAT"), airports[0] + airports[1]);
  EXPECT_EQ(files.at("C/SKYPLOT.DAT"), waypoints[0] + waypoints[1]);
  EXPECT_EQ(files.at("C/INDEX1A.IDX"), ExpectedIndex(airports, 50, true));
  EXPECT_EQ(files.at("C/INDEX2A.IDX"), ExpectedIndex(airports, 50, false));
  EXPECT_EQ(files.at("C/INDEX1.IDX"), ExpectedIndex(waypoints, 50, true));
  EXPECT_EQ(files.at("C/INDEX2.IDX"), ExpectedIndex(waypoints, 50, false));
  EXPECT_EQ(files.size(), 8u) << "the record and index files, DETAILS.DB and INIT.DAT";

  // The summary: what each file gave, and what each facility file took.
  EXPECT_NE(run.out.find("airports.csv: 3 read, 2 imported, 1 skipped (1 south or east)"),
            std::string::npos)
      << run.out;
  EXPECT_NE(run.out.find("navaids.csv: 3 read, 2 imported, 1 skipped (1 not of the chosen types)"),
            std::string::npos)
      << run.out;
  EXPECT_NE(run.out.find("AIRPORT.DAT: 2 records added; 2 of the limit of 50"), std::string::npos)
      << run.out;
  EXPECT_NE(run.out.find("SKYPLOT.DAT: 2 records added; 2 of the limit of 50"), std::string::npos)
      << run.out;
}

// The SHA-256 of a file by coreutils, an independent reader.
std::string Sha256Of(const fs::path& path) {
  const std::string command = "sha256sum '" + path.string() + "'";
  FILE* pipe = ::popen(command.c_str(), "r");
  if (pipe == nullptr) return "";
  char hex[65] = "";
  const size_t got = std::fread(hex, 1, 64, pipe);
  ::pclose(pipe);
  return std::string(hex, got);
}

TEST(ImportCommandTest, TheDatabaseKeepsWhatTheRecordsCannotHold) {
  ImportedInstallation at;
  const ImportOutcome run = Import(at);
  ASSERT_EQ(run.status, kExitDone) << run.err;
  EXPECT_NE(run.out.find("DETAILS.DB: 4 records' details written"), std::string::npos) << run.out;
  OpenedDetails opened = OpenDetails(at.data / "DETAILS.DB");
  ASSERT_TRUE(opened.db) << opened.error;

  // KBFI by each of its codes, in any case: record 1 of AIRPORT.DAT.
  for (const char* code : {"BFI", "kbfi", "KBFI"}) {
    const auto found = FindByCode(*opened.db, code);
    ASSERT_EQ(found.size(), 1u) << code;
    EXPECT_EQ(found[0].kind, FacilityKind::Airport);
    EXPECT_EQ(found[0].record, 1);
  }
  const auto bfi = LookUpDetails(*opened.db, FacilityKind::Airport, 1);
  ASSERT_TRUE(bfi.has_value());
  EXPECT_EQ(bfi->sourceId, "3422");
  EXPECT_EQ(bfi->name, "Boeing Field King County International Airport");
  EXPECT_EQ(bfi->icao, "KBFI");
  EXPECT_EQ(bfi->municipality, "Seattle");
  EXPECT_EQ(bfi->elevationFeet, 21.0);
  // Every runway, the closed one too, as the rows give them.
  ASSERT_EQ(bfi->runways.size(), 3u);
  EXPECT_EQ(bfi->runways[0].lowIdent, "14L");
  EXPECT_EQ(bfi->runways[0].lengthFeet, 3709.0);
  EXPECT_EQ(bfi->runways[1].widthFeet, 200.0);
  EXPECT_TRUE(bfi->runways[2].closed);
  // Every frequency: KBFI's five rows, of which the record's three fields took three.
  ASSERT_EQ(bfi->frequencies.size(), 5u);
  EXPECT_EQ(bfi->frequencies[3].type, "D-ATIS");
  EXPECT_DOUBLE_EQ(bfi->frequencies[3].mhz, 127.75);

  const auto sea = FindByCode(*opened.db, "sea");
  ASSERT_EQ(sea.size(), 1u);
  EXPECT_EQ(sea[0].kind, FacilityKind::Waypoint);
  const auto vortac = LookUpDetails(*opened.db, FacilityKind::Waypoint, sea[0].record);
  ASSERT_TRUE(vortac && vortac->navaid);
  EXPECT_EQ(vortac->navaid->frequencyKhz, 116800.0);
  EXPECT_EQ(vortac->navaid->associatedAirport, "KSEA");
  EXPECT_DOUBLE_EQ(vortac->lat, 47.43539810180664);

  const Provenance p = ReadProvenance(*opened.db);
  ASSERT_EQ(p.files.size(), 4u);
  EXPECT_EQ(p.files[0].name, "airports.csv");
  EXPECT_EQ(p.files[0].size, static_cast<int64_t>(std::string(kAirports).size()));
  EXPECT_EQ(p.files[0].sha256, Sha256Of(at.csv / "airports.csv"));
  EXPECT_EQ(p.files[3].name, "navaids.csv");
  EXPECT_EQ(p.files[3].newest.size(), 20u) << p.files[3].newest;  // 2027-01-03T10:00:00Z
}

TEST(ImportCommandTest, ASecondRunAddsNothingAndRecordsTypedInStay) {
  ImportedInstallation at;
  // A record the pilot typed, a free one after it, and the Seattle VORTAC already there.
  const std::string typed = WaypointBytes("HOME", "WA", "HOME", "47-00.0", "122-00.0", "VRP") +
                            FreeRecordBytes(43) +
                            WaypointBytes("SEATTLE", "WA", "SEA", "47-26.1", "122-18.6", "116.8");
  WriteBytes(at.data / "SKYPLOT.DAT", typed);

  ImportOutcome run = Import(at);
  ASSERT_EQ(run.status, kExitDone) << run.err;
  const auto first = at.Files();
  // Only the NDB is new: the VORTAC has the identifier and position of record 3.
  EXPECT_EQ(first.at("C/SKYPLOT.DAT"),
            typed + WaypointBytes("NOLLA NDB", "WA", "BF", "47-29.6", "122-17.7", "362"));
  EXPECT_NE(run.out.find("SKYPLOT.DAT: 1 record added, 1 already there"), std::string::npos)
      << run.out;

  run = Import(at);
  ASSERT_EQ(run.status, kExitDone) << run.err;
  // The records and indexes as they were; the database says when it was imported.
  auto second = at.Files();
  EXPECT_EQ(second.erase("C/DETAILS.DB"), 1u);
  auto firstRecords = first;
  firstRecords.erase("C/DETAILS.DB");
  EXPECT_EQ(second, firstRecords);
  EXPECT_NE(run.out.find("AIRPORT.DAT: 0 records added, 2 unchanged;"), std::string::npos)
      << run.out;
  EXPECT_NE(run.out.find("SKYPLOT.DAT: 0 records added, 1 unchanged, 1 already there"),
            std::string::npos)
      << run.out;

  // The same identifier somewhere else is another facility.
  WriteBytes(at.csv / "navaids.csv",
             std::string(kNavaids).substr(0, std::string(kNavaids).find('\n') + 1) +
                 "9,\"x\",\"BF\",\"Nolla\",\"NDB\",362,47.6,-122.2949,20,\"US\",\n");
  run = Import(at);
  ASSERT_EQ(run.status, kExitDone) << run.err;
  EXPECT_EQ(ReadBytes(at.data / "SKYPLOT.DAT"),
            first.at("C/SKYPLOT.DAT") +
                WaypointBytes("NOLLA NDB", "WA", "BF", "47-36.0", "122-17.7", "362"));
}

TEST(ImportCommandTest, TheRecordLimitRefusesTheWholeRunBeforeWriting) {
  // Two airports and two navaids fit a limit of 2 in empty files; one typed record more
  // makes three waypoints.
  ImportedInstallation at(2);
  WriteBytes(at.data / "SKYPLOT.DAT",
             WaypointBytes("HOME", "WA", "HOME", "47-00.0", "122-00.0", "VRP"));
  const auto before = at.Files();
  for (const bool dryRun : {false, true}) {
    SCOPED_TRACE(dryRun ? "dry run" : "import");
    const ImportOutcome run = Import(at, {}, dryRun);
    EXPECT_EQ(run.status, kExitRefused);
    EXPECT_EQ(at.Files(), before);
    EXPECT_NE(run.err.find("SKYPLOT.DAT would hold 3 records (1 there, 2 new), more than the "
                           "record limit of 2"),
              std::string::npos)
        << run.err;
    EXPECT_EQ(run.err.find("AIRPORT.DAT"), std::string::npos) << "the airports fit";
    EXPECT_NE(run.err.find("raise the limit to at least 3"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("MAX FILE SIZE"), std::string::npos) << run.err;
  }
  // Fewer records fit.
  ImportOptions options;
  options.navaidTypes = {"VORTAC"};
  const ImportOutcome run = Import(at, options);
  EXPECT_EQ(run.status, kExitDone) << run.err;
  EXPECT_EQ(ReadBytes(at.data / "SKYPLOT.DAT").size(), 2u * 43);

  // A file already past a limit lowered by hand keeps no import out that adds nothing to it.
  ImportedInstallation lowered(1);
  WriteBytes(lowered.data / "SKYPLOT.DAT",
             WaypointBytes("HOME", "WA", "HOME", "47-00.0", "122-00.0", "VRP") +
                 WaypointBytes("AWAY", "WA", "AWAY", "47-10.0", "122-00.0", "VRP"));
  options.navaidTypes = {};
  options.states = {"BC"};
  const ImportOutcome fits = Import(lowered, options);
  EXPECT_EQ(fits.status, kExitDone) << fits.err;
  EXPECT_EQ(ReadBytes(lowered.data / "AIRPORT.DAT").substr(18, 4), "CYXX");
}

TEST(ImportCommandTest, AMissingFileOrColumnWritesNothing) {
  const std::string airports = kAirports;
  struct Case {
    const char* file;
    std::string bytes;  // empty: the file is removed
    const char* message;
  } cases[] = {
      {"airports.csv", "", "airports.csv"},
      {"airports.csv",
       std::string(airports).replace(airports.find("\"latitude_deg\""), 14, "\"lat\""),
       "airports.csv: no column \"latitude_deg\""},
      {"runways.csv", "\"id\",\"airport_ident\",\"le_ident\",\"he_ident\",\"closed\"\n",
       "runways.csv: no column \"length_ft\""},
      {"airport-frequencies.csv", "\"id\",\"airport_ident\",\"type\"\n",
       "airport-frequencies.csv: no column \"frequency_mhz\""},
      {"navaids.csv", "\"id\",\"ident\",\"name\",\"type\"\n", "navaids.csv: no column"},
      {"navaids.csv", "", nullptr},  // optional: the airports are imported alone
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.file) + " " + c.bytes.substr(0, 40));
    ImportedInstallation at;
    if (c.bytes.empty())
      fs::remove(at.csv / c.file);
    else
      WriteBytes(at.csv / c.file, c.bytes);
    const auto before = at.Files();
    const ImportOutcome run = Import(at);
    if (c.message == nullptr) {
      EXPECT_EQ(run.status, kExitDone) << run.err;
      EXPECT_EQ(ReadBytes(at.data / "AIRPORT.DAT").size(), 2u * 67);
      EXPECT_EQ(ReadBytes(at.data / "SKYPLOT.DAT"), "");
      continue;
    }
    EXPECT_EQ(run.status, kExitRefused);
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("nothing was written"), std::string::npos) << run.err;
    EXPECT_EQ(at.Files(), before);
  }
}

TEST(ImportCommandTest, DamagedLinesAreReportedWithFileAndLineAndSkipped) {
  ImportedInstallation at;
  // Line 3 opens a quote it never closes on its line; line 4's latitude is no number; the
  // navaid on line 3 of its file has a frequency of letters.
  WriteBytes(at.csv / "airports.csv",
             std::string(kAirports).substr(0, std::string(kAirports).find("1,\"CYXX\"")) +
                 "7,\"KXXX,\"small_airport\",\"Broken\",47,-122,1,\"NA\",\"US\",\"US-WA\",,,,,"
                 "\"XXX\",,,\n"
                 "8,\"KYYY\",\"small_airport\",\"Bad\",north,-122,1,\"NA\",\"US\",\"US-WA\",,,,,"
                 "\"YYY\",,,\n");
  std::string navaids = kNavaids;
  navaids.replace(navaids.find("362"), 3, "abc");
  WriteBytes(at.csv / "navaids.csv", navaids);
  const ImportOutcome run = Import(at);
  ASSERT_EQ(run.status, kExitDone) << run.err;
  EXPECT_NE(run.out.find("airports.csv:3: "), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("airports.csv:4: latitude \"north\""), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("navaids.csv:3: frequency \"abc\""), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("2 malformed line"), std::string::npos) << run.out;
  // The good lines are in.
  EXPECT_EQ(ReadBytes(at.data / "AIRPORT.DAT").substr(18, 4), "BFI ");
  EXPECT_EQ(ReadBytes(at.data / "AIRPORT.DAT").size(), 67u);
  EXPECT_EQ(ReadBytes(at.data / "SKYPLOT.DAT").size(), 43u);
}

TEST(ImportCommandTest, NoInstallationToImportIntoWritesNothing) {
  struct Case {
    const char* what;
    std::function<void(ImportedInstallation&)> damage;
    const char* message;
  } cases[] = {
      {"no INIT.DAT", [](ImportedInstallation& at) { fs::remove(at.dir / "INIT.DAT"); },
       "no INIT.DAT in"},
      {"a record limit of 0",
       [](ImportedInstallation& at) {
         std::string init = ReadBytes(at.dir / "INIT.DAT");
         WriteBytes(at.dir / "INIT.DAT", " 0 " + init.substr(init.find('\r')));
       },
       "INIT.DAT of"},
      {"a cut INIT.DAT",
       [](ImportedInstallation& at) {
         WriteBytes(at.dir / "INIT.DAT", ReadBytes(at.dir / "INIT.DAT").substr(0, 20));
       },
       "INIT.DAT of"},
      {"a drive that is no drive",
       [](ImportedInstallation& at) {
         std::string init = ReadBytes(at.dir / "INIT.DAT");
         WriteBytes(at.dir / "INIT.DAT", init.replace(init.find("C:"), 2, ".."));
       },
       "INIT.DAT of"},
      {"the data drive's folder missing", [](ImportedInstallation& at) { fs::remove_all(at.data); },
       "is not there"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ImportedInstallation at;
    c.damage(at);
    const ImportOutcome run = Import(at);
    EXPECT_EQ(run.status, kExitRefused);
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("nothing was written"), std::string::npos) << run.err;
    if (fs::exists(at.data)) {
      EXPECT_EQ(ReadBytes(at.data / "AIRPORT.DAT"), "");
      EXPECT_FALSE(fs::exists(at.data / "INDEX1A.IDX"));
    }
  }
}

// A session on the installation keeps the import out, and the refusal names it: the
// planner, another import, or, where its lock file says nothing, either.
TEST(ImportCommandTest, ASessionOnTheInstallationKeepsTheImportOutAndIsNamed) {
  struct Holder {
    LockHolder as;
    bool noteWiped;  // the lock file emptied after taking it, as a program of before the note
    const char* says;
  } holders[] = {
      {LockHolder::Planner, false, "the planner is running on "},
      {LockHolder::Import, false, "an import is running on "},
      {LockHolder::Planner, true, "another session (the planner or an import) is using "},
  };
  for (const Holder& h : holders) {
    SCOPED_TRACE(h.says);
    ImportedInstallation at;
    const auto before = at.Files();
    {
      InstallationLock other;
      ASSERT_TRUE(other.TryTake(at.dir.path(), h.as));
      if (h.noteWiped) fs::resize_file(at.dir / kInstallationLockName, 0);
      const ImportOutcome run = Import(at);
      EXPECT_EQ(run.status, kExitRefused);
      EXPECT_EQ(run.err.rfind("skyplot: " + std::string(h.says) + at.dir.path().string(), 0), 0u)
          << run.err;
      EXPECT_NE(run.err.find("nothing was written"), std::string::npos) << run.err;
      EXPECT_EQ(at.Files(), before);
    }
    EXPECT_EQ(Import(at).status, kExitDone);
  }
}

// An installation the user may not read is said to be so, not to be no installation.
TEST(ImportCommandTest, AnUnreadableInstallationIsPermissionDenied) {
  ImportedInstallation at;
  // Closed to everyone: to another user when the test runs as root, to its owner otherwise.
  fs::permissions(at.dir.path(), fs::perms::none);
  const int status = testing::ExitStatusAsAnotherUser([&] {
    const ImportOutcome run = Import(at);
    const bool told = run.err.find("cannot be read: Permission denied") != std::string::npos &&
                      run.err.find("not an installation") == std::string::npos;
    return run.status == kExitRefused && told ? 0 : 1;
  });
  fs::permissions(at.dir.path(), fs::perms::owner_all | fs::perms::group_read |
                                     fs::perms::group_exec | fs::perms::others_read |
                                     fs::perms::others_exec);
  EXPECT_EQ(status, 0);
}

TEST(ImportCommandTest, ADryRunCountsAndWritesNothing) {
  ImportedInstallation at;
  fs::remove(at.data / "SKYPLOT.DAT");  // a missing file is not made either
  const auto before = at.Files();
  const ImportOutcome run = Import(at, {}, true);
  EXPECT_EQ(run.status, kExitDone) << run.err;
  EXPECT_EQ(at.Files(), before);
  EXPECT_FALSE(fs::exists(at.data / "SKYPLOT.DAT"));
  EXPECT_NE(run.out.find("AIRPORT.DAT: 2 records would be added"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("SKYPLOT.DAT: 2 records would be added"), std::string::npos) << run.out;
  // The real run makes the missing file.
  EXPECT_EQ(Import(at).status, kExitDone);
  EXPECT_EQ(ReadBytes(at.data / "SKYPLOT.DAT").size(), 2u * 43);
}

// The committed excerpt of the public files, imported as the demo is: the well-known
// records against the values of the CSV lines quoted beside them.
TEST(ImportCommandTest, TheCommittedExcerptGivesSeattleAsTheCsvHasIt) {
  ImportedInstallation at(2000);
  ImportRequest request;
  request.installation = at.dir.path();
  request.folder = fs::path(SKYPLOT_SOURCE_DIR) / "data" / "ourairports";
  std::ostringstream out, err;
  ASSERT_EQ(RunImport(request, out, err), kExitDone) << err.str();

  KeyTables airportKeys(2000), waypointKeys(2000);
  FacilityStore airports, waypoints;
  airports.Open(FacilityKind::Airport, at.data, airportKeys);
  waypoints.Open(FacilityKind::Waypoint, at.data, waypointKeys);
  // Found through the index files as written, as the planner finds them.
  for (FacilityStore* store : {&airports, &waypoints}) {
    store->LoadKeys(KeyTable::Name);
    store->LoadKeys(KeyTable::Ident);
  }
  const SearchStep sea = airports.FindByIdent("SEA");
  ASSERT_TRUE(sea.found);
  EXPECT_EQ(airports.FindByName("SEATTLE-TACOMA").record, sea.record);
  // 3875,"KSEA","large_airport","Seattle–Tacoma International Airport",47.449162,
  // -122.311134,433,...,"US","US-WA",...,"SEA"
  EXPECT_EQ(std::string(sea.value.Bytes()),
            AirportBytes("SEATTLE-TACOMA", "WA", "SEA", "47-26.9", "122-18.7", "433",
                         // "16L" "34R" 11901 ft, beside 16C/34C 9426 and 16R/34L 8500
                         "16L/34R",
                         // "UNIC","UNICOM",122.95 (a "CTAF" 118.5 is listed too)
                         "122.95",
                         // "TWR","Seattle Tower",119.9
                         "119.9",
                         // "D-ATIS","Digital ATIS",118 (no ATIS row)
                         "118.0"));
  // 93494,"Seattle_VORTAC_US","SEA","Seattle","VORTAC",116800,47.43539810180664,
  // -122.30999755859375,...,"KSEA"
  const SearchStep vortac = waypoints.FindByIdent("SEA");
  ASSERT_TRUE(vortac.found);
  EXPECT_EQ(std::string(vortac.value.Bytes()),
            WaypointBytes("SEATTLE VORTAC", "WA", "SEA", "47-26.1", "122-18.6", "116.8"));
  // "OLM","Olympia","VORTAC",113400,46.97159957885742,-122.9020004272461,...,"KOLM"
  const SearchStep olm = waypoints.FindByIdent("OLM");
  ASSERT_TRUE(olm.found);
  EXPECT_EQ(std::string(olm.value.Bytes()),
            WaypointBytes("OLYMPIA VORTAC", "WA", "OLM", "46-58.3", "122-54.1", "113.4"));
}

// The stop signal of the next trial, sent from inside the sync of the staged INDEX2A.IDX, when
// three hidden copies of new files (the airports and their two indexes) stand beside their
// targets.
int gStopSignal = 0;
void StopAtTheStagedAirportIdentIndex(fileio::DiskStep step, const fs::path& path) {
  if (step == fileio::DiskStep::Sync && path.filename() == "INDEX2A.IDX") ::raise(gStopSignal);
}

// Ctrl-C, SIGTERM or a hang-up while an import stages its files ends it by that signal and
// takes the staged copies with it: the installation is as it was, with nothing hidden left.
TEST(ImportCommandTest, AStopSignalWhileStagingLeavesNoTemporary) {
  for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
    SCOPED_TRACE(signal);
    ImportedInstallation at;
    const auto before = at.Files();
    const pid_t child = ::fork();
    if (child == 0) {
      gStopSignal = signal;
      fileio::ObserveDiskSteps(StopAtTheStagedAirportIdentIndex);
      Import(at);
      ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << "status " << status;
    EXPECT_TRUE(at.Files() == before) << "the installation's files changed";
    for (const auto& entry : fs::directory_iterator(at.data))
      EXPECT_NE(entry.path().filename().string()[0], '.') << "left behind: " << entry.path();
  }
}

// Both facility files and their four index files are one set: a kill at any moment of an
// import, and the start-up's finishing of a journal, leave all six old or all six new.
TEST(ImportCommandTest, AKillAtAnyMomentLeavesTheOldSetOrTheNewOne) {
  const char* names[] = {"AIRPORT.DAT", "SKYPLOT.DAT", "INDEX1.IDX", "INDEX2.IDX",
                         "INDEX1A.IDX", "INDEX2A.IDX", "DETAILS.DB"};
  const fs::path excerpt = fs::path(SKYPLOT_SOURCE_DIR) / "data" / "ourairports";
  int sawOld = 0, sawNew = 0;
  for (int trial = 0; trial < 24; ++trial) {
    SCOPED_TRACE(trial);
    ImportedInstallation at(2000);
    ASSERT_EQ(Import(at).status, kExitDone);  // the old set: the small fixture's records
    std::map<std::string, std::string> old;
    for (const char* name : names) old[name] = ReadBytes(at.data / name);
    const pid_t child = ::fork();
    if (child == 0) {
      ImportRequest request;
      request.installation = at.dir.path();
      request.folder = excerpt;
      std::ostringstream out, err;
      ::_exit(RunImport(request, out, err));
    }
    std::this_thread::sleep_for(std::chrono::microseconds(trial * 1500));
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    RemoveStaleTemporaries(at.data);
    const bool isOld = ReadBytes(at.data / "AIRPORT.DAT") == old["AIRPORT.DAT"];
    for (const char* name : names) EXPECT_EQ(ReadBytes(at.data / name) == old[name], isOld) << name;
    if (!isOld) {
      // The excerpt's 52 airports after the fixture's two, kept withdrawn: the excerpt's
      // KBFI has another source id (3401) than the fixture's (3422).
      EXPECT_EQ(ReadBytes(at.data / "AIRPORT.DAT").size(), 67u * (2 + 52));
    }
    (isOld ? sawOld : sawNew)++;
    for (const auto& entry : fs::directory_iterator(at.data))
      EXPECT_NE(entry.path().filename().string()[0], '.') << "left behind: " << entry.path();
  }
  RecordProperty("old", sawOld);
  RecordProperty("new", sawNew);
}

}  // namespace
}  // namespace skyplot::testing

#endif  // SKYPLOT_EXCHANGE
