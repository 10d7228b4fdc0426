#include "shell/Settings.h"

#include <fstream>
#include <system_error>

#include "core/Error.h"
#include "shell/ProgramState.h"
#include "shell/Prompts.h"

namespace skyplot {

void LoadSettings(ProgramState& state) {
  LoadSettingsFile(state.platform->workDir, state.settings);
}

void SaveSettings(const ProgramState& state) {
  SaveSettingsFile(state.platform->workDir, state.settings);
}

std::filesystem::path DataPath(const ProgramState& state, const std::string& name) {
  return FileInFolder(DataFolder(state.platform->workDir, state.settings.dataDrive), name);
}

namespace {

bool AirportFileOpens(const ProgramState& state) {
  try {
    std::filesystem::path path = DataPath(state, FacilityFileName(FacilityKind::Airport));
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return false;
    std::ifstream file(path, std::ios::binary);
    return file.good();
  } catch (const SkyError&) {
    return false;
  }
}

}  // namespace

void ProbeDataDrive(ProgramState& state) {
  // The probe has its own handling of a drive that does not open: nothing here is guarded.
  while (!AirportFileOpens(state)) {
    std::string& drive = state.settings.dataDrive;
    if (drive.empty()) {
      drive = "A:";
    } else if (drive == "A:") {
      drive = "B:";
    } else if (drive == "B:") {
      drive = "C:";
    } else {
      ClearScreen(state.screen());
      PrintLine(state.console(), "Which drive are your data files on? <ABCD> etc");
      // A drive letter mistyped in the initialization menu must not shut the pilot out: Enter
      // names the installation folder itself, which no letter does.
      PrintLine(state.console(), "<ENTER> for the installation folder itself");
      const char answer = SelectKey(state.console(), "ABCDEFGHIJKLMNOPQRSTUVWXYZ\r");
      drive = answer == '\r' ? std::string() : std::string(1, answer) + ":";
    }
  }
}

}  // namespace skyplot
