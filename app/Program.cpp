#include "app/Program.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>

#include "aircraft/Aircraft.h"
#include "aircraft/WeightAndBalance.h"
#include "app/MainMenu.h"
#include "app/StartUp.h"
#include "facilities/FacilityRecords.h"
#include "facilities/FileEditMenu.h"
#include "facilities/Indexes.h"
#include "files/InstallationLock.h"
#include "flightplan/FlightPlanMenu.h"
#include "init/InitializationMenu.h"
#include "shell/ErrorTrap.h"
#include "shell/Flow.h"
#include "shell/Locations.h"
#include "shell/ProgramState.h"
#include "shell/Settings.h"
#include "stores/FacilityLayout.h"
#include "terminal/Console.h"
#include "terminal/Platform.h"

namespace skyplot {

namespace {

// The initialization menu's rebuild after the record limit was lowered: each kind keyed
// afresh into tables of the new length, then saved at that length. The restart that follows
// choice 1 throws these tables away. A record file that cannot be read stops it there, and
// the menu is abandoned.
bool RebuildIndexesForNewLimit(ProgramState& state) {
  for (FacilityKind kind : {FacilityKind::Waypoint, FacilityKind::Airport}) {
    CreateIndexTables(state);
    if (!RebuildIndex(state, kind)) return false;
  }
  return true;
}

// The larger of the two files' record counts: the record limit may not be lowered below
// the records either file already holds. With `onlyThoseThere` a missing file counts 0 and
// is not made (the recovery of a lost INIT.DAT, whose drive may not be the right one yet).
int16_t RecordsInUse(ProgramState& state, bool onlyThoseThere) {
  int16_t inUse = 0;
  for (FacilityKind kind : {FacilityKind::Waypoint, FacilityKind::Airport}) {
    if (onlyThoseThere) {
      std::error_code ec;
      bool there = false;
      try {
        there = std::filesystem::is_regular_file(DataPath(state, FacilityFileName(kind)), ec);
      } catch (const SkyError&) {
        there = false;  // a drive that names no folder holds no records
      }
      if (!there) continue;
    }
    OpenFacilityFile(state, kind);
    inUse = std::max(inUse, state.facilities.store.RecordCount());
  }
  CloseFacilityFile(state);
  return inUse;
}

// Main-menu choice 4: the initialization menu on the records in use, then the main menu
// again, or a fresh start when the menu changed what start-up reads.
Next RunInitializationMenu(ProgramState& state) {
  int16_t restartFlag = 0;
  Guarded(state, FailurePoint::Other, loc::kInitializationMenu, [&] {
    InitializationMenu(state, RecordsInUse(state, false), restartFlag, RebuildIndexesForNewLimit);
  });
  if (restartFlag != 0) RestartProgram();
  return Next::MainMenu;
}

Next RunScreen(ProgramState& state, Next next) {
  switch (next) {
    case Next::MainMenu:
      return MainMenu(state);
    case Next::InitializationMenu:
      return RunInitializationMenu(state);
    case Next::FileEditMenu:
      return FileEditMenu(state);
    case Next::FlightPlanMenu:
      return FlightPlanMenu(state);
    case Next::PlanAircraft:
      SelectAircraft(state);
      return Next::FlightPlanMenu;
    case Next::PlanWeightAndBalance:
      // From the flight plan menu a failure while the sheet is set up is a general one, and
      // the flight plan menu goes on.
      RunWeightAndBalance(state, FailurePoint::Other, loc::kPlanWeightAndBalance);
      return Next::FlightPlanMenu;
    case Next::Exit:
      break;
  }
  return Next::Exit;
}

// What a restart asks for before the state it leaves behind is thrown away.
void BeforeRestarting(ProgramState& state, BeforeRestart before) {
  try {
    switch (before) {
      case BeforeRestart::Nothing:
        break;
      case BeforeRestart::InitializationMenu: {
        int16_t restartFlag = 0;
        // The records the files already hold count here too: a limit below them would leave
        // the records past it out of every search.
        Guarded(state, FailurePoint::Other, loc::kRecoveryInitializationMenu, [&] {
          InitializationMenu(state, RecordsInUse(state, true), restartFlag,
                             RebuildIndexesForNewLimit);
        });
        break;
      }
      case BeforeRestart::SaveWaypointIndexes:
      case BeforeRestart::SaveAirportIndexes: {
        // The unreadable files are replaced by keys made afresh from the records: the
        // tables in memory may be empty or hold the other kind's keys, and saving those
        // would leave an index that finds nothing or the wrong records. When the records
        // cannot be read either, the cleared tables are saved: the keys are lost in any
        // case, and the fresh start then finds files of the right length instead of
        // failing on the same unreadable index and restarting again and again.
        const FacilityKind kind = before == BeforeRestart::SaveWaypointIndexes
                                      ? FacilityKind::Waypoint
                                      : FacilityKind::Airport;
        Guarded(state, FailurePoint::Other, loc::kRecoveryIndexRebuild, [&] {
          CreateIndexTables(state);
          if (!RebuildIndex(state, kind)) SaveIndexes(state, kind);
        });
        break;
      }
    }
  } catch (const GoToMainMenu&) {
    // The restart comes next whatever the menu did.
  } catch (const RestartRequest&) {
  }
}

// One run of the program from the first start-up step; returns the exit status, or throws
// RestartRequest for a fresh start.
int RunOnce(ProgramState& state, StartUpStep startUp) {
  Next next = Next::MainMenu;
  for (;;) {
    try {
      if (!state.startUpComplete) startUp(state);
      next = RunScreen(state, next);
      if (next == Next::Exit) return 0;
    } catch (const GoToMainMenu&) {
      next = Next::MainMenu;
    } catch (const SkyError& error) {
      // A failure no step guarded: the general message, then the main menu again.
      HandleError(state, error.code, FailurePoint::Other, loc::kUnguarded);
      next = Next::MainMenu;
    }
    // A start-up cut short leaves half-made state that no menu may see: start afresh.
    if (!state.startUpComplete) RestartProgram();
  }
}

// The only screen a second session on a taken installation shows: it has read and written
// nothing.
void ShowInstallationInUse(Platform& platform) {
  Console& console = platform.console;
  ClearScreen(console.screen);
  Locate(console.screen, 11, 1);
  if (InstallationLock::HolderOf(platform.workDir) == LockHolder::Import) {
    PrintLine(console, "AN IMPORT IS RUNNING ON THIS INSTALLATION.");
    PrintLine(console, "");
    PrintLine(console, "It is replacing the facility files. Wait for it to end, then start again.");
  } else {
    PrintLine(console, "SKYPLOT IS ALREADY RUNNING ON THIS INSTALLATION.");
    PrintLine(console, "");
    PrintLine(console,
              "Another session is using its files. End that session first, then start again.");
  }
  PrintLine(console, "Nothing was read or changed.");
  ShowScreenNow(console);
}

}  // namespace

int RunProgram(Platform& platform) {
  return RunProgram(platform, StartUp);
}

int RunProgram(Platform& platform, StartUpStep startUp) {
  return RunProgram(platform, startUp, std::nullopt);
}

int RunProgram(Platform& platform, std::optional<double> modelYear) {
  return RunProgram(platform, StartUp, modelYear);
}

int RunProgram(Platform& platform, StartUpStep startUp, std::optional<double> modelYear) {
  return RunProgram(platform, startUp, modelYear, std::nullopt);
}

int RunProgram(Platform& platform, StartUpStep startUp, std::optional<double> modelYear,
               const std::optional<PlannerForecast>& forecast) {
  // Held from the first start-up to the end, restarts included.
  InstallationLock lock;
  if (!lock.TryTake(platform.workDir)) {
    ShowInstallationInUse(platform);
    return kInstallationInUseStatus;
  }
  for (;;) {
    ProgramState state(platform);
    // Every fresh start keeps the pilot's choice of variation; the chart's values themselves
    // are loaded by start-up.
    state.flightPlan.magVarTable.modelYear = modelYear;
    state.flightPlan.forecast = forecast;
    try {
      return RunOnce(state, startUp);
    } catch (const RestartRequest& restart) {
      BeforeRestarting(state, restart.before);
    }
  }
}

}  // namespace skyplot
