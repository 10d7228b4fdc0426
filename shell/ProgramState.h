// The one record of program-wide state: created by StartUp, handed by reference to every
// screen, thrown away whole by a restart.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "console/OutputTemplate.h"
#include "console/Platform.h"
#include "facilities/FacilityState.h"
#include "flightplan/Route.h"
#include "shell/Settings.h"

namespace skyplot {

// What free-text fields accept: start-up puts it into ProgramState::fieldCharacters, and the
// facility search takes the same set.
constexpr const char* kFieldCharacters = " ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789/.,!@#$%^&*()_+|\\";

// The selected aircraft as the rest of the program uses it; the mph/knots toggle converts
// this copy, never the table entry.
struct ActiveAircraft {
  std::string name;
  int16_t trueAirspeed = 0;      // [speedUnit]
  std::string speedUnit;         // "mph" or "knots"
  std::string distanceUnit;      // "sm" or "nm"
  float fuelFlow = 0;            // [fuelUnit]
  std::string fuelUnit;          // "gph" or "pph"
  std::string fuelQuantityUnit;  // "gals" or "lbs"
};

enum class OutputMode { ScreenOnly = 0, ScreenAndPrinter = 1 };

struct ProgramState {
  explicit ProgramState(Platform& p) : platform(&p) {}
  Console& console() { return platform->console; }
  Screen& screen() { return platform->console.screen; }

  Platform* platform;
  std::string versionText;
  Settings settings;
  int16_t selectedAircraft = 0;
  ActiveAircraft active;
  std::string doubleLine;                 // 79 characters of code 205
  std::string underscoreLine;             // 72 underscores
  std::string fieldCharacters;            // what free-text fields accept
  std::array<std::string, 2> kindLabels;  // "WAYPOINT", "AIRPORT"
  OutputTemplate waypointLineTemplate;
  OutputTemplate airportLineTemplate;
  int16_t greatCircleGenerating = 0;  // 1 while the great circle route makes its points
  float greatCirclePlan = 0;          // 1 when the plan in memory came from the great circle
  bool fileEditMode = false;
  std::string estimatedTimeEnRoute;
  OutputMode outputMode = OutputMode::ScreenOnly;
  int16_t routeCapacity = 0;
  Route route;
  FacilityState facilities;
  bool trapInForce = false;
};

// The display word of a facility kind: "WAYPOINT" or "AIRPORT".
inline const std::string& KindLabel(const ProgramState& state, FacilityKind kind) {
  return state.kindLabels[static_cast<int>(kind)];
}

}  // namespace skyplot
