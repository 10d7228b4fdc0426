// SKYPLOT on the real terminal: the installation is the working directory.
#include "app/Program.h"
#include "terminal/CursesTerminal.h"
#include "terminal/Platform.h"

int main() {
  skyplot::CursesTerminal terminal;
  skyplot::Platform platform;
  platform.console.terminal = &terminal;
  const int status = skyplot::RunProgram(platform);
  terminal.Finish(platform.console.screen);
  return status;
}
