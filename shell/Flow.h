// Control flow without a growing stack: every menu returns where to go next and one loop
// runs it. The two jumps that cut across the call chain, back to the main menu and the full
// restart, are exceptions of their own types, caught only by that loop.
#pragma once

namespace skyplot {

struct ProgramState;

enum class Next {
  MainMenu,
  FileEditMenu,
  FlightPlanMenu,
  PlanAircraft,          // aircraft selection from the flight plan menu, then that menu again
  PlanWeightAndBalance,  // the weight-and-balance sheet, then the flight plan menu again
  InitializationMenu,
  Exit,
};

// Thrown to leave whatever runs and draw the main menu again.
struct GoToMainMenu {};

// What the loop does before it starts the program again.
enum class BeforeRestart {
  Nothing,
  InitializationMenu,   // INIT.DAT could not be read: the menu first, then the restart
  SaveWaypointIndexes,  // a name index could not be read: save the tables as they stand
  SaveAirportIndexes,
};

// Thrown to discard all state and run StartUp from its first step.
struct RestartRequest {
  BeforeRestart before = BeforeRestart::Nothing;
};

// The full restart.
[[noreturn]] inline void RestartProgram(BeforeRestart before = BeforeRestart::Nothing) {
  throw RestartRequest{before};
}

}  // namespace skyplot
