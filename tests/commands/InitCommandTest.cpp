// `skyplot init`: the files of a new installation, byte for byte against the shipped demo,
// the planner starting in it, and the folders it must refuse without writing a byte.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>

#include "app/Program.h"
#include "commands/InitCommand.h"
#include "tests/support/FileTestSupport.h"
#include "tests/support/ProgramFixture.h"
#include "tests/support/ScreenText.h"

namespace skyplot {
namespace {

namespace fs = std::filesystem;
using testing::FramesShowing;
using testing::ReadBytes;
using testing::TempDir;
using testing::WriteBytes;

const fs::path kDemo = fs::path(SKYPLOT_SOURCE_DIR) / "demo";

// Every file under `folder` (hidden ones and those in sub-folders too) with its bytes.
std::map<std::string, std::string> Contents(const fs::path& folder) {
  std::map<std::string, std::string> files;
  if (!fs::exists(folder)) return files;
  // An installation is the files of its folder; the demo's sources beside them (the public
  // data it is imported from) are not part of it.
  for (const auto& entry : fs::directory_iterator(folder))
    if (entry.is_regular_file()) files[entry.path().filename().string()] = ReadBytes(entry.path());
  return files;
}

// The demo's INIT.DAT with another record limit: the limit is the first line, a plain number
// between blanks; everything after it is the demo's.
std::string DemoSettingsWithLimit(int limit) {
  const std::string demo = ReadBytes(kDemo / "INIT.DAT");
  return " " + std::to_string(limit) + " " + demo.substr(demo.find("\r\n"));
}

struct InitRun {
  int status;
  std::string out;
  std::string err;
};

InitRun Init(const fs::path& folder, bool demo = false, std::optional<int16_t> records = {},
             const fs::path& demoSource = kDemo) {
  InitRequest request;
  request.folder = folder;
  request.demo = demo;
  request.records = records;
  request.demoSource = demoSource;
  std::ostringstream out, err;
  const int status = InitInstallation(request, out, err);
  return {status, out.str(), err.str()};
}

TEST(InitCommandTest, TheDemoShipsTheDefaultLimitOnItsInstallationFolder) {
  // The comparisons below take the demo's INIT.DAT as what a new installation gets.
  EXPECT_EQ(ReadBytes(kDemo / "INIT.DAT").substr(0, 10), " 2000 \r\n\r\n");
}

TEST(InitCommandTest, NewInstallationHasTheDemosAircraftAndEmptyFacilityFiles) {
  for (const std::optional<int16_t> records :
       {std::optional<int16_t>{}, std::optional<int16_t>{1}, std::optional<int16_t>{32000}}) {
    SCOPED_TRACE(records ? std::to_string(*records) : "default");
    TempDir parent;
    const fs::path folder = parent.path() / "new" / "install";
    const InitRun run = Init(folder, false, records);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_NE(run.out.find(folder.string()), std::string::npos) << run.out;
    const std::map<std::string, std::string> expected{
        {"INIT.DAT", DemoSettingsWithLimit(records.value_or(2000))},
        {"PLANE.DAT", ReadBytes(kDemo / "PLANE.DAT")},
        {"DISCLAIM.ASC", ReadBytes(kDemo / "DISCLAIM.ASC")},
        {"SKYPLOT.DAT", ""},
        {"AIRPORT.DAT", ""},
        {"PHONE.DAT", ""},
    };
    EXPECT_EQ(Contents(folder), expected);
    // Nothing left beside it: the staging folder was renamed into place.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.parent_path()), {}), 1);
  }
}

TEST(InitCommandTest, DemoCopyIsTheShippedDemoFileForFile) {
  TempDir parent;
  const fs::path folder = parent.path() / "demo-copy";
  const InitRun run = Init(folder, true);
  ASSERT_EQ(run.status, 0) << run.err;
  std::map<std::string, std::string> expected = Contents(kDemo);
  expected.erase(".gitattributes");
  EXPECT_EQ(Contents(folder), expected);

  // A larger limit is the only byte that changes.
  const fs::path larger = parent.path() / "larger";
  ASSERT_EQ(Init(larger, true, 5000).status, 0);
  expected["INIT.DAT"] = DemoSettingsWithLimit(5000);
  EXPECT_EQ(Contents(larger), expected);
}

TEST(InitCommandTest, DemoCopyRefusesALimitBelowTheRecordsItHolds) {
  TempDir parent;
  const fs::path folder = parent.path() / "small";
  // The records of the demo's larger file, counted from its size.
  const auto airports = static_cast<int>(fs::file_size(kDemo / "AIRPORT.DAT") / 67);
  const auto waypoints = static_cast<int>(fs::file_size(kDemo / "SKYPLOT.DAT") / 43);
  const bool moreWaypoints = waypoints >= airports;
  const int held = std::max(airports, waypoints);
  ASSERT_GT(held, 1);
  const InitRun run = Init(folder, true, static_cast<int16_t>(held - 1));
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find(std::string(moreWaypoints ? "SKYPLOT.DAT" : "AIRPORT.DAT") + " holds " +
                         std::to_string(held) + " records"),
            std::string::npos)
      << run.err;
  EXPECT_FALSE(fs::exists(folder));
  EXPECT_EQ(Init(folder, true, static_cast<int16_t>(held)).status, 0);
}

TEST(InitCommandTest, RefusesAFolderThatHoldsAnInstallationAndWritesNothing) {
  const std::vector<std::string> present{"INIT.DAT",    "SKYPLOT.DAT", "AIRPORT.DAT",
                                         "INDEX1.IDX",  "INDEX2A.IDX", "B/AIRPORT.DAT",
                                         "Z/INDEX2.IDX"};
  for (const std::string& name : present) {
    SCOPED_TRACE(name);
    TempDir folder;
    fs::create_directories((folder.path() / name).parent_path());
    WriteBytes(folder.path() / name, "old bytes");
    const auto before = Contents(folder.path());
    for (const bool demo : {false, true}) {
      const InitRun run = Init(folder.path(), demo);
      EXPECT_EQ(run.status, 1);
      EXPECT_NE(run.err.find("already holds an installation (" + name + ")"), std::string::npos)
          << run.err;
      EXPECT_EQ(run.out, "");
      EXPECT_EQ(Contents(folder.path()), before);
    }
  }
}

TEST(InitCommandTest, RefusesAFileInPlaceOfTheFolderAndAMissingDemo) {
  TempDir parent;
  const fs::path file = parent.path() / "plain-file";
  WriteBytes(file, "x");
  InitRun run = Init(file);
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("is a file, not a folder"), std::string::npos) << run.err;
  EXPECT_EQ(ReadBytes(file), "x");

  const fs::path folder = parent.path() / "new";
  run = Init(folder, false, {}, parent.path() / "no-demo-here");
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("demo installation"), std::string::npos) << run.err;
  EXPECT_FALSE(fs::exists(folder));
}

TEST(InitCommandTest, KeepsWhatAFolderHeldThatIsNoInstallation) {
  TempDir folder;
  WriteBytes(folder.path() / "NOTES.TXT", "checklists");
  // The pilot's own FSS list stays.
  WriteBytes(folder.path() / "PHONE.DAT", "WAFLIGHT SERVICE WA 1-800-555-0147\r\n");
  fs::create_directory(folder.path() / "A");
  ASSERT_EQ(Init(folder.path()).status, 0);
  const auto files = Contents(folder.path());
  EXPECT_EQ(files.at("NOTES.TXT"), "checklists");
  EXPECT_EQ(files.at("PHONE.DAT"), "WAFLIGHT SERVICE WA 1-800-555-0147\r\n");
  EXPECT_EQ(files.at("INIT.DAT"), DemoSettingsWithLimit(2000));
  EXPECT_EQ(files.size(), 7u);
  // No staging folder left beside it.
  for (const auto& entry : fs::directory_iterator(folder.path().parent_path()))
    EXPECT_EQ(entry.path().filename().string().find("." + folder.path().filename().string()),
              std::string::npos)
        << entry.path();
}

TEST(InitCommandTest, FillsAnExistingEmptyFolderNamedAnyWay) {
  for (const std::string spelling : {"", "/", "/."}) {
    SCOPED_TRACE("\"" + spelling + "\"");
    TempDir parent;
    const fs::path folder = parent.path() / "mine";
    fs::create_directory(folder);
    fs::permissions(folder, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec);
    ASSERT_EQ(Init(folder.string() + spelling).status, 0);
    EXPECT_EQ(Contents(folder).size(), 6u);
    EXPECT_EQ(Contents(folder).at("INIT.DAT"), DemoSettingsWithLimit(2000));
    // The same folder, with the modes it was given, and nothing beside it.
    EXPECT_EQ(fs::status(folder).permissions(),
              fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec);
    EXPECT_EQ(std::distance(fs::directory_iterator(parent.path()), {}), 1);
  }
}

// The planner starts in a new installation as in any other: the index files are made at
// start-up at the limit's length (7 + 2 bytes a record), and the main menu comes up with
// the demo's first aircraft.
TEST(InitCommandTest, ThePlannerStartsInANewInstallation) {
  testing::ProgramRun run;
  const fs::path folder = run.install.Dir() / "fresh";
  ASSERT_EQ(Init(folder, false, 300).status, 0);
  run.platform.workDir = folder;
  run.terminal.Press(EnterKey());  // the welcome screen
  run.terminal.Type("8");
  ASSERT_EQ(RunProgram(run.platform), 0);
  EXPECT_TRUE(FramesShowing(run.terminal, "NO INITIALIZATION FILE").empty());
  EXPECT_FALSE(FramesShowing(run.terminal, "SKYPLOT using Aircraft CESSNA 172S").empty())
      << ScreenDump(run.LastFrame());
  for (const char* index : {"INDEX1.IDX", "INDEX2.IDX", "INDEX1A.IDX", "INDEX2A.IDX"})
    EXPECT_EQ(fs::file_size(folder / index), 7u + 2u * 300u) << index;
}

TEST(InitCommandTest, FindsTheDemoBesideAnInstalledProgramOrInTheSources) {
  TempDir prefix;
  const fs::path program = prefix.path() / "bin" / "skyplot";
  fs::create_directories(program.parent_path());
  WriteBytes(program, "");
  // Not installed yet, and not in the build folder.
  EXPECT_EQ(FindDemo(program), fs::path());
  const fs::path demo = prefix.path() / "share" / "skyplot" / "demo";
  fs::create_directories(demo);
  WriteBytes(demo / "INIT.DAT", ReadBytes(kDemo / "INIT.DAT"));
  EXPECT_EQ(FindDemo(program), fs::canonical(demo));
  // A program run from the build folder takes the demo of its sources.
  EXPECT_EQ(fs::canonical(FindDemo(fs::path(SKYPLOT_BUILD_DIR) / "skyplot")), fs::canonical(kDemo));
}

}  // namespace
}  // namespace skyplot
