/*
 * Writes a flight plan form and lists of flight service phone numbers to the screen and, in a
 * printing output mode, to paper as well. FilingInformation asks for the output mode first,
 * because the form and the lists read it from the program state. Both take their points from the
 * route in that state, where index 0 is the departure and n the destination. The form needs the
 * time en route left by an earlier calculation; the lists do not, and follow even when the form is
 * refused.
 */
#include "flightplan/FilingForm.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "files/TextFile.h"
#include "flightplan/PlanOutput.h"
#include "shell/ErrorTrap.h"
#include "shell/Locations.h"
#include "shell/Prompts.h"
#include "stores/PhoneFile.h"
#include "text/OutputTemplate.h"

namespace skyplot {

namespace {

// Must stay equal to the identifier GreatCircleRoute.cpp gives its generated points. RouteLine
// compares whole strings, so "DIR" matches but a blank-padded "DIR " does not.
constexpr std::string_view kGreatCircleIdent = "DIR";
constexpr PrintPolicy kFormPrinting = PlanPrinting(loc::kPrintFilingForm);
constexpr PrintPolicy kPhonePrinting = PlanPrinting(loc::kPrintPhoneList);

// Each pair of underscores in the template prints one, so the six here give three. The identifier
// field is four characters wide, counting both backslashes.
const OutputTemplate& RouteTemplate() {
  static const OutputTemplate tmpl(R"(\  \______)");
  return tmpl;
}

// The index k is not checked here: it must lie in 0 to kRouteCapacity, so a caller that wants n +
// 1 tests n first.
const RoutePoint& Point(const ProgramState& state, int k) {
  return state.flightPlan.route.points[static_cast<size_t>(k)];
}

void FormLine(ProgramState& state, std::string_view text) {
  ScreenAndPrinterTextLine(state, kFormPrinting, text);
}

// Characters as they stand, without the line-fit test; on paper a line is broken at the
// printer's width, as the screen breaks its row.
void WriteWrapped(OutputDevice& d, std::string_view text) {
  // Without a positive width there is nothing to break at: with width 0 and column 1 the room
  // below would be 0, and the loop would never use up the text.
  if (d.kind != DeviceKind::Printer || d.width <= 0) return WriteRaw(d, text);
  while (!text.empty()) {
    // Columns count from 1 and the current one is still free: at width 80 and column 78 there is
    // room for 3 characters, in 78, 79 and 80. Ending a line that is already full keeps the room
    // at 1 or more.
    if (CurrentColumn(d) > d.width) EndLine(d);
    const auto room = static_cast<size_t>(d.width - CurrentColumn(d) + 1);
    WriteRaw(d, text.substr(0, room));
    text.remove_prefix(std::min(room, text.size()));
  }
}

// " ROUTE   " and every point from the departure up to the destination as its identifier
// and three underscores, then the destination's; a great circle route is filed direct.
void RouteLine(ProgramState& state) {
  const int n = state.flightPlan.route.destinationIndex;
  ScreenAndPrinterLine(state, kFormPrinting, [&](OutputDevice& d) {
    // Looking at point 1 is enough, since generated points start there. If the generation made
    // none, point 1 is the destination and the route is written out point by point.
    if (Point(state, 1).ident == kGreatCircleIdent) {
      WriteText(d, " ROUTE    DIRECT");
      return;
    }
    WriteText(d, " ROUTE   ");
    for (int j = 0; j < n; ++j)
      WriteWrapped(d, RouteTemplate().Format({PrintValue::Text(Point(state, j).ident)}));
    WriteText(d, Point(state, n).ident);
  });
}

void WritePhoneEntries(ProgramState& state, const std::string& phoneFile,
                       std::string_view stateCode) {
  ScreenAndPrinterTextLine(state, kPhonePrinting, "");
  ScreenAndPrinterTextLine(state, kPhonePrinting, "FSS Phone numbers in " + std::string(stateCode));
  // Each call gets its own reader at position 0, so the search for a second state starts again
  // from the top of the file text.
  TextReader reader(phoneFile);
  for (const std::string& entry : PhoneEntries(reader, stateCode)) {
    ScreenAndPrinterLine(state, kPhonePrinting, [&](OutputDevice& d) {
      TabTo(d, 10);
      WriteText(d, entry);
    });
  }
}

}  // namespace

Next FilingInformation(ProgramState& state) {
  AskOutputMode(state);
  FilingForm(state);
  FssPhoneList(state);
  return Next::FlightPlanMenu;
}

void FilingForm(ProgramState& state) {
  const FlightPlanState& plan = state.flightPlan;
  const Route& route = plan.route;
  const ActiveAircraft& aircraft = state.aircraft.active;
  const int n = route.destinationIndex;
  ClearScreen(state.screen());
  // The wait keeps this message readable, because FssPhoneList clears the screen when it runs
  // next.
  if (plan.estimatedTimeEnRoute.empty()) {
    Locate(state.screen(), 12, 1);
    PrintLine(state.console(),
              " The Flight Plan Must be Calculated before the Filing information is correct");
    WaitForEnter(state);
    return;
  }
  FormLine(state, "");
  FormLine(state, "****************************** FLIGHT PLAN ***********************************");
  ScreenAndPrinterLine(state, kFormPrinting, [&](OutputDevice& d) {
    WriteText(d, " (IFR/VFR)  Plane Number_______  Plane Type ");
    WriteText(d, aircraft.name);
    WriteText(d, "  TAS ");
    WriteNumber(d, aircraft.trueAirspeed, NumberKind::Integer);
    WriteText(d, SpeedUnitText(aircraft.speedUnit));
  });
  const RoutePoint& departure = Point(state, 0);
  ScreenAndPrinterLine(state, kFormPrinting, [&](OutputDevice& d) {
    WriteText(d, " Proposed dep time_______ Cruising Alt______ Point of Dep ");
    WriteText(d, departure.ident);
    WriteText(d, " ");
    WriteText(d, departure.name);
  });
  RouteLine(state);
  const RoutePoint& destination = Point(state, n);
  ScreenAndPrinterLine(state, kFormPrinting, [&](OutputDevice& d) {
    WriteText(d, " Destination ");
    WriteText(d, destination.ident);
    WriteText(d, " ");
    WriteText(d, destination.name);
    WriteText(d, " Est Time en route ");
    WriteText(d, plan.estimatedTimeEnRoute);
    WriteText(d, " Fuel (hrs__/min__)");
  });
  // The second test keeps n + 1 inside the 101 points: with n = 100 the alternate would need index
  // 101.
  if (route.alternateRecord > 0 && n < kRouteCapacity) {
    const RoutePoint& alternate = Point(state, n + 1);
    ScreenAndPrinterLine(state, kFormPrinting, [&](OutputDevice& d) {
      WriteText(d, " Alternate ");
      WriteText(d, alternate.ident);
      WriteText(d, " ");
      WriteText(d, alternate.name);
    });
  }
  FormLine(state, " Remarks__________________________________________________________________");
  FormLine(state, " Pilot's Name_______________________Address_______________________________");
  FormLine(state, " Number of persons on board_________Plane color__________");
  // Paper gets a closing row of asterisks and no wait; on the screen alone the wait holds the form
  // until ENTER.
  if (Printing(state)) {
    PrinterTextLine(state, kFormPrinting, std::string(79, '*'));
  } else {
    WaitForEnter(state);
  }
}

void FssPhoneList(ProgramState& state) {
  std::string phoneFile;
  const bool opened = Guarded(state, FailurePoint::OpeningPhoneFile, loc::kOpenPhoneFile, [&] {
    phoneFile = ReadWholeFile(WorkPath(*state.platform, "PHONE.DAT"));
  });
  // ReadWholeFile fails by throwing, which Guarded turns into false. The line input then holds the
  // trap's message until ENTER, and no list is written.
  if (!opened) {
    LineInput(state.console(), "");
    return;
  }
  const Route& route = state.flightPlan.route;
  const std::string& departureState = Point(state, 0).state;
  const std::string& destinationState = Point(state, route.destinationIndex).state;
  ClearScreen(state.screen());
  WritePhoneEntries(state, phoneFile, departureState);
  // When both airports lie in the same state, one list serves for both.
  if (destinationState != departureState) WritePhoneEntries(state, phoneFile, destinationState);
  if (!Printing(state)) WaitForEnter(state);
}

}  // namespace skyplot
