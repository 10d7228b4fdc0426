#include "facilities/RecordLimit.h"

#include "facilities/FacilityRecords.h"
#include "facilities/Indexes.h"
#include "shell/Flow.h"
#include "shell/ProgramState.h"
#include "terminal/Console.h"

namespace skyplot {

void RecordLimitReached(ProgramState& state) {
  // The keys of the records this entry loop added so far are in the tables only: saved
  // before the restart throws the tables away, every record stored stays findable.
  SaveIndexes(state, CurrentKind(state));
  Console& console = state.console();
  ClearScreen(console.screen);
  Locate(console.screen, 12, 1);
  // The first line is 81 characters and runs on to the next row.
  PrintLine(console,
            "YOU HAVE REACHED THE MAXIMUM NUMBER OF RECORDS THAT YOU SET ON THE INITIALIZATION");
  PrintLine(console, "");
  PrintLine(console, "EITHER CLEAR OUT UNWANTED WAYPOINTS OR CHECK YOUR DISC FOR FREE SPACE AND");
  PrintLine(console, "");
  PrintLine(console, "ADD MORE WAYPOINTS TO THE MAX ALLOWED. EACH WAYPOINT USES APPROX 50 BYTES");
  PrintLine(console, "");
  LineInput(console, "HIT <ENTER> TO CONTINUE");
  RestartProgram();
}

}  // namespace skyplot
