#include "init/InitializationMenu.h"

#include "console/OutputTemplate.h"
#include "shell/ProgramState.h"
#include "shell/Prompts.h"

namespace skyplot {

void InitializationMenu(ProgramState& state, int16_t recordsInUse, int16_t& restartFlag) {
  Console& console = state.console();
  DrawMenuPage(state, "INITIALIZATION MENU", {});
  Locate(console.screen, 5, 10);
  Print(console,
        "Maximum number of records" + NumberText(state.settings.maxRecords, NumberKind::Integer));
  Locate(console.screen, 7, 10);
  Print(console, "Data drive \"" + state.settings.dataDrive + "\"");
  Locate(console.screen, 9, 10);
  Print(console, "Records in use" + NumberText(recordsInUse, NumberKind::Integer));
  Locate(console.screen, 12, 10);
  Print(console, "Editing the configuration is not available in this version.");
  Locate(console.screen, 13, 10);
  Print(console, "Copy an INIT.DAT into the program's folder to configure it.");
  Locate(console.screen, 14, 10);
  Print(console, "Ctrl-C leaves SKYPLOT at any time.");
  Locate(console.screen, 25, 20);
  LineInput(console, "Press <ENTER> to continue");
  restartFlag = 0;
}

}  // namespace skyplot
