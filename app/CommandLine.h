// The command line: `skyplot` alone runs the planner, subcommands do one job without the
// screen. Each subcommand lives in a file of its own and adds itself to the parser with one
// call from main(); what they share is here.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace CLI {
class App;
class Option;
}  // namespace CLI

namespace skyplot {

// What the program ends with: done, bad input or a refusal, a command line it cannot read.
enum ExitStatus : int { kExitDone = 0, kExitRefused = 1, kExitUsage = 2 };

// The options the planner starts with.
struct PlannerOptions {
  // Where the flight log takes each leg's variation from: "table", the program's own chart,
  // or "wmm", the World Magnetic Model on today's date (--variation, SKYPLOT_VARIATION).
  std::string variation = "table";
};

struct CommandLine {
  // -C: the installation folder; the working directory when not given.
  std::filesystem::path installation = ".";
  // Whether -C was given, before or after the subcommand's name.
  bool InstallationGiven() const;
  std::vector<const CLI::Option*> installationOptions;
  PlannerOptions planner;
  // Set by the subcommand that was named; the planner runs when none was.
  std::function<int()> command;
};

// Adds -C DIR to `app` (the program or one of its subcommands), into `line.installation`.
CLI::Option* AddInstallationOption(CLI::App& app, CommandLine& line);

// The program's own options: -C, --version, and what the planner takes (--variation).
void AddPlannerOptions(CLI::App& app, CommandLine& line);

// Parses the arguments, then runs the command named or the planner. A command line that
// cannot be read prints what is wrong and the usage of the command on standard error and
// gives kExitUsage; --help and --version print on standard output and give kExitDone.
int RunCommandLine(CLI::App& app, CommandLine& line, int argc, const char* const* argv);

// The installation folder of -C, checked: a folder that is not there is reported on
// standard error and gives an empty path.
std::filesystem::path CheckedInstallation(const CommandLine& line);

}  // namespace skyplot
