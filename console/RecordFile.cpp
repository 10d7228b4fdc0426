/*
 * Holds one open file of fixed-length records and turns record numbers, counted from 1, into byte
 * offsets. Open must come first: reads, writes and length queries fail while no file is held. A
 * read fills whatever the file lacks with zero bytes, and a write always covers exactly one
 * record. The descriptor has a single owner, which moves with the object.
 */
#include "console/RecordFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <limits>
#include <utility>

#include "console/Error.h"
#include "console/FileIo.h"

namespace skyplot {

// The source is left with -1, so its destructor cannot close the descriptor now held here.
RecordFile::RecordFile(RecordFile&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)),
      recordLength_(std::exchange(other.recordLength_, 0)),
      path_(std::move(other.path_)) {}

RecordFile& RecordFile::operator=(RecordFile&& other) noexcept {
  if (this != &other) {
    Close();
    fd_ = std::exchange(other.fd_, -1);
    recordLength_ = std::exchange(other.recordLength_, 0);
    path_ = std::move(other.path_);
  }
  return *this;
}

RecordFile::~RecordFile() {
  Close();
}

void RecordFile::Open(const std::filesystem::path& path, int recordLength) {
  // Checked before the Close below, so a bad length leaves the file already open in place.
  if (recordLength <= 0) Fail(ErrorCode::IllegalFunctionCall, "record length must be positive");
  // One file slot: opening another file closes the one in it.
  Close();
  fd_ = fileio::OpenOrFail(path, O_RDWR | O_CREAT);
  recordLength_ = recordLength;
  path_ = path.string();
}

void RecordFile::Close() {
  fileio::CloseQuietly(fd_);
  // Forgetting the number keeps a later Close from hitting another file that has since been given
  // the same descriptor.
  fd_ = -1;
  recordLength_ = 0;
  path_.clear();
}

namespace {

// Byte offset of record r, or error 63 for a record number no file can have.
int64_t OffsetOf(int64_t r, int recordLength) {
  // The limit is tested by division, so the multiplication below cannot overflow. With length 43,
  // record 1 starts at byte 0 and record 3 at 86.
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
  // A partial record at the end is not counted: 100 bytes of 43-byte records give 2.
  return LengthBytes() / recordLength_;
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
  // The buffer must hold exactly `count` records: for 2 records of 43 bytes, 100 bytes pass the
  // division but fail on the remainder. A negative count is refused before the cast could make it
  // huge.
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
  // Cut so that long input cannot run into the next record; short input is filled up with zero
  // bytes.
  std::string record(bytes.substr(0, static_cast<size_t>(recordLength_)));
  record.resize(static_cast<size_t>(recordLength_), '\0');
  fileio::WriteAllAt(fd_, offset, record, path_);
}

std::string PadField(std::string_view text, size_t width) {
  std::string field(text.substr(0, width));
  // Fields are filled with spaces, unlike the zero bytes that fill a short record.
  field.resize(width, ' ');
  return field;
}

}  // namespace skyplot
