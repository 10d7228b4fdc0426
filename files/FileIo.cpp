/*
 * Wraps raw POSIX calls into steps that either finish or throw. Reads, writes and syncs
 * interrupted by a signal are retried, short transfers continue where they stopped, and other
 * errors go through FailOnPath, which picks the error code; SyncFolderOf and RemoveFile answer
 * with a bool instead. Completed writes, syncs and removals are then told to one process-wide
 * observer, a plain pointer without a lock. A descriptor passed in stays the caller's to close,
 * also when a step throws.
 */
#include "files/FileIo.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <system_error>

#include "core/Error.h"

namespace skyplot::fileio {

namespace {

DiskStepObserver gObserver = nullptr;

void Observed(DiskStep step, const std::filesystem::path& path) noexcept {
  if (gObserver != nullptr) gObserver(step, path);
}

}  // namespace

void ObserveDiskSteps(DiskStepObserver observer) noexcept {
  gObserver = observer;
}

void FailOnPath(int err, const std::filesystem::path& path) {
  if (err == ENOENT) {
    std::filesystem::path parent = path.parent_path();
    std::error_code ec;
    // An empty parent means a bare name, so the folder test is skipped. With `ec`, a folder that
    // cannot be examined counts as missing instead of throwing a second kind of exception.
    if (!parent.empty() && !std::filesystem::is_directory(parent, ec))
      Fail(ErrorCode::PathNotFound, path.string() + ": no such folder");
  }
  FailFromErrno(err, path.string());
}

int OpenOrFail(const std::filesystem::path& path, int flags, mode_t mode) {
  for (;;) {
    int fd = ::open(path.c_str(), flags | O_CLOEXEC, mode);
    if (fd >= 0) return fd;
    if (errno != EINTR) FailOnPath(errno, path);
  }
}

void CloseQuietly(int fd) noexcept {
  if (fd >= 0) ::close(fd);
}

std::string ReadUpTo(int fd, size_t limit, const std::filesystem::path& path) {
  std::string out;
  char chunk[65536];
  while (out.size() < limit) {
    // With a limit of 100000, the first read asks for 65536 bytes and, if that is filled, the next
    // for 34464, so the result cannot pass the limit.
    size_t want = std::min(sizeof chunk, limit - out.size());
    ssize_t got = ::read(fd, chunk, want);
    if (got < 0) {
      if (errno == EINTR) continue;
      FailOnPath(errno, path);
    }
    if (got == 0) break;
    out.append(chunk, static_cast<size_t>(got));
  }
  return out;
}

std::string ReadToEnd(int fd, const std::filesystem::path& path) {
  const off_t position = ::lseek(fd, 0, SEEK_CUR);
  const int64_t length = LengthOf(fd, path);
  // A pipe has no position: lseek gives -1, `left` becomes 0 and the buffer grows from one byte.
  const int64_t left = position < 0 ? 0 : std::max<int64_t>(length - position, 0);
  // One byte more than the file holds, so that a file that grew shows it at once.
  std::string out(static_cast<size_t>(left) + 1, '\0');
  size_t filled = 0;
  for (;;) {
    // A full buffer must grow before the read, as asking for zero bytes would return 0 and pass
    // for the end of the file.
    if (filled == out.size()) out.resize(out.size() * 2);
    ssize_t got = ::read(fd, out.data() + filled, out.size() - filled);
    if (got < 0) {
      if (errno == EINTR) continue;
      FailOnPath(errno, path);
    }
    if (got == 0) break;
    filled += static_cast<size_t>(got);
  }
  out.resize(filled);
  return out;
}

size_t ReadAt(int fd, int64_t offset, char* buffer, size_t n, const std::filesystem::path& path) {
  size_t done = 0;
  while (done < n) {
    ssize_t got = ::pread(fd, buffer + done, n - done, offset + static_cast<off_t>(done));
    if (got < 0) {
      if (errno == EINTR) continue;
      FailOnPath(errno, path);
    }
    if (got == 0) break;
    done += static_cast<size_t>(got);
  }
  return done;
}

void WriteAll(int fd, std::string_view bytes, const std::filesystem::path& path) {
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t put = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (put < 0) {
      if (errno == EINTR) continue;
      FailOnPath(errno, path);
    }
    if (put == 0) FailOnPath(ENOSPC, path);
    done += static_cast<size_t>(put);
  }
  // Told once per call, after the last byte, however many short writes it took.
  Observed(DiskStep::Write, path);
}

void WriteAllAt(int fd, int64_t offset, std::string_view bytes, const std::filesystem::path& path) {
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t put =
        ::pwrite(fd, bytes.data() + done, bytes.size() - done, offset + static_cast<off_t>(done));
    if (put < 0) {
      if (errno == EINTR) continue;
      FailOnPath(errno, path);
    }
    // A write that moves nothing would loop for ever; the device is full in all but name.
    if (put == 0) FailOnPath(ENOSPC, path);
    done += static_cast<size_t>(put);
  }
  Observed(DiskStep::Write, path);
}

int64_t LengthOf(int fd, const std::filesystem::path& path) {
  struct stat st {};
  if (::fstat(fd, &st) != 0) FailOnPath(errno, path);
  return static_cast<int64_t>(st.st_size);
}

void SyncOrFail(int fd, const std::filesystem::path& path) {
  while (::fsync(fd) != 0) {
    if (errno != EINTR) FailOnPath(errno, path);
  }
  Observed(DiskStep::Sync, path);
}

bool SyncFolderOf(const std::filesystem::path& path) noexcept {
  std::filesystem::path folder = path.parent_path();
  // A bare name has no parent part; its folder is the working directory.
  if (folder.empty()) folder = ".";
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  int synced = 0;
  while ((synced = ::fsync(fd)) != 0 && errno == EINTR) {
  }
  ::close(fd);
  if (synced != 0) return false;
  Observed(DiskStep::Sync, folder);
  return true;
}

bool RemoveFile(const std::filesystem::path& path) noexcept {
  // A file already gone counts as removed, but the observer hears nothing, as the disk did not
  // change.
  if (::unlink(path.c_str()) != 0) return errno == ENOENT;
  Observed(DiskStep::Remove, path);
  return true;
}

}  // namespace skyplot::fileio
