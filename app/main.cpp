// SKYPLOT: the planner on the real terminal, or one of the subcommands of its command line.
#include "app/CommandLine.h"

int main(int argc, char** argv) {
  return skyplot::RunCommandLine(argc, argv);
}
