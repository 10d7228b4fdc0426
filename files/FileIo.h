// The few POSIX file steps the text, record and image files share: opening with the right
// error code, reading and writing whole buffers through short transfers and signals, and
// closing without losing the first error. Internal to the console layer.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace skyplot::fileio {

// Throws the SkyError for errno `err` met on `path`. A missing file in a folder that does not
// exist is "path not found" (76), as a missing data drive folder should read to the pilot.
[[noreturn]] void FailOnPath(int err, const std::filesystem::path& path);

// open(2) with O_CLOEXEC, retried on EINTR; throws the mapped SkyError on failure.
int OpenOrFail(const std::filesystem::path& path, int flags, mode_t mode = 0666);

// Closes `fd`, ignoring errors: for paths that are already failing or only read.
void CloseQuietly(int fd) noexcept;

// Reads from the current position until `limit` bytes or the end of the file.
std::string ReadUpTo(int fd, size_t limit, const std::filesystem::path& path);

// Reads from the current position to the end of the file: one read into a buffer sized from
// the file's length, and more only when the file has grown meanwhile.
std::string ReadToEnd(int fd, const std::filesystem::path& path);

// Reads up to `n` bytes at `offset`; returns how many the file held there.
size_t ReadAt(int fd, int64_t offset, char* buffer, size_t n, const std::filesystem::path& path);

// Writes all of `bytes` at the current position, for a pipe or a device (short writes
// continued).
void WriteAll(int fd, std::string_view bytes, const std::filesystem::path& path);

// Writes all of `bytes` at `offset` (short writes continued).
void WriteAllAt(int fd, int64_t offset, std::string_view bytes, const std::filesystem::path& path);

// The file's length in bytes.
int64_t LengthOf(int fd, const std::filesystem::path& path);

// Asks the disk to keep what was written to `fd` (fsync, retried on EINTR); throws the mapped
// SkyError when it cannot.
void SyncOrFail(int fd, const std::filesystem::path& path);
// The same for the folder that holds `path`, so that a file made or renamed in it stays;
// quietly, as the file's own bytes are already kept. False when the folder was not synced.
bool SyncFolderOf(const std::filesystem::path& path) noexcept;
// Removes the file, if there; false when it could not be removed.
bool RemoveFile(const std::filesystem::path& path) noexcept;

// The steps by which a file reaches the disk, as WriteAllAt, WriteAll, SyncOrFail,
// SyncFolderOf and RemoveFile take them: for a test that shows the order a store keeps
// (what is on the disk before what) without a power cut. `observer` hears each step that
// succeeded, with its path (the folder's for a folder sync); nullptr stops it. Not for use
// while steps run on other threads.
enum class DiskStep { Write, Sync, Remove };
using DiskStepObserver = void (*)(DiskStep step, const std::filesystem::path& path);
void ObserveDiskSteps(DiskStepObserver observer) noexcept;

}  // namespace skyplot::fileio
