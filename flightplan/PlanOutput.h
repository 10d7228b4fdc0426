// The output rule of everything a flight plan prints (the log, the Loran list, the filing
// form and the phone lists): each line goes to the screen and, while the output mode
// includes the printer, the same line to paper right after it. A printer that fails goes
// through the error trap, which turns the output mode to the screen alone.
#pragma once

#include <cstdint>
#include <string_view>

#include "shell/ErrorTrap.h"
#include "shell/ProgramState.h"
#include "terminal/Console.h"
#include "terminal/OutputDevice.h"

namespace skyplot {

inline bool Printing(const ProgramState& state) {
  return state.outputMode == OutputMode::ScreenAndPrinter;
}

// One line: `write` gets the screen, then (printing) the printer, each ended by a line end.
// `location` is the guarded step's number for the trap. `write` may tell the devices apart
// by their kind.
template <class Write>
void PlanLine(ProgramState& state, int16_t location, Write&& write) {
  OutputDevice screen = ScreenOutput(state.console());
  write(screen);
  EndLine(screen);
  if (!Printing(state)) return;
  Guarded(state, FailurePoint::Other, location, [&] {
    OutputDevice printer = PrinterOutput(*state.platform);
    write(printer);
    EndLine(printer);
  });
}

// A line on paper only (a heading or a closing line the screen does not show).
template <class Write>
void PrinterLine(ProgramState& state, int16_t location, Write&& write) {
  if (!Printing(state)) return;
  Guarded(state, FailurePoint::Other, location, [&] {
    OutputDevice printer = PrinterOutput(*state.platform);
    write(printer);
    EndLine(printer);
  });
}

// The plain text line of both devices.
inline void PlanTextLine(ProgramState& state, int16_t location, std::string_view text) {
  PlanLine(state, location, [&](OutputDevice& d) { WriteText(d, text); });
}

// The wait for ENTER of the plan's screens: an empty line, "Press <ENTER> to continue" and
// the line input's "? ".
inline void WaitForEnter(ProgramState& state) {
  PutLineEnd(state.screen());
  LineInput(state.console(), "Press <ENTER> to continue");
}

}  // namespace skyplot
