// The end of an entry that would take a record number above the limit set on the
// initialization menu: the message, a wait for Enter, and the full restart.
#pragma once

namespace skyplot {

struct ProgramState;

// Saves the current kind's indexes, shows the record-limit message from row 12, reads a
// line (ignored) and restarts the program (throws RestartRequest). Never returns.
[[noreturn]] void RecordLimitReached(ProgramState& state);

}  // namespace skyplot
