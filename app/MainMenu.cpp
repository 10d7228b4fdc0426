/*
 * Runs one pass of the main menu from a single table that supplies both the lines drawn and the
 * function behind each key. A choice receives the program state and answers with the Next screen,
 * so control moves on by return value and not by menus calling each other. The plan's leftovers
 * are cleared before anything is drawn, whichever screen led here.
 */
#include "app/MainMenu.h"

#include <array>

#include "aircraft/Aircraft.h"
#include "aircraft/WeightAndBalance.h"
#include "facilities/FacilityRecords.h"
#include "flightplan/GreatCircleRoute.h"
#include "flightplan/RouteEntry.h"
#include "shell/Locations.h"
#include "shell/Menu.h"
#include "shell/ProgramState.h"
#include "shell/Prompts.h"
#include "shell/SpeedUnit.h"
#include "terminal/Console.h"
#include "terminal/OutputDevice.h"

namespace skyplot {

namespace {

Next ChooseAircraft(ProgramState& state) {
  // Returning to the menu starts a new pass, which draws the status line again with the aircraft
  // now selected.
  SelectAircraft(state);
  return Next::MainMenu;
}

Next ChangeSpeedUnit(ProgramState& state) {
  ToggleSpeedUnit(state);
  return Next::MainMenu;
}

Next EndProgram(ProgramState& state) {
  // Closed here because Next::Exit ends the menu loop, and no later pass will run ClearPlanState
  // to do it.
  CloseFacilityFile(state);
  return Next::Exit;
}

// The sheet from the main menu: a failure while it is set up is the trap's weight-and-balance
// case, which returns to this menu.
Next WeightAndBalance(ProgramState& state) {
  RunWeightAndBalance(state, FailurePoint::OpeningWeightAndBalance, loc::kWeightAndBalance);
  return Next::MainMenu;
}

// Choices 3 and 4 only name the screen to run next. The array size must match the entries: a
// larger number would compile and leave blank choices at the end.
constexpr std::array<MenuChoice<Next>, 8> kChoices{{
    {'1', "<1>......  Create a flight plan", EnterRoute},
    {'2', "<2>......  Calculate a GREAT CIRCLE route", GreatCircleRoute},
    {'3', "<3>......  Edit WAYPOINT and AIRPORT list",
     [](ProgramState&) { return Next::FileEditMenu; }},
    {'4', "<4>......  Change initialization data",
     [](ProgramState&) { return Next::InitializationMenu; }},
    {'5', "<5>......  Select a different airplane", ChooseAircraft},
    {'6', "<6>......  Change between MPH and KNOTS", ChangeSpeedUnit},
    {'7', "<7>......  Weight and Balance Computations", WeightAndBalance},
    {'8', "<8>......  Exit SKYPLOT program", EndProgram},
}};

// Every pass forgets what belonged to the last plan's calculation, but keeps its points.
void ClearPlanState(ProgramState& state) {
  ClearWinds(state.flightPlan.route);
  state.flightPlan.greatCirclePlan = false;
  state.facilities.fileEditMode = false;
  CloseFacilityFile(state);
  state.flightPlan.estimatedTimeEnRoute.clear();
}

void DrawMenu(ProgramState& state) {
  Console& console = state.console();
  DrawMenuItems(state, "SKYPLOT  MAIN  MENU", kChoices);
  DrawBox(console, 3, 19, 46, 17);
  Locate(console.screen, 21, 2);
  OutputDevice screen = ScreenOutput(console);
  TemplatePrint(screen, kMainMenuStatusTemplate, StatusValues(state), false);
}

}  // namespace

Next MainMenu(ProgramState& state) {
  ClearPlanState(state);
  DrawMenu(state);
  return SelectAndRun(state.console(), kChoices, state);
}

}  // namespace skyplot
