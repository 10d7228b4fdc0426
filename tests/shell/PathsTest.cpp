// No text from a file or a field names a file outside the installation folder and its drive
// folders: a file name is one plain name, and a data drive is a letter and a colon.
#include <gtest/gtest.h>

#include <string>

#include "shell/ProgramState.h"
#include "shell/Settings.h"
#include "terminal/Platform.h"
#include "tests/support/FileTestSupport.h"

namespace skyplot {
namespace {

using namespace std::string_literals;

TEST(PathsTest, OnlyPlainFileNamesAreFilesOfAFolder) {
  const std::filesystem::path folder = "/inst";
  EXPECT_EQ(FileInFolder(folder, "INIT.DAT"), "/inst/INIT.DAT");
  EXPECT_EQ(FileInFolder(folder, "SEA PDX.FIL"), "/inst/SEA PDX.FIL");
  EXPECT_EQ(FileInFolder(folder, "..FIL"), "/inst/..FIL");  // dots inside a name are a name
  for (const std::string& name : {""s, "."s, ".."s, "/etc/passwd"s, "../SEAPDX.FIL"s,
                                  "A/../../X.FIL"s, "SEA/"s, "INIT.DAT\0/../x"s}) {
    SCOPED_TRACE(name);
    testing::ExpectSkyError(ErrorCode::BadFileName, [&] { FileInFolder(folder, name); });
  }
}

TEST(PathsTest, ADataDriveIsALetterAndAColonAndNothingElse) {
  Platform platform;
  platform.workDir = "/inst";
  ProgramState state(platform);
  struct Case {
    std::string drive;
    std::string path;  // empty: bad file name
  } cases[] = {
      {"", "/inst/AIRPORT.DAT"},
      {"B:", "/inst/B/AIRPORT.DAT"},
      {"b:", "/inst/B/AIRPORT.DAT"},
      {"Z:", "/inst/Z/AIRPORT.DAT"},
      {"..", ""},
      {"/:", ""},
      {".:", ""},
      {"B:/", ""},
      {"/tmp", ""},
      {"\xC4:", ""},  // a letter in some code pages, not a drive
      {"1:", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.drive);
    state.settings.dataDrive = c.drive;
    if (c.path.empty()) {
      testing::ExpectSkyError(ErrorCode::BadFileName, [&] { DataPath(state, "AIRPORT.DAT"); });
    } else {
      EXPECT_EQ(DataPath(state, "AIRPORT.DAT"), c.path);
    }
  }
  state.settings.dataDrive = "B:";
  testing::ExpectSkyError(ErrorCode::BadFileName, [&] { DataPath(state, "../INIT.DAT"); });
}

}  // namespace
}  // namespace skyplot
