// The program's top: locks the installation, runs StartUp and then the menu loop, carries out
// the main-menu jump and the full restart, and returns the exit status when the pilot ends
// the program.
#pragma once

namespace skyplot {

struct Platform;
struct ProgramState;

using StartUpStep = void (*)(ProgramState&);

// The exit status when another session holds the installation.
inline constexpr int kInstallationInUseStatus = 3;

// `startUp` is StartUp itself; tests hand in one that fails on the way. The installation is
// locked for the whole run; when another session holds it, the program says so and returns
// kInstallationInUseStatus without reading or writing a file of it.
int RunProgram(Platform& platform);
int RunProgram(Platform& platform, StartUpStep startUp);

}  // namespace skyplot
