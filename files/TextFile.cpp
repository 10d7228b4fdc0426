#include "files/TextFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <limits>
#include <string>

#include "core/Error.h"
#include "core/Numbers.h"
#include "files/FileIo.h"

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

}  // namespace skyplot
