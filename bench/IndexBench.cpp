// How fast the index lookups and the rebuild run next to their floors: FindInt16 over a
// full table of 32,000 keys beside std::find and a memchr over the same 64,000 bytes, and
// RebuildIndex over 32,000 records beside reading the record file raw.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "console/FindInt16.h"
#include "console/Platform.h"
#include "console/RecordFile.h"
#include "console/TextFile.h"
#include "facilities/FacilityRecords.h"
#include "facilities/Indexes.h"
#include "shell/ProgramState.h"
#include "shell/Settings.h"

namespace skyplot {
namespace {

constexpr int kSlots = 32000;
constexpr int16_t kAbsent = 12345;  // a key no slot holds: every search runs the whole table

std::vector<int16_t> FullTable() {
  std::vector<int16_t> table(kSlots + 1);
  for (int i = 0; i <= kSlots; ++i) table[static_cast<size_t>(i)] = static_cast<int16_t>(i % 9000);
  return table;
}

void BM_FindInt16(benchmark::State& state) {
  std::vector<int16_t> table = FullTable();
  for (auto _ : state) {
    benchmark::DoNotOptimize(table.data());
    int found = FindInt16(table.data(), 1, kAbsent, kSlots);
    benchmark::DoNotOptimize(found);
  }
  state.SetBytesProcessed(state.iterations() * kSlots * 2);
}
BENCHMARK(BM_FindInt16);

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

// An installation folder with SKYPLOT.DAT of 32,000 waypoints, removed afterwards.
struct Installation {
  Installation() {
    dir = std::filesystem::temp_directory_path() / ("skyplot-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    std::string bytes;
    bytes.reserve(static_cast<size_t>(kSlots) * WaypointRecord::kLength);
    for (int r = 1; r <= kSlots; ++r) {
      std::string name = "POINT " + std::to_string(r);
      std::string ident = std::to_string(r % 10000);
      bytes += PadField(name, 16) + PadField("CO", 2) + PadField(ident, 4) +
               PadField("39-51.5", 7) + PadField("104-40.0", 8) + PadField("117.9", 6);
    }
    std::ofstream(dir / "SKYPLOT.DAT", std::ios::binary) << bytes;
  }
  ~Installation() {
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
  std::filesystem::path dir;
};

void BM_RebuildIndex(benchmark::State& state) {
  Installation installation;
  SilentTerminal terminal;
  Platform platform;
  platform.console.terminal = &terminal;
  platform.workDir = installation.dir;
  ProgramState program(platform);
  program.settings.maxRecords = kSlots;
  CreateIndexTables(program);
  for (auto _ : state) {
    RebuildIndex(program, FacilityKind::Waypoint);
    benchmark::DoNotOptimize(program.facilities.nameIndex.data());
  }
  state.SetItemsProcessed(state.iterations() * kSlots);
}
BENCHMARK(BM_RebuildIndex)->Unit(benchmark::kMillisecond);

// The floor: the same record file read whole, nothing done with it.
void BM_ReadRecordFileRaw(benchmark::State& state) {
  Installation installation;
  for (auto _ : state) {
    std::string bytes = ReadWholeFile(installation.dir / "SKYPLOT.DAT");
    benchmark::DoNotOptimize(bytes.data());
  }
  state.SetItemsProcessed(state.iterations() * kSlots);
}
BENCHMARK(BM_ReadRecordFileRaw)->Unit(benchmark::kMillisecond);

// For comparison: the same file one record at a time, as a record-by-record rebuild would.
void BM_ReadRecordByRecord(benchmark::State& state) {
  Installation installation;
  RecordFile file;
  file.Open(installation.dir / "SKYPLOT.DAT", WaypointRecord::kLength);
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
