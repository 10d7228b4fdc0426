/*
 * Shows the route as a numbered list and inserts or deletes en-route waypoints in it. EditRoute
 * works out the layout anew on each pass, draws one page and acts on one key, so a change shows at
 * once. Both edits shift the points and then move destinationIndex by one; an alternate stands
 * right after the destination. A point carries the wind of the leg that ends at it, so winds move
 * along with their points.
 */
#include "flightplan/RouteEdit.h"

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>

#include "core/Numbers.h"
#include "facilities/FacilityRecords.h"
#include "facilities/FindFacility.h"
#include "facilities/Indexes.h"
#include "flightplan/RouteEntry.h"
#include "flightplan/Winds.h"
#include "shell/ProgramState.h"
#include "shell/Prompts.h"
#include "terminal/Console.h"
#include "terminal/OutputDevice.h"
#include "text/OutputTemplate.h"

namespace skyplot {

namespace {

// Row 22 below is kept for the menu line and the number questions.
constexpr int kLastListRow = 21;
constexpr int kWrapRows = 20;  // a wrapped line goes this many rows up
constexpr int kSecondColumn = 40;
constexpr int kQuestionRow = 22;
constexpr char kPageUp = 'I';    // SelectKey's character of Page Up
constexpr char kPageDown = 'Q';  // and of Page Down
constexpr std::string_view kNumberKeys = "0123456789X";

const OutputTemplate& LineTemplate() {
  static const OutputTemplate tmpl(R"(## \               \ \  \)");
  return tmpl;
}

// Route entry stores 0 when no alternate is chosen.
bool HasAlternate(const Route& route) {
  return route.alternateRecord > 0;
}

// The point after the last one the route can hold reads as an empty one.
RoutePoint PointOrEmpty(const Route& route, int k) {
  return k <= kRouteCapacity ? route.points[static_cast<size_t>(k)] : RoutePoint{};
}

void DrawList(ProgramState& state, const std::vector<RouteListLine>& layout, int page, int pages) {
  Console& console = state.console();
  const Route& route = state.flightPlan.route;
  ClearScreen(console.screen);
  OutputDevice screen = ScreenOutput(console);
  for (const RouteListLine& line : layout) {
    if (line.page != page) continue;
    const RoutePoint& point = route.points[static_cast<size_t>(line.point)];
    Locate(console.screen, line.row, line.column);
    TemplatePrint(screen, LineTemplate(),
                  {PrintValue::Integer(line.point), PrintValue::Text(point.name),
                   PrintValue::Text(point.ident)},
                  true);
  }
  if (pages > 1) {
    // Row 1 of the second column is free for this, since wrapped lines start at row 2.
    Locate(console.screen, 1, kSecondColumn);
    Print(console, "PAGE " + std::to_string(page) + " OF " + std::to_string(pages) +
                       "  <PgUp> <PgDn> TO TURN");
  }
}

// The number question of a delete or an insert, on row 22: the number, or none for X.
std::optional<int16_t> AskNumber(ProgramState& state, std::string_view question, int column,
                                 int16_t lowest, int16_t highest) {
  Console& console = state.console();
  for (;;) {
    Locate(console.screen, kQuestionRow, 1);
    Print(console, std::string(79, ' '));
    Locate(console.screen, kQuestionRow, 1);
    Print(console, question);
    const std::string answer = InputField(console, kQuestionRow, column, 2, kNumberKeys);
    if (answer == "X") return std::nullopt;
    const double v = ValueOf(answer);
    // With no en-route waypoint a delete asks for 1 to 0, which no number meets, so X is the one
    // way out.
    if (v >= lowest && v <= highest) return static_cast<int16_t>(v);
  }
}

void DeleteWaypoint(ProgramState& state) {
  FlightPlanState& plan = state.flightPlan;
  Route& route = plan.route;
  const int16_t n = route.destinationIndex;
  plan.estimatedTimeEnRoute.clear();
  const std::optional<int16_t> v = AskNumber(
      state, "ENTER WHICH WAYPOINT NUMBER YOU WISH DELETED or <X> for NONE", 65, 1, n - 1);
  if (!v) return;
  // The point after the destination moves too. With n = 5 and waypoint 2 deleted, points 3 to 6 go
  // to 2 to 5, which leaves the destination at 4 and an alternate at 5.
  for (int j = *v; j <= n; ++j) route.points[static_cast<size_t>(j)] = PointOrEmpty(route, j + 1);
  if (HasAlternate(route)) route.points[static_cast<size_t>(n) + 1] = PointOrEmpty(route, n + 2);
  route.destinationIndex = static_cast<int16_t>(n - 1);
}

void AddWaypoint(ProgramState& state) {
  FlightPlanState& plan = state.flightPlan;
  Route& route = plan.route;
  const int16_t n = route.destinationIndex;
  // A full route has no place for another waypoint: nothing is asked, as route entry
  // stops asking once the route is full.
  if (n - 1 >= EnRouteCapacity(state)) return;
  plan.estimatedTimeEnRoute.clear();
  // The answer n is allowed: it puts the new waypoint just before the destination.
  const std::optional<int16_t> v = AskNumber(
      state, "ENTER WHICH WAYPOINT NUMBER YOU WISH TO ADD A WAYPOINT or <X> for NONE", 75, 1, n);
  if (!v) return;
  const int16_t k = *v;
  OpenFacilityFile(state, FacilityKind::Waypoint);
  LoadIndexes(state, FacilityKind::Waypoint);
  const FoundFacility found = FindFacility(state, FacilityKind::Waypoint);
  // No point has moved yet, so a search without a result leaves the list as it was.
  if (!found.Found()) return;
  const int last = HasAlternate(route) ? n + 1 : n;
  // Runs from the back so that no point is overwritten before it is copied. With n = 4, k = 2 and
  // no alternate, points 4, 3 and 2 go to 5, 4 and 3.
  for (int j = last + 1; j > k; --j)
    route.points[static_cast<size_t>(j)] = route.points[static_cast<size_t>(j) - 1];
  // The wind question prints the names of points k - 1 and k, so the new point must be stored
  // before it is asked.
  StoreRoutePoint(route.points[static_cast<size_t>(k)], found.record);
  route.points[static_cast<size_t>(k)].recordNumber = found.result;
  // The no-wind answer (leg 1 only) has made every wind of the route calm already.
  if (std::optional<Wind> wind = EnterLegWind(state, k))
    route.points[static_cast<size_t>(k)].wind = *wind;
  route.destinationIndex = static_cast<int16_t>(n + 1);
}

}  // namespace

std::vector<RouteListLine> RouteListLayout(int16_t n, bool alternate) {
  std::vector<RouteListLine> layout;
  int page = 1, row = 1, column = 1;
  // Row 22 becomes row 2 of the next column, and row 23, reached by the step of two before an
  // airport, becomes row 3. From the second column the list goes on in the first column of a new
  // page.
  auto wrap = [&] {
    if (row <= kLastListRow) return;
    row -= kWrapRows;
    if (column == 1) {
      column = kSecondColumn;
    } else {
      column = 1;
      ++page;
    }
  };
  auto add = [&](int point) { layout.push_back({static_cast<int16_t>(point), page, row, column}); };
  add(0);
  ++row;
  for (int i = 1; i < n; ++i) {
    ++row;
    wrap();
    add(i);
  }
  row += 2;
  wrap();
  add(n);
  if (alternate) {
    row += 2;
    wrap();
    add(n + 1);
  }
  return layout;
}

Next EditRoute(ProgramState& state) {
  int page = 1;
  for (;;) {
    const Route& route = state.flightPlan.route;
    const std::vector<RouteListLine> layout =
        RouteListLayout(route.destinationIndex, HasAlternate(route));
    // The last line added is the destination or the alternate, so its page is the page count.
    const int pages = layout.back().page;
    // Catches PgUp on the first page, PgDn on the last, and a deletion that leaves fewer pages.
    page = std::clamp(page, 1, pages);
    DrawList(state, layout, page, pages);
    Locate(state.screen(), kQuestionRow, 1);
    PrintLine(state.console(), "PRESS <A> to Add, <D> to Delete a waypoint or <C> for Correct");
    std::string keys = "ACD";
    if (pages > 1) keys += {kPageUp, kPageDown};
    switch (SelectKey(state.console(), keys)) {
      case 'C':
        return Next::FlightPlanMenu;
      case 'D':
        DeleteWaypoint(state);
        break;
      case 'A':
        AddWaypoint(state);
        break;
      case kPageUp:
        --page;
        break;
      case kPageDown:
        ++page;
        break;
      default:
        break;
    }
  }
}

}  // namespace skyplot
