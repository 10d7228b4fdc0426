#include "shell/top/MainMenu.h"

#include <array>
#include <string_view>

#include "aircraft/Aircraft.h"
#include "console/Console.h"
#include "console/OutputDevice.h"
#include "facilities/FacilityRecords.h"
#include "shell/ProgramState.h"
#include "shell/Prompts.h"
#include "shell/SpeedUnit.h"

namespace skyplot {

namespace {

constexpr std::array<std::string_view, 8> kChoices = {
    "<1>......  Create a flight plan",
    "<2>......  Calculate a GREAT CIRCLE route",
    "<3>......  Edit WAYPOINT and AIRPORT list",
    "<4>......  Change initialization data",
    "<5>......  Select a different airplane",
    "<6>......  Change between MPH and KNOTS",
    "<7>......  Weight and Balance Computations",
    "<8>......  Exit SKYPLOT program",
};

// Every pass forgets what belonged to the last plan's calculation, but keeps its points.
void ClearPlanState(ProgramState& state) {
  ClearWinds(state.route);
  state.greatCircleGenerating = 0;
  state.greatCirclePlan = 0;
  state.fileEditMode = false;
  CloseFacilityFile(state);
  state.estimatedTimeEnRoute.clear();
}

void DrawMenu(ProgramState& state) {
  Console& console = state.console();
  DrawMenuPage(state, "SKYPLOT  MAIN  MENU", kChoices);
  SetDistanceUnit(state);
  DrawBox(console, 3, 19, 46, 17);
  Locate(console.screen, 21, 2);
  OutputDevice screen = ScreenOutput(console);
  TemplatePrint(screen, kMainMenuStatusTemplate, StatusValues(state), false);
}

}  // namespace

Next MainMenu(ProgramState& state) {
  ClearPlanState(state);
  DrawMenu(state);
  switch (SelectKey(state.console(), "12345678")) {
    case '3':
      return Next::FileEditMenu;
    case '4':
      return Next::InitializationMenu;
    case '5':
      SelectAircraft(state);
      return Next::MainMenu;
    case '6':
      ToggleSpeedUnit(state);
      return Next::MainMenu;
    case '8':
      CloseFacilityFile(state);
      return Next::Exit;
    default:
      // Route entry, the great circle and weight and balance are not in this build yet.
      return Next::MainMenu;
  }
}

}  // namespace skyplot
