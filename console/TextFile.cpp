#include "console/TextFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cmath>
#include <limits>
#include <string>

#include "console/Error.h"
#include "console/FileIo.h"
#include "console/Numbers.h"

namespace skyplot {

namespace {

constexpr char kCr = '\r';
constexpr char kLf = '\n';

[[noreturn]] void FailPastEnd() {
  Fail(ErrorCode::InputPastEnd, "Input past end of file");
}

}  // namespace

TextReader TextReader::Open(const std::filesystem::path& path) {
  return TextReader(ReadWholeFile(path));
}

std::string TextReader::ReadLine() {
  if (Eof()) FailPastEnd();
  // A CR right after an LF of the same line does not end it: both belong to the line.
  size_t cr = data_.find(kCr, pos_);
  while (cr != std::string::npos && cr > pos_ && data_[cr - 1] == kLf) cr = data_.find(kCr, cr + 1);
  if (cr == std::string::npos) {
    // The last line of a file without its CR LF is still a line.
    std::string line = data_.substr(pos_);
    pos_ = data_.size();
    return line;
  }
  std::string line = data_.substr(pos_, cr - pos_);
  pos_ = cr + 1;
  if (pos_ < data_.size() && data_[pos_] == kLf) ++pos_;
  return line;
}

double TextReader::ReadNumberItem() {
  if (Eof()) FailPastEnd();
  while (pos_ < data_.size() && data_[pos_] == ' ') ++pos_;
  size_t start = pos_;
  while (pos_ < data_.size() && data_[pos_] != ' ' && data_[pos_] != ',' && data_[pos_] != kCr)
    ++pos_;
  double value = ValueOf(std::string_view(data_).substr(start, pos_ - start));
  SkipItemEnd();
  return value;
}

int16_t TextReader::ReadInt16Item() {
  return ToInt16(ReadNumberItem());
}

float TextReader::ReadSingleItem() {
  double value = ReadNumberItem();
  // A stored number too large for a single-precision measure is an overflow, not infinity.
  if (!std::isfinite(value) || std::fabs(value) > std::numeric_limits<float>::max())
    Fail(ErrorCode::Overflow, "number does not fit a single-precision value");
  return static_cast<float>(value);
}

std::string TextReader::ReadStringItem() {
  if (Eof()) FailPastEnd();
  while (pos_ < data_.size() && data_[pos_] == ' ') ++pos_;
  std::string text;
  if (pos_ < data_.size() && data_[pos_] == '"') {
    size_t start = pos_ + 1;
    size_t close = data_.find('"', start);
    if (close == std::string::npos) {
      // An unclosed quote runs to the end of the file.
      text = data_.substr(start);
      pos_ = data_.size();
    } else {
      text = data_.substr(start, close - start);
      pos_ = close + 1;
    }
  } else {
    size_t start = pos_;
    while (pos_ < data_.size() && data_[pos_] != ',' && data_[pos_] != kCr) ++pos_;
    text = data_.substr(start, pos_ - start);
    size_t end = text.find_last_not_of(' ');
    text.erase(end == std::string::npos ? 0 : end + 1);
  }
  SkipItemEnd();
  return text;
}

void TextReader::SkipItemEnd() {
  while (pos_ < data_.size() && data_[pos_] == ' ') ++pos_;
  if (pos_ >= data_.size()) return;
  if (data_[pos_] == ',') {
    ++pos_;
  } else if (data_[pos_] == kCr) {
    ++pos_;
    if (pos_ < data_.size() && data_[pos_] == kLf) ++pos_;
  }
}

std::string ReadWholeFile(const std::filesystem::path& path) {
  int fd = fileio::OpenOrFail(path, O_RDONLY);
  try {
    std::string bytes = fileio::ReadToEnd(fd, path);
    fileio::CloseQuietly(fd);
    return bytes;
  } catch (...) {
    fileio::CloseQuietly(fd);
    throw;
  }
}

namespace {

// A name beside the target that no other writer of this process or another one picks.
std::filesystem::path TemporaryBeside(const std::filesystem::path& target, int attempt) {
  static std::atomic<unsigned> counter{0};
  std::string name(".");
  name.append(target.filename().string())
      .append(".tmp")
      .append(std::to_string(::getpid()))
      .append("-")
      .append(std::to_string(counter++))
      .append("-")
      .append(std::to_string(attempt));
  return target.parent_path() / name;
}

// The file a write really replaces: a link is followed so that the link itself survives.
std::filesystem::path ResolveTarget(const std::filesystem::path& path) {
  std::error_code ec;
  if (!std::filesystem::is_symlink(path, ec)) return path;
  std::filesystem::path resolved = std::filesystem::weakly_canonical(path, ec);
  return ec ? path : resolved;
}

void SyncFolder(const std::filesystem::path& target) {
  std::filesystem::path folder = target.parent_path();
  if (folder.empty()) folder = ".";
  int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;  // the rename is done; the folder flush is only extra care
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

void WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes) {
  const std::filesystem::path target = ResolveTarget(path);

  // A file the user made read-only stays as it is, as it would for a write in place.
  struct stat old {};
  bool existed = ::stat(target.c_str(), &old) == 0;
  if (existed && S_ISREG(old.st_mode) && ::access(target.c_str(), W_OK) != 0 && errno == EACCES)
    fileio::FailOnPath(EACCES, target);

  std::filesystem::path temp;
  int fd = -1;
  for (int attempt = 0; fd < 0; ++attempt) {
    temp = TemporaryBeside(target, attempt);
    fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0) break;
    if (errno == EINTR || (errno == EEXIST && attempt < 100)) continue;
    fileio::FailOnPath(errno, target);
  }

  try {
    fileio::WriteAllAt(fd, 0, bytes, target);
    if (existed && S_ISREG(old.st_mode)) ::fchmod(fd, old.st_mode & 07777);
    if (::fsync(fd) != 0) fileio::FailOnPath(errno, target);
    int closed = ::close(fd);
    fd = -1;
    if (closed != 0) fileio::FailOnPath(errno, target);
    if (::rename(temp.c_str(), target.c_str()) != 0) fileio::FailOnPath(errno, target);
  } catch (...) {
    fileio::CloseQuietly(fd);
    ::unlink(temp.c_str());
    throw;
  }
  SyncFolder(target);
}

}  // namespace skyplot
