// The command line: `skyplot` alone runs the planner, subcommands do one job without the
// screen. Every option and subcommand the parser knows is declared in CommandLine.cpp, the
// one file that includes the parser (its headers cost seconds a file to compile); what each
// subcommand does lives in a file of its own, taking a plain request.
#pragma once

#include "commands/ExitStatus.h"

namespace skyplot {

// Parses the arguments, then runs the command named or the planner (on the real terminal, in
// the installation of -C or the working directory). A command line that cannot be read prints
// what is wrong and the usage of the command on standard error and gives kExitUsage; --help
// and --version print on standard output and give kExitDone.
int RunCommandLine(int argc, const char* const* argv);

}  // namespace skyplot
