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

}  // namespace skyplot::fileio
