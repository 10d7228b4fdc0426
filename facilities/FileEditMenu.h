// The maintenance menu of the two facility databases, reached from the main menu: entering,
// editing and listing waypoints and airports, and rebuilding their indexes.
#pragma once

#include "shell/Flow.h"

namespace skyplot {

struct ProgramState;

// Draws the menu (which puts the facility search in file-edit mode), takes one of the keys
// 1 to 9 and runs its choice. Returns where the program goes next: the main menu after an
// entry loop, a listing, a rebuild and 9, and after an edit loop left on an empty name;
// this menu again after an edit loop whose search ended.
Next FileEditMenu(ProgramState& state);

}  // namespace skyplot
