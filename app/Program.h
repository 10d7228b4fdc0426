// The program's top: runs StartUp and then the menu loop, carries out the main-menu jump and
// the full restart, and returns the exit status when the pilot ends the program.
#pragma once

#include <optional>

namespace skyplot {

struct Platform;
struct ProgramState;

using StartUpStep = void (*)(ProgramState&);

// `startUp` is StartUp itself; tests hand in one that fails on the way.
int RunProgram(Platform& platform);
// With `modelYear` [decimal year] every leg's variation comes from the World Magnetic Model on
// that day instead of the program's chart (MagVarTable::modelYear); none keeps the chart.
int RunProgram(Platform& platform, std::optional<double> modelYear);
int RunProgram(Platform& platform, StartUpStep startUp);
int RunProgram(Platform& platform, StartUpStep startUp, std::optional<double> modelYear);

}  // namespace skyplot
