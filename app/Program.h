// The program's top: runs StartUp and then the menu loop, carries out the main-menu jump and
// the full restart, and returns the exit status when the pilot ends the program.
#pragma once

namespace skyplot {

struct Platform;

int RunProgram(Platform& platform);

}  // namespace skyplot
