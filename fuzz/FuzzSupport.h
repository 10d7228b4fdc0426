// What the fuzz targets share: a folder of their own per process for the files a target
// writes, a program state over a terminal that answers every question with Enter, and the
// stop that makes a broken property a finding.
#pragma once

#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

namespace skyplot::fuzz {

inline constexpr char kFolderPrefix[] = "skyplot-fuzz-";

// Removes the folders under `root` that processes no longer running left behind: a target
// that aborts (a finding, a sanitizer report, a crash) ends without its destructors.
inline void RemoveFoldersOfEndedProcesses(const std::filesystem::path& root) {
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(root, ec)) {
    const std::string name = entry.path().filename().string();
    if (name.rfind(kFolderPrefix, 0) != 0) continue;
    const std::string digits = name.substr(sizeof kFolderPrefix - 1);
    if (digits.empty() || digits.find_first_not_of("0123456789") != std::string::npos) continue;
    const long pid = std::strtol(digits.c_str(), nullptr, 10);
    if (pid <= 0 || (::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH))
      std::filesystem::remove_all(entry.path(), ec);
  }
}

// A folder of this process's own, removed when the process ends or stops on a finding; the
// folders of earlier processes that aborted are removed when it is made.
struct ProcessFolder {
  std::filesystem::path path =
      std::filesystem::temp_directory_path() / (kFolderPrefix + std::to_string(::getpid()));
  ProcessFolder() {
    RemoveFoldersOfEndedProcesses(std::filesystem::temp_directory_path());
    std::filesystem::create_directories(path);
  }
  ~ProcessFolder() { Remove(); }
  void Remove() const {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
};

inline const ProcessFolder& TheProcessFolder() {
  static const ProcessFolder folder;
  return folder;
}

// A broken property: libFuzzer keeps the input that led here. The process's folder goes
// first, since the abort skips its destructor.
[[noreturn]] inline void Finding(const std::string& what) {
  std::fprintf(stderr, "finding: %s\n", what.c_str());
  TheProcessFolder().Remove();
  std::abort();
}

// That folder, emptied on each call.
inline const std::filesystem::path& EmptyFolder() {
  const ProcessFolder& folder = TheProcessFolder();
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
