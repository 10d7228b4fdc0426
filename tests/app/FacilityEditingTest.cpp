// Entering, editing and deleting facilities through the file edit menu, on the whole program:
// what reaches SKYPLOT.DAT, AIRPORT.DAT and their index files, and the record limit.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Program.h"
#include "stores/FacilityKey.h"
#include "terminal/Key.h"
#include "tests/support/FacilityFixtures.h"
#include "tests/support/ProgramFixture.h"

namespace skyplot::testing {
namespace {

struct FacilityEditingTest : ::testing::Test {
  ProgramRun run;

  FacilityEditingTest() { run.WriteStandardInstallation(); }

  void Enter() { run.terminal.Press(EnterKey()); }
  void F10() { run.terminal.Press(FunctionKey(10)); }
  void Down() { run.terminal.Press(ExtendedKey(scan::kDown)); }
  void Keys(const std::string& keys) { run.terminal.Type(keys); }
  void Answer(const std::string& text) { run.terminal.Type(text, true); }
  // A new facility with only these first fields typed, then F10 to the review and F10 again.
  void Facility(const std::vector<std::string>& fields) {
    for (const std::string& field : fields) Answer(field);
    F10();
    F10();
  }
  // The program from start-up to choice 8, with the keys pressed so far between.
  void Run() {
    Keys("8");
    EXPECT_EQ(RunProgram(run.platform), 0);
    EXPECT_EQ(run.terminal.KeysLeft(), 0u) << "the program ended before the keys did";
  }
  std::string Slots(const std::string& file, int r) const {
    return std::to_string(SlotInFile(run.install.Read(file), r));
  }
  int Shown(std::string_view text) const {
    int count = 0;
    for (const Screen& s : run.terminal.Shown()) count += ScreenHas(s, text) ? 1 : 0;
    return count;
  }
};

// A new waypoint typed through the form is stored byte for byte as its 43-byte record, keyed
// in both index files, and found again by identifier, by name and by record number.
TEST_F(FacilityEditingTest, ANewWaypointIsStoredAndFoundThreeWays) {
  Enter();     // welcome
  Keys("31");  // file edit menu, enter new waypoints
  Answer("Denver vor");
  Answer("co");
  Answer("den");
  Answer("59235");
  Answer("012018");
  Answer("117.9");
  F10();          // at the review: stored
  Enter();        // the next empty form: the loop ends, at the main menu
  Keys("32");     // edit existing waypoints
  Answer("DEN");  // by identifier
  Keys("N1");     // refused; the no-match screen; search again
  Enter();
  Answer("DENVER");  // by name
  Keys("N1");
  Enter();
  Enter();
  Answer("1");  // by record number
  Keys("Y");
  Enter();  // the form: Enter at the name keeps the record as it was
  F10();    // the search again, ended: back to the file edit menu
  Keys("9");
  Run();

  // Name 16, State 2, Ident 4, Lat 7, Lon 8, Freq 6, from the values typed.
  const std::string record = "DENVER VOR      CODEN 59-23.5012-01.8117.9 ";
  ASSERT_EQ(record.size(), 43u);
  EXPECT_EQ(run.install.Read("SKYPLOT.DAT"), record);
  EXPECT_EQ(SlotInFile(run.install.Read("INDEX1.IDX"), 1), FacilityKey("DENVER VOR"));
  EXPECT_EQ(SlotInFile(run.install.Read("INDEX2.IDX"), 1), FacilityKey("DEN"));
  const std::vector<const Screen*> offered =
      FramesShowing(run.terminal, "Is this the correct WAYPOINT");
  ASSERT_GE(offered.size(), 3u);
  for (const Screen* s : offered) {
    // The waypoint line template: rec# in "##,###", the name's first 13 characters, the
    // state, the identifier in 5, "N" and the latitude in 8, "W" and the longitude in 9.
    EXPECT_TRUE(
        Shows(*s, 10, 10, "     1  DENVER VOR     CO  DEN    N59-23.5   W012-01.8   117.9 "));
    EXPECT_TRUE(Shows(*s, 16, 20, "  <X> to DELETE  from the file"));
  }
  EXPECT_FALSE(FramesShowing(run.terminal, "FILE EDIT MENU").empty());
}

// Editing: Enter at an empty State blanks it, Enter at an empty Freq keeps it; the record is
// written at its own number and its keys rewritten in place.
TEST_F(FacilityEditingTest, EditingBlanksAStateAndKeepsAFrequency) {
  run.install.Write("SKYPLOT.DAT",
                    WaypointBytes("PORTLAND", "ME", "PWM") +
                        WaypointBytes("BOSTON", "MA", "BOS", "42-21.5", "071-00.3", "112.7"));
  Enter();
  Keys("32");
  Answer("BOS");
  Keys("Y");
  Down();
  Enter();  // State
  Down();
  Down();
  Down();
  Enter();  // Freq
  F10();
  F10();  // the search: ended
  Keys("9");
  Run();
  EXPECT_EQ(run.install.Read("SKYPLOT.DAT"),
            WaypointBytes("PORTLAND", "ME", "PWM") +
                WaypointBytes("BOSTON", "", "BOS", "42-21.5", "071-00.3", "112.7"));
  EXPECT_EQ(SlotInFile(run.install.Read("INDEX2.IDX"), 2), FacilityKey("BOS"));
}

// F10 twice on the first form stores nothing and ends the loop; the index files are saved.
TEST_F(FacilityEditingTest, F10TwiceOnANewFormStoresNothing) {
  Enter();
  Keys("31");
  F10();
  F10();
  Run();
  EXPECT_EQ(run.install.Read("SKYPLOT.DAT"), "");
  EXPECT_EQ(run.install.Read("INDEX1.IDX").size(), 7u + 2u * 100u);
}

// A second waypoint with the identifier of the first: the possible-duplicate window offers
// record 1, and "Y" drops the entry; the empty form comes back.
TEST_F(FacilityEditingTest, AConfirmedDuplicateIsDropped) {
  Enter();
  Keys("31");
  Facility({"BOSTON", "MA", "BOS"});
  Facility({"BOSTON NDB", "MA", "BOS"});
  Answer("Y");
  Enter();  // the empty form: done
  Run();
  EXPECT_EQ(run.install.Read("SKYPLOT.DAT"), WaypointBytes("BOSTON", "MA", "BOS"));
  const Screen& asked = FrameShowing(run.terminal, "YOUR ENTRY HAS A POSSIBLE DUPLICATE");
  EXPECT_TRUE(Shows(asked, 6, 30, "RECORD NUMBER  1 "));
  EXPECT_TRUE(Shows(asked, 5, 10, "BOSTON          MA BOS  N"));
}

// Three waypoints, then Enter on the empty name: both index files saved once, after the
// third, with the three keys.
TEST_F(FacilityEditingTest, AnEntryLoopSavesTheIndexFilesOnceAtItsEnd) {
  Enter();
  Keys("31");
  Facility({"ALPHA", "CO", "ALP"});
  Facility({"BRAVO", "CO", "BRV"});
  Facility({"CHARLIE", "CO", "CHR"});
  Enter();
  const int savesAtStartUp = 1;  // the start-up check rebuilt the missing waypoint index
  Run();
  EXPECT_EQ(Shown("SAVING NAME INDEX"), savesAtStartUp + 1);
  EXPECT_EQ(Shown("SAVING IDENT INDEX"), savesAtStartUp + 1);
  const std::string names = run.install.Read("INDEX1.IDX");
  EXPECT_EQ(SlotInFile(names, 1), FacilityKey("ALPHA"));
  EXPECT_EQ(SlotInFile(names, 2), FacilityKey("BRAVO"));
  EXPECT_EQ(SlotInFile(names, 3), FacilityKey("CHARLIE"));
  EXPECT_EQ(SlotInFile(run.install.Read("INDEX2.IDX"), 3), FacilityKey("CHR"));
}

// An entry loop that never reaches its end (the program stopped on the third form, as a
// kill or a hang-up stops it) leaves the two records it stored keyed in both index files,
// for every kind; the next start finds them by identifier.
TEST_F(FacilityEditingTest, AnEntryLoopCutShortLeavesItsRecordsKeyed) {
  struct Case {
    const char* menuKeys;
    const char* records;
    const char* nameIndex;
    const char* identIndex;
  } cases[] = {
      {"31", "SKYPLOT.DAT", "INDEX1.IDX", "INDEX2.IDX"},
      {"35", "AIRPORT.DAT", "INDEX1A.IDX", "INDEX2A.IDX"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.records);
    ProgramRun cut;
    cut.WriteStandardInstallation();
    cut.install.Write(c.records, "");
    cut.terminal.Press(EnterKey());
    cut.terminal.Type(c.menuKeys);
    for (const char* name : {"ALPHA", "BRAVO"}) {
      cut.terminal.Type(name, true);
      cut.terminal.Type("CO", true);
      cut.terminal.Type(std::string(name).substr(0, 3), true);
      cut.terminal.Press(FunctionKey(10));
      cut.terminal.Press(FunctionKey(10));
    }
    cut.terminal.Type("CHAR");  // the third name half typed, and the keys end
    EXPECT_THROW(RunProgram(cut.platform), ScriptExhausted);
    const std::string names = cut.install.Read(c.nameIndex);
    const std::string idents = cut.install.Read(c.identIndex);
    EXPECT_EQ(SlotInFile(names, 1), FacilityKey("ALPHA"));
    EXPECT_EQ(SlotInFile(names, 2), FacilityKey("BRAVO"));
    EXPECT_EQ(SlotInFile(idents, 1), FacilityKey("ALP"));
    EXPECT_EQ(SlotInFile(idents, 2), FacilityKey("BRA"));
  }
}

// Records whose keys never reached the index files (a session killed between a record and
// its entries, which leaves the store's note naming it) are keyed by the next start, and a
// search finds them.
TEST_F(FacilityEditingTest, StartUpKeysTheRecordsTheIndexFilesLack) {
  run.install.Write("SKYPLOT.DAT",
                    WaypointBytes("BOSTON", "MA", "BOS") + WaypointBytes("PORTLAND", "ME", "PWM"));
  Enter();
  Run();  // a first run writes index files with both records keyed
  // The second record's keys lost, as a loop stopped before its save leaves them.
  std::string names = run.install.Read("INDEX1.IDX");
  std::string idents = run.install.Read("INDEX2.IDX");
  names[7 + 2] = names[7 + 3] = idents[7 + 2] = idents[7 + 3] = '\0';
  run.install.Write("INDEX1.IDX", names);
  run.install.Write("INDEX2.IDX", idents);
  run.install.Write(".SKYPLOT.DAT.keys", "2\n");
  Enter();
  Keys("32");
  Answer("PWM");
  Keys("N");  // the record is offered: refused, no match after it
  Keys("1");
  F10();
  Keys("9");
  Run();
  EXPECT_EQ(FramesShowing(run.terminal, "No matching WAYPOINT found.").size(), 1u);
  const Screen& offered = FrameShowing(run.terminal, "Is this the correct WAYPOINT");
  EXPECT_TRUE(ScreenHas(offered, "PORTLAND")) << ScreenDump(offered);
  EXPECT_EQ(SlotInFile(run.install.Read("INDEX1.IDX"), 2), FacilityKey("PORTLAND"));
  EXPECT_EQ(SlotInFile(run.install.Read("INDEX2.IDX"), 2), FacilityKey("PWM"));
  EXPECT_FALSE(std::filesystem::exists(run.install.Dir() / ".SKYPLOT.DAT.keys"));
}

// "X" at the confirmation deletes at once: a record of spaces and the blank key in both
// index files. The next new waypoint takes that number.
TEST_F(FacilityEditingTest, DeletionBlanksTheRecordAndTheNextEntryReusesIt) {
  run.install.Write("SKYPLOT.DAT",
                    WaypointBytes("BOSTON", "MA", "BOS") + WaypointBytes("PORTLAND", "ME", "PWM"));
  Enter();
  Keys("32");
  Answer("BOS");
  Keys("X");  // deleted; the search again
  F10();
  Keys("9");
  Run();
  EXPECT_EQ(run.install.Read("SKYPLOT.DAT"),
            std::string(43, ' ') + WaypointBytes("PORTLAND", "ME", "PWM"));
  EXPECT_EQ(SlotInFile(run.install.Read("INDEX1.IDX"), 1), 32767);
  EXPECT_EQ(SlotInFile(run.install.Read("INDEX2.IDX"), 1), 32767);

  Enter();
  Keys("31");
  Facility({"SALEM", "OR", "SLE"});
  Enter();
  Run();
  EXPECT_EQ(run.install.Read("SKYPLOT.DAT"),
            WaypointBytes("SALEM", "OR", "SLE") + WaypointBytes("PORTLAND", "ME", "PWM"));
  EXPECT_EQ(SlotInFile(run.install.Read("INDEX1.IDX"), 1), FacilityKey("SALEM"));
}

Settings Limit(int16_t maxRecords) {
  Settings settings = SampleSettings();
  settings.maxRecords = maxRecords;
  return settings;
}

// A full file without a free record: the record-limit message, nothing written, and after
// Enter the program starts again from its start-up.
TEST_F(FacilityEditingTest, TheRecordLimitShowsItsMessageAndRestarts) {
  run.WriteStandardInstallation(Limit(2));
  const std::string records =
      WaypointBytes("BOSTON", "MA", "BOS") + WaypointBytes("PORTLAND", "ME", "PWM");
  run.install.Write("SKYPLOT.DAT", records);
  Enter();
  Keys("31");
  Facility({"SALEM", "OR", "SLE"});
  Enter();  // the message
  Enter();  // the welcome screen of the fresh start
  Run();
  EXPECT_EQ(run.install.Read("SKYPLOT.DAT"), records);
  const Screen& limit = FrameShowing(run.terminal, "YOU HAVE REACHED THE MAXIMUM");
  EXPECT_EQ(Trimmed(limit, 12),
            "YOU HAVE REACHED THE MAXIMUM NUMBER OF RECORDS THAT YOU SET ON THE INITIALIZATIO");
  EXPECT_EQ(Trimmed(limit, 13), "N");
  EXPECT_EQ(Trimmed(limit, 15),
            "EITHER CLEAR OUT UNWANTED WAYPOINTS OR CHECK YOUR DISC FOR FREE SPACE AND");
  EXPECT_EQ(Trimmed(limit, 17),
            "ADD MORE WAYPOINTS TO THE MAX ALLOWED. EACH WAYPOINT USES APPROX 50 BYTES");
  EXPECT_EQ(Trimmed(limit, 19), "HIT <ENTER> TO CONTINUE?");
  EXPECT_EQ(FramesShowing(run.terminal, "WELCOME TO SKYPLOT").size(), 2u);
}

// The records added before the limit in the same loop keep their keys: the index files are
// saved before the restart.
TEST_F(FacilityEditingTest, TheRecordLimitKeepsTheKeysOfTheRecordsBeforeIt) {
  run.WriteStandardInstallation(Limit(3));
  run.install.Write("SKYPLOT.DAT",
                    WaypointBytes("BOSTON", "MA", "BOS") + WaypointBytes("PORTLAND", "ME", "PWM"));
  Enter();
  Keys("31");
  Facility({"SALEM", "OR", "SLE"});   // record 3
  Facility({"EUGENE", "OR", "EUG"});  // beyond the limit
  Enter();
  Enter();
  Run();
  EXPECT_EQ(run.install.Read("SKYPLOT.DAT").size(), 3u * 43u);
  EXPECT_EQ(SlotInFile(run.install.Read("INDEX1.IDX"), 3), FacilityKey("SALEM"));
  EXPECT_EQ(SlotInFile(run.install.Read("INDEX2.IDX"), 3), FacilityKey("SLE"));
}

// With a deleted record in a full file, the new record takes its number without a word.
TEST_F(FacilityEditingTest, AFreeRecordIsReusedInAFullFile) {
  run.WriteStandardInstallation(Limit(2));
  run.install.Write("SKYPLOT.DAT", WaypointBytes("BOSTON", "MA", "BOS") + std::string(43, ' '));
  Enter();
  Keys("31");
  Facility({"SALEM", "OR", "SLE"});
  Enter();
  Run();
  EXPECT_EQ(run.install.Read("SKYPLOT.DAT"),
            WaypointBytes("BOSTON", "MA", "BOS") + WaypointBytes("SALEM", "OR", "SLE"));
  EXPECT_TRUE(FramesShowing(run.terminal, "YOU HAVE REACHED THE MAXIMUM").empty());
}

// Airports through keys 5 and 6: a new one stored as its 67-byte record, its elevation cut
// to four characters; then edited, its identifier blanked.
TEST_F(FacilityEditingTest, AirportsAreEnteredAndEdited) {
  Enter();
  Keys("35");
  for (const char* field :
       {"logan", "ma", "bos", "42218", "071003", "12345", "4.22", "122.95", "119.1", "135.0"})
    Answer(field);
  F10();
  Enter();
  Keys("36");
  Answer("BOS");
  Keys("Y");
  Down();
  Down();
  Enter();  // Ident: blanked
  F10();
  F10();
  F10();  // the search: ended
  Keys("9");
  Run();
  EXPECT_EQ(run.install.Read("AIRPORT.DAT"),
            AirportBytes("LOGAN", "MA", "", "42-21.8", "071-00.3", "1234", "4.22", "122.95",
                         "119.1", "135.0"));
  EXPECT_EQ(SlotInFile(run.install.Read("INDEX2A.IDX"), 1), 32767);
  EXPECT_EQ(SlotInFile(run.install.Read("INDEX1A.IDX"), 1), FacilityKey("LOGAN"));
}

}  // namespace
}  // namespace skyplot::testing
