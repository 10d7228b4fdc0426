// The one program-wide error trap. A guarded step runs through Guarded, which catches the
// step's SkyError and lets HandleError decide, from the failure point and the code, what
// the pilot sees and where the program goes on: the next step, the main menu or a restart.
#pragma once

#include <cstdint>
#include <utility>

#include "core/Error.h"

namespace skyplot {

struct ProgramState;

// Which guarded operation failed.
enum class FailurePoint {
  ReadingConfiguration,
  LoadingWaypointNameIndex,
  LoadingAirportNameIndex,
  OpeningSavedRouting,
  ShowingDisclaimer,
  LoadingSelectedAircraft,
  CheckingIndexLengths,
  OpeningWeightAndBalance,
  OpeningPhoneFile,
  Other,
};

// The trap itself. It returns when the program goes on after the failed step (resuming at
// the end of the disclaimer display is the same for its caller: the step is abandoned), or
// leaves by GoToMainMenu or RestartRequest.
void HandleError(ProgramState& state, ErrorCode code, FailurePoint point, int16_t location);

// Runs `step`; a SkyError it throws goes to HandleError. True when the step ran through,
// false when it failed and the trap said to go on.
template <class Step>
bool Guarded(ProgramState& state, FailurePoint point, int16_t location, Step&& step) {
  try {
    std::forward<Step>(step)();
    return true;
  } catch (const SkyError& error) {
    HandleError(state, error.code, point, location);
    return false;
  }
}

// The general message of the trap: "ERROR NUMBER " code " LINE NUMBER " location
// "ENTER TO CONTINUE", the numbers as plain numbers.
std::string GeneralErrorText(ErrorCode code, int16_t location);

}  // namespace skyplot
