#include "facilities/FileEditMenu.h"

#include <array>

#include "facilities/FacilityState.h"
#include "facilities/Indexes.h"
#include "shell/Menu.h"
#include "shell/ProgramState.h"
#include "shell/Prompts.h"

namespace skyplot {
namespace {

Next RebuildWaypoints(ProgramState& state) {
  RebuildIndex(state, FacilityKind::Waypoint);
  return Next::MainMenu;
}

Next RebuildAirports(ProgramState& state) {
  RebuildIndex(state, FacilityKind::Airport);
  return Next::MainMenu;
}

// Entering, editing and listing come with their own screens.
Next NotYetBuilt(ProgramState&) {
  return Next::FileEditMenu;
}

// The menu's items in key order, one every other row from row 4, all at column 21.
constexpr std::array<MenuChoice<Next>, 9> kChoices{{
    {'1', "<1>......Enter new WAYPOINTS", NotYetBuilt},
    {'2', "<2>......Edit existing WAYPOINTS", NotYetBuilt},
    {'3', "<3>......Print out WAYPOINTS", NotYetBuilt},
    {'4', "<4>......Rebuild WAYPOINT index", RebuildWaypoints},
    {'5', "<5>......Enter new AIRPORTS", NotYetBuilt},
    {'6', "<6>......Edit existing AIRPORTS", NotYetBuilt},
    {'7', "<7>......Print out AIRPORTS", NotYetBuilt},
    {'8', "<8>......Rebuild AIRPORT index", RebuildAirports},
    {'9', "<9>......Return to main menu", [](ProgramState&) { return Next::MainMenu; }},
}};

void DrawMenu(ProgramState& state) {
  DrawMenuItems(state, "FILE EDIT MENU", kChoices);
  // From here on the search offers deletion and the quit; the main menu clears it again.
  state.facilities.fileEditMode = true;
  DrawBox(state.console(), 3, 20, 35, 19);
}

}  // namespace

Next FileEditMenu(ProgramState& state) {
  DrawMenu(state);
  return SelectAndRun(state.console(), kChoices, state);
}

}  // namespace skyplot
