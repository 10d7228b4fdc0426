// The planner's INIT.DAT (stores/Installation.h) in its ProgramState, and the probe for the
// data drive that asks the pilot.
#pragma once

#include <filesystem>
#include <string>

#include "stores/Installation.h"

namespace skyplot {

struct ProgramState;

// Reads INIT.DAT of the installation into state.settings. Fields read before a failure keep
// their new values. Errors as SkyError.
void LoadSettings(ProgramState& state);
// Replaces INIT.DAT atomically.
void SaveSettings(const ProgramState& state);

// A facility, index or routing file in the data folder of the data drive (DataFolder).
std::filesystem::path DataPath(const ProgramState& state, const std::string& name);

// Makes sure the data drive holds AIRPORT.DAT: tries the stored drive, then "A:", "B:",
// "C:" from an empty drive, and otherwise asks for the drive letter until one holds it.
void ProbeDataDrive(ProgramState& state);

}  // namespace skyplot
