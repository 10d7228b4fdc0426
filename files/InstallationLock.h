// One planner at a time on an installation: an advisory lock on SKYPLOT.LCK in the
// installation folder, held for as long as the lock object lives. A second program on the
// same folder finds it taken and leaves the files alone, so that two sessions never count
// the same records and write their new ones over each other's.
#pragma once

#include <filesystem>

namespace skyplot {

inline constexpr char kInstallationLockName[] = "SKYPLOT.LCK";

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
  bool TryTake(const std::filesystem::path& folder);
  void Release();

 private:
  int fd_ = -1;
};

}  // namespace skyplot
