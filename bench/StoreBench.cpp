// What a record stored by the entry form costs now that it reaches the disk before the next
// form: FacilityStore::Store of one waypoint (the keys note written and synced, the record
// synced, both index words synced, the note removed) beside its floor, one 43-byte write and
// one data sync of a file in the same folder, the least a record kept across a power cut
// can cost. Both run on the temporary folder's disk; a disk that ignores syncs shows nothing.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "files/ImageFile.h"
#include "files/RecordFile.h"
#include "stores/FacilityStore.h"

namespace skyplot {
namespace {

constexpr int kRecords = 1000;

struct Folder {
  Folder() {
    path = std::filesystem::temp_directory_path() /
           ("skyplot-store-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(path);
  }
  ~Folder() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
  std::filesystem::path path;
};

FacilityRecord Waypoint(int r) {
  FacilityRecord record(FacilityKind::Waypoint);
  record.SetField(WaypointRecord::Name, "POINT " + std::to_string(r));
  record.SetField(WaypointRecord::State, "CO");
  record.SetField(WaypointRecord::Ident, std::to_string(r % 10000));
  record.SetField(WaypointRecord::Lat, "39-51.5");
  record.SetField(WaypointRecord::Lon, "104-40.0");
  return record;
}

// A waypoint file of 1,000 records with its index files, each stored again in turn.
void BM_StoreRecordSynced(benchmark::State& state) {
  Folder folder;
  {
    std::string bytes;
    for (int r = 1; r <= kRecords; ++r) bytes += Waypoint(r).Bytes();
    std::ofstream(folder.path / "SKYPLOT.DAT", std::ios::binary) << bytes;
  }
  KeyTables keys(kRecords);
  FacilityStore store;
  store.Open(FacilityKind::Waypoint, folder.path, keys);
  store.RebuildKeys();
  store.SaveKeys();
  int r = 0;
  for (auto _ : state) {
    r = r % kRecords + 1;
    benchmark::DoNotOptimize(store.Store(static_cast<int16_t>(r), Waypoint(r)));
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_StoreRecordSynced)->Unit(benchmark::kMillisecond)->UseRealTime();

// The floor: one record's bytes written in place and synced, nothing else.
void BM_SyncedWriteFloor(benchmark::State& state) {
  Folder folder;
  const std::filesystem::path file = folder.path / "FLOOR.DAT";
  std::ofstream(file, std::ios::binary) << std::string(43 * kRecords, ' ');
  const int fd = ::open(file.c_str(), O_WRONLY | O_CLOEXEC);
  const std::string bytes = Waypoint(1).Bytes();
  int r = 0;
  for (auto _ : state) {
    r = r % kRecords + 1;
    if (::pwrite(fd, bytes.data(), bytes.size(), static_cast<off_t>(43 * (r - 1))) !=
            static_cast<ssize_t>(bytes.size()) ||
        ::fsync(fd) != 0)
      state.SkipWithError("the write or the sync failed");
  }
  ::close(fd);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SyncedWriteFloor)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace skyplot
