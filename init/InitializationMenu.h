// INIT, the initialization menu: the data drive and the record limit, the aircraft table,
// a print-out of the configuration, and the screen colours. It edits the settings in place
// and saves them to INIT.DAT; a new drive or limit takes effect through a full restart,
// which the caller makes when the menu sets restartFlag.
#pragma once

#include <cstdint>

namespace skyplot {

struct ProgramState;

// Rebuilds the waypoint indexes and then the airport indexes at the current record limit,
// so that the index files have the new length before the restart. The facility layer does
// that; the caller hands it in. False when a rebuild failed (the trap has reported it): the
// menu is then left as after any failure inside it, without the colours and unsaved.
using RebuildBothIndexes = bool (*)(ProgramState&);

// recordsInUse: the larger record count of the two facility files, counted by the caller (0
// when a missing INIT.DAT opened the menu); the limit may not be lowered below it.
// restartFlag: set to 1 by choice 1; the caller then restarts the program. The menu has no
// error handling of its own: a failure leaves it through the caller's trap.
void InitializationMenu(ProgramState& state, int16_t recordsInUse, int16_t& restartFlag,
                        RebuildBothIndexes rebuildIndexes);

}  // namespace skyplot
