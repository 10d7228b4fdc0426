// The initialization menu in the whole program: main-menu key 4 with the records in use,
// the restart after choice 1 and the new record limit in force, the colours after choice 4,
// a printer fault, and the new user whose folder holds no INIT.DAT.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Program.h"
#include "files/TextFile.h"
#include "stores/FacilityKey.h"
#include "terminal/Key.h"
#include "tests/support/FacilityFixtures.h"
#include "tests/support/ProgramFixture.h"

namespace skyplot::testing {
namespace {

const std::string kNoInitMessage =
    "THERE IS NO INITIALIZATION FILE ON THE DISK. PRESS <ENTER> TO INITIALIZE? ";
const std::string kWelcome = "*********** WELCOME TO SKYPLOT **********";

struct InitializationProgramTest : ::testing::Test {
  ProgramRun run;

  void Field(const std::string& text) { run.terminal.Type(text, true); }
  // Frames whose row `row` shows `text` from `column`.
  std::vector<size_t> FramesAt(int row, int column, const std::string& text) const {
    std::vector<size_t> found;
    const auto& frames = run.terminal.Frames();
    for (size_t i = 0; i < frames.size(); ++i)
      if (Cells(frames[i], row, column, static_cast<int>(text.size())) == text) found.push_back(i);
    return found;
  }
  Settings Saved() const {
    TextReader reader(run.install.Read("INIT.DAT"));
    Settings s;
    ReadSettings(reader, s);
    return s;
  }
};

TEST_F(InitializationProgramTest, ColoursChosenAreSavedAndTheMainMenuFollowsInThem) {
  run.WriteStandardInstallation();  // 0 on 7
  run.terminal.Press(EnterKey());
  run.terminal.Type("4");
  run.terminal.Type("4");
  run.terminal.Press(ExtendedKey(scan::kDown));  // foreground 1
  run.terminal.Press(ExtendedKey(scan::kUp));    // background 8
  run.terminal.Type("Q");
  run.terminal.Type("8");
  EXPECT_EQ(RunProgram(run.platform), 0);
  EXPECT_EQ(run.terminal.KeysLeft(), 0u);

  const std::string saved = run.install.Read("INIT.DAT");
  Settings expected = SampleSettings();
  expected.colors = {1, 8};
  EXPECT_EQ(saved, SettingsText(expected));  // 103 lines, the colours on the last
  const Screen& menu = run.LastFrame();
  EXPECT_EQ(Columns(menu, 1, 30, 48), "SKYPLOT  MAIN  MENU");
  EXPECT_EQ(menu.At(1, 30).foreground, 1);
  EXPECT_EQ(menu.At(1, 30).background, 8);
  // No restart: the welcome screen was shown once.
  EXPECT_EQ(FramesAt(1, 15, kWelcome).size(), 1u);
}

TEST_F(InitializationProgramTest, ChoiceOneRestartsWithTheNewLimitInForce) {
  run.WriteStandardInstallation();  // 100 records
  run.terminal.Press(EnterKey());
  run.terminal.Type("4");
  run.terminal.Type("1");
  Field("");
  Field("150");
  run.terminal.Type("Q");
  run.terminal.Press(EnterKey());  // the welcome screen of the fresh start
  run.terminal.Type("8");
  EXPECT_EQ(RunProgram(run.platform), 0);
  EXPECT_EQ(run.terminal.KeysLeft(), 0u);

  EXPECT_EQ(Saved().maxRecords, 150);
  EXPECT_EQ(FramesAt(1, 15, kWelcome).size(), 2u);
  // The start-up check of the fresh start lengthened the index files to the new limit.
  for (const char* index : {"INDEX1.IDX", "INDEX2.IDX", "INDEX1A.IDX", "INDEX2A.IDX"}) {
    SCOPED_TRACE(index);
    EXPECT_EQ(run.install.Read(index).size(), 7u + 2u * 150u);
  }
}

TEST_F(InitializationProgramTest, LoweringTheLimitCountsRecordsAndRebuildsBothIndexes) {
  run.WriteStandardInstallation();
  run.install.Write("SKYPLOT.DAT", WaypointBytes("BOSTON", "MA", "BOS") +
                                       WaypointBytes("ALBANY", "NY", "ALB") +
                                       WaypointBytes("HARTFORD", "CT", "HFD"));
  run.install.Write("AIRPORT.DAT", AirportBytes("LOGAN INTL", "MA", "BOS"));
  run.terminal.Press(EnterKey());
  run.terminal.Type("4");
  run.terminal.Type("1");
  Field("");
  Field("2");  // below the 3 waypoints
  run.terminal.Press(EnterKey());
  Field("20");
  run.terminal.Type("C");
  run.terminal.Type("Q");
  run.terminal.Press(EnterKey());
  run.terminal.Type("8");
  EXPECT_EQ(RunProgram(run.platform), 0);
  EXPECT_EQ(run.terminal.KeysLeft(), 0u);

  const std::string refusal =
      "Unable to reduce below present file size of  3 . Press <ENTER> to return? ";
  EXPECT_EQ(FramesAt(12, 1, refusal).size(), 1u);
  EXPECT_EQ(Saved().maxRecords, 20);
  // Both kinds keyed afresh and saved at 20 slots before the restart, whose check then
  // leaves them as they are.
  const std::string waypointNames = run.install.Read("INDEX1.IDX");
  ASSERT_EQ(waypointNames.size(), 7u + 2u * 20u);
  EXPECT_EQ(SlotInFile(waypointNames, 1), FacilityKey(PadField("BOSTON", 16)));
  EXPECT_EQ(SlotInFile(waypointNames, 3), FacilityKey(PadField("HARTFORD", 16)));
  EXPECT_EQ(SlotInFile(waypointNames, 4), 0);
  const std::string airportIdents = run.install.Read("INDEX2A.IDX");
  ASSERT_EQ(airportIdents.size(), 7u + 2u * 20u);
  EXPECT_EQ(SlotInFile(airportIdents, 1), FacilityKey(PadField("BOS", 4)));
  EXPECT_EQ(SlotInFile(airportIdents, 2), 0);  // not a waypoint's key left from before
}

// A waypoint file that cannot be opened: the count before the menu and the rebuild after a
// lowered limit each report it; the rebuild's failure abandons the menu, so the airport
// indexes are not rebuilt, INIT.DAT keeps its limit and the program starts again on it.
TEST_F(InitializationProgramTest, RebuildThatCannotReadTheWaypointsAbandonsTheMenu) {
  run.WriteStandardInstallation();  // 100 records
  std::filesystem::create_directory(run.install.Dir() / "SKYPLOT.DAT");
  // Index files of the right length, so that start-up leaves them alone.
  const std::string emptyIndex = IndexFileBytes(std::vector<int16_t>(100, 0));
  for (const char* index : {"INDEX1.IDX", "INDEX2.IDX", "INDEX1A.IDX", "INDEX2A.IDX"})
    run.install.Write(index, emptyIndex);
  const std::string before = run.install.Read("INIT.DAT");
  run.terminal.Press(EnterKey());  // the welcome screen
  run.terminal.Type("4");
  run.terminal.Press(EnterKey());  // the waypoint file, while the records are counted
  run.terminal.Type("1");
  Field("");
  Field("50");
  run.terminal.Type("C");
  run.terminal.Press(EnterKey());  // the waypoint file again, in the rebuild
  run.terminal.Press(EnterKey());  // the welcome screen of the fresh start
  run.terminal.Type("8");
  EXPECT_EQ(RunProgram(run.platform), 0);
  EXPECT_EQ(run.terminal.KeysLeft(), 0u);
  EXPECT_EQ(FramesAt(1, 1, "ERROR NUMBER ").size(), 2u);
  EXPECT_TRUE(FramesAt(14, 26, "Press <Q> to Quit and save").empty());
  EXPECT_EQ(run.install.Read("INIT.DAT"), before);
  EXPECT_EQ(run.install.Read("INDEX1A.IDX").size(), 7u + 2u * 100u);
  EXPECT_EQ(FramesAt(1, 15, kWelcome).size(), 2u);
}

// An index pair the rebuild cannot put in place (a folder stands where the waypoint name
// index should be replaced) is reported like a rebuild that cannot read its records: the
// menu is abandoned before the colour screen, and INIT.DAT keeps its limit.
TEST_F(InitializationProgramTest, RebuildThatCannotSaveTheIndexesAbandonsTheMenu) {
  run.WriteStandardInstallation();  // 100 records
  run.install.Write("SKYPLOT.DAT", WaypointBytes("BOSTON", "MA", "BOS"));
  const std::string emptyIndex = IndexFileBytes(std::vector<int16_t>(100, 0));
  for (const char* index : {"INDEX2.IDX", "INDEX1A.IDX", "INDEX2A.IDX"})
    run.install.Write(index, emptyIndex);
  std::filesystem::create_directories(run.install.Dir() / "INDEX1.IDX" / "IN THE WAY");
  const std::string before = run.install.Read("INIT.DAT");
  run.terminal.Press(EnterKey());  // the welcome screen
  run.terminal.Type("4");
  run.terminal.Type("1");
  Field("");
  Field("50");
  run.terminal.Type("C");
  run.terminal.Press(EnterKey());  // the failed save of the waypoint indexes
  run.terminal.Press(EnterKey());  // the welcome screen of the fresh start
  run.terminal.Type("8");
  EXPECT_EQ(RunProgram(run.platform), 0);
  EXPECT_EQ(run.terminal.KeysLeft(), 0u);
  EXPECT_EQ(FramesAt(1, 1, "ERROR NUMBER ").size(), 1u);
  EXPECT_TRUE(FramesAt(14, 26, "Press <Q> to Quit and save").empty());
  EXPECT_EQ(run.install.Read("INIT.DAT"), before);
  EXPECT_EQ(run.install.Read("INDEX1A.IDX"), emptyIndex) << "the airports were rebuilt";
  EXPECT_EQ(FramesAt(1, 15, kWelcome).size(), 2u);
}

TEST_F(InitializationProgramTest, PrinterFaultDuringThePrintOutLeavesForTheMainMenu) {
  run.WriteStandardInstallation();
  std::filesystem::create_directory(run.install.Dir() / "PRINTER.TXT");
  run.terminal.Press(EnterKey());
  run.terminal.Type("4");
  run.terminal.Type("3");
  run.terminal.Press(EnterKey());  // the printer message
  run.terminal.Type("8");
  EXPECT_EQ(RunProgram(run.platform), 0);
  EXPECT_EQ(run.terminal.KeysLeft(), 0u);
  const auto& frames = run.terminal.Frames();
  ASSERT_GE(frames.size(), 2u);
  EXPECT_EQ(Columns(frames[frames.size() - 2], 1, 1, 55),
            "THE PRINTER IS NOT ON LINE. PRESS <ENTER> TO CONTINUE? ");
  EXPECT_EQ(Columns(frames.back(), 1, 30, 48), "SKYPLOT  MAIN  MENU");
}

// A missing INIT.DAT: whatever the menu does, a fresh start follows. Saving with no valid
// record limit yet (choices 2 and 4) writes a file the fresh start refuses, so the message
// comes back until choice 1 has set a limit.
TEST_F(InitializationProgramTest, AfterAMissingConfigurationTheMenuAlwaysRestarts) {
  struct Case {
    const char* name;
    std::vector<std::string> keys;
    bool saved;
  } cases[] = {
      {"choice 5", {"5"}, false},
      {"choice 4 and Q", {"4", "Q"}, true},
      {"choice 2 and Enter, then 5", {"2", "\r", "5"}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ProgramRun fresh;
    fresh.install.Write("AIRPORT.DAT", "");
    fresh.terminal.Press(EnterKey());
    for (const std::string& key : c.keys) fresh.terminal.Type(key);
    EXPECT_THROW(RunProgram(fresh.platform), ScriptExhausted);
    const auto& frames = fresh.terminal.Frames();
    ASSERT_GE(frames.size(), 2u);
    EXPECT_EQ(Cells(frames.front(), 1, 1, static_cast<int>(kNoInitMessage.size())), kNoInitMessage);
    EXPECT_EQ(Cells(frames.back(), 1, 1, static_cast<int>(kNoInitMessage.size())), kNoInitMessage);
    EXPECT_EQ(fresh.install.Exists("INIT.DAT"), c.saved);
  }
}

// After a lost INIT.DAT the records the files already hold count: a limit below them is
// refused, as from the main menu, and the limit given then is saved.
TEST_F(InitializationProgramTest, TheRecoveryCountsTheRecordsOfTheFilesThere) {
  run.install.Write("SKYPLOT.DAT", WaypointBytes("BOSTON", "MA", "BOS") +
                                       WaypointBytes("ALBANY", "NY", "ALB") +
                                       WaypointBytes("HARTFORD", "CT", "HFD"));
  run.install.Write("AIRPORT.DAT", AirportBytes("LOGAN INTL", "MA", "BOS"));
  run.terminal.Press(EnterKey());  // the missing INIT.DAT
  run.terminal.Type("1");
  Field("");
  Field("2");                      // below the 3 waypoints
  run.terminal.Press(EnterKey());  // the refusal
  Field("3");
  run.terminal.Type("Q");
  EXPECT_THROW(RunProgram(run.platform), ScriptExhausted);  // at the fresh start's welcome
  const std::string refusal =
      "Unable to reduce below present file size of  3 . Press <ENTER> to return? ";
  EXPECT_EQ(FramesAt(12, 1, refusal).size(), 1u);
  EXPECT_EQ(Saved().maxRecords, 3);
  EXPECT_FALSE(run.install.Exists("A")) << "no drive folder is made to count in";
}

// A record file holding more records than the limit (INIT.DAT edited by hand) is named at
// start-up, once, with its count, the limit and how to raise it; the program goes on.
TEST_F(InitializationProgramTest, StartUpSaysWhichFileHoldsMoreRecordsThanTheLimit) {
  Settings settings = SampleSettings();
  settings.maxRecords = 2;
  run.WriteStandardInstallation(settings);
  run.install.Write("SKYPLOT.DAT", WaypointBytes("BOSTON", "MA", "BOS") +
                                       WaypointBytes("ALBANY", "NY", "ALB") +
                                       WaypointBytes("HARTFORD", "CT", "HFD"));
  run.install.Write("AIRPORT.DAT", AirportBytes("LOGAN INTL", "MA", "BOS"));
  run.terminal.Press(EnterKey());  // the message
  run.terminal.Press(EnterKey());  // the welcome screen
  run.terminal.Type("8");
  EXPECT_EQ(RunProgram(run.platform), 0);
  EXPECT_EQ(run.terminal.KeysLeft(), 0u);
  const Screen& told = run.terminal.Frames().at(0);
  EXPECT_EQ(Trimmed(told, 8), "THE RECORD LIMIT IS 2, BUT A FILE HOLDS MORE RECORDS:");
  EXPECT_EQ(Trimmed(told, 9), "  SKYPLOT.DAT HOLDS 3 RECORDS");
  EXPECT_EQ(Trimmed(told, 10), "");  // the airport file is within the limit
  EXPECT_EQ(Trimmed(told, 12),
            "LIMIT: MAIN MENU CHOICE 4, THEN 1, AND A MAX FILE SIZE OF AT LEAST THE COUNT.");
  EXPECT_EQ(Trimmed(told, 14), "PRESS <ENTER> TO CONTINUE?");
  EXPECT_EQ(FramesAt(8, 1, "THE RECORD LIMIT IS").size(), 1u);
}

// The new user: an empty folder, the message, choice 1 with a drive and a limit, the
// colours and Q. INIT.DAT is written and the program starts again; it looks for the airport
// file on the drive chosen, and once one is there the main menu comes.
TEST_F(InitializationProgramTest, NewUserInAnEmptyFolder) {
  run.terminal.Press(EnterKey());
  run.terminal.Type("1");
  Field("A");
  Field("500");
  run.terminal.Press(ExtendedKey(scan::kDown));
  run.terminal.Type("Q");
  EXPECT_THROW(RunProgram(run.platform), ScriptExhausted);
  EXPECT_EQ(Cells(run.terminal.Frames().front(), 1, 1, static_cast<int>(kNoInitMessage.size())),
            kNoInitMessage);
  Settings expected;
  expected.maxRecords = 500;
  expected.dataDrive = "A:";
  expected.colors = {1, 7};
  EXPECT_EQ(run.install.Read("INIT.DAT"), SettingsText(expected));
  // The fresh start read it: no AIRPORT.DAT on A: to C:, so it asks for the drive.
  EXPECT_EQ(Cells(run.LastFrame(), 1, 1, 46), "Which drive are your data files on? <ABCD> etc");

  ProgramRun again;
  again.platform.workDir = run.install.Dir();
  run.install.Write("A/AIRPORT.DAT", "");
  again.terminal.Press(EnterKey());
  again.terminal.Type("8");
  EXPECT_EQ(RunProgram(again.platform), 0);
  EXPECT_EQ(Cells(again.LastFrame(), 1, 30, 19), "SKYPLOT  MAIN  MENU");
  EXPECT_EQ(again.LastFrame().At(1, 30).foreground, 1);
  EXPECT_EQ(run.install.Read("A/INDEX1.IDX").size(), 7u + 2u * 500u);
}

}  // namespace
}  // namespace skyplot::testing
