// SKYPLOT's command line: the planner on the real terminal, or one of the subcommands. A new
// subcommand is one file in app/ and one more entry in the list below; a planner option is
// one more line in AddPlannerOptions (app/CommandLine.cpp).
#include "app/CommandLine.h"
#include "app/InitCommand.h"

int main(int argc, char** argv) {
  return skyplot::RunCommandLine(
      {
          skyplot::AddInitCommand,
      },
      argc, argv);
}
