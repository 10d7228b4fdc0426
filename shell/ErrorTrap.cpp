#include "shell/ErrorTrap.h"

#include "console/OutputTemplate.h"
#include "shell/ProgramState.h"

namespace skyplot {

void InstallErrorTrap(ProgramState& state) { state.trapInForce = true; }

std::string GeneralErrorText(ErrorCode code, int16_t location) {
  return "ERROR NUMBER " + NumberText(static_cast<int16_t>(code), NumberKind::Integer) + " " +
         " LINE NUMBER " + NumberText(location, NumberKind::Integer) + " " + "ENTER TO CONTINUE";
}

}  // namespace skyplot
