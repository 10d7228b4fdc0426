// Wind entry: a direction and speed for every leg of the route, ENTER repeating the previous
// leg's wind, and ENTER at the very first question making the whole plan a no-wind plan.
// The speed is in knots whatever the aircraft's speed unit.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/Wind.h"

namespace skyplot {

struct ProgramState;

// Asks the winds of legs 1 to n and stores each in the leg's end point; the leg to the
// alternate gets the destination leg's wind. A no-wind answer leaves every wind calm.
void EnterWinds(ProgramState& state);

// The winds of a route just entered: with the forecast the planner was started with, every
// leg's from the station nearest its middle (the alternate's leg its own), on a screen that
// says so, naming the file and the altitude; when it cannot give them, a screen saying why,
// then the questions of EnterWinds. Without a forecast, EnterWinds.
void EnterRouteWinds(ProgramState& state);

// The wind of leg k (1 to n), from its own screen: DDDSSS read, or no value for the no-wind plan
// (only leg 1 gives it, after every wind of the route has been made calm). Asks again,
// without a message, for a direction above 360 or of fewer than 3 digits.
std::optional<Wind> EnterLegWind(ProgramState& state, int16_t k);

}  // namespace skyplot
