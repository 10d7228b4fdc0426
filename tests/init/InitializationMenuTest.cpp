// The initialization menu on the scripted terminal: the drive and the record limit with its
// refusal, confirmation and cap, the aircraft table, the print-out and the colours, and what
// each choice leaves in INIT.DAT. Expected texts are the menu's own, counted by hand.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "files/TextFile.h"
#include "init/InitializationMenu.h"
#include "init/SettingsValues.h"
#include "terminal/Key.h"
#include "tests/support/ProgramFixture.h"

namespace skyplot::testing {
namespace {

const Key kUp = ExtendedKey(scan::kUp);
const Key kDown = ExtendedKey(scan::kDown);

// The rebuild the top hands in, replaced by one that notes when it ran.
int rebuildCalls = 0;
size_t framesAtRebuild = 0;
const ScriptedTerminal* rebuildTerminal = nullptr;
bool NoteRebuild(ProgramState& state) {
  ++rebuildCalls;
  framesAtRebuild = rebuildTerminal->Frames().size();
  EXPECT_EQ(state.settings.maxRecords, 50);  // already the new limit
  return true;
}

struct InitializationMenuTest : ::testing::Test {
  ProgramRun run;
  ProgramState state{run.platform};
  ScriptedTerminal& terminal = run.terminal;
  int16_t restartFlag = 0;

  InitializationMenuTest() {
    state.settings = SampleSettings();  // 100 records
    state.doubleLine.assign(79, static_cast<char>(205));
    rebuildCalls = 0;
    framesAtRebuild = 0;
    rebuildTerminal = &terminal;
  }

  void Field(const std::string& text) { terminal.Type(text, true); }
  void Run(int16_t recordsInUse = 0) {
    InitializationMenu(state, recordsInUse, restartFlag, NoteRebuild);
    EXPECT_EQ(terminal.KeysLeft(), 0u);
  }
  Settings Saved() const {
    TextReader reader(run.install.Read("INIT.DAT"));
    Settings s;
    ReadSettings(reader, s);
    return s;
  }
  const std::vector<Screen>& Frames() const { return terminal.Frames(); }
  const Screen& FrameAt(int i) const { return Frames().at(static_cast<size_t>(i)); }
  // The first frame from `from` whose row shows `text` at `column`, or -1.
  int Find(int row, int column, const std::string& text, size_t from = 0) const {
    for (size_t i = from; i < Frames().size(); ++i)
      if (Cells(Frames()[i], row, column, static_cast<int>(text.size())) == text)
        return static_cast<int>(i);
    return -1;
  }
};

TEST_F(InitializationMenuTest, MenuScreenAndChoiceFiveLeavesWithoutSaving) {
  terminal.Type("5");
  Run();
  const Screen& menu = Frames().front();
  EXPECT_EQ(Columns(menu, 1, 30, 48), "INITIALIZATION MENU");
  EXPECT_EQ(Columns(menu, 2, 1, 79), std::string(79, static_cast<char>(205)));
  EXPECT_EQ(Columns(menu, 4, 1, 28), "<1>.....CHANGE EXISTING DATA");
  EXPECT_EQ(Columns(menu, 6, 1, 29), "<2>.....CHANGE AIRPLANE SPECS");
  EXPECT_EQ(Columns(menu, 8, 1, 22), "<3>.....PRINT OUT DATA");
  EXPECT_EQ(Columns(menu, 10, 1, 28), "<4>.....CHANGE SCREEN COLORS");
  EXPECT_EQ(Columns(menu, 12, 1, 27), "<5>.....RETURN TO MAIN MENU");
  EXPECT_EQ(menu.RowText(3), std::string(80, ' '));
  EXPECT_EQ(menu.RowText(5), std::string(80, ' '));
  EXPECT_EQ(Columns(menu, 24, 30, 45), "ENTER SELECTION ");
  EXPECT_EQ(restartFlag, 0);
  EXPECT_FALSE(run.install.Exists("INIT.DAT"));
}

TEST_F(InitializationMenuTest, DriveAndAHigherLimitAreStoredWithoutAQuestion) {
  terminal.Type("1");
  Field("b");    // drive B:
  Field("250");  // above 100: no question
  terminal.Type("Q");
  Run(80);
  EXPECT_EQ(restartFlag, 1);
  EXPECT_EQ(state.settings.dataDrive, "B:");
  EXPECT_EQ(state.settings.maxRecords, 250);
  EXPECT_EQ(rebuildCalls, 0);
  EXPECT_EQ(Find(10, 1, "You have selected"), -1);
  EXPECT_EQ(Saved(), state.settings);

  const Screen& drive = Frames().at(1);  // the drive field
  EXPECT_EQ(Columns(drive, 2, 1, 42), "DRIVE CONTAINING AIRPORT & WAYPOINT FILES.");
  EXPECT_EQ(Columns(drive, 3, 1, 40), "<ABCD>etc. OR <ENTER> FOR CURRENT DRIVE ");
  const Screen& limit = Frames().at(3);  // the limit field, the drive shown at column 50
  EXPECT_EQ(Columns(limit, 3, 50, 55), "B:    ");
  EXPECT_EQ(Columns(limit, 5, 1, 47), "MAXIMUM FILE SIZE. (Keep as small as possible.)");
  EXPECT_EQ(Columns(limit, 7, 1, 80),
            "A 375K DISKETTE WITH THE SKYPLOT PROGRAM CAN CONTAIN 1500 WAYPOINTS AND AIRPORTS");
  EXPECT_EQ(Columns(limit, 15, 1, 46), "EACH AIRPORT USES ABOUT 70 BYTES OF DISK SPACE");
  // "MAX FILE SIZE " and 100 as a plain number, the field's underscores at column 25.
  EXPECT_EQ(Columns(limit, 17, 1, 29), "MAX FILE SIZE  100      _____");
}

TEST_F(InitializationMenuTest, EmptyDriveAndLimitKeepTheLimitAndClearTheDrive) {
  state.settings.dataDrive = "C:";
  terminal.Type("1");
  Field("");
  Field("");
  terminal.Type("Q");
  Run();
  EXPECT_EQ(state.settings.dataDrive, "");
  EXPECT_EQ(state.settings.maxRecords, 100);
  EXPECT_EQ(Saved().dataDrive, "");
}

TEST_F(InitializationMenuTest, LimitBelowTheRecordsInUseIsRefusedWithTheirNumber) {
  state.settings.maxRecords = 200;
  terminal.Type("1");
  Field("");
  Field("100");
  terminal.Press(EnterKey());  // the refusal
  Field("");                   // asked again: keep it
  terminal.Type("Q");
  Run(150);
  const int refusal = Find(12, 1, "Unable to reduce");
  ASSERT_GE(refusal, 0);
  // The records in use as a plain number: sign space, 150, trailing space.
  const std::string text =
      "Unable to reduce below present file size of  150 . Press <ENTER> to return? ";
  EXPECT_EQ(Cells(FrameAt(refusal), 12, 1, static_cast<int>(text.size())), text);
  // Asked again on a cleared screen, with the previous limit.
  const Screen& again = Frames().at(static_cast<size_t>(refusal) + 1);
  EXPECT_EQ(again.RowText(2), std::string(80, ' '));
  EXPECT_EQ(Columns(again, 17, 1, 19), "MAX FILE SIZE  200 ");
  EXPECT_EQ(state.settings.maxRecords, 200);
  EXPECT_EQ(rebuildCalls, 0);
}

TEST_F(InitializationMenuTest, LoweringAsksAndXRestoresCRebuildsBeforeTheColours) {
  terminal.Type("1");
  Field("");
  Field("50");
  terminal.Type("X");  // not meant: 100 again, asked again
  Field("50");
  terminal.Type("C");
  terminal.Type("Q");
  Run(40);
  const int question = Find(10, 1, "You have selected a number smaller than the previous maximum.");
  ASSERT_GE(question, 0);
  // One text of 149 characters over rows 10 and 11.
  EXPECT_EQ(Columns(FrameAt(question), 10, 1, 80),
            "You have selected a number smaller than the previous maximum. If correct the    ");
  EXPECT_EQ(Columns(FrameAt(question), 11, 1, 69),
            "Indexes will be rebuilt for you. Enter <C>orrect or <X> for incorrect");
  EXPECT_EQ(Columns(Frames().at(static_cast<size_t>(question) + 1), 17, 1, 19),
            "MAX FILE SIZE  100 ");
  EXPECT_EQ(rebuildCalls, 1);
  const int colours = Find(14, 26, "Press <Q> to Quit and save");
  ASSERT_GE(colours, 0);
  EXPECT_LE(framesAtRebuild, static_cast<size_t>(colours));
  EXPECT_GT(framesAtRebuild,
            static_cast<size_t>(Find(10, 1, "You have", static_cast<size_t>(question) + 1)));
  EXPECT_EQ(Saved().maxRecords, 50);
}

// A rebuild that fails (its message shown by the trap) abandons the menu: no colour screen,
// nothing saved, and the restart the caller makes finds the configuration as it was.
TEST_F(InitializationMenuTest, FailedRebuildLeavesTheMenuUnsaved) {
  terminal.Type("1");
  Field("");
  Field("50");
  terminal.Type("C");
  InitializationMenu(state, 0, restartFlag, [](ProgramState&) { return false; });
  EXPECT_EQ(terminal.KeysLeft(), 0u);
  EXPECT_EQ(restartFlag, 1);
  EXPECT_EQ(Find(14, 26, "Press <Q> to Quit and save"), -1);
  EXPECT_FALSE(run.install.Exists("INIT.DAT"));
}

TEST_F(InitializationMenuTest, WithNoRecordsInUseALowerLimitIsConfirmedNotRefused) {
  terminal.Type("1");
  Field("");
  Field("50");
  terminal.Type("C");
  terminal.Type("Q");
  Run(0);
  EXPECT_EQ(Find(12, 1, "Unable to reduce"), -1);
  EXPECT_EQ(rebuildCalls, 1);
  EXPECT_EQ(state.settings.maxRecords, 50);
}

TEST_F(InitializationMenuTest, LimitAboveTheLargestIsStoredAsTheLargest) {
  terminal.Type("1");
  Field("");
  Field("40000");
  terminal.Type("Q");
  Run();
  EXPECT_EQ(state.settings.maxRecords, 32000);
  EXPECT_EQ(Saved().maxRecords, 32000);
}

TEST_F(InitializationMenuTest, NoLimitBelowOneIsTaken) {
  // A configuration that never had a valid limit (a missing INIT.DAT): Enter cannot keep 0,
  // and a typed 0 is asked again too.
  state.settings.maxRecords = 0;
  terminal.Type("1");
  Field("");
  Field("");
  Field("0");
  Field("00000");
  Field("30");
  terminal.Type("Q");
  Run();
  EXPECT_EQ(state.settings.maxRecords, 30);
  EXPECT_EQ(rebuildCalls, 0);  // 30 is above the 0 it started from
  EXPECT_EQ(Saved().maxRecords, 30);
}

TEST_F(InitializationMenuTest, RecordLimitAnswers) {
  struct Case {
    const char* answer;
    int16_t current;
    int expected;  // -1: asked again
  } cases[] = {
      {"", 100, 100},      {"250", 100, 250},   {"32000", 1, 32000}, {"32001", 1, 32000},
      {"40000", 1, 32000}, {"99999", 1, 32000}, {"0", 100, -1},      {"", 0, -1},
      {"", -5, -1},        {"", 32767, 32000},  {"1", 100, 1},       {"007", 100, 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.answer) + " on " + std::to_string(c.current));
    const std::optional<int16_t> limit = RecordLimitAnswer(c.answer, c.current);
    if (c.expected < 0) {
      EXPECT_FALSE(limit.has_value());
    } else {
      ASSERT_TRUE(limit.has_value());
      EXPECT_EQ(*limit, c.expected);
    }
  }
}

TEST_F(InitializationMenuTest, SixteenDownArrowsBringTheForegroundBack) {
  state.settings.colors = {14, 1};
  terminal.Type("4");
  for (int i = 0; i < 16; ++i) terminal.Press(kDown);
  terminal.Press(kUp);
  terminal.Type("Q");
  Run();
  EXPECT_EQ(restartFlag, 0);
  EXPECT_EQ(state.settings.colors, (ScreenColors{14, 2}));
  // Foreground 14, 15, then 0 after 15: the third colour screen is drawn in 0 on 1.
  EXPECT_EQ(Frames().at(3).At(10, 20).foreground, 0);
  EXPECT_EQ(Frames().at(3).At(10, 20).background, 1);
  const Screen& first = Frames().at(1);
  EXPECT_EQ(Columns(first, 10, 20, 60), "Press <\x18> to change the background color.");
  EXPECT_EQ(Columns(first, 12, 20, 59), "Press <\x19> to change the foreground color");
  EXPECT_EQ(Columns(first, 14, 26, 51), "Press <Q> to Quit and save");
  EXPECT_EQ(first.At(14, 26).foreground, 14);
  const std::string saved = run.install.Read("INIT.DAT");
  // 14 and its space, spaces to column 14, 2 from column 15.
  EXPECT_EQ(saved.substr(saved.size() - 21), "\r\n 14            2 \r\n");
  EXPECT_EQ(Saved(), state.settings);
}

TEST_F(InitializationMenuTest, ColoursCycleWithinThePalette) {
  for (int16_t c = 0; c <= 15; ++c) EXPECT_EQ(NextColor(c), c == 15 ? 0 : c + 1);
  EXPECT_EQ(NextColor(16), 0);
  EXPECT_EQ(NextColor(-3), 0);
}

TEST_F(InitializationMenuTest, AirplaneTableEditsOneAircraftAndSavesWhenLeft) {
  terminal.Type("2");
  Field("0");   // redraws only
  Field("25");  // also
  Field("3");
  Field("archer ii");
  Field("130");
  Field("1");  // mph
  Field("10.25");
  Field("2");  // pph
  Field("2");  // aircraft 2, every field left empty
  for (int i = 0; i < 5; ++i) terminal.Press(EnterKey());
  Field("");  // leave the table: saved
  terminal.Type("5");
  Run();

  const Aircraft archer{"ARCHER II", 130, "mph", 10.25f, "pph"};
  EXPECT_EQ(state.settings.aircraft[3], archer);
  EXPECT_EQ(state.settings.aircraft[2], SampleSettings().aircraft[2]);
  EXPECT_EQ(state.settings.aircraft[1], SampleSettings().aircraft[1]);
  EXPECT_EQ(Saved(), state.settings);  // kept though choice 5 saves nothing
  EXPECT_EQ(restartFlag, 0);

  // The table: the header, the rows as " ## \                \ ###   \  \   #####.#  \  \ ".
  const Screen& table = Frames().at(1);
  EXPECT_EQ(Columns(table, 1, 1, 48), "NUM      AIRPLANE      TAS   TYPE    FUEL  TYPE ");
  EXPECT_EQ(Columns(table, 2, 1, 50), "  1 CESSNA 172         120   mph        8.5  gph  ");
  EXPECT_EQ(Columns(table, 3, 1, 50), "  2 BONANZA A36        165   knot      90.0  pph  ");
  EXPECT_EQ(Columns(table, 21, 1, 50), " 20                      0              0.0       ");
  EXPECT_EQ(Columns(table, 24, 2, 70),
            "ENTER THE AIRPLANE NUMBER YOU WISH TO CHANGE OR PRESS <ENTER> TO QUIT");
  // 0 and 25 (two and three keys each) redraw the same table.
  for (size_t redrawn : {3u, 6u})
    for (int r = 1; r <= 25; ++r) EXPECT_EQ(Frames().at(redrawn).RowText(r), table.RowText(r));
  // The speed unit question on row 4 of aircraft 3, the unit cleared at column 30.
  const int speed = Find(4, 60, "<1>=MPH  <2>=KNOTS");
  ASSERT_GE(speed, 0);
  EXPECT_EQ(Columns(FrameAt(speed), 4, 30, 33), "_   ");
  const int fuel = Find(4, 60, "<1>=GPH   <2>=PPH");
  ASSERT_GE(fuel, 0);
  EXPECT_EQ(Columns(FrameAt(fuel), 4, 30, 32), "mph");
  // Redrawn after the edit.
  EXPECT_EQ(Columns(Frames().at(static_cast<size_t>(fuel) + 2), 4, 1, 50),
            "  3 ARCHER II          130   mph       10.3  pph  ");
}

TEST_F(InitializationMenuTest, PrintOutHasTheDriveTheLimitAndTheTable) {
  state.settings.dataDrive = "A:";
  terminal.Type("3");
  terminal.Type("5");
  Run();
  const std::string printed = run.install.Read("PRINTER.TXT");
  const std::string start =
      "DISC CONTAINING FILES A:\r\n"
      "MAXIMUM NUMBER OF WAYPOINTS  100 \r\n"
      "NUM      AIRPLANE      TAS   TYPE    FUEL  TYPE \r\n"
      "  1 CESSNA 172         120   mph        8.5  gph  \r\n";
  EXPECT_EQ(printed.substr(0, start.size()), start);
  // 3 lines and the 20 aircraft.
  size_t lines = 0;
  for (size_t at = 0; (at = printed.find("\r\n", at)) != std::string::npos; at += 2) ++lines;
  EXPECT_EQ(lines, 23u);
  // Back on the menu screen.
  EXPECT_EQ(Columns(Frames().back(), 1, 30, 48), "INITIALIZATION MENU");
}

TEST_F(InitializationMenuTest, PrinterFaultLeavesTheMenuThroughTheCaller) {
  std::filesystem::create_directory(run.install.Dir() / "PRINTER.TXT");
  terminal.Type("3");
  try {
    InitializationMenu(state, 0, restartFlag, NoteRebuild);
    ADD_FAILURE() << "the printer fault did not leave the menu";
  } catch (const SkyError& error) {
    EXPECT_EQ(error.code, ErrorCode::DeviceFault);
  }
}

}  // namespace
}  // namespace skyplot::testing
