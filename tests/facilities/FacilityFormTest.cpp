// The waypoint and airport forms on the scripted terminal: what each step shows, where the
// arrows and F10 lead, the digit conversion of the positions, and what Enter on an empty
// input does to each field.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "facilities/AirportForm.h"
#include "facilities/FacilityRecords.h"
#include "facilities/WaypointForm.h"
#include "terminal/Key.h"
#include "tests/support/FacilityFixtures.h"
#include "tests/support/ScreenText.h"

namespace skyplot {
namespace {

using testing::AirportBytes;
using testing::Cells;
using testing::FacilityFixture;
using testing::Shows;
using testing::WaypointBytes;

const Key kUp = ExtendedKey(scan::kUp);
const Key kDown = ExtendedKey(scan::kDown);
const Key kF10 = FunctionKey(10);

struct FacilityFormTest : ::testing::Test {
  FacilityFixture f;
  ProgramState& state = f.state;
  ScriptedTerminal& terminal = f.terminal;

  void Keys(std::initializer_list<Key> keys) {
    for (Key k : keys) terminal.Press(k);
  }
  void Answer(const std::string& text) { terminal.Type(text, true); }

  // A new facility of the kind: empty values, the screen cleared, the labels, the form.
  void NewEntry(FacilityKind kind) {
    kind_ = kind;
    values = EmptyValues(kind);
    ClearScreen(state.screen());
    RunForm(kind, false);
  }
  // An existing record: its values, labels and values shown, the form.
  void Edit(FacilityKind kind, const std::string& record) {
    kind_ = kind;
    values = ValuesOf(FacilityRecord::FromBytes(kind, record));
    ClearScreen(state.screen());
    RunForm(kind, true);
  }
  void RunForm(FacilityKind kind, bool existing) {
    if (kind == FacilityKind::Waypoint) {
      DrawWaypointLabels(state);
      if (existing) ShowWaypointValues(state, values);
      WaypointForm(state, values);
    } else {
      DrawAirportLabels(state);
      if (existing) ShowAirportValues(state, values);
      AirportForm(state, values);
    }
    EXPECT_EQ(terminal.KeysLeft(), 0u) << "the form ended before the keys did";
  }
  // The screens at which an input started (the cursor on the first cell of a fresh field:
  // column 20 of a step, column 79 of the review).
  std::vector<const Screen*> InputStarts() const {
    std::vector<const Screen*> starts;
    for (const Screen& s : terminal.Frames())
      if ((s.column == 20 || (s.row == 24 && s.column == 79)) && s.At(s.row, s.column).ch == '_')
        starts.push_back(&s);
    return starts;
  }
  // The row of each input started: the step's row, or 24 at the review.
  std::vector<int> RowsVisited() const {
    std::vector<int> rows;
    for (const Screen* s : InputStarts()) rows.push_back(s->row);
    return rows;
  }
  const std::vector<std::string>& Values() const { return values; }
  // The record the values make, as the caller of the form stores it.
  FacilityRecord Stored() const { return RecordOf(kind_, values); }

  FacilityKind kind_ = FacilityKind::Waypoint;
  FacilityValues values;
};

// The screen a new waypoint starts on: labels in grey on black from row 11, every other
// row; the name step's help line framed at rows 5 to 7; the input at column 20.
TEST_F(FacilityFormTest, WaypointScreen) {
  state.settings.colors = {14, 1};
  SetColors(state.screen(), 14, 1);
  Answer("");
  NewEntry(FacilityKind::Waypoint);
  const Screen& s = terminal.Frames().at(0);
  const char* labels[] = {" WAYPOINT NAME...", " WAYPOINT STATE..", " WAYPOINT IDENT..",
                          " NORTH LATITUDE..", " WEST LONGTITUDE.", " FREQ or MESSAGE."};
  for (int i = 0; i < 6; ++i) {
    SCOPED_TRACE(labels[i]);
    EXPECT_TRUE(Shows(s, 11 + 2 * i, 1, labels[i]));
    EXPECT_EQ(s.At(11 + 2 * i, 1).foreground, 7);
    EXPECT_EQ(s.At(11 + 2 * i, 1).background, 0);
    EXPECT_EQ(Cells(s, 12 + 2 * i, 1, 20), std::string(20, ' '));
  }
  // After the labels the colours of the settings again.
  EXPECT_EQ(s.At(11, 20).foreground, 14);
  EXPECT_EQ(Cells(s, 6, 1, 80), "\xBA" + std::string(12, ' ') +
                                    "Press <ENTER> to quit or type in the WAYPOINT name" +
                                    std::string(16, ' ') + "\xBA");
  EXPECT_EQ(Cells(s, 5, 1, 3), "\xC9\xCD\xCD");
  EXPECT_EQ(Cells(s, 7, 78, 3), "\xCD\xCD\xBC");
  EXPECT_EQ(Cells(s, 11, 20, 15), std::string(15, '_'));
  EXPECT_EQ(s.row, 11);
  EXPECT_EQ(s.column, 20);
  EXPECT_EQ(Values()[WaypointRecord::Name], "");
}

// A whole new waypoint: lower case arrives in upper case, a wrong digit count or an empty
// position asks again, and the digits become the stored position texts.
TEST_F(FacilityFormTest, NewWaypointTypedThrough) {
  Answer("denver vor");
  Answer("co");
  Answer("den");
  Answer("5923");   // four digits: asked again
  Answer("");       // nothing: asked again
  Answer("59235");  // 59-23.5
  Answer("012018");
  Answer("117.9");
  Keys({kF10});
  NewEntry(FacilityKind::Waypoint);
  EXPECT_EQ(Values(),
            (std::vector<std::string>{"DENVER VOR", "CO", "DEN", "59-23.5", "012-01.8", "117.9"}));
  EXPECT_EQ(RowsVisited(), (std::vector<int>{11, 13, 15, 17, 17, 17, 19, 21, 24}));
  // Asked again at the latitude: the help line says five numbers, the field is fresh.
  const Screen& again = *InputStarts().at(4);
  EXPECT_TRUE(Shows(again, 6, 2, "Enter WAYPOINT north latitude. E.G. 59235 or 03010."));
  EXPECT_EQ(Cells(again, 17, 20, 10), "_____     ");
  // The review: help line cleared, the review line, the values at column 20.
  const Screen& review = terminal.Frames().back();
  EXPECT_EQ(Cells(review, 6, 2, 78), std::string(78, ' '));
  EXPECT_EQ(Cells(review, 24, 1, 80),
            "<F10> if all correct or UP or DOWN  arrows to place cursor on the desired line_ ");
  EXPECT_TRUE(Shows(review, 17, 20, "59-23.5 "));
  EXPECT_TRUE(Shows(review, 19, 20, "012-01.8 "));
  EXPECT_TRUE(Shows(review, 11, 1, " WAYPOINT NAME...  DENVER VOR "));
}

// The order of the steps under the arrows and F10: up at the name stays, down at the last
// field and up at the review meet between them, the review's down wraps to the name. No
// control key changes a value.
TEST_F(FacilityFormTest, ArrowsAndF10MoveThroughTheWaypointSteps) {
  Keys({kUp, kDown, kUp, kDown, kDown, kDown, kDown, kUp, kDown, kDown, kDown, kUp, kF10, kDown,
        kF10, kF10});
  NewEntry(FacilityKind::Waypoint);
  // Name 11, State 13, Ident 15, Lat 17, Lon 19, Freq 21, review 24.
  EXPECT_EQ(RowsVisited(),
            (std::vector<int>{11, 11, 13, 11, 13, 15, 17, 19, 17, 19, 21, 24, 21, 24, 11, 24}));
  EXPECT_EQ(Values(), std::vector<std::string>(6, ""));
}

// An existing waypoint: its values at column 20 and the review line from the start; each
// step shows the previous value at column 50 and clears it when left. Enter on an empty
// State blanks it; Enter on an empty Freq keeps it.
TEST_F(FacilityFormTest, EditingAWaypointBlanksAStateAndKeepsAFrequency) {
  Keys({kDown});  // past the name, which Enter would end the form on
  Answer("");     // State: blanked
  Keys({kDown, kDown, kDown});
  Answer("");  // Freq: kept
  Keys({kF10});
  Edit(FacilityKind::Waypoint,
       WaypointBytes("BOSTON", "MA", "BOS", "42-21.5", "071-00.3", "112.7"));
  const Screen& first = terminal.Frames().at(0);
  EXPECT_TRUE(Shows(first, 11, 50, "BOSTON          "));  // the previous name, padded
  EXPECT_TRUE(Shows(first, 13, 20, "MA"));
  EXPECT_TRUE(Shows(first, 21, 20, "112.7 "));
  EXPECT_TRUE(Shows(first, 24, 1, "<F10> if all correct"));
  const Screen& atState = terminal.Frames().at(1);
  EXPECT_EQ(Cells(atState, 11, 50, 30), std::string(30, ' '));
  EXPECT_TRUE(Shows(atState, 11, 20, "BOSTON          "));
  EXPECT_TRUE(Shows(atState, 13, 50, "MA"));
  std::vector<std::string> expected{"BOSTON          ", "     ",    "BOS ",
                                    "42-21.5",          "071-00.3", "112.7 "};
  EXPECT_EQ(Values(), expected);
  EXPECT_EQ(Stored().Bytes(), WaypointBytes("BOSTON", "", "BOS", "42-21.5", "071-00.3", "112.7"));
}

// Digits as typed become the position texts; no range check.
TEST_F(FacilityFormTest, PositionDigitsWithoutRangeCheck) {
  Answer("X");
  Keys({kDown, kDown});
  Answer("59995");
  Answer("174213");
  Keys({kF10, kF10});
  NewEntry(FacilityKind::Waypoint);
  EXPECT_EQ(Values()[WaypointRecord::Lat], "59-99.5");
  EXPECT_EQ(Values()[WaypointRecord::Lon], "174-21.3");
}

// The field editor takes only each step's characters: letters are refused at the latitude.
TEST_F(FacilityFormTest, AStepTakesOnlyItsCharacters) {
  Answer("X");
  Keys({kDown, kDown});
  Answer("AB59C235");
  Keys({kF10, kF10});
  NewEntry(FacilityKind::Waypoint);
  EXPECT_EQ(Values()[WaypointRecord::Lat], "59-23.5");
}

// The airport screen: labels on rows 10 to 19, one a row; the help line blank from Unicom on,
// until a step above writes its own again.
TEST_F(FacilityFormTest, AirportStepsAndTheirHelpLines) {
  Answer("logan");
  Answer("ma");
  Answer("bos");
  Answer("42218");
  Answer("071003");
  Answer("12345");  // elevation: six wide, four stored
  Answer("4.9.15");
  Answer("122.95");
  Keys({kDown});     // Tower: unchanged
  Keys({kUp});       // back to Tower, the help line still blank
  Keys({kUp, kUp});  // Unicom, then Runways: its help line again
  Keys({kF10});
  Answer("");  // Enter alone at the review: asked again
  Keys({kF10});
  NewEntry(FacilityKind::Airport);
  // Name 10, State 11, Ident 12, Lat 13, Lon 14, Elevation 15, Runways 16, Unicom 17,
  // Tower 18, Atis 19, review 24.
  EXPECT_EQ(RowsVisited(),
            (std::vector<int>{10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 18, 17, 16, 24, 24}));
  const char* labels[] = {" AIRPORT NAME.....", " AIRPORT STATE....", " AIRPORT  IDENT...",
                          " NORTH LATITUDE..N", " WEST LONGTITUDE.W", " AIRPORT ELEVATION",
                          " RUNWAYS..........", " UNICOM FREQUENCY.", " TOWER FREQUENCY..",
                          " ATIS FREQ........"};
  const std::vector<const Screen*> starts = InputStarts();
  for (int i = 0; i < 10; ++i) EXPECT_TRUE(Shows(*starts[0], 10 + i, 1, labels[i])) << labels[i];
  EXPECT_TRUE(Shows(*starts[5], 6, 2, std::string(18, ' ') + "Enter the elevation (ASL)"));
  for (size_t at : {7u, 8u, 9u, 10u, 11u}) {  // Unicom, Tower, Atis, Tower, Unicom
    SCOPED_TRACE(at);
    EXPECT_EQ(Cells(*starts[at], 6, 2, 78), std::string(78, ' '));
  }
  EXPECT_TRUE(Shows(*starts[12], 6, 2, std::string(23, ' ') + "Enter the runway numbers."));
  const auto& frames = terminal.Frames();
  EXPECT_EQ(Values(), (std::vector<std::string>{"LOGAN", "MA", "BOS", "42-21.8", "071-00.3",
                                                "12345", "4.9.15", "122.95", "", ""}));
  EXPECT_EQ(Stored().Field(AirportRecord::Elevation), "1234");
  // The other fields' leaving clears from column 20 over the previous value at column 50.
  EXPECT_EQ(Cells(frames.back(), 15, 20, 59), "12345" + std::string(54, ' '));
}

// The airport's review wraps as the waypoint's: up to Atis, down to Name; an existing
// airport's Ident blanked by Enter, its Unicom, Tower and Atis kept by Enter.
TEST_F(FacilityFormTest, EditingAnAirportBlanksAnIdentAndKeepsItsFrequencies) {
  Keys({kDown, kDown});
  Answer("");  // Ident: blanked
  Keys({kDown, kDown, kDown, kDown});
  Answer("");  // Unicom
  Answer("");  // Tower
  Answer("");  // Atis: to the review
  Keys({kUp, kF10, kDown, kF10, kF10});
  Edit(FacilityKind::Airport, AirportBytes("LOGAN", "MA", "BOS", "42-21.8", "071-00.3", "20",
                                           "4/22", "122.95", "119.1", "135.0"));
  EXPECT_EQ(RowsVisited(),
            (std::vector<int>{10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 24, 19, 24, 10, 24}));
  EXPECT_EQ(Stored().Bytes(), AirportBytes("LOGAN", "MA", "", "42-21.8", "071-00.3", "20", "4/22",
                                           "122.95", "119.1", "135.0"));
}

// F10 twice on a new form: nothing entered; a name and F10 twice: only the name.
TEST_F(FacilityFormTest, F10TwiceLeavesOnlyWhatWasTyped) {
  for (FacilityKind kind : {FacilityKind::Waypoint, FacilityKind::Airport}) {
    SCOPED_TRACE(FacilityWord(kind));
    terminal = ScriptedTerminal();
    Keys({kF10, kF10});
    NewEntry(kind);
    EXPECT_EQ(Values()[0], "");
    terminal = ScriptedTerminal();
    Answer("ONLY A NAME");
    Keys({kF10, kF10});
    NewEntry(kind);
    EXPECT_EQ(Stored().Bytes(), kind == FacilityKind::Waypoint
                                    ? WaypointBytes("ONLY A NAME", "", "")
                                    : AirportBytes("ONLY A NAME", "", ""));
  }
}

}  // namespace
}  // namespace skyplot
