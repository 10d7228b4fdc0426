/*
 * Decides what a failed printer line does to the output: PrinterLine catches the SkyError and
 * hands it to PrinterLineFailed, where a return lets the caller go on and a throw stops it.
 */
#include "shell/Printer.h"

#include "shell/ErrorTrap.h"

namespace skyplot {

bool Printing(const ProgramState& state) {
  return state.outputMode == OutputMode::ScreenAndPrinter;
}

void PrinterLineFailed(ProgramState& state, const PrintPolicy& policy, const SkyError& error) {
  switch (policy.after) {
    case AfterPrinterFailure::ScreenOnly:
      HandleError(state, error.code, FailurePoint::Other, policy.location);
      return;
    case AfterPrinterFailure::NextLine:
      if (error.code == ErrorCode::DeviceTimeout || error.code == ErrorCode::DeviceFault) {
        ClearScreen(state.screen());
        PrintLine(state.console(), "YOUR PRINTER IS NOT ON LINE");
      }
      return;
    case AfterPrinterFailure::LeaveStep:
      // Thrown from inside PrinterLine's catch block, so it leaves PrinterLine as well, with no
      // false returned.
      throw error;
  }
}

bool PrinterTextLine(ProgramState& state, const PrintPolicy& policy, std::string_view text) {
  return PrinterLine(state, policy, [&](OutputDevice& d) { WriteRaw(d, text); });
}

void ScreenAndPrinterTextLine(ProgramState& state, const PrintPolicy& policy,
                              std::string_view text) {
  // The lambda runs for the screen first, so the text is already shown when a printer failure is
  // handled.
  ScreenAndPrinterLine(state, policy, [&](OutputDevice& d) { WriteText(d, text); });
}

}  // namespace skyplot
