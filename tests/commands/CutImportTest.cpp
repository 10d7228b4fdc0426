// Commands that only read the installation, beside the files of an import killed between
// its renames: AIRPORT.DAT already the new day's, its indexes and DETAILS.DB still staged
// under the set's journal. They finish the set first where the installation lock can be
// had, and otherwise refuse in one line rather than read the two days' files side by side.
#include "commands/ExportCommand.h"

#if SKYPLOT_EXCHANGE

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>

#include "commands/ExitStatus.h"
#include "commands/ImportCommand.h"
#include "commands/InfoCommand.h"
#include "files/InstallationLock.h"
#include "stores/FacilityDatabase.h"
#include "stores/FacilityLayout.h"
#include "stores/Installation.h"
#include "tests/commands/ImportFixtures.h"
#include "tests/support/FileTestSupport.h"

namespace skyplot::testing::cut_import {
namespace {

namespace fs = std::filesystem;

const std::string kQuillayute =
    "4000,\"XXQ\",\"small_airport\",\"Quillayute\",47.9375,-124.5628,194,\"US\",\"US-WA\","
    "\"\",\"\",\"\"\n";

// An installation with one day's data imported: Boeing Field by `boeingName`, and the
// airports of `others`.
struct Imported {
  TempDir dir;
  Imported(const std::string& boeingName, const std::string& others) {
    Settings settings;
    settings.maxRecords = 50;
    SaveSettingsFile(dir.path(), settings);
    const fs::path csv = dir / "csv";
    fs::create_directories(csv);
    WriteBytes(csv / "airports.csv",
               kAirportsHeader + "3422,\"KBFI\",\"medium_airport\",\"" + boeingName +
                   "\",47.53,-122.302,21,\"US\",\"US-WA\",\"KBFI\",\"BFI\",\"BFI\"\n" + others);
    WriteBytes(csv / "airport-frequencies.csv", kFrequencyHeader);
    WriteBytes(csv / "navaids.csv", kNavaidHeader);
    ImportRequest request;
    request.installation = dir.path();
    request.folder = csv;
    std::ostringstream out, err;
    EXPECT_EQ(RunImport(request, out, err), kExitDone) << err.str();
    fs::remove_all(csv);
  }
};

// The files an import of the next day's data replaces, in the order it renames them.
const char* const kSet[] = {"AIRPORT.DAT", "INDEX1A.IDX", "INDEX2A.IDX", kDetailsFileName};

// Yesterday's installation with today's import killed after its first rename.
struct CutInTwo {
  Imported yesterday{"Boeing Field", kAbbotsford};
  Imported today{"King County Boeing", kAbbotsford + kQuillayute};
  fs::path dir = yesterday.dir.path();
  CutInTwo() {
    std::string journal;
    for (size_t i = 0; i < std::size(kSet); ++i) {
      const std::string temp = "." + std::string(kSet[i]) + ".tmp4242-" + std::to_string(i) + "-0";
      journal += temp + "\n";
      const std::string bytes = ReadBytes(today.dir / kSet[i]);
      EXPECT_NE(bytes, ReadBytes(dir / kSet[i])) << kSet[i] << " is the same both days";
      WriteBytes(dir / (i == 0 ? std::string(kSet[i]) : temp), bytes);
    }
    WriteBytes(dir / ".AIRPORT.DAT.pair4242", journal);
  }
  // Every file of the set today's, and nothing of the set's left over.
  bool Finished() const {
    for (const char* name : kSet)
      if (ReadBytes(dir / name) != ReadBytes(today.dir / name)) return false;
    for (const fs::directory_entry& entry : fs::directory_iterator(dir))
      if (entry.path().filename().string().rfind(".AIRPORT", 0) == 0 ||
          entry.path().filename().string().find(".tmp") != std::string::npos)
        return false;
    return true;
  }
};

struct Printed {
  int status;
  std::string out, err;
};

Printed Info(const fs::path& dir, const std::string& ident) {
  InfoRequest request;
  request.installation = dir;
  request.idents = {ident};
  std::ostringstream out, err;
  const int status = RunInfo(request, out, err);
  return {status, out.str(), err.str()};
}

Printed ExportTo(const fs::path& dir, const std::string& ident) {
  ExportRequest request;
  request.installation = dir;
  request.from = "BFI";
  request.to = ident;
  request.viaGiven = true;
  std::ostringstream out, err;
  const int status = RunExport(request, out, err);
  return {status, out.str(), err.str()};
}

struct ReadingCommand {
  const char* name;
  std::function<Printed(const fs::path&)> run;
  const char* shows;  // what its output holds of today's airport
};

const ReadingCommand kCommands[] = {
    {"info XXQ", [](const fs::path& dir) { return Info(dir, "XXQ"); }, "QUILLAYUTE"},
    {"export --to XXQ", [](const fs::path& dir) { return ExportTo(dir, "XXQ"); }, "XXQ"},
    {"info KBFI", [](const fs::path& dir) { return Info(dir, "KBFI"); }, "King County Boeing"},
};

TEST(CutImportTest, AReadingCommandFinishesTheSetWhereItCanTakeTheLock) {
  for (const ReadingCommand& command : kCommands) {
    const CutInTwo cut;
    const Printed run = command.run(cut.dir);
    EXPECT_EQ(run.status, kExitDone) << command.name << ": " << run.err;
    EXPECT_NE(run.out.find(command.shows), std::string::npos) << command.name << ": " << run.out;
    EXPECT_TRUE(cut.Finished()) << command.name;
  }
}

TEST(CutImportTest, AReadingCommandRefusesInOneLineWhileAnotherHoldsTheLock) {
  for (const ReadingCommand& command : kCommands) {
    const CutInTwo cut;
    InstallationLock planner;
    ASSERT_TRUE(planner.TryTake(cut.dir));
    const std::string airports = ReadBytes(cut.dir / "AIRPORT.DAT");
    const Printed run = command.run(cut.dir);
    EXPECT_EQ(run.status, kExitRefused) << command.name;
    EXPECT_EQ(run.out, "") << command.name;
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << command.name << run.err;
    EXPECT_NE(run.err.find("run `skyplot import` or the planner once"), std::string::npos)
        << command.name << ": " << run.err;
    EXPECT_TRUE(fs::exists(cut.dir / ".AIRPORT.DAT.pair4242")) << command.name;
    EXPECT_EQ(ReadBytes(cut.dir / "AIRPORT.DAT"), airports) << command.name;
  }
}

TEST(CutImportTest, AFolderThatCannotBeWrittenIsSaidSo) {
  if (RunningAsRoot()) GTEST_SKIP() << "root writes any folder";
  const CutInTwo cut;
  fs::permissions(cut.dir, fs::perms::owner_write, fs::perm_options::remove);
  const Printed run = Info(cut.dir, "XXQ");
  fs::permissions(cut.dir, fs::perms::owner_write, fs::perm_options::add);
  EXPECT_EQ(run.status, kExitRefused);
  EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
  EXPECT_NE(run.err.find("the folder cannot be written"), std::string::npos) << run.err;
  EXPECT_TRUE(fs::exists(cut.dir / ".AIRPORT.DAT.pair4242"));
}

}  // namespace
}  // namespace skyplot::testing::cut_import

#endif  // SKYPLOT_EXCHANGE
