// The facility listings: the range and filter rules, the questions, the screen listing with
// its pause and quit keys and its scrolling, and the printed pages.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "facilities/FacilityRecords.h"
#include "facilities/ListFacilities.h"
#include "facilities/ListingFilter.h"
#include "tests/support/FacilityFixtures.h"
#include "tests/support/ScreenText.h"
#include "text/OutputTemplate.h"

namespace skyplot {
namespace {

using testing::Cells;
using testing::FacilityFixture;
using testing::FrameShowing;
using testing::FramesShowing;
using testing::Shows;
using testing::Trimmed;
using testing::WaypointBytes;

TEST(ListingFilterTest, TheRangeAskedForIsCutToTheFile) {
  struct Case {
    const char* name;
    double start, end;
    int first, last;  // what is listed of a file of 10 records
  } cases[] = {
      {"both defaults", 0, 0, 1, 10},
      {"a part", 3, 7, 3, 7},
      {"a negative start starts at 1", -5, 4, 1, 4},
      {"an end beyond the file ends at its last record", 8, 99, 8, 10},
      {"a start beyond the file lists nothing", 11, 0, 11, 10},
      {"a negative end lists nothing", 1, -3, 1, 0},
      {"a start after the end lists nothing", 7, 3, 7, 3},
      {"numbers no record number reaches", 1e300, -1e300, 11, 0},
      {"whole numbers rounded half to even", 2.5, 3.5, 2, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ListingRange range = ClampListingRange(c.start, c.end, 10);
    EXPECT_EQ(range.first, c.first);
    EXPECT_EQ(range.last, c.last);
  }
  // An empty file lists nothing whatever is asked.
  const ListingRange empty = ClampListingRange(0, 0, 0);
  EXPECT_GT(empty.first, empty.last);
}

// Whole degrees only; the north and west bounds exclusive, the south and east inclusive.
TEST(ListingFilterTest, TheBoxAndTheStateFilter) {
  ListingFilter box;
  box.box = CoordinateBox{46, 45, 100, 90};
  ListingFilter stateAndBox = box;
  stateAndBox.state = "CA";
  ListingFilter oneLetter;
  oneLetter.state = "C";
  struct Case {
    const char* name;
    const ListingFilter& filter;
    const char *state, *lat, *lon;
    bool passes;
  } cases[] = {
      {"latitude 45-00.0", box, "CA", "45-00.0", "095-00.0", true},
      {"latitude 45-59.9", box, "CA", "45-59.9", "095-00.0", true},
      {"latitude 46-00.0", box, "CA", "46-00.0", "095-00.0", false},
      {"latitude 44-59.9", box, "CA", "44-59.9", "095-00.0", false},
      {"longitude 090-00.0", box, "CA", "45-30.0", "090-00.0", true},
      {"longitude 099-59.9", box, "CA", "45-30.0", "099-59.9", true},
      {"longitude 100-00.0", box, "CA", "45-30.0", "100-00.0", false},
      {"longitude 089-59.9", box, "CA", "45-30.0", "089-59.9", false},
      {"state and box", stateAndBox, "CA", "45-30.0", "095-00.0", true},
      {"box without the state", stateAndBox, "OR", "45-30.0", "095-00.0", false},
      {"state outside the box", stateAndBox, "CA", "47-30.0", "095-00.0", false},
      {"one letter matches no state", oneLetter, "CA", "", "", false},
      {"a free record passes no state", oneLetter, "  ", "       ", "        ", false},
      {"a free record passes no filter at all", ListingFilter{}, "  ", "       ", "        ", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FacilityRecord record(FacilityKind::Waypoint);
    record.SetField(WaypointRecord::State, c.state);
    record.SetField(WaypointRecord::Lat, c.lat);
    record.SetField(WaypointRecord::Lon, c.lon);
    EXPECT_EQ(PassesFilter(c.filter, record), c.passes);
  }
}

constexpr char kListedWaypointLine[] =
    R"(##,###  \           \  \\  \   \  N\      \  W\       \  \    \)";

// A terminal that has a key waiting the first time the listing's screen shows `text`.
class KeyWhenShown : public ScriptedTerminal {
 public:
  KeyWhenShown(std::string text, Key key) : text_(std::move(text)), key_(key) {}
  std::optional<Key> PollKey(const Screen& screen) override {
    if (!fired_ && testing::ScreenHas(screen, text_)) {
      fired_ = true;
      return key_;
    }
    return ScriptedTerminal::PollKey(screen);
  }

 private:
  std::string text_;
  Key key_;
  bool fired_ = false;
};

struct ListFacilitiesTest : ::testing::Test {
  FacilityFixture f;
  ProgramState& state = f.state;

  ListFacilitiesTest() {
    state.facilities.waypointLineTemplate = OutputTemplate(kListedWaypointLine);
  }

  // Waypoints POINT 1 .. POINT n in Colorado.
  void InstallPoints(int n) {
    std::vector<std::string> records;
    for (int r = 1; r <= n; ++r)
      records.push_back(
          WaypointBytes("POINT " + std::to_string(r), "CO", "P", "39-00.0", "105-00.0", "FREQ"));
    f.WriteRecords("SKYPLOT.DAT", records);
  }
  // The answers: output, state, box, start and end.
  void Answers(ScriptedTerminal& t, const std::string& output, const std::string& stateFilter,
               const std::string& start = "", const std::string& end = "") {
    t.Type(output);
    t.Type(stateFilter, true);
    t.Type("N");
    t.Type(start, true);
    t.Type(end, true);
  }
  Next List(FacilityKind kind = FacilityKind::Waypoint) { return ListFacilities(state, kind); }
  std::string Printed() const { return testing::ReadBytes(f.dir / "PRINTER.TXT"); }
};

// The questions as they are asked; then the whole file on the screen, the free record as its
// number alone, row 25 keeping its prompt; Enter at the end and the main menu.
TEST_F(ListFacilitiesTest, QuestionsAndAScreenListing) {
  f.WriteRecords("SKYPLOT.DAT",
                 {WaypointBytes("BOSTON", "MA", "BOS", "42-21.5", "071-00.3", "112.7"),
                  std::string(43, ' '), WaypointBytes("SALEM", "OR", "SLE")});
  Answers(f.terminal, "S", "");
  f.terminal.Press(EnterKey());
  EXPECT_EQ(List(), Next::MainMenu);
  EXPECT_EQ(f.terminal.KeysLeft(), 0u);
  const auto& frames = f.terminal.Frames();
  EXPECT_TRUE(Shows(frames.at(0), 12, 25, "Print on <S>creen or <P>rinter"));
  EXPECT_TRUE(Shows(frames.at(1), 12, 1,
                    "Select FACILITY from which STATE. Press <ENTER> for all or enter STATE"));
  EXPECT_EQ(frames.at(1).column, 75);
  EXPECT_TRUE(Shows(frames.at(2), 12, 1, "Select facilities between coordinates <Y/N>"));
  const Screen& range = frames.at(3);
  EXPECT_EQ(Trimmed(range, 10), "There are a total of  3  facilities in the file");
  EXPECT_EQ(Trimmed(range, 12), "Start at which record? Press <ENTER> for #1?");
  const Screen& listed = frames.back();
  EXPECT_EQ(Trimmed(listed, 1), "     1  BOSTON         MA  BOS    N42-21.5   W071-00.3   112.7");
  // The free record: its number, and the template's own N and W around empty positions.
  EXPECT_EQ(Trimmed(listed, 2), "     2" + std::string(28, ' ') + "N          W");
  EXPECT_EQ(Trimmed(listed, 3), "     3  SALEM          OR  SLE    N          W");
  EXPECT_EQ(Trimmed(listed, 25), "              Press <ENTER> to continue            ?");
  EXPECT_TRUE(state.facilities.store.IsOpen()) << "the main menu closes the file, not the listing";
}

// P pauses before the record that was due; Enter resumes with that same record.
TEST_F(ListFacilitiesTest, PauseAndResumeOnTheSameRecord) {
  InstallPoints(5);
  KeyWhenShown terminal("POINT 2", CharKey('p'));
  f.platform.console.terminal = &terminal;
  Answers(terminal, "S", "");
  terminal.Press(EnterKey());  // the pause
  terminal.Press(EnterKey());  // the end
  EXPECT_EQ(List(), Next::MainMenu);
  const Screen& paused = FrameShowing(terminal, "Press <ENTER> to continue");
  EXPECT_TRUE(Shows(paused, 2, 9, "POINT 2"));
  EXPECT_EQ(Trimmed(paused, 3), "");
  const Screen& last = terminal.Frames().back();
  for (int r = 1; r <= 5; ++r)
    EXPECT_TRUE(Shows(last, r, 9, "POINT " + std::to_string(r) + " ")) << r;
  EXPECT_EQ(Trimmed(last, 6), "");
}

// Any other key ends the listing after Enter, with the main menu next.
TEST_F(ListFacilitiesTest, AnyOtherKeyQuits) {
  InstallPoints(5);
  KeyWhenShown terminal("POINT 2", CharKey('Q'));
  f.platform.console.terminal = &terminal;
  Answers(terminal, "S", "");
  terminal.Press(EnterKey());
  EXPECT_EQ(List(), Next::MainMenu);
  EXPECT_EQ(terminal.KeysLeft(), 0u);
  const Screen& last = terminal.Frames().back();
  EXPECT_TRUE(Shows(last, 2, 9, "POINT 2"));
  EXPECT_EQ(Trimmed(last, 3), "");
}

// Lines scroll in rows 1 to 24; row 25 is not part of it.
TEST_F(ListFacilitiesTest, TheScreenListingScrolls) {
  InstallPoints(30);
  Answers(f.terminal, "S", "", "", "");
  f.terminal.Press(EnterKey());
  List();
  const Screen& last = f.terminal.Frames().back();
  // 30 lines from row 1, each ended: rows 1..23 hold records 8..30, row 24 the cursor.
  EXPECT_TRUE(Shows(last, 1, 9, "POINT 8 "));
  EXPECT_TRUE(Shows(last, 23, 9, "POINT 30 "));
  EXPECT_EQ(Trimmed(last, 24), "");
  EXPECT_EQ(Trimmed(last, 25), "              Press <ENTER> to continue            ?");
}

// A range beyond the file is cut to it; an answer that is no number is asked again.
TEST_F(ListFacilitiesTest, RangeAnswersOutsideTheFile) {
  InstallPoints(3);
  Answers(f.terminal, "S", "", "-5", "abc");
  f.terminal.Type("99", true);
  f.terminal.Press(EnterKey());
  List();
  EXPECT_FALSE(FramesShowing(f.terminal, "Redo from start").empty());
  const Screen& last = f.terminal.Frames().back();
  for (int r = 1; r <= 3; ++r) EXPECT_TRUE(Shows(last, r, 9, "POINT " + std::to_string(r))) << r;
}

// More than a page on paper: the title block once, the column header on every page, and
// every page of 66 lines: 56 counted, then 65 - 56 line feeds and a line end.
TEST_F(ListFacilitiesTest, PrintedPages) {
  for (bool byState : {false, true}) {
    SCOPED_TRACE(byState ? "by state" : "all");
    std::filesystem::remove(f.dir / "PRINTER.TXT");
    InstallPoints(120);
    f.terminal = ScriptedTerminal();
    Answers(f.terminal, "P", byState ? "co" : "");
    f.terminal.Press(EnterKey());
    List();
    const std::string printed = Printed();
    // Every printer line ends CR LF; the page feed is nine LFs before its own CR LF.
    std::vector<std::string> lines;
    size_t at = 0;
    while (at < printed.size()) {
      size_t lf = printed.find('\n', at);
      ASSERT_NE(lf, std::string::npos);
      lines.push_back(printed.substr(at, lf - at));
      at = lf + 1;
    }
    const std::string header =
        "  REC#     NAME     STATE  IDENT  LATITUDE  LONGITUDE  FREQ or MSG\r";
    std::vector<size_t> headers;
    for (size_t i = 0; i < lines.size(); ++i)
      if (lines[i] == header) headers.push_back(i);
    ASSERT_EQ(headers.size(), 3u);
    EXPECT_EQ(lines[0], std::string(29, ' ') + "WAYPOINT LIST\r");
    EXPECT_EQ(lines[1], "\r");
    size_t next = 2;
    if (byState) {
      EXPECT_EQ(lines[next++], "WAYPOINTS IN THE STATE OF CO \r");
    }
    EXPECT_EQ(lines[next++], std::string(79, '%') + "\r");
    EXPECT_EQ(headers[0], next);
    // Pages 1 and 2 are 66 lines each: the second and third headers open lines 66 and 132.
    EXPECT_EQ(headers[1], 66u);
    EXPECT_EQ(headers[2], 132u);
    EXPECT_EQ(lines[56], "");  // the first of the nine line feeds
    EXPECT_EQ(lines[65], "\r");
    // Every record once, in order.
    int expected = 1;
    for (const std::string& line : lines) {
      if (line.find("  POINT ") != std::string::npos) {
        EXPECT_NE(line.find("POINT " + std::to_string(expected) + " "), std::string::npos) << line;
        ++expected;
      }
    }
    EXPECT_EQ(expected, 121);
    EXPECT_EQ(printed.substr(printed.size() - 2), "\r\n") << "no feed after the last page";
  }
}

// A box on paper is named in the title block; a printer that fails is reported once and the
// listing goes on, on the screen.
TEST_F(ListFacilitiesTest, TheBoxInTheTitleAndAFailingPrinter) {
  InstallPoints(2);
  f.terminal.Type("P");
  f.terminal.Press(EnterKey());
  f.terminal.Type("Y");
  for (const char* degrees : {"40", "39", "106", "105"}) f.terminal.Type(degrees, true);
  f.terminal.Press(EnterKey());
  f.terminal.Press(EnterKey());
  f.terminal.Press(EnterKey());
  List();
  const std::string printed = Printed();
  EXPECT_NE(printed.find("WAYPOINTS BETWEEN N 40  N 39  AND W 106  W 105 \r\n\r\n"),
            std::string::npos);
  EXPECT_NE(printed.find("POINT 2"), std::string::npos);

  std::filesystem::remove(f.dir / "PRINTER.TXT");
  std::filesystem::create_directory(f.dir / "PRINTER.TXT");  // a printer that cannot print
  f.terminal = ScriptedTerminal();
  Answers(f.terminal, "P", "");
  f.terminal.Press(EnterKey());  // the printer message
  f.terminal.Press(EnterKey());
  List();
  // The message at the first printer line (the title); the records then on the screen,
  // below the message the trap left standing.
  EXPECT_TRUE(Shows(FrameShowing(f.terminal, "THE PRINTER IS NOT ON LINE"), 1, 1,
                    "THE PRINTER IS NOT ON LINE. PRESS <ENTER> TO CONTINUE? "));
  EXPECT_TRUE(Shows(f.terminal.Frames().back(), 3, 9, "POINT 2"));
  EXPECT_EQ(f.terminal.KeysLeft(), 0u);
  EXPECT_EQ(state.outputMode, OutputMode::ScreenOnly);
}

}  // namespace
}  // namespace skyplot
