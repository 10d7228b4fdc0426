// Counting the records of a file of any size from its tail: holes of a sparse file are not
// read, allocated zero bytes are read in blocks, and a long count shows itself on the bottom
// row and gives the row back.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <string>
#include <vector>

#include "facilities/FacilityRecords.h"
#include "files/RecordFile.h"
#include "terminal/Console.h"
#include "tests/support/FacilityFixtures.h"
#include "tests/support/FileTestSupport.h"
#include "tests/support/ScreenText.h"

namespace skyplot {
namespace {

using testing::TempDir;

constexpr int kLength = 43;
constexpr int64_t kTwoGigabytes = int64_t{2} << 30;

// A file of `length` bytes (a hole where nothing is written) with `record` as record r
// for each of `records`.
void MakeFile(const std::filesystem::path& path, int64_t length,
              const std::vector<std::pair<int64_t, std::string>>& records) {
  const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_TRUNC, 0644);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(::ftruncate(fd, static_cast<off_t>(length)), 0);
  for (const auto& [r, bytes] : records) {
    ASSERT_EQ(::pwrite(fd, bytes.data(), bytes.size(), static_cast<off_t>((r - 1) * kLength)),
              static_cast<ssize_t>(bytes.size()));
  }
  ::close(fd);
}

TEST(RecordTailTest, TheLastWrittenRecordOfSparseAndZeroFilledFiles) {
  const std::string record = testing::WaypointBytes("ALPHA", "CO", "ALP");
  const std::string zeros(kLength, '\0');
  // A block of the count is 1 MiB at most: 24,385 records of 43 bytes. The first block read
  // is a page, 95 records, and each block after it twice the one before.
  const int64_t block = (int64_t{1} << 20) / kLength;
  const int64_t page = 4096 / kLength;
  struct Case {
    const char* name;
    int64_t length;
    std::vector<std::pair<int64_t, std::string>> records;
    int64_t expected;
  } cases[] = {
      {"2 GB of nothing but a hole", kTwoGigabytes, {}, 0},
      {"2 GB hole behind record 1", kTwoGigabytes, {{1, record}}, 1},
      {"2 GB hole around record 30000", kTwoGigabytes, {{30000, record}}, 30000},
      {"a record far beyond 16 bits", kTwoGigabytes, {{40000000, record}}, 40000000},
      // Zero bytes that are really stored, more than a block of them behind the record.
      {"allocated zero records behind", 0, {{1, record}, {3 * block, zeros}}, 1},
      {"records on both sides of a block edge",
       0,
       {{block, record}, {block + 1, record}},
       block + 1},
      // The tail of 300 records read first is records 206 to 300; then 16 to 205.
      {"the last record of the first read",
       0,
       {{1, record}, {300 - page + 1, record}, {300, zeros}},
       300 - page + 1},
      {"the first record below the first read",
       0,
       {{1, record}, {300 - page, record}, {300, zeros}},
       300 - page},
      {"only the first record, below doubled reads", 0, {{1, record}, {3 * page, zeros}}, 1},
      {"a record whose first byte is 0 is not written", 0, {{2, record}, {3, "\0X"}}, 2},
      {"a partial record at the end is not counted", 0, {{1, record}, {2, "PARTIAL"}}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    MakeFile(dir / "SKYPLOT.DAT", c.length, c.records);
    RecordFile file;
    file.Open(dir / "SKYPLOT.DAT", kLength);
    EXPECT_EQ(file.LastWrittenRecord(), c.expected);
  }
}

// A file whose stored bytes are all zero is looked at to its first byte, and the progress
// reaches the whole of it; a file of holes has nothing to look at.
TEST(RecordTailTest, ProgressCountsTheBytesLookedAt) {
  TempDir dir;
  const std::string zeros(5 << 20, '\0');
  testing::WriteBytes(dir / "AIRPORT.DAT", zeros);
  RecordFile file;
  file.Open(dir / "AIRPORT.DAT", 67);
  std::vector<std::pair<int64_t, int64_t>> calls;
  EXPECT_EQ(
      file.LastWrittenRecord([&](int64_t done, int64_t total) { calls.emplace_back(done, total); }),
      0);
  ASSERT_GE(calls.size(), 5u);  // 5 MiB in blocks of at most 1 MiB
  const int64_t whole = (int64_t{5} << 20) / 67 * 67;
  EXPECT_EQ(calls.back(), std::make_pair(whole, whole));

  MakeFile(dir / "SKYPLOT.DAT", kTwoGigabytes, {});
  file.Open(dir / "SKYPLOT.DAT", kLength);
  calls.clear();
  EXPECT_EQ(
      file.LastWrittenRecord([&](int64_t done, int64_t total) { calls.emplace_back(done, total); }),
      0);
  EXPECT_TRUE(calls.empty());
}

// A terminal that keeps the bottom row each time the program says it is busy.
struct BottomRowWatcher : ScriptedTerminal {
  void Idle(const Screen& screen) override {
    rows.push_back(testing::Trimmed(screen, kScreenRows));
    ScriptedTerminal::Idle(screen);
  }
  std::vector<std::string> rows;
};

TEST(RecordTailTest, ALongCountSaysSoOnTheBottomRowAndGivesItBack) {
  testing::FacilityFixture fx;
  BottomRowWatcher watcher;
  fx.platform.console.terminal = &watcher;
  Locate(fx.state.screen(), kScreenRows, 1);
  Print(fx.state.console(), "THE ROW BEFORE");
  const std::string record = testing::AirportBytes("DENVER", "CO", "DEN");
  testing::WriteBytes(fx.Data("AIRPORT.DAT"), record + std::string(12 << 20, '\0'));
  OpenFacilityFile(fx.state, FacilityKind::Airport);
  EXPECT_EQ(fx.state.facilities.store.RecordCount(), 1);
  ASSERT_FALSE(watcher.rows.empty());
  EXPECT_EQ(watcher.rows.front().rfind("Counting the records of AIRPORT.DAT  ", 0), 0u)
      << watcher.rows.front();
  EXPECT_EQ(testing::Trimmed(fx.state.screen(), kScreenRows), "THE ROW BEFORE");

  // A small file is counted without a word.
  watcher.rows.clear();
  testing::WriteBytes(fx.Data("SKYPLOT.DAT"), testing::WaypointBytes("ALPHA", "CO", "ALP"));
  OpenFacilityFile(fx.state, FacilityKind::Waypoint);
  EXPECT_EQ(fx.state.facilities.store.RecordCount(), 1);
  EXPECT_TRUE(watcher.rows.empty());
}

}  // namespace
}  // namespace skyplot
