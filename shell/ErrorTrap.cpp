#include "shell/ErrorTrap.h"

#include "shell/Flow.h"
#include "shell/ProgramState.h"
#include "text/OutputTemplate.h"

namespace skyplot {

std::string GeneralErrorText(ErrorCode code, int16_t location) {
  return "ERROR NUMBER " + NumberText(static_cast<int16_t>(code), NumberKind::Integer) + " " +
         " LINE NUMBER " + NumberText(location, NumberKind::Integer) + " " + "ENTER TO CONTINUE";
}

namespace {

// A cleared screen, the message, "? " and a wait for Enter.
void MessageAndWait(ProgramState& state, std::string_view message) {
  ClearScreen(state.screen());
  LineInput(state.console(), message);
}

}  // namespace

void HandleError(ProgramState& state, ErrorCode code, FailurePoint point, int16_t location) {
  switch (point) {
    case FailurePoint::ReadingConfiguration:
      MessageAndWait(state,
                     "THERE IS NO INITIALIZATION FILE ON THE DISK. PRESS <ENTER> TO INITIALIZE");
      RestartProgram(BeforeRestart::InitializationMenu);
    case FailurePoint::LoadingWaypointNameIndex:
      RestartProgram(BeforeRestart::SaveWaypointIndexes);
    case FailurePoint::LoadingAirportNameIndex:
      RestartProgram(BeforeRestart::SaveAirportIndexes);
    case FailurePoint::OpeningSavedRouting:
      // No routing was saved for this pair: the caller goes on as if it was declined.
      return;
    case FailurePoint::ShowingDisclaimer:
      // Resumes at the end of the disclaimer display: the caller skips the rest of it.
      return;
    case FailurePoint::LoadingSelectedAircraft:
      state.aircraft.selectedAircraft = 1;
      return;
    case FailurePoint::CheckingIndexLengths:
      return;
    case FailurePoint::OpeningWeightAndBalance:
      MessageAndWait(
          state, "THE WEIGHT AND BALANCE PROGRAM IS NOT ON YOUR DISC. PRES <ENTER> TO CONTINUE");
      throw GoToMainMenu{};
    case FailurePoint::OpeningPhoneFile:
    case FailurePoint::Other:
      break;
  }
  if (code == ErrorCode::DeviceFault || code == ErrorCode::DeviceTimeout) {
    MessageAndWait(state, "THE PRINTER IS NOT ON LINE. PRESS <ENTER> TO CONTINUE");
    state.outputMode = OutputMode::ScreenOnly;
    return;
  }
  if (point == FailurePoint::OpeningPhoneFile) {
    ClearScreen(state.screen());
    PrintLine(state.console(),
              "THERE IS NO PHONE NUMBER FILE ON THE DISK. PRESS <ENTER> TO CONTINUE");
    return;
  }
  MessageAndWait(state, GeneralErrorText(code, location));
}

}  // namespace skyplot
