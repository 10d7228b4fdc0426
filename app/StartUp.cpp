#include "app/StartUp.h"

#include "aircraft/Aircraft.h"
#include "core/Vartn.h"
#include "facilities/Indexes.h"
#include "files/FileReplace.h"
#include "files/TextFile.h"
#include "shell/ErrorTrap.h"
#include "shell/Locations.h"
#include "shell/ProgramState.h"
#include "shell/Settings.h"
#include "terminal/Console.h"

namespace skyplot {

namespace {

constexpr char kDoubleLineChar = static_cast<char>(box::kHorizontal);
constexpr int kDoubleLineLength = 79;

void ShowWelcomeScreen(ProgramState& state) {
  Console& console = state.console();
  ClearScreen(console.screen);
  Locate(console.screen, 1, 15);
  PrintLine(console, "*********** WELCOME TO SKYPLOT **********");
  PrintLine(console, "(version " + state.versionText + ")");
  // The disclaimer is the installation's own text, shown line by line as it stands.
  Guarded(state, FailurePoint::ShowingDisclaimer, loc::kShowDisclaimer, [&] {
    TextReader disclaimer = TextReader::Open(WorkPath(*state.platform, "DISCLAIM.ASC"));
    while (!disclaimer.Eof()) PrintLine(console, disclaimer.ReadLine());
  });
}

// The temporary files of saves that a kill or a power cut cut short, in the installation
// folder and in the drive folders A to Z.
void RemoveStaleSaves(const Platform& platform) {
  RemoveStaleTemporaries(platform.workDir);
  for (char drive = 'A'; drive <= 'Z'; ++drive)
    RemoveStaleTemporaries(platform.workDir / std::string(1, drive));
}

}  // namespace

void StartUp(ProgramState& state) {
  Screen& screen = state.screen();
  state.versionText = kVersionText;
  ClearScreen(screen);
  state.settings.colors = ScreenColors{};
  SetColors(screen, state.settings.colors.foreground, state.settings.colors.background);
  state.flightPlan.routeCapacity = kRouteCapacity;
  // The double line comes first: the initialization menu opened by a missing INIT.DAT
  // draws it. The error trap needs no installing: every step that can fail is guarded.
  state.doubleLine.assign(kDoubleLineLength, kDoubleLineChar);
  state.settings.aircraft = {};
  RemoveStaleSaves(*state.platform);

  Guarded(state, FailurePoint::ReadingConfiguration, loc::kLoadSettings,
          [&] { LoadSettings(state); });
  SetColors(screen, state.settings.colors.foreground, state.settings.colors.background);
  ProbeDataDrive(state);

  CreateIndexTables(state);
  state.flightPlan.route = Route{};

  LoadSelectedAircraft(state);
  CheckIndexesAtStartup(state);

  ShowWelcomeScreen(state);
  LoadMagVarTable(state.flightPlan.magVarTable);
  Locate(screen, 25, 20);
  Print(state.console(), "Press <ENTER> to continue");
  LineInput(state.console(), "");

  state.facilities.waypointLineTemplate = OutputTemplate(kWaypointLineTemplateText);
  state.facilities.airportLineTemplate = OutputTemplate(kAirportLineTemplateText);
  state.startUpComplete = true;
}

}  // namespace skyplot
