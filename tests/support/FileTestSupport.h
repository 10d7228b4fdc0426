// Helpers for tests that touch files: a fresh folder removed afterwards, raw file bytes in
// and out, a disk that fills up, and the check that a step fails with one error code.
#pragma once

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "core/Error.h"

namespace skyplot::testing {

class TempDir {
 public:
  // A folder of its own whatever was left before: a name made from the process number could
  // meet one another user's run left behind, which this user may not remove.
  TempDir() {
    std::string name = (std::filesystem::temp_directory_path() / "skyplot-test-XXXXXX").string();
    if (::mkdtemp(name.data()) == nullptr)
      throw std::filesystem::filesystem_error("no temporary folder", name,
                                              std::error_code(errno, std::generic_category()));
    path_ = name;
  }
  ~TempDir() {
    std::error_code ec;
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ec);
    std::filesystem::remove_all(path_, ec);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
};

inline void WriteBytes(const std::filesystem::path& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  ASSERT_TRUE(out.good()) << "could not write fixture " << path;
}

inline std::string ReadBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The names of what a folder holds, sorted: what a step left beside its files.
inline std::vector<std::string> FolderNames(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// Every file below a folder, by its path relative to the folder, with its bytes: a folder's
// state to hold against itself after a step that must not change it.
inline std::map<std::string, std::string> FolderFiles(const std::filesystem::path& dir) {
  std::map<std::string, std::string> files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(dir))
    if (entry.is_regular_file())
      files[entry.path().lexically_relative(dir).string()] = ReadBytes(entry.path());
  return files;
}

// Root ignores file modes, so permission cases cannot be shown when running as root.
inline bool RunningAsRoot() {
  return ::geteuid() == 0;
}

// A disk that fills up at `bytes` for as long as it lives: writes of this process that would
// take a file past that length stop there, the part below it written (the file size limit,
// its signal ignored), as a full disk stops a write half-way.
class DiskFullAt {
 public:
  explicit DiskFullAt(rlim_t bytes) {
    ::getrlimit(RLIMIT_FSIZE, &before_);
    signal_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = before_;
    limit.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &limit);
  }
  DiskFullAt(const DiskFullAt&) = delete;
  DiskFullAt& operator=(const DiskFullAt&) = delete;
  ~DiskFullAt() {
    ::setrlimit(RLIMIT_FSIZE, &before_);
    std::signal(SIGXFSZ, signal_);
  }

 private:
  rlimit before_{};
  void (*signal_)(int) = SIG_DFL;
};

// Runs `step` in a child process as a user who owns none of the test's files (nobody, when
// the tests run as root and so would ignore file modes) and returns its exit status, or -1
// when it did not exit. The step reports through its result alone.
template <class Step>
int ExitStatusAsAnotherUser(Step&& step) {
  const pid_t child = ::fork();
  if (child == 0) {
    constexpr uid_t kNobody = 65534;
    if (RunningAsRoot() && (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)) ::_exit(100);
    ::_exit(step());
  }
  int status = 0;
  if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

// Runs `step` and checks that it throws a SkyError with `code`.
template <class Step>
void ExpectSkyError(ErrorCode code, Step&& step) {
  try {
    step();
    ADD_FAILURE() << "expected error " << static_cast<int>(code) << ", but the step succeeded";
  } catch (const SkyError& e) {
    EXPECT_EQ(static_cast<int>(e.code), static_cast<int>(code)) << e.what();
  }
}

}  // namespace skyplot::testing
