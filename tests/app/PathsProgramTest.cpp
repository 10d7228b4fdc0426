// Hostile names in the installation's own files (the data drive of INIT.DAT, PLANE.DAT,
// identifiers in the records) never make the program open, create or rename a file outside
// its installation folder and its drive folders: the folder beside the installation is
// watched for every open, creation and rename while the whole program runs, and what it
// touched inside the installation is listed and held to the program's own files.
#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "app/Program.h"
#include "tests/support/FacilityFixtures.h"
#include "tests/support/FileTestSupport.h"
#include "tests/support/ProgramFixture.h"
#include "tests/support/ScriptedTerminal.h"
#include "tests/support/WholeProgram.h"

namespace skyplot {
namespace {

using testing::AirportBytes;
using testing::WaypointBytes;

// Every open, creation, change and rename of a file in the folders watched, by name.
class FolderWatch {
 public:
  FolderWatch() : fd_(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {}
  ~FolderWatch() {
    if (fd_ >= 0) ::close(fd_);
  }
  void Watch(const std::filesystem::path& folder) {
    const int wd = ::inotify_add_watch(
        fd_, folder.c_str(), IN_OPEN | IN_CREATE | IN_MODIFY | IN_MOVED_TO | IN_MOVED_FROM);
    ASSERT_GE(wd, 0) << folder;
    folders_.resize(static_cast<size_t>(wd) + 1);
    folders_[static_cast<size_t>(wd)] = folder;
  }
  // What was touched since the last call, as "folder/name", a folder marked by a trailing
  // "/" and the folder's own events by an empty name.
  std::set<std::string> Touched() {
    std::set<std::string> names;
    alignas(inotify_event) char buffer[65536];
    for (;;) {
      const ssize_t got = ::read(fd_, buffer, sizeof buffer);
      if (got <= 0) break;
      for (ssize_t at = 0; at < got;) {
        const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
        const std::string folder = folders_[static_cast<size_t>(event->wd)].filename().string();
        std::string name = event->len > 0 ? std::string(event->name) : std::string();
        if ((event->mask & IN_ISDIR) != 0 && !name.empty()) name += "/";
        names.insert(folder + "/" + name);
        at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
      }
    }
    return names;
  }

 private:
  int fd_;
  std::vector<std::filesystem::path> folders_;
};

// Whether a touch (as FolderWatch gives it) is the program's own: the installation folder
// and its drive folders A to Z themselves, the files of the names the program uses in them,
// and the hidden temporary files and pair journals of its saves.
bool OwnTouch(const std::string& touched, const std::string& top) {
  static const std::set<std::string> names = {
      "INIT.DAT",    "PLANE.DAT",  "DISCLAIM.ASC", "PHONE.DAT",   "PRINTER.TXT", "AIRPORT.DAT",
      "SKYPLOT.DAT", "INDEX1.IDX", "INDEX2.IDX",   "INDEX1A.IDX", "INDEX2A.IDX", ""};
  const size_t slash = touched.find('/');
  const std::string folder = touched.substr(0, slash);
  std::string name = touched.substr(slash + 1);
  if (folder == top) return name == "install/";
  const bool drive = folder.size() == 1 && folder[0] >= 'A' && folder[0] <= 'Z';
  if (folder != "install" && !drive) return false;
  if (folder == "install" && name.size() == 2 && name[0] >= 'A' && name[0] <= 'Z' && name[1] == '/')
    return true;
  // The lock of the installation, in the installation folder alone.
  if (folder == "install" && name == "SKYPLOT.LCK") return true;
  // The hidden files of a save: ".NAME.tmpPID-N-A" and a pair's journal ".NAME.pairPID".
  for (const char* mark : {".tmp", ".pair"}) {
    if (name.size() > 1 && name[0] == '.' && name.find(mark) != std::string::npos) {
      name = name.substr(1, name.find(mark) - 1);
      break;
    }
  }
  return names.count(name) > 0 || (name.size() > 4 && name.substr(name.size() - 4) == ".FIL");
}

TEST(PathsProgramTest, HostileNamesTouchNothingOutsideTheInstallation) {
  testing::TempDir top;
  const std::filesystem::path install = top / "install";
  const std::filesystem::path outside = top / "outside";
  std::filesystem::create_directories(install / "A");
  std::filesystem::create_directories(outside);
  testing::WriteBytes(outside / "AIRPORT.DAT", AirportBytes("BAIT", "XX", "BAIT"));
  testing::WriteBytes(outside / "INIT.DAT", "not the installation's");

  struct Case {
    const char* name;
    std::string drive;    // INIT.DAT line 2
    std::string plane;    // PLANE.DAT
    std::string ident;    // the identifier of an airport and of a waypoint
    std::string routing;  // where the routing saved for the two airports must be, if checked
  } cases[] = {
      {"a drive that climbs out", "../outside", " 1 \r\n", "DEN", ""},
      {"a drive with a slash", "/:", " 1 \r\n", "DEN", ""},
      {"an absolute drive", outside.string(), " 1 \r\n", "DEN", ""},
      {"a drive of a dot folder", "..:", " 1 \r\n", "DEN", ""},
      {"a plane number that is a path", "", "../outside/PLANE.DAT\r\n", "DEN", "DENDENX.FIL"},
      // The second airport's identifier is the first's with an X, cut to the 4 characters of
      // the field.
      {"identifiers that climb out", "", " 1 \r\n", "../.", "%2E%2E%2F%2E%2E%2E%2F%2E.FIL"},
      {"identifiers with a slash", "A:", " 1 \r\n", "/OUT", "A/%2FOUT%2FOUT.FIL"},
      {"identifiers of two dots", "", " 1 \r\n", "..", "%2E%2E%2E%2EX.FIL"},
      {"identifiers of a backslash", "", " 1 \r\n", "\\", "%5C%5CX.FIL"},
      {"a slash on a lower-case drive", "a:", " 1 \r\n", "A/B", "A/A%2FBA%2FBX.FIL"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove_all(install);
    std::filesystem::create_directories(install / "A");
    Settings settings = testing::SampleSettings();
    settings.dataDrive = c.drive;
    testing::WriteBytes(install / "INIT.DAT", SettingsText(settings));
    testing::WriteBytes(install / "PLANE.DAT", c.plane);
    const std::string airports =
        AirportBytes("DENVER", "CO", c.ident, "39-51.5", "104-40.0") +
        AirportBytes("KANSAS CITY", "MO", c.ident + "X", "39-17.9", "094-42.8");
    testing::WriteBytes(install / "AIRPORT.DAT", airports);
    testing::WriteBytes(install / "A" / "AIRPORT.DAT", airports);
    testing::WriteBytes(install / "SKYPLOT.DAT", WaypointBytes("SALINA", "KS", c.ident));

    FolderWatch watch;
    watch.Watch(top.path());
    watch.Watch(outside);
    watch.Watch(install);
    watch.Watch(install / "A");

    // Start-up, a flight plan from DENVER to KANSAS CITY by name (Enter on the empty
    // identifier), no alternate and no waypoint, its log, its routing saved (S), and the way
    // home.
    Platform platform;
    platform.workDir = install;
    testing::WatchingTerminal terminal;
    terminal.Add(testing::KeysFromScript(
        "A <Enter> 1 <Enter> D E N V E R <Enter> Y <Enter> K A N S A S <Enter> Y <F10> "
        "<F10> <Enter> C S <Enter> <Enter> <Enter> <Enter> S"));
    terminal.AddWayHome(testing::WayHome());
    testing::RunUntilKeysRunOut(platform, terminal);
    for (const std::string& fault : terminal.Faults()) ADD_FAILURE() << fault;

    const std::set<std::string> touched = watch.Touched();
    std::string list;
    for (const std::string& name : touched) list += " " + name;
    for (const std::string& name : touched) {
      EXPECT_TRUE(OwnTouch(name, top.path().filename().string()))
          << name << " was touched; all that was:" << list;
    }
    EXPECT_EQ(testing::ReadBytes(outside / "INIT.DAT"), "not the installation's");
    if (!c.routing.empty()) {
      // The direct route's routing: no waypoints.
      EXPECT_EQ(testing::ReadBytes(install / c.routing), " 0 \r\n")
          << c.routing << "; touched:" << list;
    }
    ::testing::Test::RecordProperty(c.name, list);
  }
}

}  // namespace
}  // namespace skyplot
