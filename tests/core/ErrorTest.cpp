// System failures as the error numbers the pilot sees.
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>

#include "core/Error.h"
#include "files/RecordFile.h"

namespace skyplot {
namespace {

TEST(ErrorTest, SystemFailuresMapOntoErrorNumbers) {
  struct Case {
    int err;
    int code;
  };
  const Case cases[] = {
      {ENOENT, 53},        // file not found
      {ENOTDIR, 76},       // path not found
      {EACCES, 70},        // permission denied
      {EROFS, 70},         // a read-only disk refuses like a protected file
      {ENOSPC, 61},        // disk full
      {EDQUOT, 61},        // over quota is a full disk to the pilot
      {EMFILE, 67},        // too many files
      {EIO, 57},           // device input/output error
      {ENAMETOOLONG, 64},  // bad file name
      {ENODEV, 68},        // device unavailable
      {EBADF, 52},         // a file that is not open
      {EISDIR, 75},        // a folder where a file should be: path or file access error
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.err);
    EXPECT_EQ(static_cast<int>(ErrorCodeFromErrno(c.err)), c.code);
  }
}

TEST(ErrorTest, AFullDiskIsErrorSixtyOne) {
  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full here";
  RecordFile file;
  try {
    file.Open("/dev/full", 43);
  } catch (const SkyError&) {
    GTEST_SKIP() << "/dev/full cannot be opened here";
  }
  try {
    file.Write(1, std::string(43, 'X'));
    ADD_FAILURE() << "the write to a full disk succeeded";
  } catch (const SkyError& e) {
    EXPECT_EQ(e.code, ErrorCode::DiskFull);
  }
}

}  // namespace
}  // namespace skyplot
