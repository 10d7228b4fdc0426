// SKYPLOT's command line: the planner on the real terminal, or one of the subcommands. A new
// subcommand is one file in app/ and one Add...Command line here.
#include <CLI/CLI.hpp>

#include "app/CommandLine.h"
#include "app/ExportCommand.h"
#include "app/ImportCommand.h"
#include "app/InitCommand.h"
#include "app/VariationCommand.h"

int main(int argc, char** argv) {
  CLI::App app{
      "SKYPLOT, a flight planner for pilots of light aircraft. Without a command it "
      "runs the planner full-screen on the terminal in the installation folder.",
      "skyplot"};
  skyplot::CommandLine line;
  skyplot::AddPlannerOptions(app, line);
  skyplot::AddInitCommand(app, line);
#if SKYPLOT_EXCHANGE
  skyplot::AddExportCommand(app, line);
  skyplot::AddImportCommand(app, line);
#endif
  skyplot::AddVariationCommand(app, line);
  return skyplot::RunCommandLine(app, line, argc, argv);
}
