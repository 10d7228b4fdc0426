// The program's top: locks the installation, runs StartUp and then the menu loop, carries out
// the main-menu jump and the full restart, and returns the exit status when the pilot ends
// the program.
#pragma once

#include <optional>

#include "shell/FlightPlanState.h"

namespace skyplot {

struct Platform;
struct ProgramState;

using StartUpStep = void (*)(ProgramState&);

// The exit status when another session holds the installation.
inline constexpr int kInstallationInUseStatus = 1;  // a refusal, as for the commands

// `startUp` is StartUp itself; tests hand in one that fails on the way. The installation is
// locked for the whole run; when another session holds it, the program says so and returns
// kInstallationInUseStatus without reading or writing a file of it.
int RunProgram(Platform& platform);
// With `modelYear` [decimal year] every leg's variation comes from the World Magnetic Model on
// that day instead of the program's chart (MagVarTable::modelYear); none keeps the chart.
int RunProgram(Platform& platform, std::optional<double> modelYear);
int RunProgram(Platform& platform, StartUpStep startUp);
int RunProgram(Platform& platform, StartUpStep startUp, std::optional<double> modelYear);
// With `forecast` the wind questions of route entry are answered from it (EnterRouteWinds),
// every fresh start included.
int RunProgram(Platform& platform, StartUpStep startUp, std::optional<double> modelYear,
               const std::optional<PlannerForecast>& forecast);

}  // namespace skyplot
