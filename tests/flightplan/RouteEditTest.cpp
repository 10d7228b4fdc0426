// Route editing: the numbered list in its columns (and pages for long routes), deleting and
// inserting en-route waypoints with their number questions, and the winds that move with
// the points.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "flightplan/RouteEdit.h"
#include "tests/core/CoreFixtures.h"
#include "tests/support/PlanFixtures.h"

namespace skyplot::testing {
namespace {

constexpr char kChoice[] = "PRESS <A> to Add, <D> to Delete a waypoint or <C> for Correct";
constexpr char kDeleteQuestion[] = "ENTER WHICH WAYPOINT NUMBER YOU WISH DELETED or <X> for NONE";
constexpr char kAddQuestion[] =
    "ENTER WHICH WAYPOINT NUMBER YOU WISH TO ADD A WAYPOINT or <X> for NONE";

RoutePoint Waypoint(int i, const std::string& wind = "000000") {
  RoutePoint p = PlanPoint("WAYPOINT " + std::to_string(i), "WA", "W" + std::to_string(i),
                           "46-00.0", "122-00.0");
  p.wind = WindOfText(wind);
  return p;
}
const RoutePoint kDeparture = PlanPoint("SEATTLE TACOMA", "WA", "SEA", "47-27.0", "122-18.5");
const RoutePoint kDestination = PlanPoint("PORTLAND INTL", "OR", "PDX", "45-35.3", "122-36.0");
const RoutePoint kAlternate = PlanPoint("BOEING FIELD", "WA", "BFI", "47-31.8", "122-18.1");

struct RouteEditTest : PlanFixture, ::testing::Test {
  // Departure, `count` waypoints (wind of leg i "0i0010"), destination, and the alternate.
  void SetWaypoints(int count, bool alternate) {
    std::vector<RoutePoint> points = {kDeparture};
    for (int i = 1; i <= count; ++i)
      points.push_back(Waypoint(i, "0" + std::to_string(i % 10) + "0010"));
    points.push_back(kDestination);
    if (alternate) points.push_back(kAlternate);
    SetRoute(points, alternate);
    state.flightPlan.estimatedTimeEnRoute = " 1:05";
  }
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    const int last = route.destinationIndex + (route.alternateRecord > 0 ? 1 : 0);
    for (int k = 0; k <= last; ++k) names.push_back(route.points[static_cast<size_t>(k)].name);
    return names;
  }
  Next Edit() {
    const Next next = EditRoute(state);
    EXPECT_EQ(KeysLeft(), 0u) << "the editor ended before the keys did";
    return next;
  }
};

std::string Name(const std::string& text) {
  std::string name = text;
  name.resize(RoutePoint::kNameWidth, ' ');
  return name;
}

TEST_F(RouteEditTest, TheListInTwoColumns) {
  // 20 waypoints: 1 to 19 on rows 3 to 21, the 20th at row 2 of column 40, the destination
  // and the alternate two rows apart below it. Each line "## \               \ \  \".
  SetWaypoints(20, true);
  Type("C");
  EXPECT_EQ(Edit(), Next::FlightPlanMenu);
  const Screen& list = Last();
  EXPECT_TRUE(Shows(list, 1, 1, " 0 SEATTLE TACOMA    SEA "));
  EXPECT_EQ(Columns(list, 2, 1, 39), std::string(39, ' '));
  EXPECT_TRUE(Shows(list, 3, 1, " 1 WAYPOINT 1        W1  "));
  EXPECT_TRUE(Shows(list, 21, 1, "19 WAYPOINT 19       W19 "));
  EXPECT_TRUE(Shows(list, 2, 40, "20 WAYPOINT 20       W20 "));
  EXPECT_TRUE(Shows(list, 4, 40, "21 PORTLAND INTL     PDX "));
  EXPECT_TRUE(Shows(list, 6, 40, "22 BOEING FIELD      BFI "));
  EXPECT_TRUE(Shows(list, 22, 1, kChoice));
  EXPECT_FALSE(ScreenHas(list, "PAGE"));
}

TEST_F(RouteEditTest, LongRoutesGoOnOnFurtherPages) {
  // Up to 35 waypoints with an alternate (37 without) fit two columns; beyond, no line is
  // written over another: the list goes on on a second page.
  struct Case {
    int16_t n;
    bool alternate;
    int pages;
  } cases[] = {{36, true, 1},   {38, false, 1}, {37, true, 2}, {39, false, 2},
               {100, false, 3}, {99, true, 3},  {1, false, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.n << (c.alternate ? " with alternate" : ""));
    const std::vector<RouteListLine> layout = RouteListLayout(c.n, c.alternate);
    ASSERT_EQ(layout.size(), static_cast<size_t>(c.n + (c.alternate ? 2 : 1)));
    std::set<std::tuple<int, int, int>> places;
    for (size_t i = 0; i < layout.size(); ++i) {
      const RouteListLine& line = layout[i];
      EXPECT_EQ(line.point, static_cast<int16_t>(i));
      EXPECT_TRUE(line.column == 1 || line.column == 40);
      EXPECT_GE(line.row, 1);
      EXPECT_LE(line.row, 21);
      // A line takes its row and the next one's start: no two lines share a row in a column.
      EXPECT_TRUE(places.insert({line.page, line.row, line.column}).second) << "point " << i;
    }
    EXPECT_EQ(layout.back().page, c.pages);
  }

  // 40 waypoints and the alternate: page 1 ends with waypoint 39 at row 21 of column 40;
  // PgDn turns to page 2, PgUp back.
  SetWaypoints(40, true);
  f.terminal.Press(ExtendedKey(scan::kPgDn));
  f.terminal.Press(ExtendedKey(scan::kPgDn));  // no further page: page 2 again
  f.terminal.Press(ExtendedKey(scan::kPgUp));
  f.terminal.Press(ExtendedKey(scan::kPgDn));
  Type("C");
  EXPECT_EQ(Edit(), Next::FlightPlanMenu);
  ASSERT_EQ(f.terminal.Frames().size(), 5u);
  EXPECT_TRUE(Shows(f.terminal.Frames()[2], 1, 40, "PAGE 2 OF 2"));
  EXPECT_TRUE(Shows(f.terminal.Frames()[3], 1, 40, "PAGE 1 OF 2"));
  const Screen& page1 = f.terminal.Frames()[0];
  EXPECT_TRUE(Shows(page1, 21, 40, "39 WAYPOINT 39       W39 "));
  EXPECT_TRUE(Shows(page1, 1, 40, "PAGE 1 OF 2"));
  const Screen& page2 = Last();
  EXPECT_TRUE(Shows(page2, 2, 1, "40 WAYPOINT 40       W40 "));
  EXPECT_TRUE(Shows(page2, 4, 1, "41 PORTLAND INTL     PDX "));
  EXPECT_TRUE(Shows(page2, 6, 1, "42 BOEING FIELD      BFI "));
  EXPECT_TRUE(Shows(page2, 1, 40, "PAGE 2 OF 2"));
  EXPECT_FALSE(ScreenHas(page2, "WAYPOINT 39 "));
}

TEST_F(RouteEditTest, ADirectRouteRefusesEveryDeleteAndTakesOnlyOneToAdd) {
  SetWaypoints(0, true);
  Type("D");
  Type("1", true);  // refused: only 1 to n - 1 can go, and n is 1
  Type("0", true);
  Enter();  // empty counts as 0
  Type("X", true);
  Type("A");
  Type("2", true);  // refused: 1 to n
  Type("1", true);
  Pick("OLM");
  Type("270", true);
  Type("15", true);
  Type("C");
  EXPECT_EQ(Edit(), Next::FlightPlanMenu);
  // Each question asked anew: its text on row 22, its field empty.
  auto asked = [&](const char* question, int column) {
    int count = 0;
    for (const Screen* frame : FramesShowing(f.terminal, question))
      count += Shows(*frame, 22, 1, question) && Cells(*frame, 22, column, 2) == "__";
    return count;
  };
  EXPECT_EQ(asked(kDeleteQuestion, 65), 4);
  EXPECT_EQ(asked(kAddQuestion, 75), 2);
  EXPECT_EQ(route.destinationIndex, 2);
  EXPECT_EQ(Names(), (std::vector<std::string>{Name("SEATTLE TACOMA"), Name("OLYMPIA"),
                                               Name("PORTLAND INTL"), Name("BOEING FIELD")}));
  EXPECT_EQ(route.points[1].recordNumber, 1);
  EXPECT_EQ(route.points[1].ident, "OLM ");
  EXPECT_EQ(route.points[1].freqOrElevation, "113.4 ");
  EXPECT_EQ(TypedWind(route.points[1].wind), "270015");
  EXPECT_EQ(state.flightPlan.estimatedTimeEnRoute, "");
}

TEST_F(RouteEditTest, DeletingMovesTheLaterPointsDownWithTheirWinds) {
  SetWaypoints(3, true);
  Type("D");
  Type("1", true);
  Type("C");
  EXPECT_EQ(Edit(), Next::FlightPlanMenu);
  // Old waypoints 2 and 3 are the new 1 and 2; destination 3, alternate 4.
  EXPECT_EQ(route.destinationIndex, 3);
  EXPECT_EQ(Names(), (std::vector<std::string>{Name("SEATTLE TACOMA"), Name("WAYPOINT 2"),
                                               Name("WAYPOINT 3"), Name("PORTLAND INTL"),
                                               Name("BOEING FIELD")}));
  EXPECT_EQ(TypedWind(route.points[1].wind), "020010");
  EXPECT_EQ(TypedWind(route.points[2].wind), "030010");
  EXPECT_EQ(state.flightPlan.estimatedTimeEnRoute, "");
}

TEST_F(RouteEditTest, InsertingAtNPlacesTheWaypointBeforeTheDestination) {
  SetWaypoints(2, true);
  route.points[3].wind = WindOfText("180020");  // the destination's leg
  Type("A");
  Type("3", true);
  Pick("BTG");
  Type("090", true);
  Enter();  // the speed of the leg before: 010
  Type("C");
  EXPECT_EQ(Edit(), Next::FlightPlanMenu);
  EXPECT_EQ(route.destinationIndex, 4);
  EXPECT_EQ(Names(), (std::vector<std::string>{Name("SEATTLE TACOMA"), Name("WAYPOINT 1"),
                                               Name("WAYPOINT 2"), Name("BATTLE GROUND"),
                                               Name("PORTLAND INTL"), Name("BOEING FIELD")}));
  EXPECT_EQ(TypedWind(route.points[3].wind), "090010");
  EXPECT_EQ(TypedWind(route.points[4].wind), "180020");  // kept with its point
  EXPECT_EQ(route.points[3].recordNumber, 2);
}

TEST_F(RouteEditTest, LeavingTheQuestionOrTheSearchChangesNothing) {
  SetWaypoints(3, true);
  const std::vector<std::string> before = Names();
  Type("A");
  Type("2", true);
  F10();  // the search ended
  Type("A");
  Type("X", true);
  Type("D");
  Type("X", true);
  Type("C");
  EXPECT_EQ(Edit(), Next::FlightPlanMenu);
  EXPECT_EQ(route.destinationIndex, 4);
  EXPECT_EQ(Names(), before);
  EXPECT_EQ(TypedWind(route.points[2].wind), "020010");
  // Asking alone clears the estimated time en route.
  EXPECT_EQ(state.flightPlan.estimatedTimeEnRoute, "");
}

TEST_F(RouteEditTest, TheSearchCanEnterANewWaypointThroughItsForm) {
  SetWaypoints(1, false);
  // A new waypoint left without a name ends the search (-1): nothing changes.
  Type("A");
  Type("1", true);
  Type("ZZZ", true);
  Type("2");
  Enter();  // the form's empty name
  // Entered through the form, found again by its name, inserted as waypoint 1.
  Type("A");
  Type("1", true);
  Type("ZZZ", true);
  Type("2");
  Type("ZULU POINT", true);
  Type("WA", true);
  Type("ZZZ", true);
  Type("46300", true);
  Type("122300", true);
  Type("", true);  // no frequency: to the review
  F10();
  Type("", true);  // the search again: no identifier
  Type("ZULU", true);
  Type("Y");
  Enter();  // no wind at the first leg's question: the whole plan without wind
  Type("C");
  EXPECT_EQ(Edit(), Next::FlightPlanMenu);
  EXPECT_EQ(route.destinationIndex, 3);
  EXPECT_EQ(Names(), (std::vector<std::string>{Name("SEATTLE TACOMA"), Name("ZULU POINT"),
                                               Name("WAYPOINT 1"), Name("PORTLAND INTL")}));
  EXPECT_EQ(route.points[1].recordNumber, 11);  // after the ten records of SKYPLOT.DAT
  EXPECT_EQ(route.points[1].latText, "46-30.0");
  EXPECT_EQ(route.points[1].lonText, "122-30.0");
  EXPECT_EQ(f.FileBytes("SKYPLOT.DAT").size(), 11u * 43u);
  for (int k = 1; k <= 3; ++k)
    EXPECT_EQ(TypedWind(route.points[static_cast<size_t>(k)].wind), "000000") << "point " << k;
}

TEST_F(RouteEditTest, AFullRouteTakesNoFurtherWaypoint) {
  // 98 waypoints and the alternate fill points 0 to 100: A asks nothing, changes nothing.
  SetWaypoints(98, true);
  Type("A");
  Type("C");
  EXPECT_EQ(Edit(), Next::FlightPlanMenu);
  EXPECT_TRUE(FramesShowing(f.terminal, kAddQuestion).empty());
  EXPECT_EQ(route.destinationIndex, 99);
  EXPECT_EQ(route.points[100].name, Name("BOEING FIELD"));
  EXPECT_EQ(state.flightPlan.estimatedTimeEnRoute, " 1:05");
}

}  // namespace
}  // namespace skyplot::testing
