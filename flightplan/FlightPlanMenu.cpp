/*
 * Shows the flight plan menu, runs the chosen action and returns the screen to go to next. The
 * actions share the plan in ProgramState: CalculateFlightPlan stores the totals and the time en
 * route there, and the filing form later depends on that time. The list of choices is built anew
 * at each entry, so it follows the kind of plan now loaded.
 */
#include "flightplan/FlightPlanMenu.h"

#include <array>
#include <vector>

#include "core/FlightLogData.h"
#include "flightplan/FilingForm.h"
#include "flightplan/FlightLog.h"
#include "flightplan/LoranList.h"
#include "flightplan/RouteEdit.h"
#include "flightplan/SavedRouting.h"
#include "flightplan/Winds.h"
#include "shell/Menu.h"
#include "shell/ProgramState.h"
#include "shell/Prompts.h"
#include "terminal/Console.h"

namespace skyplot {

namespace {

// Used by both the table entry and the filter in ChoicesFor, so the two cannot drift apart.
constexpr char kSaveKey = 'S';

Next Calculate(ProgramState& state) {
  CalculateFlightPlan(state);
  return Next::FlightPlanMenu;
}

Next ChangeWinds(ProgramState& state) {
  EnterWinds(state);
  return Next::FlightPlanMenu;
}

// Table order is screen order. The key also appears inside the label, so both must be changed
// together.
constexpr std::array<MenuChoice<Next>, 9> kChoices{{
    {'A', "<A>.......Change Airplanes", [](ProgramState&) { return Next::PlanAircraft; }},
    {'B', "<B>.......Weight and balance", [](ProgramState&) { return Next::PlanWeightAndBalance; }},
    {'C', "<C>.......Calculate Flight Plan", Calculate},
    {'E', "<E>.......Edit Waypoint Routing", EditRoute},
    {'F', "<F>.......Filing information", FilingInformation},
    {'L', "<L>.......Loran Waypoints", LoranListing},
    {kSaveKey, "<S>.......Save Flight Plan", SaveRouting},
    {'W', "<W>.......Change the wind", ChangeWinds},
    {'M', "<M>.......Return to MAIN MENU", [](ProgramState&) { return Next::MainMenu; }},
}};

// A plan made by the great circle route can be calculated, edited and printed, not saved.
std::vector<MenuChoice<Next>> ChoicesFor(const ProgramState& state) {
  std::vector<MenuChoice<Next>> choices;
  for (const MenuChoice<Next>& choice : kChoices)
    if (choice.key != kSaveKey || !state.flightPlan.greatCirclePlan) choices.push_back(choice);
  return choices;
}

}  // namespace

Next FlightPlanMenu(ProgramState& state) {
  Console& console = state.console();
  const std::vector<MenuChoice<Next>> choices = ChoicesFor(state);
  ClearScreen(console.screen);
  // Nine choices take rows 4 to 20 and leave row at 22, so the frame gets 22 - 3 = 19 rows, 3 to
  // 21; with eight it gets 17.
  int row = 4;
  for (std::string_view label : MenuLabels(choices)) {
    Locate(console.screen, row, 20);
    Print(console, label);
    row += 2;
  }
  // The frame closes one row below the last choice.
  DrawBox(console, 3, 19, 33, static_cast<int16_t>(row - 3));
  // Receives the same filtered list that was drawn, so a hidden S is not among its choices.
  return SelectAndRun(console, choices, state);
}

void CalculateFlightPlan(ProgramState& state) {
  FlightPlanState& plan = state.flightPlan;
  const ActiveAircraft& aircraft = state.aircraft.active;
  AskOutputMode(state);
  const FlightLogData log =
      ComputeFlightLog(plan.route, aircraft, ChartVariation(plan.magVarTable));
  plan.totals = log.totals;
  // Must be stored before FilingForm runs below, which would otherwise print only its message that
  // the plan must be calculated.
  plan.estimatedTimeEnRoute = log.estimatedTimeEnRoute;
  WriteLogHeader(state, plan.route, aircraft);
  WriteLogLegs(state, plan.route, aircraft, log);
  // On paper the Loran list, the filing form and the FSS telephone numbers follow the log.
  if (state.outputMode == OutputMode::ScreenAndPrinter) {
    WriteLoranList(state);
    FilingForm(state);
    FssPhoneList(state);
  }
}

}  // namespace skyplot
