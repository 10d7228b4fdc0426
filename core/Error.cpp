/*
 * Turns failures into thrown SkyErrors, with a code the caller picks or one derived from an errno
 * value, so one handler can catch both.
 */
#include "core/Error.h"

#include <cerrno>
#include <cstring>

namespace skyplot {

void Fail(ErrorCode code, const std::string& detail) {
  throw SkyError(code, detail);
}

ErrorCode ErrorCodeFromErrno(int err) {
  switch (err) {
    case ENOENT:
      return ErrorCode::FileNotFound;
    case ENOTDIR:
      return ErrorCode::PathNotFound;
    case EACCES:
    case EPERM:
    case EROFS:
    case ETXTBSY:
      return ErrorCode::PermissionDenied;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
      return ErrorCode::DiskFull;
    case EMFILE:
    case ENFILE:
      return ErrorCode::TooManyFiles;
    case EIO:
      return ErrorCode::DeviceIOError;
    case ENAMETOOLONG:
    case EINVAL:
      return ErrorCode::BadFileName;
    case ENXIO:
    case ENODEV:
      return ErrorCode::DeviceUnavailable;
    case EBADF:
      return ErrorCode::BadFileNumber;
    // An errno without a case, 0 included, still gets a code, so the mapping itself cannot fail.
    default:
      return ErrorCode::PathFileAccessError;
  }
}

void FailFromErrno(int err, const std::string& path) {
  // Taking errno as an argument keeps it unaffected by the string building here.
  throw SkyError(ErrorCodeFromErrno(err), path + ": " + std::strerror(err));
}

}  // namespace skyplot
