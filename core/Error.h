// Every failure of a platform operation is one SkyError carrying the error code that the
// program-wide error trap understands; errno and printer failures are mapped onto those codes.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

namespace skyplot {

enum class ErrorCode : int16_t {
  IllegalFunctionCall = 5,
  Overflow = 6,
  SubscriptOutOfRange = 9,
  DivisionByZero = 11,
  TypeMismatch = 13,
  DeviceTimeout = 24,
  DeviceFault = 25,
  OutOfPaper = 27,
  BadFileNumber = 52,
  FileNotFound = 53,
  BadFileMode = 54,
  FileAlreadyOpen = 55,
  DeviceIOError = 57,
  DiskFull = 61,
  InputPastEnd = 62,
  BadRecordNumber = 63,
  BadFileName = 64,
  TooManyFiles = 67,
  DeviceUnavailable = 68,
  PermissionDenied = 70,
  DiskNotReady = 71,
  DiskMediaError = 72,
  PathFileAccessError = 75,
  PathNotFound = 76,
};

struct SkyError : std::runtime_error {
  SkyError(ErrorCode c, const std::string& detail) : std::runtime_error(detail), code(c) {}
  ErrorCode code;
};

[[noreturn]] void Fail(ErrorCode code, const std::string& detail);

// Maps a system errno onto the trap's codes (ENOENT 53, EACCES 70, ENOSPC 61, ENOTDIR 76 ...).
ErrorCode ErrorCodeFromErrno(int err);

// Throws the SkyError for errno `err` met while working on `path`.
[[noreturn]] void FailFromErrno(int err, const std::string& path);

}  // namespace skyplot
