// What the plan's printed outputs (the log, the Loran list, the filing form and the phone
// lists) share: their lines follow the output mode, and a printer that fails goes through
// the error trap, which turns the output mode to the screen alone (shell/Printer.h).
#pragma once

#include <cstdint>

#include "shell/Printer.h"
#include "shell/ProgramState.h"
#include "terminal/Console.h"

namespace skyplot {

// The policy of a plan output whose paper lines are step `location` for the trap.
constexpr PrintPolicy PlanPrinting(int16_t location) {
  return {AfterPrinterFailure::ScreenOnly, location};
}

// The wait for ENTER of the plan's screens: an empty line, "Press <ENTER> to continue" and
// the line input's "? ".
inline void WaitForEnter(ProgramState& state) {
  PutLineEnd(state.screen());
  LineInput(state.console(), "Press <ENTER> to continue");
}

}  // namespace skyplot
