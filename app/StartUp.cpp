#include "shell/top/StartUp.h"

#include "aircraft/Aircraft.h"
#include "console/Console.h"
#include "console/TextFile.h"
#include "facilities/Indexes.h"
#include "shell/ErrorTrap.h"
#include "shell/Locations.h"
#include "shell/ProgramState.h"
#include "shell/Settings.h"

namespace skyplot {

namespace {

constexpr char kDoubleLineChar = static_cast<char>(box::kHorizontal);
constexpr int kDoubleLineLength = 79;
constexpr int kUnderscoreLineLength = 72;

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

}  // namespace

void SetKindLabels(ProgramState& state) {
  state.kindLabels = {"WAYPOINT", "AIRPORT"};
}

void StartUp(ProgramState& state) {
  Screen& screen = state.screen();
  state.versionText = kVersionText;
  ClearScreen(screen);
  state.settings.colors = ScreenColors{};
  SetColors(screen, state.settings.colors.foreground, state.settings.colors.background);
  state.routeCapacity = kRouteCapacity;
  // The shared texts come first: the initialization menu opened by a missing INIT.DAT
  // draws the double line and edits names with the field characters.
  state.doubleLine.assign(kDoubleLineLength, kDoubleLineChar);
  state.fieldCharacters = kFieldCharacters;
  state.underscoreLine.assign(kUnderscoreLineLength, '_');
  InstallErrorTrap(state);
  state.settings.aircraft = {};

  Guarded(state, FailurePoint::ReadingConfiguration, loc::kLoadSettings,
          [&] { LoadSettings(state); });
  SetColors(screen, state.settings.colors.foreground, state.settings.colors.background);
  SetBorder(screen, state.settings.colors.background);
  ProbeDataDrive(state);

  CreateIndexTables(state);
  state.route = Route{};

  LoadSelectedAircraft(state);
  CheckIndexesAtStartup(state);

  ShowWelcomeScreen(state);
  Locate(screen, 25, 20);
  Print(state.console(), "Press <ENTER> to continue");
  LineInput(state.console(), "");

  state.waypointLineTemplate = OutputTemplate(kWaypointLineTemplateText);
  state.airportLineTemplate = OutputTemplate(kAirportLineTemplateText);
  SetKindLabels(state);
}

}  // namespace skyplot
