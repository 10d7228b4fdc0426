// The command line: `skyplot` alone runs the planner, subcommands do one job without the
// screen. Every option and subcommand the parser knows is declared in CommandLine.cpp, the
// one file that includes the parser (its headers cost seconds a file to compile); what each
// subcommand does lives in a file of its own, taking a plain request.
#pragma once

#include <functional>
#include <iosfwd>

#include "commands/ExitStatus.h"

namespace skyplot {

// What the arguments ask for: the command to run, or when there is none the status the
// program ends with (help or the version printed, a usage error said).
struct ParsedCommandLine {
  int status = kExitDone;
  std::function<int()> command;  // the subcommand named, or the planner
};

// Parses the arguments without running anything. --help and --version print on `out` and
// give kExitDone (kExitRefused when `out` fails); a command line that cannot be read gives
// one line on `err`, what was wrong and the help to read, and kExitUsage. Every help text
// fits 80 columns.
ParsedCommandLine ParseCommandLine(int argc, const char* const* argv, std::ostream& out,
                                   std::ostream& err);

// Parses the arguments (on standard output and error), then runs the command named or the
// planner (on the real terminal, in the installation of -C or the working directory).
int RunCommandLine(int argc, const char* const* argv);

}  // namespace skyplot
