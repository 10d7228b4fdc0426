// SKYPLOT on the real terminal: the installation is the working directory.
#include "app/Program.h"
#include "console/CursesTerminal.h"
#include "console/Platform.h"

int main() {
  skyplot::CursesTerminal terminal;
  skyplot::Platform platform;
  platform.console.terminal = &terminal;
  const int status = skyplot::RunProgram(platform);
  terminal.Finish(platform.console.screen);
  return status;
}
