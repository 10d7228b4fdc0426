/*
 * Holds an exclusive flock through the descriptor in fd_, so the lock lasts until Release or the
 * destructor closes it.
 */
#include "files/InstallationLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

namespace skyplot {

namespace {

int OpenRetried(const char* path, int flags, mode_t mode = 0) {
  int fd = -1;
  do {
    fd = ::open(path, flags | O_CLOEXEC, mode);
  } while (fd < 0 && errno == EINTR);
  return fd;
}

}  // namespace

InstallationLock::~InstallationLock() {
  Release();
}

bool InstallationLock::TryTake(const std::filesystem::path& folder) {
  // An flock belongs to its open file, so a lock this object still held on the same folder would
  // refuse the new descriptor.
  Release();
  const std::string file = (folder / kInstallationLockName).string();
  int fd = OpenRetried(file.c_str(), O_RDWR | O_CREAT, 0666);
  // flock needs no write access: a read-only installation locks its file, or its folder.
  if (fd < 0) fd = OpenRetried(file.c_str(), O_RDONLY);
  if (fd < 0) fd = OpenRetried(folder.c_str(), O_RDONLY | O_DIRECTORY);
  if (fd < 0) return true;
  int taken = 0;
  do {
    taken = ::flock(fd, LOCK_EX | LOCK_NB);
  } while (taken != 0 && errno == EINTR);
  if (taken != 0) {
    // Read errno before close, which may overwrite it and make a held lock look like another
    // failure.
    const bool held = errno == EWOULDBLOCK;
    ::close(fd);
    return !held;
  }
  fd_ = fd;
  return true;
}

void InstallationLock::Release() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

}  // namespace skyplot
