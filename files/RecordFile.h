// Fixed-length record files without header: record r (from 1) is bytes (r-1)*L .. r*L-1.
// Opening creates a missing file; reading past the end gives zero bytes; writing one past the
// end appends. Fields are stored left-justified, padded with spaces or cut to their width.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <span>
#include <string>
#include <string_view>

namespace skyplot {

class RecordFile {
 public:
  RecordFile() = default;
  RecordFile(const RecordFile&) = delete;
  RecordFile& operator=(const RecordFile&) = delete;
  RecordFile(RecordFile&& other) noexcept;
  RecordFile& operator=(RecordFile&& other) noexcept;
  ~RecordFile();

  // Opens for reading and writing records of `recordLength` bytes, creating an empty file
  // when none exists. A file that may not be written (permission denied, a read-only mount)
  // is opened for reading only, and every Write to it fails with PermissionDenied (70); a
  // missing file where nothing may be written is PermissionDenied too.
  // Errors as SkyError.
  void Open(const std::filesystem::path& path, int recordLength);
  void Close();
  bool IsOpen() const { return fd_ >= 0; }
  bool IsReadOnly() const { return readOnly_; }
  int RecordLength() const { return recordLength_; }

  int64_t LengthBytes() const;
  // The file length divided by the record length, a trailing partial record ignored.
  int64_t WholeRecords() const;
  // The number of the last whole record whose first byte is not 0, or 0 when there is none:
  // the records counted, trailing records never written left out. The holes of a sparse
  // file are passed over unread and the rest is read backwards in large blocks, so that a
  // file of any size costs a few reads of its tail; `progress` (when given) hears, after
  // each block, how many bytes have been looked at out of how many there are to look at.
  int64_t LastWrittenRecord(
      const std::function<void(int64_t done, int64_t total)>& progress = {}) const;
  // Record r (r >= 1): L bytes, zero bytes where the file has none.
  std::string Read(int64_t r) const;
  // Records first .. first + count - 1 (first >= 1, count >= 0) in one read into `out`, which
  // holds count x L bytes: zero bytes where the file has none.
  void ReadRange(int64_t first, int64_t count, std::span<char> out) const;
  // Writes `bytes` (padded with zero bytes or cut to L) as record r (r >= 1). A write that
  // fails after it lengthened the file (a full disk) cuts the file back to its whole records
  // before it reports the error.
  void Write(int64_t r, std::string_view bytes);
  // Asks the disk to keep what was written (fsync); errors as SkyError.
  void Sync();

 private:
  int fd_ = -1;
  int recordLength_ = 0;
  bool readOnly_ = false;
  std::string path_;
};

// A text stored into a field of `width` bytes: padded with spaces or cut.
std::string PadField(std::string_view text, size_t width);

}  // namespace skyplot
