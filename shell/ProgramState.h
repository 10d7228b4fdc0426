// The one record of program-wide state: created by StartUp, handed by reference to every
// screen, thrown away whole by a restart. Each subsystem keeps its part in a state header of
// its own (plain data), so this record only gathers them.
#pragma once

#include <string>

#include "shell/AircraftState.h"
#include "shell/FacilityState.h"
#include "shell/FlightPlanState.h"
#include "shell/Settings.h"
#include "terminal/Platform.h"

namespace skyplot {

// What free-text fields accept; the facility search takes the same set.
constexpr const char* kFieldCharacters = " ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789/.,!@#$%^&*()_+|\\";

enum class OutputMode { ScreenOnly = 0, ScreenAndPrinter = 1 };

struct ProgramState {
  explicit ProgramState(Platform& p) : platform(&p) {}
  Console& console() { return platform->console; }
  Screen& screen() { return platform->console.screen; }

  Platform* platform;

  // The shell's own
  std::string versionText;
  Settings settings;
  std::string doubleLine;  // 79 characters of code 205, under every menu title
  OutputMode outputMode = OutputMode::ScreenOnly;
  bool startUpComplete = false;  // set once start-up's last step has run

  AircraftState aircraft;
  FacilityState facilities;
  FlightPlanState flightPlan;
};

}  // namespace skyplot
