// Files replaced whole: a staged file leaves the target alone until it is renamed into place,
// the index pair is replaced together or not at all, and the temporary files a killed save
// left behind are removed at the next start; pipes and devices are written in place.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <utility>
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

using testing::FolderNames;
using testing::IndexFileBytes;
using testing::ReadBytes;
using testing::TempDir;
using testing::WriteBytes;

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
    EXPECT_EQ(FolderNames(dir.path()).size(), 2u) << "the new bytes wait beside the target";
  }
  // Never committed: the old file stays and nothing else is left.
  EXPECT_EQ(ReadBytes(dir / "PLANE.DAT"), " 1 \r\n");
  EXPECT_EQ(FolderNames(dir.path()), std::vector<std::string>{"PLANE.DAT"});

  StagedFile file;
  file.Stage(dir / "PLANE.DAT", " 3 \r\n");
  file.Commit();
  EXPECT_FALSE(file.Staged());
  EXPECT_EQ(ReadBytes(dir / "PLANE.DAT"), " 3 \r\n");
  EXPECT_EQ(FolderNames(dir.path()), std::vector<std::string>{"PLANE.DAT"});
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
  EXPECT_EQ(FolderNames(dir.path()), (std::vector<std::string>{"INDEX1.IDX", "INDEX2.IDX"}));

  // A folder put in the way of the second file after it was staged: the rename fails, and
  // its staged file goes.
  name.Stage(dir / "INDEX1.IDX", "newer name");
  ident.Stage(dir / "INDEX2.IDX", "newer ident");
  std::filesystem::remove(dir / "INDEX2.IDX");
  std::filesystem::create_directory(dir / "INDEX2.IDX");
  WriteBytes(dir / "INDEX2.IDX" / "keep", "x");
  EXPECT_THROW(CommitTogether(name, ident), SkyError);
  EXPECT_EQ(FolderNames(dir.path()), (std::vector<std::string>{"INDEX1.IDX", "INDEX2.IDX"}));
  EXPECT_EQ(ReadBytes(dir / "INDEX2.IDX" / "keep"), "x");
}

// The reading end of a pipe, opened before anything is written so that a writer finds its
// reader at once; Drain gives what was written (a little: the pipe holds it) up to the close.
class PipeReader {
 public:
  explicit PipeReader(const std::filesystem::path& fifo)
      : fd_(::open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)) {}
  ~PipeReader() {
    if (fd_ >= 0) ::close(fd_);
  }
  PipeReader(const PipeReader&) = delete;
  PipeReader& operator=(const PipeReader&) = delete;
  std::string Drain() const {
    std::string got;
    char buffer[4096];
    for (ssize_t n; (n = ::read(fd_, buffer, sizeof buffer)) > 0;)
      got.append(buffer, static_cast<size_t>(n));
    return got;
  }

 private:
  int fd_;
};

mode_t TypeOf(const std::filesystem::path& path, bool followLink = true) {
  struct stat info {};
  const int got = followLink ? ::stat(path.c_str(), &info) : ::lstat(path.c_str(), &info);
  return got == 0 ? info.st_mode & S_IFMT : 0;
}

// A pipe or a character device (a serial port to a GPS) is written in place: renamed over, the
// reader would get nothing and the node would become a plain file. Anything else that is not a
// file is refused and stays as it was.
TEST(FileReplaceTest, PipesAndDevicesAreWrittenInPlaceOtherNodesRefused) {
  TempDir dir;
  ASSERT_EQ(::mkfifo((dir / "route.nmea").c_str(), 0600), 0);
  PipeReader reader(dir / "route.nmea");
  WriteFileAtomically(dir / "route.nmea", "$GPWPL,4735.30,N\r\n");
  EXPECT_EQ(reader.Drain(), "$GPWPL,4735.30,N\r\n");
  EXPECT_EQ(TypeOf(dir / "route.nmea"), S_IFIFO);

  // A device node of the test's own where it may make one (root); else the null device,
  // which a user who is not root cannot replace whatever the program does.
  std::filesystem::path device = "/dev/null";
  if (testing::RunningAsRoot()) {
    device = dir / "null";
    if (::mknod(device.c_str(), S_IFCHR | 0666, makedev(1, 3)) != 0)
      GTEST_SKIP() << "no device node can be made here";
  }
  std::filesystem::create_symlink(device, dir / "GPS");
  for (const std::filesystem::path& target : {dir / "GPS", device}) {
    SCOPED_TRACE(target.string());
    WriteFileAtomically(target, "$GPRTE,1,1,c,ROUTE\r\n");
    EXPECT_EQ(TypeOf(device), S_IFCHR);
    EXPECT_EQ(TypeOf(dir / "GPS", false), S_IFLNK);
  }

  std::filesystem::create_directory(dir / "INIT.DAT");
  const int socket = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  const std::string socketPath = (dir / "PLANE.DAT").string();
  ASSERT_LT(socketPath.size(), sizeof address.sun_path);
  std::copy(socketPath.begin(), socketPath.end(), address.sun_path);
  ASSERT_EQ(::bind(socket, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  ::close(socket);
  struct Refused {
    const char* name;
    mode_t type;
  } refused[] = {{"INIT.DAT", S_IFDIR}, {"PLANE.DAT", S_IFSOCK}};
  for (const Refused& c : refused) {
    SCOPED_TRACE(c.name);
    testing::ExpectSkyError(ErrorCode::PathFileAccessError,
                            [&] { WriteFileAtomically(dir / c.name, "new"); });
    EXPECT_EQ(TypeOf(dir / c.name), c.type);
  }
  std::vector<std::string> left = {"GPS", "INIT.DAT", "PLANE.DAT", "route.nmea"};
  if (testing::RunningAsRoot()) left.insert(left.begin() + 3, "null");
  EXPECT_EQ(FolderNames(dir.path()), left) << "no temporary file beside them";
}

// What a stop-signal handler does while a save is under way: the file being written goes.
TEST(FileReplaceTest, PendingTemporariesAreRemovedForASignalHandler) {
  TempDir dir;
  WriteBytes(dir / "INIT.DAT", "old");
  StagedFile file;
  file.Stage(dir / "INIT.DAT", "new");
  RemovePendingTemporaries();
  EXPECT_EQ(FolderNames(dir.path()), std::vector<std::string>{"INIT.DAT"});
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
      {".PLANE.DAT.tmp1-0-0", true},  // process 1 lives, but its number was another's once
      {"INIT.DAT.tmp" + dead + "-0-0", false},  // not hidden: not ours
      {".INIT.DAT.tmp" + dead + "-0", false},   // a number short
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

// A kill between the two renames of a pair leaves its journal: the next holder of the lock
// finishes the pair from it, so the name and identifier indexes always come from one save,
// whatever became of the process number (after a reboot it may be anybody's).
TEST(FileReplaceTest, APairCutInTwoIsFinishedFromItsJournal) {
  const std::string dead = std::to_string(EndedProcess());
  struct Case {
    const char* what;
    std::string owner;   // the process number of the journal and the staged files
    bool nameRenamed;    // the first rename was done before the kill
    std::string middle;  // the journal's text between the two names
    std::string end;     // and after the second
    const char* nameAfter;
    const char* identAfter;
  } cases[] = {
      {"between the renames", dead, true, "\n", "\n", "new name", "new ident"},
      {"before the first rename", dead, false, "\n", "\n", "new name", "new ident"},
      {"a live process number", "1", true, "\n", "\n", "new name", "new ident"},
      {"this process's own number", std::to_string(::getpid()), false, "\n", "\n", "new name",
       "new ident"},
      {"journal cut short", dead, false, "\n", "", "old name", "old ident"},
      {"a name with a slash", dead, false, "\nB/", "\n", "old name", "old ident"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string name = ".INDEX1.IDX.tmp" + c.owner + "-0-0";
    const std::string ident = ".INDEX2.IDX.tmp" + c.owner + "-1-0";
    TempDir dir;
    WriteBytes(dir / "INDEX1.IDX", c.nameRenamed ? "new name" : "old name");
    WriteBytes(dir / "INDEX2.IDX", "old ident");
    if (!c.nameRenamed) WriteBytes(dir / name, "new name");
    WriteBytes(dir / ident, "new ident");
    WriteBytes(dir / (".INDEX1.IDX.pair" + c.owner), name + c.middle + ident + c.end);
    RemoveStaleTemporaries(dir.path());
    EXPECT_EQ(ReadBytes(dir / "INDEX1.IDX"), c.nameAfter);
    EXPECT_EQ(ReadBytes(dir / "INDEX2.IDX"), c.identAfter);
    EXPECT_EQ(FolderNames(dir.path()), (std::vector<std::string>{"INDEX1.IDX", "INDEX2.IDX"}));
  }
  // A journal naming a staged file of another process is no journal of a set: rolled back.
  TempDir dir;
  WriteBytes(dir / "INDEX1.IDX", "old name");
  WriteBytes(dir / "INDEX2.IDX", "old ident");
  WriteBytes(dir / ".INDEX2.IDX.tmp1-1-0", "new ident");
  WriteBytes(dir / (".INDEX1.IDX.pair" + dead), ".INDEX2.IDX.tmp1-1-0\n");
  RemoveStaleTemporaries(dir.path());
  EXPECT_EQ(ReadBytes(dir / "INDEX2.IDX"), "old ident");
  EXPECT_EQ(FolderNames(dir.path()), (std::vector<std::string>{"INDEX1.IDX", "INDEX2.IDX"}));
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
  // 310: the name index's save, which refuses a folder before anything is renamed.
  EXPECT_TRUE(testing::RowHas(fx.terminal.Frames()[0], 1,
                              "ERROR NUMBER  75  LINE NUMBER  310 ENTER TO CONTINUE?"))
      << testing::Trimmed(fx.terminal.Frames()[0], 1);
  EXPECT_EQ(FolderNames(fx.dir.path()), (std::vector<std::string>{"INDEX1.IDX", "INDEX2.IDX"}));

  // Both replaceable: both replaced.
  std::filesystem::remove(fx.Data("INDEX1.IDX"));
  SaveIndexes(fx.state, FacilityKind::Waypoint);
  EXPECT_EQ(fx.FileBytes("INDEX1.IDX"), IndexFileBytes({7, 8}));
  EXPECT_EQ(fx.FileBytes("INDEX2.IDX"), IndexFileBytes({7, 8}));
}

}  // namespace
}  // namespace skyplot
