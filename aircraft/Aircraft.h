// The selected aircraft: which table entry is in use (PLANE.DAT), copying it into the
// active aircraft, the status lines that show it, and the selection screen of main-menu
// choice 5.
#pragma once

#include <cstdint>
#include <string>

#include "core/ActiveAircraft.h"
#include "shell/Settings.h"
#include "text/OutputTemplate.h"

namespace skyplot {

struct ProgramState;

// Copies entry n (1..20) of the aircraft table into the active aircraft.
void ApplyAircraft(ProgramState& state, int16_t n);

// PLANE.DAT into selectedAircraft (aircraft 1 when it is missing, unreadable or out of
// range), then ApplyAircraft.
void LoadSelectedAircraft(ProgramState& state);

// Replaces PLANE.DAT with selectedAircraft (" 3 " CR LF), atomically.
void SaveSelectedAircraft(const ProgramState& state);

// The list of the 20 aircraft and the field for a new number; returns on Enter.
void SelectAircraft(ProgramState& state);

// The active aircraft's name, airspeed, speed unit, fuel flow and fuel unit, the values of
// both status lines.
std::vector<PrintValue> StatusValues(const ProgramState& state);

extern const OutputTemplate kMainMenuStatusTemplate;

}  // namespace skyplot
