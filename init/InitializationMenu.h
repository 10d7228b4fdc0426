// INIT, the initialization menu that edits and saves the configuration. For now a plain
// screen that shows the configuration as read and leads back to a fresh start.
#pragma once

#include <cstdint>

namespace skyplot {

struct ProgramState;

// recordsInUse: the larger record count of the two facility files. Sets restartFlag to 1
// when the program must start again to take a changed configuration into use.
void InitializationMenu(ProgramState& state, int16_t recordsInUse, int16_t& restartFlag);

}  // namespace skyplot
