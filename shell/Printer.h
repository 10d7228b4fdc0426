// Every printed output of the program goes through here, and so through one answer to a
// printer that fails: what the pilot sees and how the output goes on. A printed line is
// written whole to PRINTER.TXT or not at all; the line that failed is not printed again.
#pragma once

#include <cstdint>
#include <string_view>
#include <utility>

#include "core/Error.h"
#include "shell/ProgramState.h"
#include "terminal/Console.h"
#include "terminal/OutputDevice.h"

namespace skyplot {

// What follows a failed printer line.
enum class AfterPrinterFailure {
  // The error trap: "THE PRINTER IS NOT ON LINE. PRESS <ENTER> TO CONTINUE" and Enter (any
  // other failure its general message), the output mode turns to the screen alone, and the
  // output goes on there: no further line is tried on paper. The flight log, the Loran
  // list, the filing form and phone lists, the facility listings.
  ScreenOnly,
  // The weight-and-balance sheet's own handling: "YOUR PRINTER IS NOT ON LINE" on the first
  // line of a cleared screen for a printer that does not answer (nothing for any other
  // failure), and the next line is tried on paper.
  NextLine,
  // The failure is the failure of the step that opened the output, for the trap that
  // guards that step: the output stops there. The initialization menu's print-out.
  LeaveStep,
};

struct PrintPolicy {
  AfterPrinterFailure after = AfterPrinterFailure::ScreenOnly;
  int16_t location = 0;  // the guarded step's number for the trap's general message
};

// True while the output mode includes the printer.
bool Printing(const ProgramState& state);

// The failure of one printer line, handled as `policy` says; rethrows for LeaveStep.
void PrinterLineFailed(ProgramState& state, const PrintPolicy& policy, const SkyError& error);

// One line on paper: `write` gets the printer, then the line ends. Under ScreenOnly nothing
// is printed unless the output mode includes the printer. True when the line was printed.
template <class Write>
bool PrinterLine(ProgramState& state, const PrintPolicy& policy, Write&& write) {
  if (policy.after == AfterPrinterFailure::ScreenOnly && !Printing(state)) return false;
  try {
    OutputDevice printer = PrinterOutput(*state.platform);
    write(printer);
    EndLine(printer);
    return true;
  } catch (const SkyError& error) {
    PrinterLineFailed(state, policy, error);
    return false;
  }
}

// A line of text on paper, as it stands.
bool PrinterTextLine(ProgramState& state, const PrintPolicy& policy, std::string_view text);

// One line on the screen and then, while the output mode includes the printer, the same on
// paper: `write` gets each device (it may tell them apart by their kind) and the line ends.
template <class Write>
void ScreenAndPrinterLine(ProgramState& state, const PrintPolicy& policy, Write&& write) {
  OutputDevice screen = ScreenOutput(state.console());
  write(screen);
  EndLine(screen);
  PrinterLine(state, policy, std::forward<Write>(write));
}

// The plain text line of both devices.
void ScreenAndPrinterTextLine(ProgramState& state, const PrintPolicy& policy,
                              std::string_view text);

}  // namespace skyplot
