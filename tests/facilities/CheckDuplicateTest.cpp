// The possible-duplicate question: which records are offered, what the window shows, and
// that the covered rows come back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "facilities/CheckDuplicate.h"
#include "facilities/FacilityRecords.h"
#include "facilities/Indexes.h"
#include "tests/support/FacilityFixtures.h"
#include "tests/support/ScreenText.h"

namespace skyplot {
namespace {

using testing::AirportBytes;
using testing::Cells;
using testing::FacilityFixture;
using testing::FramesShowing;
using testing::Picture;
using testing::Shows;
using testing::WaypointBytes;

constexpr char kQuestion[] = "YOUR ENTRY HAS A POSSIBLE DUPLICATE. IS THIS A DUPLICATE <Y/N>";

struct CheckDuplicateTest : ::testing::Test {
  FacilityFixture f;
  ProgramState& state = f.state;

  // The kind's records on file with their indexes loaded, and an entry of identifier `ident`.
  void Install(FacilityKind kind, const std::vector<std::string>& records,
               const std::string& ident) {
    f.WriteRecords(FacilityFileName(kind), records);
    RebuildIndex(state, kind);
    OpenFacilityFile(state, kind);
    entry = EmptyValues(kind);
    entry[WaypointRecord::Name] = "NEW ONE";
    entry[WaypointRecord::Ident] = ident;
  }
  FacilityValues entry;
  // The record numbers the window offered, in order.
  std::vector<std::string> Offered() const {
    std::vector<std::string> offered;
    for (const Screen* s : FramesShowing(f.terminal, kQuestion))
      if (s->column == 67) offered.push_back(Cells(*s, 6, 30, 16));  // before any typing
    return offered;
  }
};

// Every record with the key that contains the typed identifier is offered in turn until one
// is confirmed; "y" counts as "Y".
TEST_F(CheckDuplicateTest, OffersRecordsWithTheIdentifierUntilOneIsConfirmed) {
  Install(FacilityKind::Waypoint,
          {WaypointBytes("BOSTON", "MA", "BOS"), WaypointBytes("PORTLAND", "ME", "PWM"),
           WaypointBytes("BOSTON NDB", "MA", "BOS")},
          "BOS");
  f.terminal.Type("N", true);
  f.terminal.Type("y", true);
  EXPECT_TRUE(CheckDuplicate(state, entry));
  EXPECT_EQ(Offered(), (std::vector<std::string>{"RECORD NUMBER  1", "RECORD NUMBER  3"}));
}

// Any answer but Y goes on; after the last candidate the entry is no duplicate.
TEST_F(CheckDuplicateTest, RefusingEveryCandidateIsNoDuplicate) {
  Install(FacilityKind::Waypoint, {WaypointBytes("BOSTON", "MA", "BOS")}, "BOS");
  f.terminal.Type("YES", true);
  EXPECT_FALSE(CheckDuplicate(state, entry));
  EXPECT_EQ(Offered(), (std::vector<std::string>{"RECORD NUMBER  1"}));
}

// B-OS keys like BOS but does not contain it: the check ends there and never reaches the
// record 2 that does. An empty file and an identifier nobody has ask nothing.
TEST_F(CheckDuplicateTest, TheFirstKeyedRecordWithoutTheIdentifierEndsTheCheck) {
  Install(FacilityKind::Waypoint,
          {WaypointBytes("BOSTON", "MA", "B-OS"), WaypointBytes("BOSTON", "MA", "BOS")}, "BOS");
  EXPECT_FALSE(CheckDuplicate(state, entry));
  entry[WaypointRecord::Ident] = "XYZ";
  EXPECT_FALSE(CheckDuplicate(state, entry));
  Install(FacilityKind::Waypoint, {}, "BOS");
  EXPECT_FALSE(CheckDuplicate(state, entry));
  EXPECT_TRUE(f.terminal.Frames().empty());
}

// The window over rows 4 to 8 in black on light grey, the airport's sixth field its
// elevation, the question with "? "; afterwards the five rows exactly as before.
TEST_F(CheckDuplicateTest, TheWindowShowsTheRecordAndPutsTheScreenBack) {
  Install(FacilityKind::Airport,
          {AirportBytes("LOGAN", "MA", "BOS", "42-21.8", "071-00.3", "20", "4/22")}, "BOS");
  SetColors(state.screen(), 14, 1);
  for (int row = 1; row <= 25; ++row) {
    Locate(state.screen(), row, 1);
    Print(state.console(), std::string(80, static_cast<char>('A' + row)));
  }
  const Screen before = state.screen();
  f.terminal.Type("n", true);
  EXPECT_FALSE(CheckDuplicate(state, entry));
  const Screen& asked = *FramesShowing(f.terminal, kQuestion).front();
  EXPECT_EQ(Picture(asked, 4, 1, 8, 80), R"(
╔══════════════════════════════════════════════════════════════════════════════╗
║        LOGAN           MA BOS  N42-21.8 W071-00.3 20                         ║
║                            RECORD NUMBER  1                                  ║
║YOUR ENTRY HAS A POSSIBLE DUPLICATE. IS THIS A DUPLICATE <Y/N>?               ║
╚══════════════════════════════════════════════════════════════════════════════╝
)");
  EXPECT_EQ(asked.At(4, 1).foreground, 0);
  EXPECT_EQ(asked.At(4, 1).background, 7);
  EXPECT_TRUE(Shows(asked, 3, 1, std::string(80, 'D')));
  EXPECT_TRUE(state.screen().cells == before.cells);
}

}  // namespace
}  // namespace skyplot
