// Text files as the program reads and writes them: lines ended by CR LF; the line read and
// the item reads (number items, text items with quotes and commas) of the stored formats;
// "Input past end of file" (62) when nothing is left. Files are read whole into memory, and
// written whole through a temporary file and a rename so that a failure never leaves half.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "files/FileReplace.h"  // WriteFileAtomically

namespace skyplot {

class TextReader {
 public:
  explicit TextReader(std::string contents) : data_(std::move(contents)) {}
  // Reads the whole file; a missing or unreadable file throws its SkyError (53, 70, ...).
  static TextReader Open(const std::filesystem::path& path);

  // The characters up to the next CR (an LF right after it is consumed; a CR right after an
  // LF stays in the line with it). Nothing left to read is error 62, as for every item read.
  std::string ReadLine();
  // A number item: the value of its leading number, 0 when there is none.
  double ReadNumberItem();
  // A number item stored in a 16-bit integer (half to even; overflow is error 6).
  int16_t ReadInt16Item();
  // A number item stored in a single-precision number (too large for one is overflow, 6).
  float ReadSingleItem();
  // A text item: quoted, or up to a comma or the line end without trailing blanks.
  std::string ReadStringItem();
  // True when no character is left.
  bool Eof() const { return pos_ >= data_.size(); }

 private:
  void SkipItemEnd();
  std::string data_;
  size_t pos_ = 0;
};

// The whole file as bytes; errors as SkyError.
std::string ReadWholeFile(const std::filesystem::path& path);

}  // namespace skyplot
