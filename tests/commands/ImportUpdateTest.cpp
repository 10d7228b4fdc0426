// A second `skyplot import` of changed copies of the files: the records an earlier import
// made rewritten in their own record numbers, new ones appended, withdrawn ones kept and
// marked (or pruned where no saved routing names them), the pilot's records untouched, an
// installation imported before the database adopted, and a database that cannot be read
// refused. Record numbers and bytes are checked in the files themselves.
#include "commands/ImportCommand.h"

#if SKYPLOT_EXCHANGE

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "commands/ExitStatus.h"
#include "commands/InfoCommand.h"
#include "stores/FacilityDatabase.h"
#include "stores/FacilityKey.h"
#include "stores/Installation.h"
#include "stores/RoutingFile.h"
#include "tests/commands/ImportFixtures.h"
#include "tests/support/FileTestSupport.h"

namespace skyplot::testing {
namespace {

namespace fs = std::filesystem;

const std::string kBoeing =
    "3422,\"KBFI\",\"medium_airport\",\"Boeing Field\",47.53,-122.302,21,\"US\",\"US-WA\","
    "\"KBFI\",\"BFI\",\"BFI\"\n";
const std::string kOlympia =
    "3500,\"KOLM\",\"medium_airport\",\"Olympia Regional\",46.9694,-122.9025,209,\"US\","
    "\"US-WA\",\"KOLM\",\"OLM\",\"OLM\"\n";
const std::string kSeattle =
    "1,\"x\",\"SEA\",\"Seattle\",\"VORTAC\",116800,47.4354,-122.31,354,\"US\",\"KSEA\"\n";
const std::string kNolla = "2,\"x\",\"BF\",\"Nolla\",\"NDB\",362,47.4936,-122.2949,20,\"US\",\n";

struct UpdateInstallation {
  TempDir dir;
  fs::path csv = dir / "csv";
  UpdateInstallation() {
    fs::create_directories(csv);
    Settings settings;
    settings.maxRecords = 50;
    SaveSettingsFile(dir.path(), settings);
    Data(kBoeing + kAbbotsford, "118.3", kSeattle + kNolla);
  }
  // The files of one day's data: the airports' rows, KBFI's ATIS, the navaids' rows.
  void Data(const std::string& airports, const std::string& atis, const std::string& navaids) {
    WriteBytes(csv / "airports.csv", kAirportsHeader + airports);
    WriteBytes(csv / "airport-frequencies.csv",
               kFrequencyHeader + "1,3422,\"KBFI\",\"ATIS\",\"ATIS\"," + atis + "\n" +
                   "2,3422,\"KBFI\",\"GND\",\"GND\",121.9\n");
    WriteBytes(csv / "navaids.csv", kNavaidHeader + navaids);
  }
  std::string Records(FacilityKind kind) const { return ReadBytes(dir / FacilityFileName(kind)); }
  std::string Record(FacilityKind kind, int r) const {
    const auto length = static_cast<size_t>(RecordLength(kind));
    return Records(kind).substr(static_cast<size_t>(r - 1) * length, length);
  }
};

struct UpdateOutcome {
  int status;
  std::string out, err;
};

UpdateOutcome ImportInto(const UpdateInstallation& at, bool dryRun = false, bool prune = false,
                         bool rebuild = false, const ImportOptions& options = {}) {
  ImportRequest request;
  request.installation = at.dir.path();
  request.folder = at.csv;
  request.options = options;
  request.dryRun = dryRun;
  request.prune = prune;
  request.rebuildDetails = rebuild;
  std::ostringstream out, err;
  const int status = RunImport(request, out, err);
  return {status, out.str(), err.str()};
}

bool HasLine(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

std::optional<FacilityDetails> DetailsAt(const UpdateInstallation& at, FacilityKind kind,
                                         int16_t r) {
  OpenedDetails opened = OpenDetails(DetailsPath(at.dir.path()));
  if (!opened.db) return std::nullopt;
  return LookUpDetails(*opened.db, kind, r);
}

TEST(ImportUpdateTest, ChangedDataIsWrittenIntoTheSameRecordNumbers) {
  UpdateInstallation at;
  ASSERT_EQ(ImportInto(at).status, kExitDone);
  // Records: airports 1 BFI, 2 CYXX; waypoints 1 SEA, 2 BF.
  ASSERT_EQ(at.Record(FacilityKind::Airport, 1).substr(18, 4), "BFI ");
  ASSERT_EQ(at.Record(FacilityKind::Waypoint, 2).substr(18, 4), "BF  ");

  // The next day: BFI's ATIS changed, the VORTAC moved 0.4' of latitude north (47.4354 is
  // 47-26.1, 47.442 is 47-26.5: 0.4 nm), the NDB renamed, Abbotsford gone, Olympia new.
  at.Data(kBoeing + kOlympia, "118.05",
          "1,\"x\",\"SEA\",\"Seattle\",\"VORTAC\",116800,47.442,-122.31,354,\"US\",\"KSEA\"\n"
          "2,\"x\",\"BF\",\"West Nolla\",\"NDB\",362,47.4936,-122.2949,20,\"US\",\n");
  const std::string before = at.Records(FacilityKind::Airport);
  const UpdateOutcome dry = ImportInto(at, true);
  ASSERT_EQ(dry.status, kExitDone) << dry.err;
  EXPECT_TRUE(HasLine(dry.out, "BFI   ATIS 118.3 -> 118.05")) << dry.out;
  EXPECT_EQ(at.Records(FacilityKind::Airport), before) << "--dry-run writes nothing";

  const UpdateOutcome run = ImportInto(at);
  ASSERT_EQ(run.status, kExitDone) << run.err;
  EXPECT_TRUE(HasLine(run.out, "BFI   ATIS 118.3 -> 118.05")) << run.out;
  EXPECT_TRUE(HasLine(run.out, "SEA   moved 0.4 nm")) << run.out;
  EXPECT_TRUE(HasLine(run.out, "BF    name NOLLA NDB -> WEST NOLLA NDB")) << run.out;
  EXPECT_TRUE(HasLine(run.out, "CYXX  record 2 kept")) << run.out;
  EXPECT_TRUE(HasLine(run.out, "AIRPORT.DAT: 1 record added, 1 updated in place")) << run.out;
  EXPECT_TRUE(HasLine(run.out, "AIRPORT.DAT: new facilities appended:\n  OLM   record 3\n"))
      << run.out;

  EXPECT_EQ(at.Record(FacilityKind::Airport, 1).substr(61, 6), "118.05");
  EXPECT_EQ(at.Record(FacilityKind::Airport, 2).substr(18, 4), "CYXX") << "withdrawn, kept";
  EXPECT_EQ(at.Record(FacilityKind::Airport, 3).substr(18, 4), "OLM ") << "appended";
  EXPECT_EQ(at.Record(FacilityKind::Waypoint, 1).substr(22, 7), "47-26.5");
  EXPECT_EQ(at.Record(FacilityKind::Waypoint, 2).substr(0, 16), "WEST NOLLA NDB  ");
  // The renamed record's name key rewritten where the planner reads it: slot 2 of INDEX1.IDX
  // at byte 7 + 2, little-endian.
  const std::string names = ReadBytes(at.dir / "INDEX1.IDX");
  ASSERT_GE(names.size(), 11u);
  const auto slot2 =
      static_cast<int16_t>(static_cast<uint8_t>(names[9]) | (static_cast<uint8_t>(names[10]) << 8));
  EXPECT_EQ(slot2, FacilityKey("WEST NOLLA NDB  "));
  EXPECT_NE(slot2, FacilityKey("NOLLA NDB       "));
  EXPECT_EQ(at.Records(FacilityKind::Waypoint).size(), 2u * 43);
  const auto cyxx = DetailsAt(at, FacilityKind::Airport, 2);
  ASSERT_TRUE(cyxx.has_value());
  EXPECT_TRUE(cyxx->withdrawn);
  EXPECT_FALSE(DetailsAt(at, FacilityKind::Airport, 3)->withdrawn);
  InfoRequest info;
  info.installation = at.dir.path();
  info.idents = {"cyxx"};
  std::ostringstream out, err;
  EXPECT_EQ(RunInfo(info, out, err), kExitDone) << err.str();
  EXPECT_TRUE(HasLine(out.str(), "AIRPORT CYXX  record 2 of AIRPORT.DAT  WITHDRAWN")) << out.str();

  // Once more, nothing new: every record as it is, Abbotsford still withdrawn.
  const std::string airports = at.Records(FacilityKind::Airport);
  const UpdateOutcome again = ImportInto(at);
  EXPECT_EQ(at.Records(FacilityKind::Airport), airports);
  EXPECT_TRUE(HasLine(again.out, "AIRPORT.DAT: 0 records added, 2 unchanged, 1 withdrawn before"))
      << again.out;
}

TEST(ImportUpdateTest, PruneBlanksWithdrawnRecordsNoRoutingNames) {
  UpdateInstallation at;
  ASSERT_EQ(ImportInto(at).status, kExitDone);
  // A saved routing through SEA (waypoint record 1); both navaids then gone from the data.
  const int16_t route[] = {1};
  WriteBytes(at.dir / RoutingFileName("BFI", "OLM"), SavedRoutingText(route));
  at.Data(kBoeing + kAbbotsford, "118.3", "");
  const UpdateOutcome run = ImportInto(at, false, true);
  ASSERT_EQ(run.status, kExitDone) << run.err;
  EXPECT_TRUE(HasLine(run.out, "BF    record 2 blanked")) << run.out;
  EXPECT_TRUE(HasLine(run.out, "SEA   record 1 kept (a saved routing names it)")) << run.out;
  EXPECT_EQ(at.Record(FacilityKind::Waypoint, 1).substr(18, 4), "SEA ");
  EXPECT_EQ(at.Record(FacilityKind::Waypoint, 2), std::string(43, ' '));
  EXPECT_FALSE(DetailsAt(at, FacilityKind::Waypoint, 2).has_value());
  EXPECT_TRUE(DetailsAt(at, FacilityKind::Waypoint, 1)->withdrawn);
}

TEST(ImportUpdateTest, WhatTheFiltersLeaveOutIsNotWithdrawnButLeftAsItIs) {
  UpdateInstallation at;
  ASSERT_EQ(ImportInto(at).status, kExitDone);
  const std::string airports = at.Records(FacilityKind::Airport);
  const std::string seattle = at.Record(FacilityKind::Waypoint, 1);
  // The next day Abbotsford (BC) is renamed, the SEA VORTAC moved and the BF NDB gone; the
  // pilot imports Washington's NDBs alone, pruning.
  at.Data(kBoeing +
              "1,\"CYXX\",\"small_airport\",\"Abbotsford Intl\",49.0253,-122.361,195,\"CA\","
              "\"CA-BC\",\"CYXX\",\"YXX\",\n",
          "118.3",
          "1,\"x\",\"SEA\",\"Seattle\",\"VORTAC\",116800,47.442,-122.31,354,\"US\",\"KSEA\"\n");
  ImportOptions narrow;
  narrow.states = {"WA"};
  narrow.navaidTypes = {"NDB"};
  const UpdateOutcome run = ImportInto(at, false, true, false, narrow);
  ASSERT_EQ(run.status, kExitDone) << run.err;
  // Outside the filters but rows of the files: not updated, not listed, not pruned.
  EXPECT_EQ(at.Records(FacilityKind::Airport), airports);
  EXPECT_EQ(at.Record(FacilityKind::Waypoint, 1), seattle);
  EXPECT_FALSE(HasLine(run.out, "CYXX")) << run.out;
  EXPECT_FALSE(HasLine(run.out, "SEA ")) << run.out;
  EXPECT_FALSE(DetailsAt(at, FacilityKind::Airport, 2).value().withdrawn);
  EXPECT_EQ(DetailsAt(at, FacilityKind::Airport, 2).value().name, "Abbotsford")
      << "details as they were";
  EXPECT_FALSE(DetailsAt(at, FacilityKind::Waypoint, 1).value().withdrawn);
  // In no row of navaids.csv, though of a type the run left out: gone from the data.
  EXPECT_TRUE(HasLine(run.out, "BF    record 2 blanked")) << run.out;
  EXPECT_EQ(at.Record(FacilityKind::Waypoint, 2), std::string(43, ' '));

  // Imported again in full, the renamed airport and the moved VORTAC are updated.
  const UpdateOutcome full = ImportInto(at);
  ASSERT_EQ(full.status, kExitDone) << full.err;
  EXPECT_TRUE(HasLine(full.out, "CYXX  name ABBOTSFORD -> ABBOTSFORD INTL")) << full.out;
  EXPECT_TRUE(HasLine(full.out, "SEA   moved 0.4 nm")) << full.out;
}

TEST(ImportUpdateTest, NothingIsWithdrawnFromAFileNotReadOrNotWhollyRead) {
  UpdateInstallation at;
  ASSERT_EQ(ImportInto(at).status, kExitDone);
  // Abbotsford withdrawn, then back in the data but outside the run's states: the mark goes,
  // the record stays as it is.
  at.Data(kBoeing, "118.3", kSeattle + kNolla);
  ASSERT_EQ(ImportInto(at).status, kExitDone);
  ASSERT_TRUE(DetailsAt(at, FacilityKind::Airport, 2).value().withdrawn);
  at.Data(kBoeing + kAbbotsford, "118.3", kSeattle + kNolla);
  ImportOptions washington;
  washington.states = {"WA"};
  const std::string airports = at.Records(FacilityKind::Airport);
  const UpdateOutcome back = ImportInto(at, false, true, false, washington);
  ASSERT_EQ(back.status, kExitDone) << back.err;
  EXPECT_TRUE(
      HasLine(back.out, "AIRPORT.DAT: back in the data (no longer withdrawn):\n  CYXX  record 2\n"))
      << back.out;
  EXPECT_EQ(at.Records(FacilityKind::Airport), airports);
  EXPECT_FALSE(DetailsAt(at, FacilityKind::Airport, 2).value().withdrawn);

  // No navaids.csv in the folder: no navaid is gone, none is pruned.
  const std::string waypoints = at.Records(FacilityKind::Waypoint);
  fs::remove(at.csv / "navaids.csv");
  const UpdateOutcome without = ImportInto(at, false, true);
  ASSERT_EQ(without.status, kExitDone) << without.err;
  EXPECT_EQ(at.Records(FacilityKind::Waypoint), waypoints);
  EXPECT_FALSE(HasLine(without.out, "withdrawn")) << without.out;
  EXPECT_FALSE(DetailsAt(at, FacilityKind::Waypoint, 2).value().withdrawn);

  // BF is in no row, but a line of the file could not be read: withdrawn, not blanked.
  WriteBytes(at.csv / "navaids.csv", kNavaidHeader + kSeattle + "2,\"x\",\"BF\"\n");
  const UpdateOutcome damaged = ImportInto(at, false, true);
  ASSERT_EQ(damaged.status, kExitDone) << damaged.err;
  EXPECT_TRUE(HasLine(damaged.out, "BF    record 2 kept (a damaged line of the data may hold it)"))
      << damaged.out;
  EXPECT_EQ(at.Records(FacilityKind::Waypoint), waypoints);
}

TEST(ImportUpdateTest, ThePilotsRecordsAndEditsAreNeverTouched) {
  UpdateInstallation at;
  ASSERT_EQ(ImportInto(at).status, kExitDone);
  // The pilot edits BF's frequency in the planner and types a record of their own.
  std::string waypoints = at.Records(FacilityKind::Waypoint);
  waypoints.replace(43 + 37, 6, "363   ");
  const std::string home = "HOME            WAHOME47-00.0122-00.0      ";
  WriteBytes(at.dir / "SKYPLOT.DAT", waypoints + home);
  // The data changes BF's name: the pilot's edit stands.
  at.Data(kBoeing + kAbbotsford, "118.3",
          kSeattle + "2,\"x\",\"BF\",\"Nolla Point\",\"NDB\",362,47.4936,-122.2949,20,\"US\",\n");
  const UpdateOutcome run = ImportInto(at);
  ASSERT_EQ(run.status, kExitDone) << run.err;
  EXPECT_EQ(at.Records(FacilityKind::Waypoint), waypoints + home);
  EXPECT_TRUE(HasLine(run.out, "1 edited in the planner (left as they are)")) << run.out;
  EXPECT_TRUE(HasLine(run.out,
                      "SKYPLOT.DAT: edited in the planner (left as they are; their "
                      "details follow the data):\n  BF    record 2\n"))
      << run.out;
}

TEST(ImportUpdateTest, AnInstallationImportedBeforeTheDatabaseIsAdopted) {
  UpdateInstallation at;
  ASSERT_EQ(ImportInto(at).status, kExitDone);
  fs::remove(DetailsPath(at.dir.path()));
  // The pilot renamed CYXX: it no longer equals what the rules make, so it stays theirs.
  std::string airports = at.Records(FacilityKind::Airport);
  airports.replace(67, 16, "MY ABBOTSFORD   ");
  WriteBytes(at.dir / "AIRPORT.DAT", airports);
  const UpdateOutcome run = ImportInto(at);
  ASSERT_EQ(run.status, kExitDone) << run.err;
  EXPECT_TRUE(HasLine(run.out, "records adopted as imported:\n  BFI   record 1\n")) << run.out;
  EXPECT_FALSE(HasLine(run.out, "CYXX  record 2")) << run.out;
  EXPECT_TRUE(HasLine(run.out, "1 already there (same identifier and position)")) << run.out;
  EXPECT_EQ(at.Records(FacilityKind::Airport), airports) << "nothing added, nothing changed";
  EXPECT_EQ(DetailsAt(at, FacilityKind::Airport, 1)->sourceId, "3422");
  EXPECT_FALSE(DetailsAt(at, FacilityKind::Airport, 2).has_value());
}

TEST(ImportUpdateTest, ADatabaseThatCannotBeReadStopsTheImportUnlessRebuilt) {
  UpdateInstallation at;
  ASSERT_EQ(ImportInto(at).status, kExitDone);
  WriteBytes(DetailsPath(at.dir.path()), "not a database at all, just bytes");
  at.Data(kBoeing + kAbbotsford, "118.05", kSeattle + kNolla);
  const std::string airports = at.Records(FacilityKind::Airport);
  const UpdateOutcome refused = ImportInto(at);
  EXPECT_EQ(refused.status, kExitRefused);
  EXPECT_EQ(std::count(refused.err.begin(), refused.err.end(), '\n'), 1) << refused.err;
  EXPECT_TRUE(HasLine(refused.err, "DETAILS.DB")) << refused.err;
  EXPECT_TRUE(HasLine(refused.err, "--rebuild-details")) << refused.err;
  EXPECT_EQ(at.Records(FacilityKind::Airport), airports);
  EXPECT_EQ(ReadBytes(DetailsPath(at.dir.path())), "not a database at all, just bytes");

  const UpdateOutcome rebuilt = ImportInto(at, false, false, true);
  ASSERT_EQ(rebuilt.status, kExitDone) << rebuilt.err;
  // Made anew as for an installation without one: both airports adopted (identifier, name
  // and position equal the data), and BFI's changed ATIS written into its record.
  EXPECT_TRUE(HasLine(rebuilt.out, "BFI   record 1\n  CYXX  record 2\n")) << rebuilt.out;
  EXPECT_TRUE(HasLine(rebuilt.out, "BFI   ATIS 118.3 -> 118.05")) << rebuilt.out;
  EXPECT_EQ(at.Record(FacilityKind::Airport, 1).substr(61, 6), "118.05");
  ASSERT_TRUE(DetailsAt(at, FacilityKind::Airport, 2).has_value());
}

}  // namespace
}  // namespace skyplot::testing

#endif  // SKYPLOT_EXCHANGE
