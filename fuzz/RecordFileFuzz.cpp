// Record files of any bytes and any length, holes included: the count from the tail is the
// count of one record at a time from the end, and every record reads as the file's bytes
// with zero bytes where it has none.
#include <fcntl.h>
#include <fuzzer/FuzzedDataProvider.h>
#include <unistd.h>

#include <cstdint>
#include <string>

#include "core/Error.h"
#include "files/RecordFile.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace skyplot;
  FuzzedDataProvider input(data, size);
  const int length = input.ConsumeBool() ? (input.ConsumeBool() ? 43 : 67)
                                         : input.ConsumeIntegralInRange<int>(1, 200);
  // Bytes at the start, a hole of up to 64 MiB, bytes after it.
  const std::string head = input.ConsumeRandomLengthString(4096);
  const auto hole = static_cast<int64_t>(input.ConsumeIntegralInRange<uint32_t>(0, 1u << 26));
  const std::string tail = input.ConsumeRemainingBytesAsString();

  const std::filesystem::path path = fuzz::EmptyFolder() / "SKYPLOT.DAT";
  const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_TRUNC, 0644);
  if (fd < 0) return 0;
  bool written = ::pwrite(fd, head.data(), head.size(), 0) == static_cast<ssize_t>(head.size());
  const int64_t tailAt = static_cast<int64_t>(head.size()) + hole;
  written = written && ::ftruncate(fd, static_cast<off_t>(tailAt)) == 0;
  written = written && ::pwrite(fd, tail.data(), tail.size(), static_cast<off_t>(tailAt)) ==
                           static_cast<ssize_t>(tail.size());
  ::close(fd);
  if (!written) return 0;
  const int64_t fileLength = tailAt + static_cast<int64_t>(tail.size());

  // The byte at a position of the file as written.
  auto byteAt = [&](int64_t at) -> char {
    if (at < static_cast<int64_t>(head.size())) return head[static_cast<size_t>(at)];
    if (at < tailAt) return '\0';
    return tail[static_cast<size_t>(at - tailAt)];
  };
  // The count one record at a time from the end: the last whole record whose first byte is
  // not 0. Records that begin in the hole begin with 0 and are passed over.
  int64_t expected = 0;
  const int64_t whole = fileLength / length;
  const auto headLength = static_cast<int64_t>(head.size());
  for (int64_t r = whole; r >= 1 && expected == 0; --r) {
    const int64_t at = (r - 1) * length;
    if (at >= headLength && at < tailAt)
      r = std::min(r, (headLength + length - 1) / length + 1);
    else if (byteAt(at) != '\0')
      expected = r;
  }

  RecordFile file;
  file.Open(path, length);
  const int64_t counted = file.LastWrittenRecord();
  if (counted != expected)
    fuzz::Finding("counted " + std::to_string(counted) + ", one at a time " +
                  std::to_string(expected));
  for (int64_t r : {int64_t{1}, counted, counted + 1, whole, whole + 1}) {
    if (r < 1) continue;
    const std::string record = file.Read(r);
    if (record.size() != static_cast<size_t>(length)) fuzz::Finding("a record of the wrong size");
    for (int i = 0; i < length; ++i) {
      const int64_t at = (r - 1) * length + i;
      const char want = at < fileLength ? byteAt(at) : '\0';
      if (record[static_cast<size_t>(i)] != want) fuzz::Finding("a record read other bytes");
    }
  }
  return 0;
}
