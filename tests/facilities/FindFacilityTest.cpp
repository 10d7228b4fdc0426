#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "core/Error.h"
#include "core/Numbers.h"
#include "facilities/FacilityRecords.h"
#include "facilities/FindFacility.h"
#include "facilities/Indexes.h"
#include "shell/Flow.h"
#include "stores/FacilityDatabase.h"
#include "stores/FacilityKey.h"
#include "tests/support/FacilityFixtures.h"
#include "tests/support/ScreenText.h"
#include "text/OutputTemplate.h"

namespace skyplot {
namespace {

using testing::AirportBytes;
using testing::Cells;
using testing::FacilityFixture;
using testing::FrameShowing;
using testing::FramesShowing;
using testing::Picture;
using testing::Shows;
using testing::SlotInFile;
using testing::WaypointBytes;

// The two line templates as start-up sets them.
constexpr char kWaypointLine[] =
    R"(##,###  \           \  \\  \   \  N\      \  W\       \  \    \)";
constexpr char kAirportLine[] =
    R"(##### \           \\\ \  \ N\     \W\      \ \  \ \      \ \    \ \    \ \    \)";

constexpr char kConfirmQuestion[] = "Is this the correct ";

struct FindFacilityTest : ::testing::Test {
  FacilityFixture f;
  ProgramState& state = f.state;
  ScriptedTerminal& terminal = f.terminal;

  FindFacilityTest() {
    state.facilities.waypointLineTemplate = OutputTemplate(kWaypointLine);
    state.facilities.airportLineTemplate = OutputTemplate(kAirportLine);
  }

  // The record file of `kind` as given, its index files rebuilt from it, then opened with
  // its indexes in memory, as a caller leaves things before the search.
  void Install(FacilityKind kind, const std::vector<std::string>& records) {
    f.WriteRecords(FacilityFileName(kind), records);
    RebuildIndex(state, kind);
    OpenFacilityFile(state, kind);
    state.facilities.currentRecord = 0;
  }

  void InstallWaypoints() {
    Install(FacilityKind::Waypoint,
            {
                WaypointBytes("BOSTON", "MA", "BOS", "42-21.5", "071-00.3", "112.7"),  // 1
                WaypointBytes("BO LAKE", "MN", "BO"),                                  // 2
                WaypointBytes("ABCD HILL", "TX", "ABCD"),                              // 3
                WaypointBytes("SAN FRANCISCO", "CA", "SFO"),                           // 4
                WaypointBytes("DUPONT", "DE", "DUP"),                                  // 5
                WaypointBytes("DUPREE", "SD", "DUP"),                                  // 6
                std::string(43, ' '),                                                  // 7, deleted
            });
  }

  // The result of the search; the record it returned stays in `found`.
  int16_t Find(FacilityKind kind = FacilityKind::Waypoint) {
    found = FindFacility(state, kind);
    EXPECT_EQ(terminal.KeysLeft(), 0u) << "the search ended before the script did";
    return found.result;
  }
  FoundFacility found;

  void F10() { terminal.Press(FunctionKey(10)); }
  void Enter() { terminal.Press(EnterKey()); }

  // The record numbers of the confirmation screens the search stopped at, in order (a
  // confirmation that waited for several keys counts once).
  std::vector<int> Offered(int numberColumn = 10) const {
    std::vector<int> offered;
    const Screen* previous = nullptr;
    for (const Screen& frame : terminal.Frames()) {
      bool confirmation = Shows(frame, 14, 22, kConfirmQuestion);
      if (confirmation && !(previous && previous->cells == frame.cells))
        offered.push_back(static_cast<int>(ValueOf(Cells(frame, 10, numberColumn, 6))));
      previous = confirmation ? &frame : nullptr;
    }
    return offered;
  }
};

TEST_F(FindFacilityTest, SearchScreenAndItsThreeInputs) {
  InstallWaypoints();
  Enter();  // no identifier
  Enter();  // no name
  F10();    // ends the search at the record number
  EXPECT_EQ(Find(), kSearchEnded);

  ASSERT_EQ(terminal.Frames().size(), 3u);
  // The title; the frame's right edge at column 47 covers the last of the two trailing
  // blanks of "PRESS <F10> TO END  "; the column heads; the identifier field of 4 cells at
  // column 20, then the name and record-number rules; the framed help line.
  const Screen& ident = FrameShowing(terminal, "Enter the identifier code");
  EXPECT_EQ(Picture(ident), R"(







                          FIND WAYPOINT FUNCTION
                          ╔═══════════════════╗
                          ║PRESS <F10> TO END ║
                          ╚═══════════════════╝
                   IDENT           NAME          REC#

                   ____      ________________    _____

╔═════════════════════════════════════════════════════════════════════════════╗
║  Enter the identifier code or press <ENTER> to find the waypoint by name    ║
╚═════════════════════════════════════════════════════════════════════════════╝







)");
  EXPECT_EQ(ident.row, 14);
  EXPECT_EQ(ident.column, 20);

  const Screen& name = FrameShowing(terminal, "Enter at least the first 4 letters");
  EXPECT_TRUE(Shows(
      name, 17, 2, " Enter at least the first 4 letters of the name or <ENTER> to find by rec#  "));
  EXPECT_EQ(name.row, 14);
  EXPECT_EQ(name.column, 30);

  const Screen& number = FrameShowing(terminal, "record number or <N>");
  EXPECT_TRUE(
      Shows(number, 17, 2,
            "      Enter the WAYPOINT record number or <N> for the next record           "));
  EXPECT_EQ(number.row, 14);
  EXPECT_EQ(number.column, 50);
}

TEST_F(FindFacilityTest, F10AtTheIdentifierOrNameEndsTheSearch) {
  InstallWaypoints();
  F10();
  EXPECT_EQ(Find(), kSearchEnded);
  Enter();
  F10();
  EXPECT_EQ(Find(), kSearchEnded);
}

// An identifier finds records of its own key whose identifier contains it; a name finds
// records of its key whose name contains it with the same spacing.
TEST_F(FindFacilityTest, TypedTextOffersMatchingRecordsOnly) {
  struct Case {
    const char* name;
    std::string ident;         // typed at the identifier input, empty for none
    std::string nameText;      // typed at the name input when no identifier was typed
    std::vector<int> offered;  // records offered before the no-match screen
  } cases[] = {
      {"BOS finds BOS", "BOS", "", {1}},
      // BO keys apart from BOS, so only the record with identifier BO is offered.
      {"BO finds BO, not BOS", "BO", "", {2}},
      // ABC and ABCD share a key and ABC lies inside ABCD.
      {"ABC offers ABCD", "ABC", "", {3}},
      {"two records of one identifier, lower first", "DUP", "", {5, 6}},
      {"SAN FRAN finds SAN FRANCISCO", "", "SAN FRAN", {4}},
      // Same key, but the stored name has a space where the typed one has none.
      {"SANFRAN finds nothing", "", "SANFRAN", {}},
      // One letter keys on exactly that letter: B is not BOSTON's key.
      {"one letter B finds nothing", "", "B", {}},
      {"identifier with no record", "XYZ", "", {}},
      // Only four spaces key to the blank key of a deleted record.
      {"four spaces reach the deleted record", "    ", "", {7}},
  };
  InstallWaypoints();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    terminal = ScriptedTerminal();
    if (!c.ident.empty()) {
      terminal.Type(c.ident, true);
    } else {
      Enter();
      terminal.Type(c.nameText, true);
    }
    for (size_t i = 0; i < c.offered.size(); ++i) terminal.Type("N");
    terminal.Type("1");  // no-match screen: search again
    F10();
    EXPECT_EQ(Find(), kSearchEnded);
    EXPECT_EQ(Offered(), c.offered);
    EXPECT_TRUE(
        Shows(FrameShowing(terminal, "No matching"), 10, 30, "No matching WAYPOINT found."));
  }
}

TEST_F(FindFacilityTest, ConfirmedCandidateIsTheResultWithItsRecord) {
  InstallWaypoints();
  terminal.Type("DUP", true);
  terminal.Type("N");  // DUPONT
  terminal.Type("Y");  // DUPREE
  EXPECT_EQ(Find(), 6);
  EXPECT_EQ(state.facilities.currentRecord, 6);
  EXPECT_EQ(found.record.Field(WaypointRecord::Name), "DUPREE          ");
}

TEST_F(FindFacilityTest, WaypointConfirmationScreen) {
  InstallWaypoints();
  terminal.Type("BOS", true);
  terminal.Type("Y");
  EXPECT_EQ(Find(), 1);
  // The heads at row 8, column 10; the record at row 10, column 10: "##,###" gives the
  // number in 6 cells, the name field is 13 wide (its first 13 characters), the state 2, the
  // identifier 5, latitude 8, longitude 9, frequency 6 (63 columns). The question framed
  // from (13, 19), three rows high outside the file edit menu; the prompt frame below.
  EXPECT_EQ(Picture(terminal.Frames().back()), R"(







         REC#         NAME     STATE IDENT     LAT        LONG     FREQ

              1  BOSTON         MA  BOS    N42-21.5   W071-00.3   112.7


                  ╔══════════════════════════════════════╗
                  ║  Is this the correct WAYPOINT <Y/N>  ║
                  ╚══════════════════════════════════════╝







╔══════════════════════════════════════════════════════════════════════════════╗
║                            ENTER SELECTION                                   ║
╚══════════════════════════════════════════════════════════════════════════════╝
)");
}

TEST_F(FindFacilityTest, AirportConfirmationScreen) {
  Install(FacilityKind::Airport, {AirportBytes("LOGAN INTL", "MA", "BOS", "42-21.8", "071-00.4",
                                               "20", "4.9.15", "122.95", "119.1", "135.0")});
  terminal.Type("BOS", true);
  terminal.Type("Y");
  EXPECT_EQ(Find(FacilityKind::Airport), 1);
  const Screen& s = terminal.Frames().back();
  EXPECT_TRUE(Shows(
      s, 8, 1, "REC#     NAME       ST IDENT  LAT     LONG    ALT  RUNWAYS  UNICOM TOWER  ATIS "));
  // "#####", name 13, state 2, identifier 4, latitude 7, longitude 8, elevation 4, runways 8,
  // then the three frequencies 6 each.
  const std::string line = std::string("    1") + " " + "LOGAN INTL   " + "MA" + " " + "BOS " +
                           " N" + "42-21.8" + "W" + "071-00.4" + " " + "20  " + " " + "4.9.15  " +
                           " " + "122.95" + " " + "119.1 " + " " + "135.0 ";
  ASSERT_EQ(line.size(), 79u);
  EXPECT_TRUE(Shows(s, 10, 1, line)) << ScreenDump(s);
  EXPECT_TRUE(Shows(s, 14, 22, "Is this the correct AIRPORT <Y/N>"));
}

TEST_F(FindFacilityTest, RecordNumberInput) {
  struct Case {
    const char* name;
    int16_t currentBefore;
    std::vector<std::string> typed;  // one record-number input per search screen
    std::vector<int> offered;
    int16_t result;
    int16_t currentAfter;
  } cases[] = {
      // Right after start CurrentRecord is 0, so the next record is record 1.
      {"N right after start shows record 1", 0, {"N"}, {1}, 1, 1},
      {"N continues from the last record", 4, {"N"}, {5}, 5, 5},
      {"a typed number", 0, {"3"}, {3}, 3, 3},
      // Beyond the last record: the search screen again, no message; CurrentRecord keeps it.
      {"beyond the last record", 0, {"8", ""}, {}, 0, 0},
      {"N beyond the last record", 7, {"N", "N", "2"}, {2}, 2, 2},
      // Too large for a record number: also just the search screen again.
      {"99999", 2, {"99999", "N"}, {3}, 3, 3},
      {"empty ends the search", 2, {""}, {}, 0, 0},
      {"zero ends the search", 2, {"0"}, {}, 0, 0},
  };
  InstallWaypoints();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    terminal = ScriptedTerminal();
    state.facilities.currentRecord = c.currentBefore;
    for (const std::string& number : c.typed) {
      Enter();
      Enter();
      terminal.Type(number, true);
    }
    if (c.result > 0) terminal.Type("Y");
    EXPECT_EQ(Find(), c.result);
    EXPECT_EQ(Offered(), c.offered);
    EXPECT_EQ(state.facilities.currentRecord, c.currentAfter);
  }
}

TEST_F(FindFacilityTest, BeyondTheLastRecordCurrentRecordKeepsTheTypedNumber) {
  InstallWaypoints();
  Enter();
  Enter();
  terminal.Type("8", true);  // beyond the seven records
  F10();
  EXPECT_EQ(Find(), kSearchEnded);
  EXPECT_EQ(state.facilities.currentRecord, 8);
}

TEST_F(FindFacilityTest, CurrentRecordCarriesIntoTheNextSearch) {
  InstallWaypoints();
  terminal.Type("SFO", true);
  terminal.Type("Y");
  EXPECT_EQ(Find(), 4);
  terminal = ScriptedTerminal();
  Enter();
  Enter();
  terminal.Type("N", true);
  terminal.Type("Y");
  EXPECT_EQ(Find(), 5);

  // A false hit is read too: SANFRAN keys to SAN FRANCISCO (4) without lying inside it, and
  // the next record after it is 5 again.
  terminal = ScriptedTerminal();
  Enter();
  terminal.Type("SANFRAN", true);
  terminal.Type("1");  // no-match screen: search again
  Enter();
  Enter();
  terminal.Type("N", true);
  terminal.Type("Y");
  EXPECT_EQ(Find(), 5);
  EXPECT_EQ(Offered(), std::vector<int>{5});
}

TEST_F(FindFacilityTest, RefusingARecordByNumberStartsAgain) {
  InstallWaypoints();
  Enter();
  Enter();
  terminal.Type("2", true);
  terminal.Type("N");
  F10();
  EXPECT_EQ(Find(), kSearchEnded);
  EXPECT_EQ(Offered(), std::vector<int>{2});
  const Screen& again = terminal.Frames().back();
  EXPECT_TRUE(Shows(again, 8, 27, "FIND WAYPOINT FUNCTION"));
  // On a cleared screen: nothing of the record line is left left of the frame.
  EXPECT_EQ(Cells(again, 10, 1, 26), std::string(26, ' '));
}

// Outside the file edit menu (route entry) there is no delete and no quit: X is not taken.
TEST_F(FindFacilityTest, OutsideFileEditModeOnlyYNAndOneTwo) {
  InstallWaypoints();
  state.facilities.fileEditMode = false;
  terminal.Type("BOS", true);
  terminal.Type("X");  // ignored
  terminal.Type("N");
  terminal.Type("X");  // ignored on the no-match screen
  terminal.Type("1");
  F10();
  EXPECT_EQ(Find(), kSearchEnded);

  const Screen& confirm = FrameShowing(terminal, kConfirmQuestion);
  EXPECT_TRUE(Shows(confirm, 14, 22, kConfirmQuestion));
  EXPECT_TRUE(Shows(confirm, 15, 19, "\xC8"));  // a box of height 3
  EXPECT_TRUE(Shows(confirm, 16, 20, std::string(30, ' ')));
  // The message at row 10, column 30; the two choices from column 18 framed from (13, 17),
  // five rows high with no quit.
  EXPECT_EQ(Picture(FrameShowing(terminal, "No matching")), R"(









                             No matching WAYPOINT found.


                ╔════════════════════════════════════════════════╗
                ║ Press <1> to search for the WAYPOINT again     ║
                ║                                                ║
                ║ Press <2> to enter a new WAYPOINT into the file║
                ╚════════════════════════════════════════════════╝





╔══════════════════════════════════════════════════════════════════════════════╗
║                            ENTER SELECTION                                   ║
╚══════════════════════════════════════════════════════════════════════════════╝
)");
  EXPECT_EQ(state.facilities.store.RecordCount(), 7);
  // An ended search returns no record; BOSTON stays the last one read, for <N>.
  EXPECT_FALSE(found.Found());
  EXPECT_EQ(state.facilities.currentRecord, 1);
}

TEST_F(FindFacilityTest, InFileEditModeXDeletesAtOnce) {
  InstallWaypoints();
  state.facilities.fileEditMode = true;
  terminal.Type("BOS", true);
  terminal.Type("X");
  F10();
  EXPECT_EQ(Find(), kSearchEnded);

  // The delete choice at row 16, column 20, inside a frame five rows high.
  EXPECT_EQ(Picture(FrameShowing(terminal, kConfirmQuestion)), R"(







         REC#         NAME     STATE IDENT     LAT        LONG     FREQ

              1  BOSTON         MA  BOS    N42-21.5   W071-00.3   112.7


                  ╔══════════════════════════════════════╗
                  ║  Is this the correct WAYPOINT <Y/N>  ║
                  ║                                      ║
                  ║  <X> to DELETE  from the file        ║
                  ╚══════════════════════════════════════╝





╔══════════════════════════════════════════════════════════════════════════════╗
║                            ENTER SELECTION                                   ║
╚══════════════════════════════════════════════════════════════════════════════╝
)");
  // After the delete the search screen is back.
  EXPECT_TRUE(Shows(terminal.Frames().back(), 8, 27, "FIND WAYPOINT FUNCTION"));

  const std::string records = f.FileBytes("SKYPLOT.DAT");
  ASSERT_EQ(records.size(), 7u * 43u);
  EXPECT_EQ(records.substr(0, 43), std::string(43, ' '));
  EXPECT_EQ(records.substr(43, 16), "BO LAKE         ");
  EXPECT_EQ(state.facilities.keys.name[1], kBlankKey);
  EXPECT_EQ(state.facilities.keys.ident[1], kBlankKey);
  EXPECT_EQ(SlotInFile(f.FileBytes("INDEX1.IDX"), 1), kBlankKey);
  EXPECT_EQ(SlotInFile(f.FileBytes("INDEX2.IDX"), 1), kBlankKey);
  // Record 2's identifier key is untouched: BO, that is B and O counting 2 and 15:
  // 2 x 26^3 + 15 x 26^2 = 45292; 45292 / 7.3 - 32767 = -26562.6, so -26563.
  EXPECT_EQ(SlotInFile(f.FileBytes("INDEX2.IDX"), 2), -26563);
  EXPECT_EQ(state.facilities.store.RecordCount(), 7);

  // The deleted record is gone from the search; X on the no-match screen leaves for the
  // main menu.
  terminal = ScriptedTerminal();
  terminal.Type("BOS", true);
  terminal.Type("X");
  EXPECT_THROW(FindFacility(state, FacilityKind::Waypoint), GoToMainMenu);
  // The quit at row 18, column 18, inside a frame seven rows high.
  EXPECT_EQ(Picture(FrameShowing(terminal, "No matching")), R"(









                             No matching WAYPOINT found.


                ╔════════════════════════════════════════════════╗
                ║ Press <1> to search for the WAYPOINT again     ║
                ║                                                ║
                ║ Press <2> to enter a new WAYPOINT into the file║
                ║                                                ║
                ║ Press <X> to quit                              ║
                ╚════════════════════════════════════════════════╝



╔══════════════════════════════════════════════════════════════════════════════╗
║                            ENTER SELECTION                                   ║
╚══════════════════════════════════════════════════════════════════════════════╝
)");
}

TEST_F(FindFacilityTest, InFileEditModeXDeletesARecordChosenByNumber) {
  InstallWaypoints();
  state.facilities.fileEditMode = true;
  Enter();
  Enter();
  terminal.Type("6", true);
  terminal.Type("X");
  F10();
  EXPECT_EQ(Find(), kSearchEnded);
  EXPECT_EQ(f.FileBytes("SKYPLOT.DAT").substr(5 * 43, 43), std::string(43, ' '));
  EXPECT_EQ(SlotInFile(f.FileBytes("INDEX1.IDX"), 6), kBlankKey);
  EXPECT_EQ(SlotInFile(f.FileBytes("INDEX2.IDX"), 6), kBlankKey);
  EXPECT_EQ(state.facilities.store.RecordCount(), 7);
}

// Until the entry forms are in place, a new facility is a form left without a name.
// A limit lowered by hand below the records in the file: the record beyond the key tables can
// still be shown by its number, but deleting it fails with error 9 before the record file
// is touched.
TEST_F(FindFacilityTest, DeletingARecordBeyondTheIndexTablesLeavesItWhole) {
  state.settings.maxRecords = 2;
  CreateIndexTables(state);
  const std::vector<std::string> records{WaypointBytes("ALPHA", "MA", "ALF"),
                                         WaypointBytes("BRAVO", "MA", "BRV"),
                                         WaypointBytes("CHARLIE", "MA", "CHL")};
  Install(FacilityKind::Waypoint, records);
  ASSERT_EQ(state.facilities.store.RecordCount(), 3);
  state.facilities.fileEditMode = true;
  Enter();
  Enter();
  terminal.Type("3", true);
  terminal.Type("X");
  try {
    FindFacility(state, FacilityKind::Waypoint);
    ADD_FAILURE() << "the delete of record 3 did not fail";
  } catch (const SkyError& error) {
    EXPECT_EQ(error.code, ErrorCode::SubscriptOutOfRange);
  }
  EXPECT_EQ(Offered(), std::vector<int>{3});
  EXPECT_EQ(f.FileBytes("SKYPLOT.DAT"), records[0] + records[1] + records[2]);
}

TEST_F(FindFacilityTest, NewFacilityLeftWithoutANameGivesMinusOne) {
  InstallWaypoints();
  terminal.Type("XYZ", true);
  terminal.Type("2");
  Enter();  // the waypoint form's empty name
  EXPECT_EQ(Find(), kNewEntryAbandoned);
  EXPECT_EQ(f.FileBytes("SKYPLOT.DAT").size(), 7u * 43u);
}

// "2" on the no-match screen runs the kind's form; the entry is stored at the free record 7
// with its keys in both index files at once, without the duplicate question, and the search
// comes back and finds it.
TEST_F(FindFacilityTest, NoMatchTwoEntersANewFacilityThroughItsForm) {
  InstallWaypoints();
  terminal.Type("DUP", true);
  terminal.Type("NN");  // DUPONT and DUPREE refused
  terminal.Type("2");
  terminal.Type("DUPLIN", true);  // the name; its identifier is DUP, as two records have
  terminal.Type("NC", true);
  terminal.Type("DUP", true);
  terminal.Type("35000", true);
  terminal.Type("078000", true);
  terminal.Type("", true);  // no frequency: to the review
  F10();
  terminal.Type("", true);  // the search again: no identifier
  terminal.Type("DUPLIN", true);
  terminal.Type("Y");
  EXPECT_EQ(Find(), 7);
  EXPECT_TRUE(Shows(FrameShowing(terminal, " WAYPOINT NAME..."), 11, 1, " WAYPOINT NAME..."));
  EXPECT_TRUE(FramesShowing(terminal, "POSSIBLE DUPLICATE").empty());
  const std::string stored = WaypointBytes("DUPLIN", "NC", "DUP", "35-00.0", "078-00.0");
  EXPECT_EQ(f.FileBytes("SKYPLOT.DAT").substr(6 * 43), stored);
  // DUPLIN keys as DUPL: 4*17576 + 21*676 + 16*26 + 12 = 84928; /7.3 = 11633.97.
  EXPECT_EQ(SlotInFile(f.FileBytes("INDEX1.IDX"), 7), 11634 - 32767);
  EXPECT_EQ(SlotInFile(f.FileBytes("INDEX2.IDX"), 7), FacilityKey("DUP"));
  EXPECT_EQ(found.record.Bytes(), stored);
}

TEST_F(FindFacilityTest, NoMatchTwoRunsTheAirportForm) {
  Install(FacilityKind::Airport, {AirportBytes("LOGAN", "MA", "BOS")});
  terminal.Type("XYZ", true);
  terminal.Type("2");
  Enter();  // the airport form's empty name
  EXPECT_EQ(Find(FacilityKind::Airport), kNewEntryAbandoned);
  const Screen& form = FrameShowing(terminal, "Enter AIRPORT name or location");
  EXPECT_TRUE(Shows(form, 10, 1, " AIRPORT NAME....."));
  EXPECT_TRUE(Shows(form, 19, 1, " ATIS FREQ........"));
  EXPECT_EQ(f.FileBytes("AIRPORT.DAT").size(), 67u);
}

TEST_F(FindFacilityTest, AnIdentifierNoRecordHoldsTriesTheImportedCodes) {
  Install(FacilityKind::Airport,
          {AirportBytes("BOEING FLD KING", "WA", "BFI", "47-31.8", "122-18.1"),
           AirportBytes("SEATTLE-TACOMA", "WA", "SEA", "47-26.9", "122-18.7")});
  // KBFI and BFI for record 1; record 2 has been given to SEA since KOLD was imported there.
  DetailsContent content;
  FacilityDetails bfi;
  bfi.kind = FacilityKind::Airport;
  bfi.record = 1;
  bfi.sourceId = "3422";
  bfi.ident = "BFI";
  bfi.icao = "KBFI";
  bfi.iata = "BFI";
  FacilityDetails old = bfi;
  old.record = 2;
  old.sourceId = "9";
  old.ident = "OLD";
  old.icao = "KOLD";
  content.facilities = {bfi, old};
  testing::WriteBytes(f.Data("DETAILS.DB"), DetailsDatabaseBytes(content));

  struct Case {
    const char* typed;
    const char* answers;  // at each record offered
    int16_t result;
    std::vector<int> offered;
  } cases[] = {
      {"KBFI", "Y", 1, {1}},
      {"kbfi", "Y", 1, {1}},             // the field raises the letters
      {"KBFI", "N", kSearchEnded, {1}},  // refused: the no-match screen
      {"KOLD", "", kSearchEnded, {}},    // a record that is another facility now
      {"KSEA", "", kSearchEnded, {}},    // a code the database does not hold
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.typed) + " " + c.answers);
    terminal = ScriptedTerminal();
    terminal.Type(c.typed, true);
    terminal.Type(c.answers);
    if (c.result == kSearchEnded) {
      terminal.Type("1");
      F10();
    }
    EXPECT_EQ(Find(FacilityKind::Airport), c.result);
    EXPECT_EQ(Offered(1), c.offered);  // the airport line starts at column 1
    if (c.result == kSearchEnded)
      EXPECT_TRUE(
          Shows(FrameShowing(terminal, "No matching"), 10, 30, "No matching AIRPORT found."));
    else
      EXPECT_EQ(found.record.Field(AirportRecord::Ident), "BFI ");
  }

  // Without the database, or with one that cannot be read, the search is as it always was.
  for (const char* bytes : {"", "damaged, no database"}) {
    std::filesystem::remove(f.Data("DETAILS.DB"));
    if (*bytes) testing::WriteBytes(f.Data("DETAILS.DB"), bytes);
    terminal = ScriptedTerminal();
    terminal.Type("KBFI", true);
    terminal.Type("1");
    F10();
    EXPECT_EQ(Find(FacilityKind::Airport), kSearchEnded);
    EXPECT_TRUE(Offered(1).empty());
    EXPECT_TRUE(Shows(FrameShowing(terminal, "No matching"), 10, 30, "No matching AIRPORT found."));
  }
}

TEST_F(FindFacilityTest, EmptyFileFindsNothing) {
  Install(FacilityKind::Airport, {});
  terminal.Type("BOS", true);
  terminal.Type("1");
  Enter();
  Enter();
  terminal.Type("N", true);  // record 1 lies beyond an empty file
  F10();
  EXPECT_EQ(Find(FacilityKind::Airport), kSearchEnded);
  EXPECT_TRUE(Shows(FrameShowing(terminal, "No matching"), 10, 30, "No matching AIRPORT found."));
  EXPECT_TRUE(Shows(terminal.Frames().back(), 8, 27, "FIND AIRPORT FUNCTION"));
}

}  // namespace
}  // namespace skyplot
