#include "app/CommandLine.h"

#include <CLI/CLI.hpp>
#include <iostream>
#include <system_error>

#include "app/Program.h"
#include "app/StartUp.h"
#include "app/VariationCommand.h"
#include "terminal/CursesTerminal.h"
#include "terminal/Platform.h"

namespace skyplot {

namespace {

// Done once the text has reached standard output; a full disk or a closed pipe is reported, so
// that a script saving the help or the version never takes an empty file for it.
int Printed(std::ostream& out) {
  if (out.flush()) return kExitDone;
  std::cerr << "skyplot: the text could not be written to standard output\n";
  return kExitRefused;
}

// The planner on the real terminal in the installation folder.
int RunPlanner(const CommandLine& line) {
  const std::filesystem::path folder = CheckedInstallation(line);
  if (folder.empty()) return kExitRefused;
  Platform platform;
  platform.workDir = folder;
  // Refused before the screen is taken, so the message stays readable.
  const VariationChoice variation =
      ChooseVariation(line.planner.variation, Today(platform), std::cerr);
  if (variation.refused) return kExitRefused;
  CursesTerminal terminal;
  platform.console.terminal = &terminal;
  const int status = RunProgram(platform, variation.modelYear);
  terminal.Finish(platform.console.screen);
  return status;
}

// The subcommand the parser was in when it stopped, for its usage.
const CLI::App* DeepestCommand(const CLI::App& app) {
  const CLI::App* at = &app;
  for (;;) {
    const auto chosen = at->get_subcommands();
    if (chosen.empty()) return at;
    at = chosen.back();
  }
}

}  // namespace

bool CommandLine::InstallationGiven() const {
  for (const CLI::Option* option : installationOptions)
    if (option->count() > 0) return true;
  return false;
}

CLI::Option* AddInstallationOption(CLI::App& app, CommandLine& line) {
  CLI::Option* option =
      app.add_option("-C", line.installation,
                     "The installation folder (INIT.DAT and the facility files); the working "
                     "directory when not given")
          ->option_text("DIR");
  line.installationOptions.push_back(option);
  return option;
}

void AddPlannerOptions(CLI::App& app, CommandLine& line) {
  app.set_version_flag("--version", std::string("SKYPLOT (version ") + kVersionText + ")");
  AddInstallationOption(app, line);
  app.add_option("--variation", line.planner.variation,
                 "Where the flight log takes each leg's magnetic variation from: table, the "
                 "program's own chart (the default), or wmm, the World Magnetic Model 2025 on "
                 "today's date")
      ->check(CLI::IsMember({"table", "wmm"}))
      ->envname("SKYPLOT_VARIATION")
      ->option_text("table|wmm");
}

int RunCommandLine(CLI::App& app, CommandLine& line, int argc, const char* const* argv) {
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    std::cout << DeepestCommand(app)->help();
    return Printed(std::cout);
  } catch (const CLI::CallForAllHelp&) {
    std::cout << app.help("", CLI::AppFormatMode::All);
    return Printed(std::cout);
  } catch (const CLI::CallForVersion& version) {
    std::cout << version.what() << '\n';
    return Printed(std::cout);
  } catch (const CLI::ParseError& error) {
    std::cerr << "skyplot: " << error.what() << "\n\n" << DeepestCommand(app)->help();
    return kExitUsage;
  }
  if (line.command) return line.command();
  return RunPlanner(line);
}

std::filesystem::path CheckedInstallation(const CommandLine& line) {
  std::error_code error;
  if (!std::filesystem::is_directory(line.installation, error)) {
    std::cerr << "skyplot: " << line.installation.string()
              << " is not a folder: no installation there\n";
    return {};
  }
  return line.installation;
}

}  // namespace skyplot
