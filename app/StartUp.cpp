#include "app/StartUp.h"

#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "aircraft/Aircraft.h"
#include "core/Error.h"
#include "core/Vartn.h"
#include "facilities/Indexes.h"
#include "files/FileReplace.h"
#include "files/RecordFile.h"
#include "files/TextFile.h"
#include "shell/ErrorTrap.h"
#include "shell/Locations.h"
#include "shell/ProgramState.h"
#include "shell/Settings.h"
#include "stores/FacilityLayout.h"
#include "terminal/Console.h"

namespace skyplot {

// The build gives the version to this file alone: a new one recompiles nothing else.
const char* const kVersionText = SKYPLOT_VERSION;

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

// A record file that holds more records than the limit (an INIT.DAT edited by hand) has
// records no index slot can key and no search can find: said once at start-up, with the
// way to raise the limit, rather than left unfound without a word.
void WarnOfRecordsBeyondTheLimit(ProgramState& state) {
  std::vector<std::string> lines;
  for (FacilityKind kind : {FacilityKind::Waypoint, FacilityKind::Airport}) {
    int64_t count = 0;
    try {
      const std::filesystem::path path = DataPath(state, FacilityFileName(kind));
      std::error_code ec;
      if (!std::filesystem::is_regular_file(path, ec)) continue;
      RecordFile file;
      file.Open(path, RecordLength(kind));
      count = file.LastWrittenRecord();
    } catch (const SkyError&) {
      continue;  // a file that cannot be read is reported where it is used
    }
    // A file past what a record number reaches is reported where it is opened.
    if (count > state.settings.maxRecords && count <= std::numeric_limits<int16_t>::max())
      lines.push_back(std::string("  ") + FacilityFileName(kind) + " HOLDS " +
                      std::to_string(count) + " RECORDS");
  }
  if (lines.empty()) return;
  Console& console = state.console();
  ClearScreen(console.screen);
  Locate(console.screen, 8, 1);
  PrintLine(console, "THE RECORD LIMIT IS " + std::to_string(state.settings.maxRecords) +
                         ", BUT A FILE HOLDS MORE RECORDS:");
  for (const std::string& line : lines) PrintLine(console, line);
  PrintLine(console, "");
  PrintLine(console, "THE RECORDS PAST THE LIMIT ARE FOUND BY NO SEARCH. TO FIND THEM, RAISE THE");
  PrintLine(console,
            "LIMIT: MAIN MENU CHOICE 4, THEN 1, AND A MAX FILE SIZE OF AT LEAST THE COUNT.");
  PrintLine(console, "");
  LineInput(console, "PRESS <ENTER> TO CONTINUE");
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
  WarnOfRecordsBeyondTheLimit(state);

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
