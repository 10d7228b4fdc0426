#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "facilities/FacilityRecords.h"
#include "facilities/Indexes.h"
#include "shell/Flow.h"
#include "stores/FacilityKey.h"
#include "tests/support/FacilityFixtures.h"
#include "tests/support/ScreenText.h"

namespace skyplot {
namespace {

using testing::AirportBytes;
using testing::FacilityFixture;
using testing::FreeRecordBytes;
using testing::IndexFileBytes;
using testing::Picture;
using testing::RowHas;
using testing::WaypointBytes;

// The layouts as the record tables give them: consecutive fields filling 43 and 67 bytes.
TEST(FacilityRecordsTest, LayoutsAreConsecutiveFieldsOfTheRecordLength) {
  struct Case {
    FacilityKind kind;
    std::vector<int> widths;
    int length;
  } cases[] = {
      {FacilityKind::Waypoint, {16, 2, 4, 7, 8, 6}, 43},
      {FacilityKind::Airport, {16, 2, 4, 7, 8, 4, 8, 6, 6, 6}, 67},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(FacilityWord(c.kind));
    auto fields = RecordFields(c.kind);
    ASSERT_EQ(fields.size(), c.widths.size());
    int offset = 0;
    for (size_t i = 0; i < fields.size(); ++i) {
      EXPECT_EQ(fields[i].offset, offset) << fields[i].name;
      EXPECT_EQ(fields[i].width, c.widths[i]) << fields[i].name;
      offset += fields[i].width;
    }
    EXPECT_EQ(offset, c.length);
    EXPECT_EQ(RecordLength(c.kind), c.length);
  }
}

// RecordCount: whole records up to the last one ever written; free records count.
TEST(FacilityRecordsTest, OpeningCountsWholeWrittenRecords) {
  const std::string a = WaypointBytes("ALPHA", "CO", "ALP");
  const std::string unwritten(43, '\0');
  struct Case {
    const char* name;
    std::string bytes;
    int16_t count;
  } cases[] = {
      {"empty file", "", 0},
      {"two records", a + a, 2},
      {"partial record at the end is ignored", a + a + std::string(20, 'X'), 2},
      {"trailing unwritten records are dropped", a + a + unwritten + unwritten, 2},
      {"an unwritten record inside is counted", a + unwritten + a, 3},
      {"free records are counted", a + FreeRecordBytes(43), 2},
      {"nothing but unwritten records", unwritten + unwritten, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FacilityFixture fx;
    fx.WriteRecords("SKYPLOT.DAT", {c.bytes});
    OpenFacilityFile(fx.state, FacilityKind::Waypoint);
    EXPECT_TRUE(fx.state.facilities.store.IsOpen());
    EXPECT_EQ(fx.state.facilities.store.RecordCount(), c.count);
  }
}

TEST(FacilityRecordsTest, AMissingFileIsCreatedEmptyAndCountsNothing) {
  FacilityFixture fx;
  OpenFacilityFile(fx.state, FacilityKind::Airport);
  EXPECT_EQ(fx.state.facilities.store.RecordCount(), 0);
  EXPECT_EQ(fx.state.facilities.store.Kind(), FacilityKind::Airport);
  ASSERT_TRUE(std::filesystem::exists(fx.Data("AIRPORT.DAT")));
  EXPECT_EQ(std::filesystem::file_size(fx.Data("AIRPORT.DAT")), 0u);
  EXPECT_FALSE(std::filesystem::exists(fx.Data("SKYPLOT.DAT")));
}

// Fields go in padded or cut; they come back with their filling spaces.
TEST(FacilityRecordsTest, FormValuesAndRecordsPadCutAndKeepSpaces) {
  const FacilityValues empty = EmptyValues(FacilityKind::Airport);
  ASSERT_EQ(empty.size(), 10u);
  for (const std::string& v : empty) EXPECT_EQ(v, "");
  const FacilityValues values = {"A NAME OF TWENTY CHR",
                                 "CO",
                                 "DEN",
                                 "39-51.5",
                                 "104-40.0",
                                 "543210",
                                 "8.26",
                                 "122.8",
                                 "",
                                 "125.6"};
  const FacilityRecord record = RecordOf(FacilityKind::Airport, values);
  // The elevation input is six wide for a four-byte field: its last characters are dropped.
  EXPECT_EQ(record.Bytes(), AirportBytes("A NAME OF TWENTY", "CO", "DEN", "39-51.5", "104-40.0",
                                         "5432", "8.26", "122.8", "", "125.6"));
  const FacilityValues back = ValuesOf(record);
  EXPECT_EQ(back[AirportRecord::Ident], "DEN ");
  EXPECT_EQ(back[AirportRecord::Tower], "      ");
  EXPECT_EQ(back[AirportRecord::Name], "A NAME OF TWENTY");
  EXPECT_EQ(FacilityRecord(FacilityKind::Airport).Bytes(), std::string(67, ' '));
}

FacilityRecord Waypoint(const std::string& bytes) {
  return FacilityRecord::FromBytes(FacilityKind::Waypoint, bytes);
}

TEST(FacilityRecordsTest, WrittenRecordsReadBackAtTheirPlace) {
  FacilityFixture fx;
  OpenFacilityFile(fx.state, FacilityKind::Waypoint);
  const std::string one = WaypointBytes("DENVER", "CO", "DEN", "39-48.7", "104-39.6", "117.9");
  const std::string two = WaypointBytes("BOULDER", "CO", "BJC", "40-00.0", "105-00.0", "VOR");
  fx.state.facilities.store.Write(1, Waypoint(one));
  fx.state.facilities.store.Write(2, Waypoint(two));
  EXPECT_EQ(fx.state.facilities.store.RecordCount(), 2);
  EXPECT_EQ(fx.FileBytes("SKYPLOT.DAT"), one + two);
  const FacilityRecord first = ReadRecord(fx.state, 1);
  EXPECT_EQ(first.Bytes(), one);
  EXPECT_EQ(fx.state.facilities.currentRecord, 1);
  EXPECT_EQ(first.Field(WaypointRecord::Lon), "104-39.6");
  // Past the end: a record never written.
  EXPECT_EQ(ReadRecord(fx.state, 5).Bytes(), std::string(43, '\0'));
}

TEST(FacilityRecordsTest, ARecordThatCannotBeReadStandsAsAnEmptyOne) {
  FacilityFixture fx;
  OpenFacilityFile(fx.state, FacilityKind::Waypoint);
  fx.state.facilities.store.Write(1, Waypoint(WaypointBytes("DENVER", "CO", "DEN")));
  ReadRecord(fx.state, 1);
  fx.state.facilities.store.Close();  // the read that follows fails (52)
  fx.terminal.Press(EnterKey());
  const FacilityRecord second = ReadRecord(fx.state, 2);
  ASSERT_EQ(fx.terminal.Frames().size(), 1u);
  EXPECT_TRUE(RowHas(fx.terminal.Frames()[0], 1, "ERROR NUMBER  52  LINE NUMBER  341"))
      << ScreenDump(fx.terminal.Frames()[0]);
  // Not DENVER under record 2.
  EXPECT_EQ(second.Bytes(), std::string(43, '\0'));
}

// Opens the file and keys its records as a rebuild would.
void OpenKeyed(FacilityFixture& fx) {
  OpenFacilityFile(fx.state, FacilityKind::Waypoint);
  for (int16_t r = 1; r <= fx.state.facilities.store.RecordCount(); ++r)
    fx.state.facilities.store.SetKeys(r, ReadRecord(fx.state, r));
}

// The number a new record gets, and where its bytes land in the file.
TEST(FacilityRecordsTest, NewRecordsReuseFreeNumbersOrAppend) {
  const std::string a = WaypointBytes("ALPHA", "CO", "ALP");
  const std::string b = WaypointBytes("BRAVO", "CO", "BRV");
  const std::string fresh = WaypointBytes("NEW ONE", "KS", "NEW");
  struct Case {
    const char* name;
    std::string before;
    int16_t number;
    std::string after;  // the file once the new record is written
  } cases[] = {
      {"empty file", "", 1, fresh},
      {"no free record: appended", a + b, 3, a + b + fresh},
      // The partial record at the end is covered by the appended one.
      {"partial record covered", a + b + "PARTIAL", 3, a + b + fresh},
      // The first trailing unwritten record is taken; the others stay.
      {"first unwritten record taken", a + std::string(86, '\0'), 2,
       a + fresh + std::string(43, '\0')},
      {"lowest free record reused", a + FreeRecordBytes(43) + b + FreeRecordBytes(43), 2,
       a + fresh + b + FreeRecordBytes(43)},
      // Four spaces and then text: the blank name key, so free.
      {"name of four spaces and more is free", a + WaypointBytes("    LEFTOVER", "CO", "LFT"), 2,
       a + fresh},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FacilityFixture fx;
    fx.WriteRecords("SKYPLOT.DAT", {c.before});
    OpenKeyed(fx);
    int16_t number = NewRecordNumber(fx.state);
    EXPECT_EQ(number, c.number);
    EXPECT_EQ(fx.state.facilities.currentRecord, c.number);
    fx.state.facilities.store.Write(number, Waypoint(fresh));
    EXPECT_EQ(fx.FileBytes("SKYPLOT.DAT"), c.after);
  }
}

// A blank waypoint record a saved routing names is never handed out again: the routing
// would fly whatever took the number. Records 2 and 4 are free.
TEST(FacilityRecordsTest, ANewWaypointPassesOverRecordsASavedRoutingNames) {
  const std::string a = WaypointBytes("ALPHA", "CO", "ALP");
  const std::string free = FreeRecordBytes(43);
  struct Case {
    const char* name;
    std::vector<std::pair<std::string, std::string>> routings;  // file name, contents
    int16_t number;
  } cases[] = {
      {"no routing", {}, 2},
      {"a routing naming 2", {{"SEAPDX.FIL", " 2 \r\n 3 \r\n 2 \r\n"}}, 4},
      {"routings naming 2 and 4: the end",
       {{"SEAPDX.FIL", " 1 \r\n 2 \r\n"}, {"PDXBFI.FIL", " 1 \r\n 4 \r\n"}},
       6},
      // A file cut short still holds the number it names before the cut.
      {"a routing cut short", {{"SEAPDX.FIL", " 3 \r\n 2 \r\n"}}, 4},
      // Only a ".FIL" is a routing.
      {"another file", {{"SEAPDX.TXT", " 1 \r\n 2 \r\n"}}, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FacilityFixture fx;
    fx.WriteRecords("SKYPLOT.DAT", {a, free, a, free, a});
    for (const auto& [file, contents] : c.routings) fx.WriteRecords(file, {contents});
    OpenKeyed(fx);
    EXPECT_EQ(NewRecordNumber(fx.state), c.number);
  }
  // Airports are not named by record in a routing: a free airport record is reused.
  FacilityFixture fx;
  fx.WriteRecords("AIRPORT.DAT", {AirportBytes("SEATTLE", "WA", "SEA"), FreeRecordBytes(67)});
  fx.WriteRecords("SEAPDX.FIL", {" 1 \r\n 2 \r\n"});
  OpenFacilityFile(fx.state, FacilityKind::Airport);
  for (int16_t r = 1; r <= 2; ++r) fx.state.facilities.store.SetKeys(r, ReadRecord(fx.state, r));
  EXPECT_EQ(NewRecordNumber(fx.state), 2);
}

// A new record that a full disk stops half-way is reported, leaves the file on its whole
// records and is not counted: the next new record takes the same number.
TEST(FacilityRecordsTest, ARecordTheDiskWouldNotTakeIsNotCounted) {
  const std::string a = WaypointBytes("ALPHA", "CO", "ALP");
  const std::string fresh = WaypointBytes("NEW ONE", "KS", "NEW");
  FacilityFixture fx;
  fx.WriteRecords("SKYPLOT.DAT", {a});
  OpenKeyed(fx);
  const int16_t number = NewRecordNumber(fx.state);
  ASSERT_EQ(number, 2);
  fx.terminal.Press(EnterKey());  // the error message
  {
    const testing::DiskFullAt full(43 + 13);
    EXPECT_FALSE(StoreRecord(fx.state, number, Waypoint(fresh)));
  }
  ASSERT_EQ(fx.terminal.Frames().size(), 1u);
  EXPECT_TRUE(RowHas(fx.terminal.Frames()[0], 1, "ERROR NUMBER  61"))
      << ScreenDump(fx.terminal.Frames()[0]);
  EXPECT_EQ(fx.FileBytes("SKYPLOT.DAT"), a);
  EXPECT_EQ(fx.state.facilities.store.RecordCount(), 1);
  EXPECT_EQ(NewRecordNumber(fx.state), 2);
  EXPECT_NO_THROW(fx.state.facilities.store.Write(2, Waypoint(fresh)));
  EXPECT_EQ(fx.FileBytes("SKYPLOT.DAT"), a + fresh);
}

// An installation the pilot may not write: the airports are opened, searched and read as
// ever, and only storing a record fails, through the error trap (70).
TEST(FacilityRecordsTest, AReadOnlyInstallationIsSearchedAndOnlyAWriteFails) {
  FacilityFixture fx;
  const std::string seattle = AirportBytes("SEATTLE TACOMA", "WA", "SEA", "47-27.0", "122-18.5");
  fx.WriteRecords("AIRPORT.DAT", {seattle});
  testing::WriteBytes(fx.Data("INDEX1A.IDX"), IndexFileBytes(std::vector<int16_t>(20, 0)));
  testing::WriteBytes(fx.Data("INDEX2A.IDX"), IndexFileBytes(std::vector<int16_t>(20, 0)));
  RebuildIndex(fx.state, FacilityKind::Airport);
  for (const char* name : {"AIRPORT.DAT", "INDEX1A.IDX", "INDEX2A.IDX"})
    ::chmod(fx.Data(name).c_str(), 0444);
  ::chmod(fx.dir.path().c_str(), 0555);
  fx.terminal.Press(EnterKey());  // the one error message: the write's
  const size_t framesBefore = fx.terminal.Frames().size();
  const int status = testing::ExitStatusAsAnotherUser([&] {
    ProgramState& state = fx.state;
    OpenFacilityFile(state, FacilityKind::Airport);
    if (!state.facilities.store.IsOpen() || state.facilities.store.RecordCount() != 1) return 1;
    LoadIndexes(state, FacilityKind::Airport);
    if (state.facilities.store.Scan(KeyTable::Ident, FacilityKey("SEA "), 1) != 1) return 2;
    const FacilityRecord read = ReadRecord(state, 1);
    if (read.Bytes() != seattle) return 3;
    if (StoreRecord(state, 1, read)) return 4;
    if (fx.terminal.Frames().size() != framesBefore + 1 ||
        !RowHas(fx.terminal.Frames().back(), 1, "ERROR NUMBER  70"))
      return 5;
    return 0;
  });
  ::chmod(fx.dir.path().c_str(), 0755);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(fx.FileBytes("AIRPORT.DAT"), seattle);
}

// A read-only installation without index files (start-up could not make them) is keyed in
// memory when its indexes are loaded: no error, and the search finds the record.
TEST(FacilityRecordsTest, AReadOnlyInstallationWithoutIndexFilesIsKeyedInMemory) {
  FacilityFixture fx;
  const std::string seattle = AirportBytes("SEATTLE TACOMA", "WA", "SEA", "47-27.0", "122-18.5");
  fx.WriteRecords("AIRPORT.DAT", {seattle});
  ::chmod(fx.Data("AIRPORT.DAT").c_str(), 0444);
  ::chmod(fx.dir.path().c_str(), 0555);
  const int status = testing::ExitStatusAsAnotherUser([&] {
    ProgramState& state = fx.state;
    OpenFacilityFile(state, FacilityKind::Airport);
    if (!state.facilities.store.ReadOnly()) return 1;
    LoadIndexes(state, FacilityKind::Airport);
    if (!fx.terminal.Frames().empty()) return 2;  // no error message waited for a key
    if (state.facilities.store.Scan(KeyTable::Ident, FacilityKey("SEA "), 1) != 1) return 3;
    if (state.facilities.store.Scan(KeyTable::Name, FacilityKey("SEATTLE"), 1) != 1) return 4;
    return 0;
  });
  ::chmod(fx.dir.path().c_str(), 0755);
  EXPECT_EQ(status, 0);
  EXPECT_FALSE(std::filesystem::exists(fx.Data("INDEX1A.IDX")));
}

// A session killed between a record and its index entries leaves the keys note; on an
// installation that may not be written no start can write the entries or clear the note,
// so the noted record is keyed in memory whenever the indexes are loaded and found by
// identifier and by name all the same.
TEST(FacilityRecordsTest, AReadOnlyInstallationKeysTheNotedRecordsInMemory) {
  FacilityFixture fx;
  const std::string seattle = AirportBytes("SEATTLE TACOMA", "WA", "SEA", "47-27.0", "122-18.5");
  const std::string boeing = AirportBytes("BOEING FIELD", "WA", "BFI", "47-31.8", "122-18.1");
  fx.WriteRecords("AIRPORT.DAT", {seattle, boeing});
  // The index files as the killed session left them: record 2's slots never written.
  std::vector<int16_t> names(20, 0), idents(20, 0);
  names[0] = FacilityKey("SEATTLE");
  idents[0] = FacilityKey("SEA ");
  testing::WriteBytes(fx.Data("INDEX1A.IDX"), IndexFileBytes(names));
  testing::WriteBytes(fx.Data("INDEX2A.IDX"), IndexFileBytes(idents));
  testing::WriteBytes(fx.Data(".AIRPORT.DAT.keys"), "2\n");
  for (const char* name : {"AIRPORT.DAT", "INDEX1A.IDX", "INDEX2A.IDX", ".AIRPORT.DAT.keys"})
    ::chmod(fx.Data(name).c_str(), 0444);
  ::chmod(fx.dir.path().c_str(), 0555);
  const int status = testing::ExitStatusAsAnotherUser([&] {
    ProgramState& state = fx.state;
    CheckIndexesAtStartup(state);  // cannot write the entries: quietly left
    OpenFacilityFile(state, FacilityKind::Airport);
    if (!state.facilities.store.ReadOnly()) return 1;
    LoadIndexes(state, FacilityKind::Airport);
    if (!fx.terminal.Frames().empty()) return 2;  // no error message waited for a key
    if (state.facilities.store.Scan(KeyTable::Ident, FacilityKey("BFI "), 1) != 2) return 3;
    if (state.facilities.store.Scan(KeyTable::Name, FacilityKey("BOEING"), 1) != 2) return 4;
    if (state.facilities.store.Scan(KeyTable::Ident, FacilityKey("SEA "), 1) != 1) return 5;
    return 0;
  });
  ::chmod(fx.dir.path().c_str(), 0755);
  EXPECT_EQ(status, 0);
  EXPECT_TRUE(std::filesystem::exists(fx.Data(".AIRPORT.DAT.keys")));
  EXPECT_EQ(fx.FileBytes("INDEX2A.IDX"), IndexFileBytes(idents));
}

// Deleting the highest record keeps the count; the next new record takes its number back.
TEST(FacilityRecordsTest, DeletedHighestRecordIsReused) {
  FacilityFixture fx;
  fx.WriteRecords("SKYPLOT.DAT",
                  {WaypointBytes("ALPHA", "CO", "ALP"), WaypointBytes("BRAVO", "CO", "BRV"),
                   WaypointBytes("CHARLIE", "CO", "CHA")});
  OpenKeyed(fx);
  fx.state.facilities.store.Write(3, FacilityRecord(FacilityKind::Waypoint));
  fx.state.facilities.store.SetBlankKeys(3);
  EXPECT_EQ(fx.state.facilities.store.RecordCount(), 3);
  OpenFacilityFile(fx.state, FacilityKind::Waypoint);
  EXPECT_EQ(fx.state.facilities.store.RecordCount(), 3)
      << "a free record still counts when reopened";
  EXPECT_EQ(NewRecordNumber(fx.state), 3);
  EXPECT_EQ(fx.state.facilities.store.RecordCount(), 3);
}

// A full file: with a free record the new one takes it silently; without one nothing is
// written, the message is shown and the program restarts after Enter.
TEST(FacilityRecordsTest, RecordLimitReusesAFreeRecordOrShowsTheMessageAndRestarts) {
  const std::string a = WaypointBytes("ALPHA", "CO", "ALP");
  {
    FacilityFixture fx(2);
    fx.WriteRecords("SKYPLOT.DAT", {a, FreeRecordBytes(43)});
    OpenKeyed(fx);
    EXPECT_EQ(NewRecordNumber(fx.state), 2);
    EXPECT_TRUE(fx.terminal.Frames().empty()) << "no message was to be shown";
  }
  FacilityFixture fx(2);
  fx.WriteRecords("SKYPLOT.DAT", {a, a});
  OpenKeyed(fx);
  fx.terminal.Type("ANYTHING", true);
  EXPECT_THROW(NewRecordNumber(fx.state), RestartRequest);
  EXPECT_EQ(fx.FileBytes("SKYPLOT.DAT"), a + a);
  EXPECT_EQ(fx.terminal.KeysLeft(), 0u);
  ASSERT_FALSE(fx.terminal.Frames().empty());
  // On a cleared screen from row 12, one per line with an empty line between: the first
  // text is 81 characters, so its last one runs on to row 13; the cursor after the last.
  EXPECT_EQ(Picture(fx.terminal.Frames().front()), R"(











YOU HAVE REACHED THE MAXIMUM NUMBER OF RECORDS THAT YOU SET ON THE INITIALIZATIO
N

EITHER CLEAR OUT UNWANTED WAYPOINTS OR CHECK YOUR DISC FOR FREE SPACE AND

ADD MORE WAYPOINTS TO THE MAX ALLOWED. EACH WAYPOINT USES APPROX 50 BYTES

HIT <ENTER> TO CONTINUE?






)");
}

// A data drive whose folder is missing: the trap reports it, no file is open, nothing counts.
TEST(FacilityRecordsTest, AFileThatCannotBeOpenedIsReportedByTheTrap) {
  FacilityFixture fx;
  fx.state.settings.dataDrive = "Q:";
  fx.terminal.Press(EnterKey());
  OpenFacilityFile(fx.state, FacilityKind::Waypoint);
  EXPECT_FALSE(fx.state.facilities.store.IsOpen());
  EXPECT_EQ(fx.state.facilities.store.RecordCount(), 0);
  ASSERT_EQ(fx.terminal.Frames().size(), 1u);
  EXPECT_TRUE(RowHas(fx.terminal.Frames()[0], 1, "LINE NUMBER  340 ENTER TO CONTINUE? "))
      << ScreenDump(fx.terminal.Frames()[0]);
}

}  // namespace
}  // namespace skyplot
