/*
 * Keeps two sessions off one installation folder with a non-blocking flock, whose descriptor is
 * kept in fd_ until Release closes it. TryTake locks first and writes its note afterwards, so a
 * refused session leaves the holder's note alone. InstallationInUse reads that note through
 * HolderOf to word the refusal.
 */
#include "files/InstallationLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace skyplot {

namespace {

int OpenRetried(const char* path, int flags, mode_t mode = 0) {
  int fd = -1;
  do {
    // O_CLOEXEC keeps the descriptor out of programs started by exec, which would otherwise hold
    // the lock on after Release.
    fd = ::open(path, flags | O_CLOEXEC, mode);
  } while (fd < 0 && errno == EINTR);
  return fd;
}

constexpr char kPlannerNote[] = "planner\n";
constexpr char kImportNote[] = "import\n";

// The holder's note in the lock file it holds; a file that cannot be written is left as
// it is, the lock being what counts.
void WriteNote(int fd, LockHolder as) {
  const char* note = as == LockHolder::Import ? kImportNote : kPlannerNote;
  const size_t length = std::strlen(note);
  // Emptied first because HolderOf compares the whole text: "import\n" over "planner\n" would
  // leave an eighth byte and match neither.
  if (::ftruncate(fd, 0) != 0) return;
  ssize_t written = 0;
  do {
    written = ::pwrite(fd, note, length, 0);
  } while (written < 0 && errno == EINTR);
}

}  // namespace

InstallationLock::~InstallationLock() {
  Release();
}

bool InstallationLock::TryTake(const std::filesystem::path& folder, LockHolder as) {
  // A flock belongs to its open file, so this object's earlier lock on the same folder would
  // refuse the new one.
  Release();
  const std::string file = (folder / kInstallationLockName).string();
  int fd = OpenRetried(file.c_str(), O_RDWR | O_CREAT, 0666);
  const bool writable = fd >= 0;
  // flock needs no write access: a read-only installation locks its file, or its folder.
  if (fd < 0) fd = OpenRetried(file.c_str(), O_RDONLY);
  if (fd < 0) fd = OpenRetried(folder.c_str(), O_RDONLY | O_DIRECTORY);
  if (fd < 0) return true;
  int taken = 0;
  do {
    taken = ::flock(fd, LOCK_EX | LOCK_NB);
  } while (taken != 0 && errno == EINTR);
  if (taken != 0) {
    // Read before close, which may change errno.
    const bool held = errno == EWOULDBLOCK;
    ::close(fd);
    return !held;
  }
  fd_ = fd;
  if (writable) WriteNote(fd, as);
  return true;
}

LockHolder InstallationLock::HolderOf(const std::filesystem::path& folder) {
  const int fd = OpenRetried((folder / kInstallationLockName).c_str(), O_RDONLY);
  if (fd < 0) return LockHolder::Unknown;
  // One byte more than is read, so the note stays zero-terminated for strcmp.
  char note[16] = {};
  ssize_t got = 0;
  do {
    got = ::pread(fd, note, sizeof note - 1, 0);
  } while (got < 0 && errno == EINTR);
  ::close(fd);
  if (got <= 0) return LockHolder::Unknown;
  if (std::strcmp(note, kImportNote) == 0) return LockHolder::Import;
  if (std::strcmp(note, kPlannerNote) == 0) return LockHolder::Planner;
  return LockHolder::Unknown;
}

void InstallationLock::Release() {
  // Closing gives up the lock; the file and its note remain, so a note alone does not prove a
  // holder.
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

std::string InstallationInUse(const std::filesystem::path& folder) {
  const std::string shown = folder.string();
  switch (InstallationLock::HolderOf(folder)) {
    case LockHolder::Planner:
      return "the planner is running on " + shown + "; end it first";
    case LockHolder::Import:
      return "an import is running on " + shown + "; wait for it to end";
    case LockHolder::Unknown:
      break;
  }
  return "another session (the planner or an import) is using " + shown + "; end it first";
}

}  // namespace skyplot
