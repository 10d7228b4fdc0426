// WTBAL, the weight-and-balance sheet of main-menu choice 7 and flight-plan choice B: a
// weight and an arm per load item, the moments and the centre of gravity at once, and a
// printout. It starts empty every time and keeps nothing after it is left.
#pragma once

#include <cstdint>

#include "shell/ErrorTrap.h"

namespace skyplot {

struct ProgramState;

// Runs the sheet until the pilot chooses Q. A failure while the sheet is being set up goes to
// the error trap as a failure of `setUpPoint` at `setUpLocation` (the sheet is then not
// shown); once it is open the sheet handles its printer itself ("YOUR PRINTER IS NOT ON
// LINE" per failing line, any other printer failure passed over).
void RunWeightAndBalance(ProgramState& state, FailurePoint setUpPoint, int16_t setUpLocation);

}  // namespace skyplot
