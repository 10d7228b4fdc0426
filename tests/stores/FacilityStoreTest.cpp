// The facility store on a data folder: records as values, a record stored with its keys and
// index entries, deletion, the choice of a new record number and the refusals, the index
// files byte by byte, the search steps, and the bulk append that replaces a store's files
// whole.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "core/Error.h"
#include "files/FileIo.h"
#include "files/FileReplace.h"
#include "stores/FacilityStore.h"
#include "tests/support/FileTestSupport.h"

namespace skyplot {
namespace {

using testing::ExpectSkyError;
using testing::ReadBytes;
using testing::TempDir;
using testing::WriteBytes;

// Keys worked out by hand from the key function: the letters' values weighted 26^3..26^0,
// divided by 7.3, less 32767, rounded half to even. "BOS": (2*17576 + 15*676 + 19*26) / 7.3
// = 6272.27 -> -26494.73 -> -26495; "BOST" adds 20 -> -26492.
constexpr int16_t kKeyBos = -26495;
constexpr int16_t kKeyBost = -26492;  // BOSTON, BOST
constexpr int16_t kKeyAbc = -30163;   // ABC and ABCD
constexpr int16_t kBlank = 32767;

// A waypoint record laid out by hand: name 16, state 2, ident 4, lat 7, lon 8, freq 6.
std::string WaypointBytes(std::string name, std::string ident, std::string freq = "") {
  auto pad = [](std::string text, size_t width) {
    text.resize(width, ' ');
    return text;
  };
  return pad(name, 16) + "MA" + pad(ident, 4) + "42-21.8" + "071-00.3" + pad(freq, 6);
}

FacilityRecord Waypoint(const std::string& name, const std::string& ident) {
  return FacilityRecord::FromBytes(FacilityKind::Waypoint, WaypointBytes(name, ident));
}

// An index file as its layout gives it: 0xFD, two words, the count of data bytes, then one
// little-endian key per slot 1..slots (0 past `keys`).
std::string IndexBytes(int slots, const std::vector<int16_t>& keys) {
  std::string bytes = {'\xFD',
                       0,
                       0,
                       0,
                       0,
                       static_cast<char>((2 * slots) & 0xFF),
                       static_cast<char>((2 * slots) >> 8)};
  for (int r = 1; r <= slots; ++r) {
    const auto bits = static_cast<uint16_t>(
        static_cast<size_t>(r) <= keys.size() ? keys[static_cast<size_t>(r - 1)] : 0);
    bytes.push_back(static_cast<char>(bits & 0xFF));
    bytes.push_back(static_cast<char>(bits >> 8));
  }
  return bytes;
}

// A waypoint store on a fresh folder with `maxRecords` slots; `records` (raw bytes) written
// to SKYPLOT.DAT first, both index files saved empty.
struct StoreFixture {
  explicit StoreFixture(int maxRecords, const std::string& records = "") : keys(maxRecords) {
    if (!records.empty()) WriteBytes(dir / "SKYPLOT.DAT", records);
    WriteBytes(dir / "INDEX1.IDX", IndexBytes(maxRecords, {}));
    WriteBytes(dir / "INDEX2.IDX", IndexBytes(maxRecords, {}));
    store.Open(FacilityKind::Waypoint, dir.path(), keys);
  }
  std::string File(const std::string& name) const { return ReadBytes(dir / name); }
  TempDir dir;
  KeyTables keys;
  FacilityStore store;
};

TEST(FacilityRecordTest, FieldsByTheLayout) {
  FacilityRecord airport(FacilityKind::Airport);
  EXPECT_EQ(airport.Bytes(), std::string(67, ' '));
  EXPECT_TRUE(airport.IsFree());
  airport.SetField(AirportRecord::Name, "SEATTLE-TACOMA INTERNATIONAL");  // cut to 16
  airport.SetField(AirportRecord::Ident, "SEA");
  airport.SetField(AirportRecord::Elevation, "433");
  airport.SetField(AirportRecord::Atis, "118.0");
  EXPECT_EQ(airport.Field(AirportRecord::Name), "SEATTLE-TACOMA I");
  EXPECT_EQ(airport.Field(AirportRecord::Ident), "SEA ");
  EXPECT_EQ(airport.Bytes().substr(37, 4), "433 ");
  EXPECT_EQ(airport.Bytes().substr(61, 6), "118.0 ");
  EXPECT_EQ(airport.Field(AirportRecord::kFieldCount), "");  // no such field
  EXPECT_FALSE(airport.IsFree());

  // Bytes from a file: cut to the length, or filled with zero bytes as an unwritten record.
  const FacilityRecord shortOne = FacilityRecord::FromBytes(FacilityKind::Waypoint, "AB");
  EXPECT_EQ(shortOne.Bytes(), "AB" + std::string(41, '\0'));
  const FacilityRecord longOne =
      FacilityRecord::FromBytes(FacilityKind::Waypoint, WaypointBytes("BOSTON", "BOS") + "XYZ");
  EXPECT_EQ(longOne.Bytes(), WaypointBytes("BOSTON", "BOS"));
  EXPECT_EQ(longOne.NameKey(), kKeyBost);
  EXPECT_EQ(longOne.IdentKey(), kKeyBos);
  // A name of four spaces and more behind them is free all the same.
  EXPECT_TRUE(Waypoint("    X", "ABC").IsFree());
}

TEST(FacilityStoreTest, OpeningCountsTheRecordsUpToTheLastWrittenOne) {
  const std::string a = WaypointBytes("ALPHA", "AAA");
  const std::string blank(43, ' ');
  const std::string unwritten(43, '\0');
  struct Case {
    const char* what;
    std::string bytes;
    int count;
  } cases[] = {
      {"empty", "", 0},
      {"two records", a + a, 2},
      {"a partial record at the end", a + a + "PARTIAL", 2},
      {"trailing unwritten records", a + unwritten + unwritten, 1},
      {"an unwritten record between", a + unwritten + a, 3},
      {"blank records count", a + blank, 2},
      {"only unwritten records", unwritten + unwritten, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StoreFixture fx(10, c.bytes);
    EXPECT_EQ(fx.store.RecordCount(), c.count);
    EXPECT_FALSE(fx.store.ReadOnly());
  }
  // A missing file is created empty.
  TempDir dir;
  KeyTables keys(10);
  FacilityStore store;
  store.Open(FacilityKind::Airport, dir.path(), keys);
  EXPECT_TRUE(std::filesystem::exists(dir / "AIRPORT.DAT"));
  EXPECT_EQ(store.RecordCount(), 0);
  EXPECT_EQ(store.Read(3).Bytes(), std::string(67, '\0'));  // past the end: zero bytes
}

TEST(FacilityStoreTest, AFolderThatDoesNotExistIsReported) {
  TempDir dir;
  KeyTables keys(10);
  FacilityStore store;
  ExpectSkyError(ErrorCode::PathNotFound,
                 [&] { store.Open(FacilityKind::Waypoint, dir / "B", keys); });
  EXPECT_FALSE(store.IsOpen());
}

// Runs `check` (which answers 0 when all is well, else the number of the check that failed)
// as a user who may read the test's files but write none of them: as root, in a child that
// has given its rights up; as anyone else, here.
int AsAReader(const std::function<int()>& check) {
  if (!testing::RunningAsRoot()) return check();
  const pid_t child = ::fork();
  if (child == 0) {
    constexpr uid_t kNobody = 65534;
    if (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0) ::_exit(100);
    ::_exit(check());
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 101;
}

TEST(FacilityStoreTest, AFileThatMayNotBeWrittenIsOpenedForReading) {
  StoreFixture fx(10, WaypointBytes("BOSTON", "BOS"));
  fx.store.RebuildKeys();
  fx.store.SaveKeys();
  fx.store.Close();
  std::filesystem::permissions(fx.dir / "SKYPLOT.DAT", std::filesystem::perms::owner_read |
                                                           std::filesystem::perms::group_read |
                                                           std::filesystem::perms::others_read);
  // A folder nobody may write into: under root the check runs as another user, otherwise
  // as the owner, who may not write here either.
  namespace fs = std::filesystem;
  fs::permissions(fx.dir.path(), fs::perms::owner_read | fs::perms::owner_exec |
                                     fs::perms::group_read | fs::perms::group_exec |
                                     fs::perms::others_read | fs::perms::others_exec);
  const int failed = AsAReader([&] {
    try {
      FacilityStore store;
      KeyTables keys(10);
      store.Open(FacilityKind::Waypoint, fx.dir.path(), keys);
      if (!store.ReadOnly()) return 1;
      if (store.RecordCount() != 1) return 2;
      store.LoadKeys(KeyTable::Ident);
      if (store.FindByIdent("BOS").record != 1) return 3;
      try {
        store.Store(2, Waypoint("ALBANY", "ALB"));
        return 4;
      } catch (const SkyError& e) {
        if (e.code != ErrorCode::PermissionDenied) return 5;
      }
      if (store.RecordCount() != 1) return 6;
      // An airport file that is missing where nothing may be made holds no records.
      FacilityStore airports;
      airports.Open(FacilityKind::Airport, fx.dir.path(), keys);
      if (!airports.ReadOnly() || airports.RecordCount() != 0) return 7;
      return 0;
    } catch (const std::exception&) {
      return 8;
    }
  });
  fs::permissions(fx.dir.path(), fs::perms::owner_all);  // so the fixture can clear it
  EXPECT_EQ(failed, 0);
  EXPECT_EQ(fx.File("SKYPLOT.DAT"), WaypointBytes("BOSTON", "BOS"));
  EXPECT_FALSE(fs::exists(fx.dir / "AIRPORT.DAT"));
}

// Storing a record puts it into the file and its two keys into the tables and at
// 7 + 2 x (r - 1) of both index files; deleting blanks all three.
TEST(FacilityStoreTest, StoreAndDeleteReachTheRecordFileTablesAndIndexFiles) {
  StoreFixture fx(4);
  fx.store.Store(1, Waypoint("BOSTON", "BOS"));
  fx.store.Store(2, Waypoint("ALBANY", "ABCD"));
  EXPECT_EQ(fx.store.RecordCount(), 2);
  EXPECT_EQ(fx.File("SKYPLOT.DAT"),
            WaypointBytes("BOSTON", "BOS") + WaypointBytes("ALBANY", "ABCD"));
  // ALBA: (1*17576 + 12*676 + 2*26 + 1) / 7.3 = 3526.16 -> -29240.84 -> -29241.
  const int16_t keyAlba = -29241;
  EXPECT_EQ(fx.File("INDEX1.IDX"), IndexBytes(4, {kKeyBost, keyAlba}));
  EXPECT_EQ(fx.File("INDEX2.IDX"), IndexBytes(4, {kKeyBos, kKeyAbc}));
  EXPECT_EQ(fx.keys.name[1], kKeyBost);
  EXPECT_EQ(fx.keys.ident[2], kKeyAbc);

  fx.store.Delete(1);
  EXPECT_EQ(fx.File("SKYPLOT.DAT"), std::string(43, ' ') + WaypointBytes("ALBANY", "ABCD"));
  EXPECT_EQ(fx.File("INDEX1.IDX"), IndexBytes(4, {kBlank, keyAlba}));
  EXPECT_EQ(fx.File("INDEX2.IDX"), IndexBytes(4, {kBlank, kKeyAbc}));
  EXPECT_EQ(fx.store.RecordCount(), 2) << "a deleted record keeps its number";
}

// The disk steps of this process, by file name (the folder's own name for a folder sync).
std::vector<std::string> gSteps;
void RecordStep(fileio::DiskStep step, const std::filesystem::path& path) {
  const char* what = step == fileio::DiskStep::Write  ? "write "
                     : step == fileio::DiskStep::Sync ? "sync "
                                                      : "remove ";
  gSteps.push_back(what + path.filename().string());
}

// A stored record reaches the disk before the next form, in the order that lets a power cut
// at any moment lose at most that record: the keys note is kept before the record can be
// (a record kept unkeyed must be named), the record before its index words, and the note
// goes only when all three are kept. (The order worked out from that rule, by hand.)
TEST(FacilityStoreTest, AStoredRecordIsSyncedNoteRecordIndexWordsThenTheNoteRemoved) {
  StoreFixture fx(4);
  const std::string folder = fx.dir.path().filename().string();
  for (const bool blank : {false, true}) {
    SCOPED_TRACE(blank ? "a deletion" : "a store");
    gSteps.clear();
    fileio::ObserveDiskSteps(RecordStep);
    if (blank)
      fx.store.Delete(1);
    else
      fx.store.Store(1, Waypoint("BOSTON", "BOS"));
    fileio::ObserveDiskSteps(nullptr);
    EXPECT_EQ(gSteps,
              (std::vector<std::string>{"write .SKYPLOT.DAT.keys", "sync .SKYPLOT.DAT.keys",
                                        "sync " + folder, "write SKYPLOT.DAT", "sync SKYPLOT.DAT",
                                        "write INDEX1.IDX", "sync INDEX1.IDX", "write INDEX2.IDX",
                                        "sync INDEX2.IDX", "remove .SKYPLOT.DAT.keys"}));
  }
  EXPECT_FALSE(std::filesystem::exists(fx.dir / ".SKYPLOT.DAT.keys"));
}

// A record beyond the key tables (a limit lowered below the records in the file) is refused
// before anything is written, so the record and both index files stay as they were.
TEST(FacilityStoreTest, ARecordBeyondTheKeyTablesIsRefusedWithNothingWritten) {
  const std::string three =
      WaypointBytes("A1", "A1") + WaypointBytes("A2", "A2") + WaypointBytes("A3", "A3");
  StoreFixture fx(2, three);
  ASSERT_EQ(fx.store.RecordCount(), 3);
  for (int16_t r : {int16_t{3}, int16_t{0}}) {
    SCOPED_TRACE(r);
    try {
      fx.store.Store(r, Waypoint("NEW", "NEW"));
      ADD_FAILURE() << "stored beyond the tables";
    } catch (const RecordLimitError& e) {
      EXPECT_EQ(e.code, ErrorCode::SubscriptOutOfRange);
      EXPECT_EQ(e.limit, 2);
    }
    EXPECT_THROW(fx.store.Delete(r), RecordLimitError);
  }
  EXPECT_EQ(fx.File("SKYPLOT.DAT"), three);
  EXPECT_EQ(fx.File("INDEX1.IDX"), IndexBytes(2, {}));
  EXPECT_EQ(fx.File("INDEX2.IDX"), IndexBytes(2, {}));
}

TEST(FacilityStoreTest, ANewRecordTakesTheLowestFreeNumberElseOnePastTheLast) {
  const std::string a = WaypointBytes("ALPHA", "AAA");
  const std::string blank(43, ' ');
  struct Case {
    const char* what;
    std::string bytes;
    int maxRecords;
    std::optional<int16_t> number;
    int countAfter;
  } cases[] = {
      {"an empty file", "", 5, 1, 1},
      {"the lowest free record", a + blank + a + blank, 5, 2, 4},
      {"a name of four spaces with text behind", a + WaypointBytes("    X", "X"), 5, 2, 2},
      {"none free: one past the last", a + a, 5, 3, 3},
      {"the limit reached: nothing", a + a, 2, std::nullopt, 2},
      {"a free record below a full limit", a + blank, 2, 2, 2},
      {"an empty file without room", "", 0, std::nullopt, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StoreFixture fx(c.maxRecords, c.bytes);
    fx.store.RebuildKeys();
    EXPECT_EQ(fx.store.Allocate(), c.number);
    EXPECT_EQ(fx.store.RecordCount(), c.countAfter);
  }
}

TEST(FacilityStoreTest, SavedIndexFilesHoldEverySlotOfTheLimit) {
  StoreFixture fx(3);
  fx.keys.name = {0, 11, -2, 300};
  fx.keys.ident = {0, kBlank, 5};  // a table short of the limit: its missing slot saved as 0
  fx.store.SaveKeys();
  EXPECT_EQ(fx.File("INDEX1.IDX"), IndexBytes(3, {11, -2, 300}));
  EXPECT_EQ(fx.File("INDEX2.IDX"), IndexBytes(3, {kBlank, 5}));
  EXPECT_EQ(fx.File("INDEX1.IDX").size(), 7u + 2 * 3);

  // No slots at all: the header alone.
  StoreFixture none(0);
  none.store.SaveKeys();
  EXPECT_EQ(none.File("INDEX1.IDX"), IndexBytes(0, {}));
}

TEST(FacilityStoreTest, LoadingFillsOnlyTheSlotsTheFileHolds) {
  struct Case {
    const char* what;
    std::string file;
    std::vector<int16_t> after;  // slots 0..4, each 99 before the load
  } cases[] = {
      {"a whole file", IndexBytes(4, {1, 2, 3, 4}), {99, 1, 2, 3, 4}},
      {"a file saved with a lower limit", IndexBytes(2, {1, 2}), {99, 1, 2, 99, 99}},
      {"a longer file: only the tables' slots",
       IndexBytes(6, {1, 2, 3, 4, 5, 6}),
       {99, 1, 2, 3, 4}},
      {"a count beyond the bytes there",
       IndexBytes(4, {1, 2, 3, 4}).substr(0, 7 + 3),
       {99, 1, 99, 99, 99}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StoreFixture fx(4);
    fx.keys.name.assign(5, 99);
    WriteBytes(fx.dir / "INDEX1.IDX", c.file);
    fx.store.LoadKeys(KeyTable::Name);
    EXPECT_EQ(fx.keys.name, c.after);
  }
  StoreFixture fx(4);
  WriteBytes(fx.dir / "INDEX2.IDX", "not an image");
  ExpectSkyError(ErrorCode::BadFileMode, [&] { fx.store.LoadKeys(KeyTable::Ident); });
  std::filesystem::remove(fx.dir / "INDEX2.IDX");
  ExpectSkyError(ErrorCode::FileNotFound, [&] { fx.store.LoadKeys(KeyTable::Ident); });
}

TEST(FacilityStoreTest, RebuildingKeysEveryRecordUpToTheCountAndTheTables) {
  const std::string records =
      WaypointBytes("BOSTON", "BOS") + std::string(43, ' ') + WaypointBytes("ABCD", "ABC");
  StoreFixture fx(5, records);
  fx.keys.name.assign(6, 7);
  fx.keys.ident.assign(6, 7);
  std::vector<int16_t> heard;
  const SearchStep last = fx.store.RebuildKeys([&](int16_t r) { heard.push_back(r); });
  EXPECT_EQ(fx.keys.name, (std::vector<int16_t>{7, kKeyBost, kBlank, kKeyAbc, 7, 7}));
  EXPECT_EQ(fx.keys.ident, (std::vector<int16_t>{7, kKeyBos, kBlank, kKeyAbc, 7, 7}));
  EXPECT_EQ(heard, (std::vector<int16_t>{1, 2, 3}));
  EXPECT_EQ(last.record, 3);
  EXPECT_EQ(last.value.Bytes(), WaypointBytes("ABCD", "ABC"));
  EXPECT_EQ(fx.File("INDEX1.IDX"), IndexBytes(5, {})) << "the files are the caller's to save";

  // Records beyond the tables take no keys.
  StoreFixture small(2, records);
  small.store.RebuildKeys();
  EXPECT_EQ(small.keys.name, (std::vector<int16_t>{0, kKeyBost, kBlank}));
}

class FacilitySearchTest : public ::testing::Test {
 protected:
  FacilitySearchTest()
      : fx(10, WaypointBytes("SAN FRANCISCO", "SFO") + WaypointBytes("BOSTON", "BOS") +
                   WaypointBytes("ABCD TOWN", "ABCD") + WaypointBytes("BOSTON 2", "BOS") +
                   WaypointBytes("BO FIELD", "BO") + WaypointBytes("BOXX", "BOSX")) {
    fx.store.RebuildKeys();
  }
  StoreFixture fx;
};

TEST_F(FacilitySearchTest, StepsFindTheRecordsWhoseKeyMatchesAndWhoseTextContainsTheTyped) {
  struct Case {
    const char* what;
    KeyTable by;
    std::string typed;
    int16_t first;
    bool found;
    int16_t record;
  } cases[] = {
      {"an identifier", KeyTable::Ident, "BOS", 1, true, 2},
      {"the next with the same identifier", KeyTable::Ident, "BOS", 3, true, 4},
      {"none after the last", KeyTable::Ident, "BOS", 5, false, 0},
      {"BO has another key than BOS", KeyTable::Ident, "BO", 1, true, 5},
      {"ABC shares ABCD's key and occurs in it", KeyTable::Ident, "ABC", 1, true, 3},
      {"a name with its spacing", KeyTable::Name, "SAN FRAN", 1, true, 1},
      {"a name without it", KeyTable::Name, "SANFRAN", 1, false, 0},
      {"a name prefix", KeyTable::Name, "BOSTON", 1, true, 2},
      {"a longer name passes over the shorter", KeyTable::Name, "BOSTON 2", 1, true, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const SearchStep step = c.by == KeyTable::Ident ? fx.store.FindByIdent(c.typed, c.first)
                                                    : fx.store.FindByName(c.typed, c.first);
    EXPECT_EQ(step.found, c.found);
    if (c.found) {
      EXPECT_EQ(step.record, c.record);
      EXPECT_EQ(step.value, fx.store.Read(c.record));
    }
  }
}

// A record with the key whose text does not match is passed over, and the step says which
// record was read last, as the search dialogue's "next record" goes on from there.
TEST_F(FacilitySearchTest, FalseHitsArePassedOverAndTheLastReadIsKept) {
  // "BOSTX" keys as BOSTON and BOSTON 2 do (their first four letters); neither holds it.
  const SearchStep step = fx.store.FindByName("BOSTX", 1);
  EXPECT_FALSE(step.found);
  EXPECT_EQ(step.record, 4) << "BOSTON and BOSTON 2 were read and refused";
  EXPECT_EQ(step.value.Field(WaypointRecord::Name), "BOSTON 2        ");

  const std::vector<SearchStep> all = fx.store.AllByIdent("BOS");
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[0].record, 2);
  EXPECT_EQ(all[1].record, 4);
  EXPECT_TRUE(fx.store.AllByIdent("ZZZ").empty());
}

TEST_F(FacilitySearchTest, ByNumberWithinTheCountOnly) {
  EXPECT_EQ(fx.store.FindByNumber(0), std::nullopt);
  EXPECT_EQ(fx.store.FindByNumber(7), std::nullopt);
  ASSERT_TRUE(fx.store.FindByNumber(6).has_value());
  EXPECT_EQ(fx.store.FindByNumber(6)->Field(WaypointRecord::Ident), "BOSX");
}

TEST_F(FacilitySearchTest, TheScanStopsAtTheCount) {
  // Slots past the count hold old keys that must never be offered.
  fx.keys.ident[8] = kKeyBos;
  EXPECT_EQ(fx.store.Scan(KeyTable::Ident, kKeyBos, 5), 0);
  EXPECT_EQ(fx.store.Scan(KeyTable::Ident, kKeyBos, -3), 2);
}

// The bulk path

TEST(AppendWholeTest, RecordsGoAfterTheCountAndTheIndexesAreRebuiltFromThem) {
  const std::string old = WaypointBytes("BOSTON", "BOS") + std::string(43, ' ');
  StoreFixture fx(5, old + "PARTIAL");
  const std::vector<FacilityRecord> added = {Waypoint("ABCD TOWN", "ABC"),
                                             Waypoint("BOSTON 2", "BOS")};
  const AppendBatch batches[] = {{&fx.store, added}};
  AppendWhole(batches);
  EXPECT_EQ(fx.File("SKYPLOT.DAT"), old + added[0].Bytes() + added[1].Bytes());
  EXPECT_EQ(fx.File("INDEX1.IDX"), IndexBytes(5, {kKeyBost, kBlank, kKeyAbc, kKeyBost}));
  EXPECT_EQ(fx.File("INDEX2.IDX"), IndexBytes(5, {kKeyBos, kBlank, kKeyAbc, kKeyBos}));
  EXPECT_EQ(fx.store.RecordCount(), 4);
  EXPECT_TRUE(fx.store.IsOpen());
  // The tables are the new keys, and the store reads the new file.
  EXPECT_EQ(fx.store.FindByIdent("BOS", 3).record, 4);
  EXPECT_EQ(testing::FolderNames(fx.dir.path()),
            (std::vector<std::string>{"INDEX1.IDX", "INDEX2.IDX", "SKYPLOT.DAT"}));
}

TEST(AppendWholeTest, BothKindsTogetherAndEveryRefusalBeforeAnyWrite) {
  TempDir dir;
  KeyTables waypointKeys(3);
  KeyTables airportKeys(2);
  FacilityStore waypoints;
  FacilityStore airports;
  waypoints.Open(FacilityKind::Waypoint, dir.path(), waypointKeys);
  airports.Open(FacilityKind::Airport, dir.path(), airportKeys);
  FacilityRecord sea(FacilityKind::Airport);
  sea.SetField(AirportRecord::Name, "SEATTLE");
  sea.SetField(AirportRecord::Ident, "SEA");
  const std::vector<FacilityRecord> navaids = {Waypoint("SEATTLE VORTAC", "SEA")};
  const std::vector<FacilityRecord> three = {sea, sea, sea};
  const std::vector<FacilityRecord> wrongKind = {sea};

  const AppendBatch overLimit[] = {{&waypoints, navaids}, {&airports, three}};
  try {
    AppendWhole(overLimit);
    ADD_FAILURE() << "passed the airport limit";
  } catch (const RecordLimitError& e) {
    EXPECT_EQ(e.kind, FacilityKind::Airport);
    EXPECT_EQ(e.needed, 3);
    EXPECT_EQ(e.limit, 2);
  }
  const AppendBatch mixed[] = {{&waypoints, wrongKind}};
  ExpectSkyError(ErrorCode::IllegalFunctionCall, [&] { AppendWhole(mixed); });
  const AppendBatch twice[] = {{&waypoints, navaids}, {&waypoints, navaids}};
  ExpectSkyError(ErrorCode::IllegalFunctionCall, [&] { AppendWhole(twice); });
  EXPECT_EQ(ReadBytes(dir / "SKYPLOT.DAT"), "");
  EXPECT_EQ(ReadBytes(dir / "AIRPORT.DAT"), "");
  EXPECT_FALSE(std::filesystem::exists(dir / "INDEX1.IDX"));

  const std::vector<FacilityRecord> two = {sea, sea};
  const AppendBatch both[] = {{&waypoints, navaids}, {&airports, two}};
  AppendWhole(both);
  EXPECT_EQ(ReadBytes(dir / "SKYPLOT.DAT"), navaids[0].Bytes());
  EXPECT_EQ(ReadBytes(dir / "AIRPORT.DAT"), sea.Bytes() + sea.Bytes());
  EXPECT_EQ(ReadBytes(dir / "INDEX2.IDX").size(), 7u + 2 * 3);
  EXPECT_EQ(ReadBytes(dir / "INDEX2A.IDX").size(), 7u + 2 * 2);
  EXPECT_EQ(airports.RecordCount(), 2);
  EXPECT_EQ(airports.FindByIdent("SEA").record, 1);
  EXPECT_EQ(waypoints.FindByName("SEATTLE V").record, 1);
}

pid_t EndedProcess() {
  const pid_t child = ::fork();
  if (child == 0) ::_exit(0);
  ::waitpid(child, nullptr, 0);
  return child;
}

// A kill between the renames of a store's three files leaves the journal: the next start
// finishes the set, so the record file never stands beside indexes of another save.
TEST(AppendWholeTest, ASetCutShortIsFinishedFromItsJournal) {
  const std::string dead = std::to_string(EndedProcess());
  const std::string names[] = {".SKYPLOT.DAT.tmp" + dead + "-0-0",
                               ".INDEX1.IDX.tmp" + dead + "-1-0",
                               ".INDEX2.IDX.tmp" + dead + "-2-0"};
  const std::string targets[] = {"SKYPLOT.DAT", "INDEX1.IDX", "INDEX2.IDX"};
  for (int renamed = 0; renamed <= 2; ++renamed) {
    SCOPED_TRACE(renamed);
    TempDir dir;
    for (int i = 0; i < 3; ++i) {
      WriteBytes(dir / targets[i], i < renamed ? "new" : "old");
      if (i >= renamed) WriteBytes(dir / names[i], "new");
    }
    WriteBytes(dir / (".SKYPLOT.DAT.pair" + dead),
               names[0] + "\n" + names[1] + "\n" + names[2] + "\n");
    RemoveStaleTemporaries(dir.path());
    for (const std::string& target : targets) EXPECT_EQ(ReadBytes(dir / target), "new") << target;
    EXPECT_FALSE(std::filesystem::exists(dir / (".SKYPLOT.DAT.pair" + dead)));
  }
}

// The same seen from outside: an append killed at any moment, then the start-up clean-up,
// leaves the record file and both indexes all old or all new.
TEST(AppendWholeTest, AKillAtAnyMomentLeavesOldFilesOrNewOnes) {
  constexpr int kMax = 3000;
  std::vector<FacilityRecord> added;
  for (int i = 0; i < 2000; ++i)
    added.push_back(Waypoint("NEW " + std::to_string(i), "N" + std::to_string(i % 100)));
  int sawOld = 0;
  int sawNew = 0;
  for (int trial = 0; trial < 30; ++trial) {
    SCOPED_TRACE(trial);
    StoreFixture fx(kMax, WaypointBytes("BOSTON", "BOS"));
    fx.store.SaveKeys();
    const std::string oldRecords = fx.File("SKYPLOT.DAT");
    const std::string oldName = fx.File("INDEX1.IDX");
    const std::string oldIdent = fx.File("INDEX2.IDX");
    const pid_t child = ::fork();
    if (child == 0) {
      const AppendBatch batches[] = {{&fx.store, added}};
      AppendWhole(batches);
      ::_exit(0);
    }
    std::this_thread::sleep_for(std::chrono::microseconds(trial * 700));
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    RemoveStaleTemporaries(fx.dir.path());
    const bool isOld = fx.File("SKYPLOT.DAT") == oldRecords;
    EXPECT_EQ(fx.File("INDEX1.IDX") == oldName, isOld);
    EXPECT_EQ(fx.File("INDEX2.IDX") == oldIdent, isOld);
    if (!isOld) {
      EXPECT_EQ(fx.File("SKYPLOT.DAT").size(), 43u * 2001);
    }
    (isOld ? sawOld : sawNew)++;
    for (const auto& entry : std::filesystem::directory_iterator(fx.dir.path()))
      EXPECT_NE(entry.path().filename().string()[0], '.') << "left behind: " << entry.path();
  }
  // Both outcomes should turn up over the spread of kill times; neither is a fault alone.
  RecordProperty("old", sawOld);
  RecordProperty("new", sawNew);
}

}  // namespace
}  // namespace skyplot
