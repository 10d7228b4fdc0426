// The maintenance menu of the two facility databases, reached from the main menu: entering,
// editing and listing waypoints and airports, and rebuilding their indexes.
#pragma once

#include "shell/Flow.h"

namespace skyplot {

struct ProgramState;

// Draws the menu (which puts the facility search in file-edit mode), takes one of the keys
// 1 to 9 and runs its choice. Returns where the program goes next: the main menu after a
// rebuild (4 waypoints, 8 airports) and after 9; this menu again after the entry, edit and
// listing choices until their screens are in place.
Next FileEditMenu(ProgramState& state);

}  // namespace skyplot
