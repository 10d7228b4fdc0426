// The main menu every subsystem returns to: clears the per-plan state, draws the eight
// choices, the frame and the aircraft status line, and hands over on one key.
#pragma once

#include "shell/Flow.h"

namespace skyplot {

struct ProgramState;

// One pass of the main menu; returns where the program goes next.
Next MainMenu(ProgramState& state);

}  // namespace skyplot
