#include "files/RecordFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <limits>
#include <utility>
#include <vector>

#include "core/Error.h"
#include "files/FileIo.h"

namespace skyplot {

RecordFile::RecordFile(RecordFile&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)),
      recordLength_(std::exchange(other.recordLength_, 0)),
      readOnly_(std::exchange(other.readOnly_, false)),
      path_(std::move(other.path_)) {}

RecordFile& RecordFile::operator=(RecordFile&& other) noexcept {
  if (this != &other) {
    Close();
    fd_ = std::exchange(other.fd_, -1);
    recordLength_ = std::exchange(other.recordLength_, 0);
    readOnly_ = std::exchange(other.readOnly_, false);
    path_ = std::move(other.path_);
  }
  return *this;
}

RecordFile::~RecordFile() {
  Close();
}

void RecordFile::Open(const std::filesystem::path& path, int recordLength) {
  if (recordLength <= 0) Fail(ErrorCode::IllegalFunctionCall, "record length must be positive");
  // One file slot: opening another file closes the one in it.
  Close();
  try {
    fd_ = fileio::OpenOrFail(path, O_RDWR | O_CREAT);
    readOnly_ = false;
  } catch (const SkyError& error) {
    // A read-only installation (a read-only mount, a file or folder the user may not write)
    // still plans, searches, lists and prints: the file is opened for reading, and only a
    // write is refused.
    if (error.code != ErrorCode::PermissionDenied) throw;
    try {
      fd_ = fileio::OpenOrFail(path, O_RDONLY);
    } catch (const SkyError&) {
      throw error;  // a file that cannot be made where nothing may be written
    }
    readOnly_ = true;
  }
  recordLength_ = recordLength;
  path_ = path.string();
}

void RecordFile::Close() {
  fileio::CloseQuietly(fd_);
  fd_ = -1;
  recordLength_ = 0;
  readOnly_ = false;
  path_.clear();
}

namespace {

// Byte offset of record r, or error 63 for a record number no file can have.
int64_t OffsetOf(int64_t r, int recordLength) {
  if (r < 1 || r - 1 > std::numeric_limits<int64_t>::max() / recordLength - 1)
    Fail(ErrorCode::BadRecordNumber, "bad record number " + std::to_string(r));
  return (r - 1) * recordLength;
}

}  // namespace

int64_t RecordFile::LengthBytes() const {
  if (!IsOpen()) Fail(ErrorCode::BadFileNumber, "record file not open");
  return fileio::LengthOf(fd_, path_);
}

int64_t RecordFile::WholeRecords() const {
  return LengthBytes() / recordLength_;
}

namespace {

struct Extent {
  int64_t begin;
  int64_t end;
};

// The stretches of the first `length` bytes that hold data, in order; a file system without
// hole reporting gives the whole length as one stretch.
std::vector<Extent> DataExtents(int fd, int64_t length) {
  std::vector<Extent> extents;
  int64_t at = 0;
  while (at < length) {
    const off_t data = ::lseek(fd, static_cast<off_t>(at), SEEK_DATA);
    if (data < 0) {
      if (errno != ENXIO) extents.push_back({at, length});  // no holes reported: read it all
      break;
    }
    if (data >= length) break;
    off_t hole = ::lseek(fd, data, SEEK_HOLE);
    if (hole < 0 || hole > length) hole = static_cast<off_t>(length);
    extents.push_back({data, hole});
    at = hole;
  }
  return extents;
}

// The first block read is one page: a file whose last record is written (the usual one)
// costs that one read. Each further block doubles, up to 1 MiB, so a long run of zero
// records behind the last one still takes few reads.
constexpr int64_t kFirstTailBlockBytes = 4096;
constexpr int64_t kTailBlockBytes = int64_t{1} << 20;

}  // namespace

int64_t RecordFile::LastWrittenRecord(
    const std::function<void(int64_t done, int64_t total)>& progress) const {
  const int64_t length = recordLength_;
  const int64_t records = WholeRecords();
  if (records == 0) return 0;
  const std::vector<Extent> extents = DataExtents(fd_, records * length);
  int64_t total = 0;
  for (const Extent& e : extents) total += e.end - e.begin;

  // Whole records per block; only each record's first byte decides.
  const int64_t maxBlockRecords = std::max<int64_t>(1, kTailBlockBytes / length);
  int64_t blockRecords = std::clamp<int64_t>(kFirstTailBlockBytes / length, 1, maxBlockRecords);
  std::string block;
  int64_t done = 0;
  for (auto e = extents.rbegin(); e != extents.rend(); ++e) {
    // The records (from 0) whose first byte lies in this stretch: the others begin in a hole.
    const int64_t low = (e->begin + length - 1) / length;
    const int64_t high = (e->end - 1) / length;
    for (int64_t top = high; top >= low;) {
      const int64_t bottom = std::max(low, top - blockRecords + 1);
      const size_t bytes = static_cast<size_t>((top - bottom + 1) * length);
      if (block.size() < bytes) block.resize(bytes);
      // Only what the read leaves short is zero: a file cut shorter meanwhile.
      const size_t got = fileio::ReadAt(fd_, bottom * length, block.data(), bytes, path_);
      std::fill(block.begin() + static_cast<std::ptrdiff_t>(std::min(got, bytes)),
                block.begin() + static_cast<std::ptrdiff_t>(bytes), '\0');
      for (int64_t r = top; r >= bottom; --r) {
        if (block[static_cast<size_t>((r - bottom) * length)] != '\0') return r + 1;
      }
      done += static_cast<int64_t>(bytes);
      if (progress) progress(std::min(done, total), total);
      top = bottom - 1;
      blockRecords = std::min(blockRecords * 2, maxBlockRecords);
    }
  }
  return 0;
}

std::string RecordFile::Read(int64_t r) const {
  if (!IsOpen()) Fail(ErrorCode::BadFileNumber, "record file not open");
  int64_t offset = OffsetOf(r, recordLength_);
  // Whatever the file does not hold reads as zero bytes: a record never written.
  std::string record(static_cast<size_t>(recordLength_), '\0');
  fileio::ReadAt(fd_, offset, record.data(), record.size(), path_);
  return record;
}

void RecordFile::ReadRange(int64_t first, int64_t count, std::span<char> out) const {
  if (!IsOpen()) Fail(ErrorCode::BadFileNumber, "record file not open");
  const int64_t offset = OffsetOf(first, recordLength_);
  if (count < 0 ||
      static_cast<uint64_t>(count) != out.size() / static_cast<size_t>(recordLength_) ||
      out.size() % static_cast<size_t>(recordLength_) != 0)
    Fail(ErrorCode::IllegalFunctionCall, "a buffer for " + std::to_string(count) + " records");
  const size_t got = fileio::ReadAt(fd_, offset, out.data(), out.size(), path_);
  std::fill(out.begin() + static_cast<std::ptrdiff_t>(got), out.end(), '\0');
}

void RecordFile::Write(int64_t r, std::string_view bytes) {
  if (!IsOpen()) Fail(ErrorCode::BadFileNumber, "record file not open");
  int64_t offset = OffsetOf(r, recordLength_);
  if (readOnly_) Fail(ErrorCode::PermissionDenied, path_ + " may only be read");
  std::string record(bytes.substr(0, static_cast<size_t>(recordLength_)));
  record.resize(static_cast<size_t>(recordLength_), '\0');
  const int64_t before = fileio::LengthOf(fd_, path_);
  try {
    fileio::WriteAllAt(fd_, offset, record, path_);
  } catch (const SkyError&) {
    // A full disk can stop the write half-way. A record that would have lengthened the file
    // is cut off again, so that the file ends on its last whole record and no torn record
    // stands where the next new one is counted; a failed write inside the file leaves its
    // length alone.
    if (offset + recordLength_ > before) {
      const int64_t whole = std::min(before, offset) / recordLength_ * recordLength_;
      while (::ftruncate(fd_, static_cast<off_t>(whole)) != 0 && errno == EINTR) {
      }
    }
    throw;
  }
}

void RecordFile::Sync() {
  if (!IsOpen()) Fail(ErrorCode::BadFileNumber, "record file not open");
  if (readOnly_) return;
  fileio::SyncOrFail(fd_, path_);
}

std::string PadField(std::string_view text, size_t width) {
  std::string field(text.substr(0, width));
  field.resize(width, ' ');
  return field;
}

}  // namespace skyplot
