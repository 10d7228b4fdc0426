// Files replaced whole: a staged file leaves the target alone until it is renamed into place,
// the index pair is replaced together or not at all, and the temporary files a killed save
// left behind are removed at the next start.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "app/Program.h"
#include "facilities/Indexes.h"
#include "files/FileReplace.h"
#include "tests/support/FacilityFixtures.h"
#include "tests/support/FileTestSupport.h"
#include "tests/support/ProgramFixture.h"
#include "tests/support/ScreenText.h"

namespace skyplot {
namespace {

using testing::IndexFileBytes;
using testing::ReadBytes;
using testing::TempDir;
using testing::WriteBytes;

std::vector<std::string> Names(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// The id of a process that has ended and been reaped: no process owns it now.
pid_t EndedProcess() {
  const pid_t child = ::fork();
  if (child == 0) ::_exit(0);
  ::waitpid(child, nullptr, 0);
  return child;
}

TEST(FileReplaceTest, AStagedFileReplacesItsTargetOnlyWhenCommitted) {
  TempDir dir;
  WriteBytes(dir / "PLANE.DAT", " 1 \r\n");
  {
    StagedFile file;
    file.Stage(dir / "PLANE.DAT", " 2 \r\n");
    EXPECT_TRUE(file.Staged());
    EXPECT_EQ(ReadBytes(dir / "PLANE.DAT"), " 1 \r\n");
    EXPECT_EQ(Names(dir.path()).size(), 2u) << "the new bytes wait beside the target";
  }
  // Never committed: the old file stays and nothing else is left.
  EXPECT_EQ(ReadBytes(dir / "PLANE.DAT"), " 1 \r\n");
  EXPECT_EQ(Names(dir.path()), std::vector<std::string>{"PLANE.DAT"});

  StagedFile file;
  file.Stage(dir / "PLANE.DAT", " 3 \r\n");
  file.Commit();
  EXPECT_FALSE(file.Staged());
  EXPECT_EQ(ReadBytes(dir / "PLANE.DAT"), " 3 \r\n");
  EXPECT_EQ(Names(dir.path()), std::vector<std::string>{"PLANE.DAT"});
}

TEST(FileReplaceTest, APairIsRenamedTogetherAndAFailedRenameLeavesNoTemporary) {
  TempDir dir;
  WriteBytes(dir / "INDEX1.IDX", "old name");
  WriteBytes(dir / "INDEX2.IDX", "old ident");
  StagedFile name;
  StagedFile ident;
  name.Stage(dir / "INDEX1.IDX", "new name");
  ident.Stage(dir / "INDEX2.IDX", "new ident");
  CommitTogether(name, ident);
  EXPECT_EQ(ReadBytes(dir / "INDEX1.IDX"), "new name");
  EXPECT_EQ(ReadBytes(dir / "INDEX2.IDX"), "new ident");
  EXPECT_EQ(Names(dir.path()), (std::vector<std::string>{"INDEX1.IDX", "INDEX2.IDX"}));

  // A folder in the way of the second file: the rename fails, and its staged file goes.
  std::filesystem::remove(dir / "INDEX2.IDX");
  std::filesystem::create_directory(dir / "INDEX2.IDX");
  WriteBytes(dir / "INDEX2.IDX" / "keep", "x");
  name.Stage(dir / "INDEX1.IDX", "newer name");
  ident.Stage(dir / "INDEX2.IDX", "newer ident");
  EXPECT_THROW(CommitTogether(name, ident), SkyError);
  EXPECT_EQ(Names(dir.path()), (std::vector<std::string>{"INDEX1.IDX", "INDEX2.IDX"}));
  EXPECT_EQ(ReadBytes(dir / "INDEX2.IDX" / "keep"), "x");
}

// What a stop-signal handler does while a save is under way: the file being written goes.
TEST(FileReplaceTest, PendingTemporariesAreRemovedForASignalHandler) {
  TempDir dir;
  WriteBytes(dir / "INIT.DAT", "old");
  StagedFile file;
  file.Stage(dir / "INIT.DAT", "new");
  RemovePendingTemporaries();
  EXPECT_EQ(Names(dir.path()), std::vector<std::string>{"INIT.DAT"});
  EXPECT_EQ(ReadBytes(dir / "INIT.DAT"), "old");
}

TEST(FileReplaceTest, StaleTemporariesOfOurNamingAreRemovedOthersStay) {
  const std::string dead = std::to_string(EndedProcess());
  const std::string mine = std::to_string(::getpid());
  struct Case {
    std::string name;
    bool removed;
  } cases[] = {
      {".INIT.DAT.tmp" + dead + "-0-0", true},
      {".INDEX1A.IDX.tmp" + dead + "-17-3", true},
      {".SEAPDX.FIL.tmp" + mine + "-4-0", true},  // this process saves nothing at start-up
      {".PLANE.DAT.tmp1-0-0", false},             // process 1 is alive: its save goes on
      {"INIT.DAT.tmp" + dead + "-0-0", false},    // not hidden: not ours
      {".INIT.DAT.tmp" + dead + "-0", false},     // a number short
      {".INIT.DAT.tmp" + dead + "-0-0x", false},
      {".INIT.DAT.tmpX-0-0", false},
      {".tmp" + dead + "-0-0", false},  // no file name before the mark
      {"INIT.DAT", false},
      {".profile", false},
  };
  TempDir dir;
  for (const Case& c : cases) WriteBytes(dir / c.name, "x");
  std::filesystem::create_directory(dir / (".AIRPORT.DAT.tmp" + dead + "-0-0"));
  RemoveStaleTemporaries(dir.path());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(std::filesystem::exists(dir / c.name), !c.removed);
  }
  EXPECT_TRUE(std::filesystem::is_directory(dir / (".AIRPORT.DAT.tmp" + dead + "-0-0")))
      << "only files are removed";
  RemoveStaleTemporaries(dir / "no such folder");  // nothing to do, and no failure
}

// A kill between the two renames of a pair leaves its journal: the next start finishes the
// pair from it, so the name and identifier indexes always come from one save.
TEST(FileReplaceTest, APairCutInTwoIsFinishedFromItsJournal) {
  const std::string dead = std::to_string(EndedProcess());
  const std::string name = ".INDEX1.IDX.tmp" + dead + "-0-0";
  const std::string ident = ".INDEX2.IDX.tmp" + dead + "-1-0";
  const std::string journal = ".INDEX1.IDX.pair" + dead;
  const std::string names = name + "\n" + ident + "\n";
  struct Case {
    const char* what;
    std::string journalName;
    std::string journalText;
    bool nameRenamed;  // the first rename was done before the kill
    const char* nameAfter;
    const char* identAfter;
    bool journalStays;
  } cases[] = {
      {"between the renames", journal, names, true, "new name", "new ident", false},
      {"before the first rename", journal, names, false, "new name", "new ident", false},
      {"journal cut short", journal, name + "\n" + ident, false, "old name", "old ident", false},
      {"a name with a slash", journal, name + "\nB/" + ident + "\n", false, "old name", "old ident",
       false},
      {"a staged file of another process", journal, name + "\n.INDEX2.IDX.tmp1-1-0\n", false,
       "old name", "old ident", false},
      {"the journal of a running copy", ".INDEX1.IDX.pair1", names, false, "old name", "old ident",
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    WriteBytes(dir / "INDEX1.IDX", c.nameRenamed ? "new name" : "old name");
    WriteBytes(dir / "INDEX2.IDX", "old ident");
    if (!c.nameRenamed) WriteBytes(dir / name, "new name");
    WriteBytes(dir / ident, "new ident");
    WriteBytes(dir / c.journalName, c.journalText);
    RemoveStaleTemporaries(dir.path());
    EXPECT_EQ(ReadBytes(dir / "INDEX1.IDX"), c.nameAfter);
    EXPECT_EQ(ReadBytes(dir / "INDEX2.IDX"), c.identAfter);
    std::vector<std::string> left = {"INDEX1.IDX", "INDEX2.IDX"};
    if (c.journalStays) left.insert(left.begin(), c.journalName);
    EXPECT_EQ(Names(dir.path()), left);
  }
}

TEST(FileReplaceTest, StartUpRemovesStaleTemporariesInTheInstallationAndDriveFolders) {
  testing::ProgramRun run;
  run.WriteStandardInstallation();
  const std::string dead = std::to_string(EndedProcess());
  run.install.Write(".INIT.DAT.tmp" + dead + "-0-0", "half");
  run.install.Write("B/.INDEX1.IDX.tmp" + dead + "-2-0", "half");
  run.install.Write("B/NOTES.TXT", "the pilot's");
  run.terminal.Press(EnterKey());  // welcome screen
  run.terminal.Press(CharKey('8'));
  EXPECT_EQ(RunProgram(run.platform), 0);
  EXPECT_FALSE(run.install.Exists(".INIT.DAT.tmp" + dead + "-0-0"));
  EXPECT_FALSE(run.install.Exists("B/.INDEX1.IDX.tmp" + dead + "-2-0"));
  EXPECT_EQ(run.install.Read("B/NOTES.TXT"), "the pilot's");
}

// A name index that cannot be replaced (a folder stands in its place): the identifier index
// keeps its old bytes too, so that the pair never comes from two different saves.
TEST(FileReplaceTest, SaveIndexesReplacesBothFilesOrNeither) {
  testing::FacilityFixture fx(2);
  std::filesystem::create_directory(fx.Data("INDEX1.IDX"));
  WriteBytes(fx.Data("INDEX2.IDX"), IndexFileBytes({1, 2}));
  fx.state.facilities.keys.name = {0, 7, 8};
  fx.state.facilities.keys.ident = {0, 7, 8};
  fx.terminal.Press(EnterKey());
  SaveIndexes(fx.state, FacilityKind::Waypoint);
  EXPECT_EQ(fx.FileBytes("INDEX2.IDX"), IndexFileBytes({1, 2}));
  ASSERT_EQ(fx.terminal.Frames().size(), 1u);
  // 311: the step that renames the pair into place.
  EXPECT_TRUE(testing::RowHas(fx.terminal.Frames()[0], 1, "LINE NUMBER  311 ENTER TO CONTINUE?"))
      << testing::Trimmed(fx.terminal.Frames()[0], 1);
  EXPECT_EQ(Names(fx.dir.path()), (std::vector<std::string>{"INDEX1.IDX", "INDEX2.IDX"}));

  // Both replaceable: both replaced.
  std::filesystem::remove(fx.Data("INDEX1.IDX"));
  SaveIndexes(fx.state, FacilityKind::Waypoint);
  EXPECT_EQ(fx.FileBytes("INDEX1.IDX"), IndexFileBytes({7, 8}));
  EXPECT_EQ(fx.FileBytes("INDEX2.IDX"), IndexFileBytes({7, 8}));
}

}  // namespace
}  // namespace skyplot
