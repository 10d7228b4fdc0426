#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "facilities/FacilityRecords.h"
#include "facilities/Indexes.h"
#include "shell/Flow.h"
#include "stores/FacilityKey.h"
#include "tests/support/FacilityFixtures.h"
#include "tests/support/ScreenText.h"
#include "text/OutputTemplate.h"

namespace skyplot {
namespace {

using testing::AirportBytes;
using testing::FacilityFixture;
using testing::FreeRecordBytes;
using testing::IndexFileBytes;
using testing::SlotInFile;
using testing::Trimmed;
using testing::WaypointBytes;

// Keys of the sample texts, worked out by hand in FacilityKeyTest.
constexpr int16_t kBoston = -26492;  // "BOSTON", "BOST"
constexpr int16_t kBos = -26495;     // "BOS"
constexpr int16_t kAbc = -30163;     // "ABC", "ABCD"
constexpr int16_t kA = -30359;       // "A", "0"
constexpr int16_t kZzzz = 32336;     // "ZZZZ"

// Keeps the screen as it stood at the last moment the program said it was busy.
class IdleRecorder : public ScriptedTerminal {
 public:
  void Idle(const Screen& screen) override {
    ScriptedTerminal::Idle(screen);
    if (IdleCalls() == 1) first = screen;
    last = screen;
  }
  Screen first, last;
};

TEST(IndexesTest, TablesHaveSlotsZeroToTheRecordLimit) {
  FacilityFixture fx(250);
  EXPECT_EQ(fx.state.facilities.keys.name, std::vector<int16_t>(251, 0));
  EXPECT_EQ(fx.state.facilities.keys.ident, std::vector<int16_t>(251, 0));
}

// Files of exactly 7 + 2 x maxRecords bytes: marker, count 2 x maxRecords, then slot r at
// 7 + 2 x (r - 1), for the four file names.
TEST(IndexesTest, SavedFilesHaveTheExactLengthAndKeyOffsets) {
  for (FacilityKind kind : {FacilityKind::Waypoint, FacilityKind::Airport}) {
    SCOPED_TRACE(FacilityWord(kind));
    FacilityFixture fx(300);  // 600 data bytes: the count word needs both bytes
    fx.state.facilities.keys.name[1] = kBoston;
    fx.state.facilities.keys.name[300] = -2;
    fx.state.facilities.keys.ident[1] = kBos;
    fx.state.facilities.keys.ident[2] = kZzzz;
    SaveIndexes(fx.state, kind);
    const bool airport = kind == FacilityKind::Airport;
    std::string name = fx.FileBytes(airport ? "INDEX1A.IDX" : "INDEX1.IDX");
    std::string ident = fx.FileBytes(airport ? "INDEX2A.IDX" : "INDEX2.IDX");
    ASSERT_EQ(name.size(), 607u);
    ASSERT_EQ(ident.size(), 607u);
    EXPECT_EQ(static_cast<uint8_t>(name[0]), 0xFD);
    EXPECT_EQ(static_cast<uint8_t>(name[5]), 600 % 256);
    EXPECT_EQ(static_cast<uint8_t>(name[6]), 600 / 256);
    EXPECT_EQ(SlotInFile(name, 1), kBoston);
    EXPECT_EQ(static_cast<uint8_t>(name[7]), static_cast<uint16_t>(kBoston) & 0xFF);
    EXPECT_EQ(SlotInFile(name, 2), 0);
    EXPECT_EQ(SlotInFile(name, 300), -2);
    EXPECT_EQ(static_cast<uint8_t>(name[605]), 0xFE);  // -2 little-endian
    EXPECT_EQ(static_cast<uint8_t>(name[606]), 0xFF);
    EXPECT_EQ(SlotInFile(ident, 1), kBos);
    EXPECT_EQ(SlotInFile(ident, 2), kZzzz);
    // The last screen is the identifier file's.
    EXPECT_EQ(
        Trimmed(fx.state.screen(), 12),
        std::string(29, ' ') + (airport ? "SAVING AIRPORT IDENT INDEX" : "SAVING IDENT INDEX"));
  }
}

// Loading fills slots from 1 with what the header counts and the file holds, never more than
// the tables; the other slots keep their values.
TEST(IndexesTest, LoadingFillsOnlyWhatTheFileHoldsAndNeverPastTheTable) {
  struct Case {
    const char* name;
    std::string file;
    std::vector<int16_t> slots;  // slots 0..4 afterwards; before, every slot holds 9
  } cases[] = {
      {"exact length", IndexFileBytes({1, 2, 3, 4}), {9, 1, 2, 3, 4}},
      {"shorter file: the rest keep their value", IndexFileBytes({1, 2}), {9, 1, 2, 9, 9}},
      {"longer file: only the table's slots",
       IndexFileBytes({1, 2, 3, 4, 5, 6, 7}),
       {9, 1, 2, 3, 4}},
      // The count says 64000 bytes but the file holds three slots.
      {"count larger than the file",
       std::string("\xFD\0\0\0\0\x00\xFA", 7) + IndexFileBytes({1, 2, 3}).substr(7),
       {9, 1, 2, 3, 9}},
      // The count says three bytes: one whole slot; the half slot is not taken.
      {"odd count",
       std::string("\xFD\0\0\0\0\x03\x00", 7) + IndexFileBytes({1, 2}).substr(7),
       {9, 1, 9, 9, 9}},
      {"header alone", IndexFileBytes({}), {9, 9, 9, 9, 9}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FacilityFixture fx(4);
    fx.state.facilities.keys.name.assign(5, 9);
    fx.state.facilities.keys.ident.assign(5, 9);
    testing::WriteBytes(fx.Data("INDEX1A.IDX"), c.file);
    testing::WriteBytes(fx.Data("INDEX2A.IDX"), c.file);
    LoadIndexes(fx.state, FacilityKind::Airport);
    EXPECT_EQ(fx.state.facilities.keys.name, c.slots);
    EXPECT_EQ(fx.state.facilities.keys.ident, c.slots);
    EXPECT_EQ(Trimmed(fx.state.screen(), 12), std::string(19, ' ') + "LOADING AIRPORT IDENT INDEX");
  }
}

// Tables smaller than the limit (never so after start-up, but the file must not decide how
// far the program writes): loading stops at the table, saving still writes the full length.
TEST(IndexesTest, TablesShorterThanTheLimitAreNeitherOverrunNorShortenTheFile) {
  FacilityFixture fx(6);
  fx.state.facilities.keys.name.assign(3, 0);
  fx.state.facilities.keys.ident.assign(3, 0);
  testing::WriteBytes(fx.Data("INDEX1.IDX"), IndexFileBytes({1, 2, 3, 4, 5, 6}));
  testing::WriteBytes(fx.Data("INDEX2.IDX"), IndexFileBytes({1, 2, 3, 4, 5, 6}));
  LoadIndexes(fx.state, FacilityKind::Waypoint);
  EXPECT_EQ(fx.state.facilities.keys.name, (std::vector<int16_t>{0, 1, 2}));
  SaveIndexes(fx.state, FacilityKind::Waypoint);
  EXPECT_EQ(fx.FileBytes("INDEX1.IDX"), IndexFileBytes({1, 2, 0, 0, 0, 0}));
}

// A name index that cannot be read: the trap has the tables saved and the program restarted.
// An identifier index that cannot be read: reported, the table left as it was.
TEST(IndexesTest, UnreadableIndexFilesGoToTheTrap) {
  {
    FacilityFixture fx(4);
    testing::WriteBytes(fx.Data("INDEX1.IDX"), "garbage, not an index file");
    try {
      LoadIndexes(fx.state, FacilityKind::Waypoint);
      ADD_FAILURE() << "a garbage name index must restart the program";
    } catch (const RestartRequest& restart) {
      EXPECT_EQ(restart.before, BeforeRestart::SaveWaypointIndexes);
    }
  }
  {
    FacilityFixture fx(4);
    // Missing airport name index: the same recovery for airports.
    try {
      LoadIndexes(fx.state, FacilityKind::Airport);
      ADD_FAILURE() << "a missing name index must restart the program";
    } catch (const RestartRequest& restart) {
      EXPECT_EQ(restart.before, BeforeRestart::SaveAirportIndexes);
    }
  }
  FacilityFixture fx(4);
  fx.state.facilities.keys.ident.assign(5, 9);
  testing::WriteBytes(fx.Data("INDEX1.IDX"), IndexFileBytes({1, 2, 3, 4}));
  testing::WriteBytes(fx.Data("INDEX2.IDX"), "\xFD\0");  // too short for the header
  fx.terminal.Press(EnterKey());
  LoadIndexes(fx.state, FacilityKind::Waypoint);
  EXPECT_EQ(fx.state.facilities.keys.name, (std::vector<int16_t>{0, 1, 2, 3, 4}));
  EXPECT_EQ(fx.state.facilities.keys.ident, (std::vector<int16_t>(5, 9)));
  ASSERT_EQ(fx.terminal.Frames().size(), 1u);
  EXPECT_EQ(Trimmed(fx.terminal.Frames()[0], 1),
            "ERROR NUMBER  54  LINE NUMBER  301 ENTER TO CONTINUE?");
}

// Storing a record changes its one slot in both files; every other byte stays.
TEST(IndexesTest, StoringARecordRewritesTwoBytesPerIndexFile) {
  FacilityFixture fx(5);
  std::vector<int16_t> slots = {11, 12, 13, 14, 15};
  testing::WriteBytes(fx.Data("INDEX1.IDX"), IndexFileBytes(slots));
  testing::WriteBytes(fx.Data("INDEX2.IDX"), IndexFileBytes(slots));
  OpenFacilityFile(fx.state, FacilityKind::Waypoint);
  ASSERT_TRUE(StoreRecord(
      fx.state, 1,
      FacilityRecord::FromBytes(FacilityKind::Waypoint, WaypointBytes("BOSTON", "MA", ""))));
  EXPECT_EQ(fx.FileBytes("INDEX1.IDX"), IndexFileBytes({kBoston, 12, 13, 14, 15}));
  EXPECT_EQ(fx.FileBytes("INDEX2.IDX"), IndexFileBytes({kBlankKey, 12, 13, 14, 15}));
  EXPECT_EQ(fx.state.facilities.currentRecord, 1);
}

// An index file that cannot take its entry is reported where it failed, the name index at
// 330 and the identifier index at 381, and the second is still tried after the first.
TEST(IndexesTest, FailedIndexEntriesAreReportedFileByFile) {
  FacilityFixture fx(3);
  fx.terminal.Press(EnterKey());
  fx.terminal.Press(EnterKey());
  OpenFacilityFile(fx.state, FacilityKind::Waypoint);
  // No index files at all: each entry has no file to go into.
  EXPECT_TRUE(StoreRecord(
      fx.state, 1,
      FacilityRecord::FromBytes(FacilityKind::Waypoint, WaypointBytes("BOSTON", "MA", "BOS"))));
  ASSERT_EQ(fx.terminal.Frames().size(), 2u);
  EXPECT_NE(Trimmed(fx.terminal.Frames()[0], 1).find("LINE NUMBER  330 "), std::string::npos);
  EXPECT_NE(Trimmed(fx.terminal.Frames()[1], 1).find("LINE NUMBER  381 "), std::string::npos);
  // The keys stay in the tables for the next save.
  EXPECT_EQ(fx.state.facilities.keys.name[1], kBoston);
  EXPECT_EQ(fx.state.facilities.keys.ident[1], kBos);
}

// A record outside the tables is refused before anything is written; the files keep their
// bytes.
TEST(IndexesTest, ARecordOutsideTheTablesIsRefusedNotWritten) {
  FacilityFixture fx(3);
  testing::WriteBytes(fx.Data("INDEX1.IDX"), IndexFileBytes({1, 2, 3}));
  testing::WriteBytes(fx.Data("INDEX2.IDX"), IndexFileBytes({1, 2, 3}));
  OpenFacilityFile(fx.state, FacilityKind::Waypoint);
  const FacilityRecord record =
      FacilityRecord::FromBytes(FacilityKind::Waypoint, WaypointBytes("BOSTON", "MA", "BOS"));
  for (int16_t r : {int16_t{0}, int16_t{4}}) {
    SCOPED_TRACE(r);
    testing::ExpectSkyError(ErrorCode::SubscriptOutOfRange,
                            [&] { StoreRecord(fx.state, r, record); });
  }
  EXPECT_EQ(fx.FileBytes("INDEX1.IDX"), IndexFileBytes({1, 2, 3}));
  EXPECT_EQ(fx.FileBytes("INDEX2.IDX"), IndexFileBytes({1, 2, 3}));
  EXPECT_EQ(fx.FileBytes("SKYPLOT.DAT"), "");
  EXPECT_TRUE(fx.terminal.Frames().empty());
}

TEST(IndexesTest, TheScanFindsTheLowestRecordFromFirstUpToRecordCount) {
  FacilityFixture fx(8);
  fx.WriteRecords("SKYPLOT.DAT", std::vector<std::string>(6, WaypointBytes("ANY", "MA", "ANY")));
  OpenFacilityFile(fx.state, FacilityKind::Waypoint);
  ASSERT_EQ(fx.state.facilities.store.RecordCount(), 6);
  fx.state.facilities.keys.name = {kBos, 5, kBos, 7, kBos, 9, 9, kBos, kBos};
  fx.state.facilities.keys.ident.assign(9, 0);
  const FacilityStore& store = fx.state.facilities.store;
  struct Case {
    const char* name;
    int16_t key, first, found;
  } cases[] = {
      {"from 1", kBos, 1, 2},
      {"from one past a candidate", kBos, 3, 4},
      {"the first slot itself", kBos, 4, 4},
      {"slots above RecordCount are never matched", kBos, 5, 0},
      {"slot 0 is never used", kBos, 0, 2},
      {"first beyond RecordCount", 9, 7, 0},
      {"last counted slot", 9, 5, 5},
      {"absent key", kA, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(store.Scan(KeyTable::Name, c.key, c.first), c.found);
  }
  EXPECT_EQ(store.Scan(KeyTable::Ident, 0, 1), 1) << "the other table";
  // A count above the tables (a limit lowered by hand) scans no slot that is not there.
  std::string many(30000 * 43, '\0');
  many.replace(29999 * 43, 43, WaypointBytes("LAST", "MA", "LST"));
  testing::WriteBytes(fx.Data("SKYPLOT.DAT"), many);
  OpenFacilityFile(fx.state, FacilityKind::Waypoint);
  ASSERT_EQ(fx.state.facilities.store.RecordCount(), 30000);
  EXPECT_EQ(store.Scan(KeyTable::Name, kA, 1), 0);
  EXPECT_EQ(store.Scan(KeyTable::Name, kBos, 8), 8);
}

// Slots 1..RecordCount from the record file, free and blank-ident records keyed blank, slots
// above untouched, both files saved, the record file closed.
TEST(IndexesTest, RebuildKeysEveryRecordAndSavesBothFiles) {
  FacilityFixture fx(6);
  IdleRecorder recorder;
  fx.platform.console.terminal = &recorder;
  fx.WriteRecords("AIRPORT.DAT",
                  {AirportBytes("BOSTON", "MA", "BOS"), FreeRecordBytes(67),
                   AirportBytes("ABCD FIELD", "KS", ""), AirportBytes("ZZZZ", "NV", "A")});
  fx.state.facilities.keys.name = {0, 1, 1, 1, 1, 77, 88};
  fx.state.facilities.keys.ident = {0, 1, 1, 1, 1, 77, 88};
  RebuildIndex(fx.state, FacilityKind::Airport);
  EXPECT_EQ(fx.state.facilities.keys.name,
            (std::vector<int16_t>{0, kBoston, kBlankKey, kAbc, kZzzz, 77, 88}));
  EXPECT_EQ(fx.state.facilities.keys.ident,
            (std::vector<int16_t>{0, kBos, kBlankKey, kBlankKey, kA, 77, 88}));
  EXPECT_EQ(fx.FileBytes("INDEX1A.IDX"), IndexFileBytes({kBoston, kBlankKey, kAbc, kZzzz, 77, 88}));
  EXPECT_EQ(fx.FileBytes("INDEX2A.IDX"), IndexFileBytes({kBos, kBlankKey, kBlankKey, kA, 77, 88}));
  EXPECT_FALSE(fx.state.facilities.store.IsOpen());
  // The last record read is the current one.
  EXPECT_EQ(fx.state.facilities.currentRecord, 4);
  // The progress screen is offered to the terminal at the first record.
  EXPECT_EQ(recorder.IdleCalls(), 1);
  EXPECT_EQ(Trimmed(recorder.first, 12), std::string(29, ' ') + "REBUILDING AIRPORT INDEX");
  EXPECT_EQ(Trimmed(recorder.first, 14), std::string(29, ' ') + "Checking Record      1");
  EXPECT_EQ(Trimmed(fx.state.screen(), 12), std::string(29, ' ') + "SAVING AIRPORT IDENT INDEX");
}

// A long rebuild: the line's number follows the records, and the terminal is offered the
// progress screen again every 1,024 records, not at every one.
TEST(IndexesTest, ALongRebuildShowsItsProgressNowAndThen) {
  FacilityFixture fx(1100);
  IdleRecorder recorder;
  fx.platform.console.terminal = &recorder;
  fx.WriteRecords("SKYPLOT.DAT",
                  std::vector<std::string>(1100, WaypointBytes("BOSTON", "MA", "BOS")));
  RebuildIndex(fx.state, FacilityKind::Waypoint);
  EXPECT_EQ(recorder.IdleCalls(), 2);  // records 1 and 1,025
  EXPECT_EQ(Trimmed(recorder.last, 14), std::string(29, ' ') + "Checking Record  1,025");
  EXPECT_EQ(fx.state.facilities.keys.name[1100], kBoston);
}

// The loading, saving and rebuilding messages reach the terminal before the work they
// announce, not only at the next key wait.
TEST(IndexesTest, LongWorkIsAnnouncedOnTheTerminalFirst) {
  FacilityFixture fx(3);
  fx.WriteRecords("AIRPORT.DAT", {AirportBytes("BOSTON", "MA", "BOS")});
  RebuildIndex(fx.state, FacilityKind::Airport);
  LoadIndexes(fx.state, FacilityKind::Airport);
  std::vector<std::string> shown;
  for (const Screen& screen : fx.terminal.Shown()) shown.push_back(Trimmed(screen, 12));
  EXPECT_EQ(shown, (std::vector<std::string>{
                       std::string(29, ' ') + "REBUILDING AIRPORT INDEX",
                       std::string(29, ' ') + "SAVING AIRPORT NAME INDEX",
                       std::string(29, ' ') + "SAVING AIRPORT IDENT INDEX",
                       std::string(19, ' ') + "LOADING AIRPORT NAME INDEX",
                       std::string(19, ' ') + "LOADING AIRPORT IDENT INDEX",
                   }));
}

// A record file that cannot be read: the trap's message, and the index files and tables stay
// exactly as they were instead of taking the keys the tables happened to hold.
TEST(IndexesTest, ARebuildThatCannotReadItsRecordsLeavesTheIndexFiles) {
  struct Case {
    const char* name;
    void (*makeRecords)(const std::filesystem::path&);
    const char* message;
  } cases[] = {
      {"a folder in place of the record file",
       [](const std::filesystem::path& p) { std::filesystem::create_directory(p); },
       "ERROR NUMBER  75  LINE NUMBER  340 ENTER TO CONTINUE?"},
      // 32,768 records: one more than a record number reaches.
      {"more records than a record number reaches",
       [](const std::filesystem::path& p) {
         testing::WriteBytes(p, "");
         std::filesystem::resize_file(p, 32767u * 43u);
         std::ofstream(p, std::ios::binary | std::ios::app) << WaypointBytes("LAST", "MA", "L");
       },
       "ERROR NUMBER  6  LINE NUMBER  340 ENTER TO CONTINUE?"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FacilityFixture fx(4);
    c.makeRecords(fx.Data("SKYPLOT.DAT"));
    const std::string names = IndexFileBytes({1, 2, 3, 4});
    const std::string idents = IndexFileBytes({5, 6, 7, 8});
    testing::WriteBytes(fx.Data("INDEX1.IDX"), names);
    testing::WriteBytes(fx.Data("INDEX2.IDX"), idents);
    fx.state.facilities.keys.name = {0, kA, kA, kA, kA};  // another kind's keys, say
    fx.terminal.Press(EnterKey());
    EXPECT_FALSE(RebuildIndex(fx.state, FacilityKind::Waypoint));
    EXPECT_EQ(fx.FileBytes("INDEX1.IDX"), names);
    EXPECT_EQ(fx.FileBytes("INDEX2.IDX"), idents);
    EXPECT_EQ(fx.state.facilities.keys.name, (std::vector<int16_t>{0, kA, kA, kA, kA}));
    ASSERT_EQ(fx.terminal.Frames().size(), 1u);
    EXPECT_EQ(Trimmed(fx.terminal.Frames()[0], 1), c.message);
    EXPECT_FALSE(fx.state.facilities.store.IsOpen());
  }
}

// The progress line is written by hand for speed; it must read as the template prints it,
// for every record number there can be.
TEST(IndexesTest, CheckingRecordLineIsTheTemplatesText) {
  const OutputTemplate kTemplate("Checking Record ##,###");
  EXPECT_EQ(kTemplate.Format({PrintValue::Integer(12345)}), "Checking Record 12,345");
  std::string line;
  char number[6];
  for (int r = 1; r <= 32767; ++r) {
    const std::string expected = kTemplate.Format({PrintValue::Integer(static_cast<int16_t>(r))});
    CheckingRecordLine(r, line);
    ASSERT_EQ(line, expected) << r;
    CheckingRecordNumber(r, number);
    ASSERT_EQ(std::string(number, 6), expected.substr(16)) << r;
  }
}

// More records than the limit (lowered by hand): keys up to the limit only, no overrun.
TEST(IndexesTest, RebuildStopsAtTheTablesWhenTheFileHasMoreRecords) {
  FacilityFixture fx(2);
  fx.WriteRecords("SKYPLOT.DAT",
                  {WaypointBytes("BOSTON", "MA", "BOS"), WaypointBytes("ABC", "KS", "A"),
                   WaypointBytes("ZZZZ", "NV", "ZZZZ")});
  RebuildIndex(fx.state, FacilityKind::Waypoint);
  EXPECT_EQ(fx.state.facilities.keys.name, (std::vector<int16_t>{0, kBoston, kAbc}));
  EXPECT_EQ(fx.FileBytes("INDEX1.IDX"), IndexFileBytes({kBoston, kAbc}));
  EXPECT_EQ(fx.FileBytes("INDEX2.IDX"), IndexFileBytes({kBos, kA}));
}

// Start-up check: a missing name index is created and rebuilt, for both kinds.
TEST(IndexesTest, StartupCheckRebuildsMissingIndexes) {
  FacilityFixture fx(3);
  fx.WriteRecords("SKYPLOT.DAT", {WaypointBytes("BOSTON", "MA", "BOS")});
  fx.WriteRecords("AIRPORT.DAT", {AirportBytes("ABC", "KS", "ZZZZ"), FreeRecordBytes(67)});
  CheckIndexesAtStartup(fx.state);
  EXPECT_EQ(fx.FileBytes("INDEX1.IDX"), IndexFileBytes({kBoston, 0, 0}));
  EXPECT_EQ(fx.FileBytes("INDEX2.IDX"), IndexFileBytes({kBos, 0, 0}));
  EXPECT_EQ(fx.FileBytes("INDEX1A.IDX"), IndexFileBytes({kAbc, kBlankKey, 0}));
  EXPECT_EQ(fx.FileBytes("INDEX2A.IDX"), IndexFileBytes({kZzzz, kBlankKey, 0}));
}

// The limit raised since the last save: both files loaded and saved longer, new slots 0.
// The limit lowered outside the menu: both files rebuilt from the records. The right length:
// the files are not touched, whatever keys they hold.
TEST(IndexesTest, StartupCheckFollowsTheNameIndexLength) {
  // Keys that are not those of the two records. The lengths decide; only a note left by a
  // session cut short between a record and its index entries names records to key again.
  const std::vector<int16_t> stale = {101, 102, 103, 104, 105};
  struct Case {
    const char* name;
    int16_t maxRecords;
    const char* note;  // the store's note of records stored without their entries
    std::vector<int16_t> nameAfter, identAfter;
  } cases[] = {
      {"limit raised from 5 to 8",
       8,
       nullptr,
       {101, 102, 103, 104, 105, 0, 0, 0},
       {101, 102, 103, 104, 105, 0, 0, 0}},
      {"limit lowered from 5 to 3", 3, nullptr, {kBoston, kAbc, 0}, {kBos, kA, 0}},
      {"limit unchanged", 5, nullptr, stale, stale},
      // Record 2 stored, the session killed before its entries; 4 lies past the records.
      {"a note naming records 2 and 4",
       5,
       "2\n4\n",
       {101, kAbc, 103, 104, 105},
       {101, kA, 103, 104, 105}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FacilityFixture fx(c.maxRecords);
    fx.WriteRecords("SKYPLOT.DAT",
                    {WaypointBytes("BOSTON", "MA", "BOS"), WaypointBytes("ABC", "KS", "A")});
    for (const char* file : {"INDEX1.IDX", "INDEX2.IDX", "INDEX1A.IDX", "INDEX2A.IDX"})
      testing::WriteBytes(fx.Data(file), IndexFileBytes(stale));
    if (c.note) testing::WriteBytes(fx.Data(".SKYPLOT.DAT.keys"), c.note);
    CheckIndexesAtStartup(fx.state);
    EXPECT_EQ(fx.FileBytes("INDEX1.IDX"), IndexFileBytes(c.nameAfter));
    EXPECT_EQ(fx.FileBytes("INDEX2.IDX"), IndexFileBytes(c.identAfter));
    EXPECT_FALSE(std::filesystem::exists(fx.Data(".SKYPLOT.DAT.keys")));
    // The airport files follow the same rule; their record file is empty.
    std::string airportName = fx.FileBytes("INDEX1A.IDX");
    EXPECT_EQ(airportName.size(), 7u + 2u * static_cast<size_t>(c.maxRecords));
  }
}

// The waypoint pass leaves waypoint keys in the tables; an airport name index shorter than
// the tables is then lengthened with 0 in the slots its files never held, not with those.
TEST(IndexesTest, StartupCheckLengthensWithZerosAfterTheOtherKindsPass) {
  FacilityFixture fx(4);
  fx.WriteRecords("SKYPLOT.DAT",
                  {WaypointBytes("BOSTON", "MA", "BOS"), WaypointBytes("ABC", "KS", "A"),
                   WaypointBytes("ZZZZ", "NV", "ZZZZ")});
  fx.WriteRecords("AIRPORT.DAT", {AirportBytes("ABC", "KS", "ZZZZ")});
  // No waypoint name index: rebuilt. Airport files of one slot, saved under a limit of 1.
  testing::WriteBytes(fx.Data("INDEX1A.IDX"), IndexFileBytes({kAbc}));
  testing::WriteBytes(fx.Data("INDEX2A.IDX"), IndexFileBytes({kZzzz}));
  CheckIndexesAtStartup(fx.state);
  EXPECT_EQ(fx.FileBytes("INDEX1.IDX"), IndexFileBytes({kBoston, kAbc, kZzzz, 0}));
  EXPECT_EQ(fx.FileBytes("INDEX1A.IDX"), IndexFileBytes({kAbc, 0, 0, 0}));
  EXPECT_EQ(fx.FileBytes("INDEX2A.IDX"), IndexFileBytes({kZzzz, 0, 0, 0}));
}

// A name index of a few bytes, too short even for its header: n - 7 is below the table's
// bytes (a signed comparison), so it is loaded, which fails and has the trap restart.
TEST(IndexesTest, StartupCheckLoadsANameIndexShorterThanItsHeader) {
  FacilityFixture fx(4);
  testing::WriteBytes(fx.Data("INDEX1.IDX"), std::string("\xFD\0\0", 3));
  try {
    CheckIndexesAtStartup(fx.state);
    ADD_FAILURE() << "a name index that cannot be loaded must restart the program";
  } catch (const RestartRequest& restart) {
    EXPECT_EQ(restart.before, BeforeRestart::SaveWaypointIndexes);
  }
  EXPECT_EQ(fx.FileBytes("INDEX1.IDX").size(), 3u) << "nothing was rebuilt before the restart";
}

// A name index that cannot even be opened (the data drive folder is missing): the check
// passes over it silently and starts nothing for that kind.
TEST(IndexesTest, StartupCheckPassesSilentlyOverAnIndexItCannotMeasure) {
  FacilityFixture fx(4);
  fx.state.settings.dataDrive = "Q:";
  fx.state.facilities.keys.name.assign(5, 9);
  CheckIndexesAtStartup(fx.state);  // a message would wait for a key the script does not have
  EXPECT_TRUE(fx.terminal.Frames().empty());
  EXPECT_FALSE(std::filesystem::exists(fx.Data("INDEX1.IDX")));
  EXPECT_FALSE(std::filesystem::exists(fx.Data("SKYPLOT.DAT"))) << "no rebuild was started";
  EXPECT_EQ(fx.state.facilities.keys.name, std::vector<int16_t>(5, 9));
}

}  // namespace
}  // namespace skyplot
