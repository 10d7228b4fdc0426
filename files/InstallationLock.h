// One planner at a time on an installation: an advisory lock on SKYPLOT.LCK in the
// installation folder, held for as long as the lock object lives. A second program on the
// same folder finds it taken and leaves the files alone, so that two sessions never count
// the same records and write their new ones over each other's.
#pragma once

#include <filesystem>
#include <string>

namespace skyplot {

inline constexpr char kInstallationLockName[] = "SKYPLOT.LCK";

// Who holds an installation's lock, as the holder wrote it into the lock file: so that a
// session refused is told whom it waits for.
enum class LockHolder { Unknown, Planner, Import };

class InstallationLock {
 public:
  InstallationLock() = default;
  InstallationLock(const InstallationLock&) = delete;
  InstallationLock& operator=(const InstallationLock&) = delete;
  ~InstallationLock();

  // Takes the lock of `folder` without waiting: true when this object now holds it, false
  // when another holds it. The lock file is made when missing; where the folder may not be
  // written and the file is not there, the folder itself is locked. A lock that cannot be
  // had for any other reason is passed over: it guards against a second session, it must
  // not keep a pilot from the first.
  // Where the file can be written, the lock file then names `as` for a session refused.
  bool TryTake(const std::filesystem::path& folder, LockHolder as = LockHolder::Planner);
  void Release();

  // Who holds the lock of `folder`, as its lock file says; Unknown where it says nothing (a
  // read-only installation, a program of before the note).
  static LockHolder HolderOf(const std::filesystem::path& folder);

 private:
  int fd_ = -1;
};

// Who holds the lock of `folder` and what to do, for a command's refusal: "the planner is
// running on DIR; end it first", "an import is running on DIR; wait for it to end", or,
// where the lock file does not say, "another session is using DIR; end it first".
std::string InstallationInUse(const std::filesystem::path& folder);

}  // namespace skyplot
