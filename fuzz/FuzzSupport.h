// What the fuzz targets share: a folder of their own per process for the files a target
// writes, a program state over a terminal that answers every question with Enter, and the
// stop that makes a broken property a finding.
#pragma once

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

namespace skyplot::fuzz {

// A broken property: libFuzzer keeps the input that led here.
[[noreturn]] inline void Finding(const std::string& what) {
  std::fprintf(stderr, "finding: %s\n", what.c_str());
  std::abort();
}

// A folder of this process's own, removed when the process ends.
struct ProcessFolder {
  std::filesystem::path path =
      std::filesystem::temp_directory_path() / ("skyplot-fuzz-" + std::to_string(::getpid()));
  ProcessFolder() { std::filesystem::create_directories(path); }
  ~ProcessFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
};

// That folder, emptied on each call.
inline const std::filesystem::path& EmptyFolder() {
  static const ProcessFolder folder;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(folder.path, ec))
    std::filesystem::remove_all(entry.path(), ec);
  return folder.path;
}

inline void WriteFile(const std::filesystem::path& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace skyplot::fuzz

#include "terminal/Terminal.h"

namespace skyplot::fuzz {

// A terminal that answers every wait with Enter, and calls a program that waits without end
// a finding.
class EnterTerminal : public Terminal {
 public:
  Key WaitKey(const Screen&) override {
    if (++waits_ > 100000) Finding("the program waits for keys without end");
    return EnterKey();
  }
  std::optional<Key> PollKey(const Screen&) override { return std::nullopt; }
  void Idle(const Screen&) override {}

 private:
  long waits_ = 0;
};

}  // namespace skyplot::fuzz
