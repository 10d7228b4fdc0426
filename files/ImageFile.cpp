#include "files/ImageFile.h"

#include <fcntl.h>

#include <algorithm>

#include "core/Error.h"
#include "files/FileIo.h"
#include "files/TextFile.h"

namespace skyplot {

namespace {

constexpr size_t kMaxImageData = 65535;  // the count word is unsigned 16-bit

void PutWord(std::string& out, uint16_t word) {
  out.push_back(static_cast<char>(word & 0xFF));
  out.push_back(static_cast<char>(word >> 8));
}

}  // namespace

std::string ImageFileBytes(std::string_view data) {
  if (data.size() > kMaxImageData)
    Fail(ErrorCode::IllegalFunctionCall, "image data longer than its 16-bit count");
  std::string bytes;
  bytes.reserve(kImageHeaderBytes + data.size());
  bytes.push_back(static_cast<char>(kImageMarker));
  // The two words that follow the marker are never read back; they are written as 0.
  PutWord(bytes, 0);
  PutWord(bytes, 0);
  PutWord(bytes, static_cast<uint16_t>(data.size()));
  bytes.append(data);
  return bytes;
}

std::string ReadImageFile(const std::filesystem::path& path, size_t maxBytes) {
  int fd = fileio::OpenOrFail(path, O_RDONLY);
  try {
    std::string header = fileio::ReadUpTo(fd, kImageHeaderBytes, path);
    if (header.size() < static_cast<size_t>(kImageHeaderBytes) ||
        static_cast<uint8_t>(header[0]) != kImageMarker)
      Fail(ErrorCode::BadFileMode, path.string() + ": not a memory-image file");
    const size_t count = static_cast<size_t>(static_cast<uint8_t>(header[5])) |
                         static_cast<size_t>(static_cast<uint8_t>(header[6])) << 8;
    // Only what the header counts, the file holds and the caller has room for.
    std::string data = fileio::ReadUpTo(fd, std::min(count, maxBytes), path);
    fileio::CloseQuietly(fd);
    return data;
  } catch (...) {
    fileio::CloseQuietly(fd);
    throw;
  }
}

void WriteWordAt(const std::filesystem::path& path, int64_t offset, int16_t word) {
  if (offset < 0) Fail(ErrorCode::BadRecordNumber, "negative file position");
  // The file must already exist: a slot written into a new file would have no header.
  int fd = fileio::OpenOrFail(path, O_WRONLY);
  try {
    uint16_t bits = static_cast<uint16_t>(word);
    std::string bytes;
    PutWord(bytes, bits);
    fileio::WriteAllAt(fd, offset, bytes, path);
    fileio::SyncOrFail(fd, path);
    fileio::CloseQuietly(fd);
  } catch (...) {
    fileio::CloseQuietly(fd);
    throw;
  }
}

int64_t OpenAndMeasure(const std::filesystem::path& path) {
  int fd = fileio::OpenOrFail(path, O_RDONLY | O_CREAT);
  try {
    int64_t length = fileio::LengthOf(fd, path);
    fileio::CloseQuietly(fd);
    return length;
  } catch (...) {
    fileio::CloseQuietly(fd);
    throw;
  }
}

}  // namespace skyplot
