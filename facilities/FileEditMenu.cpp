#include "facilities/FileEditMenu.h"

#include <array>
#include <string_view>

#include "facilities/FacilityState.h"
#include "facilities/Indexes.h"
#include "shell/ProgramState.h"
#include "shell/Prompts.h"

namespace skyplot {
namespace {

// The menu's items in key order, one every other row from row 4, all at column 21.
constexpr std::array<std::string_view, 9> kItems{
    "<1>......Enter new WAYPOINTS", "<2>......Edit existing WAYPOINTS",
    "<3>......Print out WAYPOINTS", "<4>......Rebuild WAYPOINT index",
    "<5>......Enter new AIRPORTS",  "<6>......Edit existing AIRPORTS",
    "<7>......Print out AIRPORTS",  "<8>......Rebuild AIRPORT index",
    "<9>......Return to main menu",
};
void DrawMenu(ProgramState& state) {
  DrawMenuPage(state, "FILE EDIT MENU", kItems);
  // From here on the search offers deletion and the quit; the main menu clears it again.
  state.fileEditMode = true;
  DrawBox(state.console(), 3, 20, 35, 19);
}

}  // namespace

Next FileEditMenu(ProgramState& state) {
  DrawMenu(state);
  switch (SelectKey(state.console(), "123456789")) {
    case '4':
      RebuildIndex(state, FacilityKind::Waypoint);
      return Next::MainMenu;
    case '8':
      RebuildIndex(state, FacilityKind::Airport);
      return Next::MainMenu;
    case '9':
      return Next::MainMenu;
    default:
      // Entering, editing and listing come with their own screens.
      return Next::FileEditMenu;
  }
}

}  // namespace skyplot
