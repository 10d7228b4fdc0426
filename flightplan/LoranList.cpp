/*
 * Lists the route's points with their coordinates on the screen and, when printing, on paper.
 * LoranListing settles the output mode before WriteLoranList reads it, and PointLine formats each
 * point through one shared template.
 */
#include "flightplan/LoranList.h"

#include <cstdint>
#include <string_view>

#include "flightplan/PlanOutput.h"
#include "shell/Locations.h"
#include "shell/Prompts.h"
#include "text/OutputTemplate.h"

namespace skyplot {

namespace {

constexpr std::string_view kHeading = "              ******* LORAN COORDINATES ******";
constexpr std::string_view kColumns = "      WPT       NAME        ID       LAT        LONG";
constexpr PrintPolicy kLoranPrinting = PlanPrinting(loc::kPrintLoranList);

const OutputTemplate& LineTemplate() {
  // N and W are fixed letters of the template, because the stored texts hold digits only, as in
  // DD-MM.T, without a hemisphere.
  static const OutputTemplate tmpl(R"(      ##  \              \ \  \   N\      \  W\       \)");
  return tmpl;
}

void PointLine(ProgramState& state, int16_t number, const RoutePoint& point) {
  using V = PrintValue;
  ScreenAndPrinterLine(state, kLoranPrinting, [&](OutputDevice& d) {
    TemplatePrint(d, LineTemplate(),
                  {V::Integer(number), V::Text(point.name), V::Text(point.ident),
                   V::Text(point.latText), V::Text(point.lonText)},
                  false);
  });
}

}  // namespace

Next LoranListing(ProgramState& state) {
  AskOutputMode(state);
  WriteLoranList(state);
  return Next::FlightPlanMenu;
}

void WriteLoranList(ProgramState& state) {
  const Route& route = state.flightPlan.route;
  const int16_t n = route.destinationIndex;
  PrinterTextLine(state, kLoranPrinting, "");
  ScreenAndPrinterTextLine(state, kLoranPrinting, kHeading);
  ScreenAndPrinterTextLine(state, kLoranPrinting, kColumns);
  // The second limit keeps the index inside the array whatever n holds. Numbers run one ahead of
  // the index: with n = 3, points 0 to 3 are listed as 1 to 4.
  for (int16_t i = 0; i <= n && i <= kRouteCapacity; ++i)
    PointLine(state, static_cast<int16_t>(i + 1), route.points[static_cast<size_t>(i)]);
  // The alternate follows the destination: with n = 3 it is point 4, listed as 5.
  if (route.alternateRecord > 0 && n < kRouteCapacity)
    PointLine(state, static_cast<int16_t>(n + 2), route.points[static_cast<size_t>(n) + 1]);
  if (Printing(state)) {
    PrinterTextLine(state, kLoranPrinting, kHeading);
  } else {
    WaitForEnter(state);
  }
}

}  // namespace skyplot
