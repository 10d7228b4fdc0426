// The program's top: runs StartUp and then the menu loop, carries out the main-menu jump and
// the full restart, and returns the exit status when the pilot ends the program.
#pragma once

namespace skyplot {

struct Platform;
struct ProgramState;

using StartUpStep = void (*)(ProgramState&);

// `startUp` is StartUp itself; tests hand in one that fails on the way.
int RunProgram(Platform& platform);
int RunProgram(Platform& platform, StartUpStep startUp);

}  // namespace skyplot
