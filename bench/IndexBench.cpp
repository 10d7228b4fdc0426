// How fast the index lookups and the rebuild run next to their floors: FindInt16 over a
// full table of 32,000 keys beside std::find and a memchr over the same 64,000 bytes, and
// RebuildIndex of 1,000, 8,000 and 32,000 waypoints or airports (index files saved and
// synced) beside one read of the same record file.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "facilities/FacilityRecords.h"
#include "facilities/Indexes.h"
#include "files/RecordFile.h"
#include "files/TextFile.h"
#include "shell/ProgramState.h"
#include "shell/Settings.h"
#include "stores/FindInt16.h"
#include "terminal/Platform.h"

namespace skyplot {
namespace {

constexpr int kSlots = 32000;
constexpr int16_t kAbsent = 12345;  // a key no slot holds: every search runs the whole table

std::vector<int16_t> FullTable() {
  std::vector<int16_t> table(kSlots + 1);
  for (int i = 0; i <= kSlots; ++i) table[static_cast<size_t>(i)] = static_cast<int16_t>(i % 9000);
  return table;
}

template <int (*Search)(const int16_t*, int, int16_t, int)>
void BM_Search(benchmark::State& state) {
  std::vector<int16_t> table = FullTable();
  for (auto _ : state) {
    benchmark::DoNotOptimize(table.data());
    int found = Search(table.data(), 1, kAbsent, kSlots);
    benchmark::DoNotOptimize(found);
  }
  state.SetBytesProcessed(state.iterations() * kSlots * 2);
}
BENCHMARK(BM_Search<FindInt16>)->Name("BM_FindInt16");
BENCHMARK(BM_Search<FindInt16Baseline>)->Name("BM_FindInt16Baseline");

void BM_StdFind(benchmark::State& state) {
  std::vector<int16_t> table = FullTable();
  for (auto _ : state) {
    benchmark::DoNotOptimize(table.data());
    auto it = std::find(table.begin() + 1, table.end(), kAbsent);
    benchmark::DoNotOptimize(it);
  }
  state.SetBytesProcessed(state.iterations() * kSlots * 2);
}
BENCHMARK(BM_StdFind);

// The floor: the fastest byte scan the library has, over the same 64,000 bytes.
void BM_MemchrFloor(benchmark::State& state) {
  std::vector<char> bytes(kSlots * 2, 'a');
  for (auto _ : state) {
    benchmark::DoNotOptimize(bytes.data());
    const void* found = std::memchr(bytes.data(), 'z', bytes.size());
    benchmark::DoNotOptimize(found);
  }
  state.SetBytesProcessed(state.iterations() * kSlots * 2);
}
BENCHMARK(BM_MemchrFloor);

// A terminal that shows nothing and has no keys: a rebuild never waits for one.
class SilentTerminal : public Terminal {
 public:
  Key WaitKey(const Screen&) override { throw std::runtime_error("the benchmark has no keys"); }
  std::optional<Key> PollKey(const Screen&) override { return std::nullopt; }
  void Idle(const Screen&) override {}
};

FacilityKind KindOf(const benchmark::State& state) {
  return state.range(0) == 0 ? FacilityKind::Waypoint : FacilityKind::Airport;
}
int RecordsOf(const benchmark::State& state) {
  return static_cast<int>(state.range(1));
}

// An installation folder with the kind's record file of `records` records, removed
// afterwards.
struct Installation {
  Installation(FacilityKind kind, int records) {
    dir = std::filesystem::temp_directory_path() / ("skyplot-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    std::string bytes;
    bytes.reserve(static_cast<size_t>(records) * static_cast<size_t>(RecordLength(kind)));
    for (int r = 1; r <= records; ++r) {
      std::string name = (kind == FacilityKind::Waypoint ? "POINT " : "FIELD ") + std::to_string(r);
      std::string ident = std::to_string(r % 10000);
      bytes += PadField(name, 16) + PadField("CO", 2) + PadField(ident, 4) +
               PadField("39-51.5", 7) + PadField("104-40.0", 8);
      bytes += kind == FacilityKind::Waypoint
                   ? PadField("117.9", 6)
                   : PadField("5280", 4) + PadField("16.34", 8) + PadField("122.8", 6) +
                         PadField("118.3", 6) + PadField("127.6", 6);
    }
    file = dir / FacilityFileName(kind);
    std::ofstream(file, std::ios::binary) << bytes;
  }
  ~Installation() {
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
  std::filesystem::path dir;
  std::filesystem::path file;
};

void RecordSizes(benchmark::internal::Benchmark* b) {
  for (int kind : {0, 1})
    for (int records : {1000, 8000, 32000}) b->Args({kind, records});
  b->ArgNames({"airport", "records"});
  b->Unit(benchmark::kMicrosecond);
}

void BM_RebuildIndex(benchmark::State& state) {
  Installation installation(KindOf(state), RecordsOf(state));
  SilentTerminal terminal;
  Platform platform;
  platform.console.terminal = &terminal;
  platform.workDir = installation.dir;
  ProgramState program(platform);
  program.settings.maxRecords = kSlots;
  CreateIndexTables(program);
  for (auto _ : state) {
    RebuildIndex(program, KindOf(state));
    benchmark::DoNotOptimize(program.facilities.keys.name.data());
  }
  state.SetItemsProcessed(state.iterations() * RecordsOf(state));
}
BENCHMARK(BM_RebuildIndex)->Apply(RecordSizes);

// The floor: the same record file opened, measured and read with one read into a buffer
// made ready beforehand, nothing done with it.
void BM_ReadOnceFloor(benchmark::State& state) {
  Installation installation(KindOf(state), RecordsOf(state));
  std::string buffer(std::filesystem::file_size(installation.file), '\0');
  for (auto _ : state) {
    int fd = ::open(installation.file.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat st {};
    ::fstat(fd, &st);
    ssize_t got = ::read(fd, buffer.data(), static_cast<size_t>(st.st_size));
    ::close(fd);
    if (got != st.st_size) state.SkipWithError("short read");
    benchmark::DoNotOptimize(buffer.data());
  }
  state.SetItemsProcessed(state.iterations() * RecordsOf(state));
}
BENCHMARK(BM_ReadOnceFloor)->Apply(RecordSizes);

// The whole-file read of the text files, over the same file.
void BM_ReadWholeFile(benchmark::State& state) {
  Installation installation(KindOf(state), RecordsOf(state));
  for (auto _ : state) {
    std::string bytes = ReadWholeFile(installation.file);
    benchmark::DoNotOptimize(bytes.data());
  }
  state.SetItemsProcessed(state.iterations() * RecordsOf(state));
}
BENCHMARK(BM_ReadWholeFile)->Apply(RecordSizes);

// For comparison: 32,000 waypoints one record at a time, as a record-by-record rebuild
// would read them.
void BM_ReadRecordByRecord(benchmark::State& state) {
  Installation installation(FacilityKind::Waypoint, kSlots);
  RecordFile file;
  file.Open(installation.file, WaypointRecord::kLength);
  for (auto _ : state) {
    for (int r = 1; r <= kSlots; ++r) {
      std::string record = file.Read(r);
      benchmark::DoNotOptimize(record.data());
    }
  }
  state.SetItemsProcessed(state.iterations() * kSlots);
}
BENCHMARK(BM_ReadRecordByRecord)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace skyplot

BENCHMARK_MAIN();
