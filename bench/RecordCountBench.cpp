// How long counting the records takes for huge files: a 2 GB sparse file of zero bytes (a
// hole throughout) and 64 MB of zero bytes really stored behind one record, each beside the
// raw read of the same bytes that a count of one record at a time would at least cost.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <stdexcept>
#include <string>

#include "files/RecordFile.h"

namespace skyplot {
namespace {

constexpr int kLength = 43;

struct HugeFile {
  std::filesystem::path path;
  explicit HugeFile(const char* name, int64_t holeBytes, int64_t storedZeroBytes) {
    path = std::filesystem::temp_directory_path() /
           (std::string("skyplot-bench-") + std::to_string(::getpid()) + "-" + name);
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) throw std::runtime_error("cannot make " + path.string());
    const std::string record(kLength, 'A');
    const std::string zeros(1 << 20, '\0');
    bool ok = ::write(fd, record.data(), record.size()) == kLength;
    for (int64_t done = 0; ok && done < storedZeroBytes; done += static_cast<int64_t>(zeros.size()))
      ok = ::write(fd, zeros.data(), zeros.size()) == static_cast<ssize_t>(zeros.size());
    ok = ok && ::ftruncate(fd, static_cast<off_t>(kLength + storedZeroBytes + holeBytes)) == 0;
    ::close(fd);
    if (!ok) throw std::runtime_error("cannot fill " + path.string());
  }
  ~HugeFile() { std::filesystem::remove(path); }
};

void BM_CountSparse2GB(benchmark::State& state) {
  HugeFile file("sparse", int64_t{2} << 30, 0);
  RecordFile records;
  records.Open(file.path, kLength);
  for (auto _ : state) benchmark::DoNotOptimize(records.LastWrittenRecord());
}
BENCHMARK(BM_CountSparse2GB)->Unit(benchmark::kMillisecond);

void BM_CountStoredZeros64MB(benchmark::State& state) {
  HugeFile file("zeros", 0, int64_t{64} << 20);
  RecordFile records;
  records.Open(file.path, kLength);
  for (auto _ : state) benchmark::DoNotOptimize(records.LastWrittenRecord());
}
BENCHMARK(BM_CountStoredZeros64MB)->Unit(benchmark::kMillisecond);

// The floor of any count of that file: its bytes read once, front to back.
void BM_ReadStoredZeros64MB(benchmark::State& state) {
  HugeFile file("zeros-raw", 0, int64_t{64} << 20);
  std::string buffer(1 << 20, '\0');
  for (auto _ : state) {
    const int fd = ::open(file.path.c_str(), O_RDONLY);
    while (::read(fd, buffer.data(), buffer.size()) > 0) benchmark::DoNotOptimize(buffer.data());
    ::close(fd);
  }
}
BENCHMARK(BM_ReadStoredZeros64MB)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace skyplot
