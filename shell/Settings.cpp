#include "shell/Settings.h"

#include <cctype>
#include <fstream>

#include "console/Error.h"
#include "console/OutputDevice.h"
#include "console/TextFile.h"
#include "shell/ErrorTrap.h"
#include "shell/ProgramState.h"
#include "shell/Prompts.h"

namespace skyplot {

namespace {

constexpr const char* kSettingsFile = "INIT.DAT";

// A record limit the index tables and files can be sized from: at least one record, and no
// more than the initialization menu ever writes (the index byte count must fit 16 bits).
void CheckRecordLimit(int16_t maxRecords) {
  if (maxRecords < 1 || maxRecords > kMaxRecordLimit)
    Fail(ErrorCode::IllegalFunctionCall,
         "INIT.DAT: record limit " + std::to_string(maxRecords) + " outside 1 to 32000");
}

}  // namespace

void ReadSettings(TextReader& reader, Settings& settings) {
  settings.maxRecords = reader.ReadInt16Item();
  settings.dataDrive = reader.ReadLine();
  for (size_t n = 1; n <= static_cast<size_t>(kAircraftCount); ++n) {
    Aircraft& entry = settings.aircraft[n];
    entry.name = reader.ReadLine();
    entry.trueAirspeed = reader.ReadInt16Item();
    entry.speedUnit = reader.ReadStringItem();
    entry.fuelFlow = reader.ReadSingleItem();
    entry.fuelUnit = reader.ReadStringItem();
  }
  settings.colors.foreground = reader.ReadInt16Item();
  settings.colors.background = reader.ReadInt16Item();
  // Checked last, so the initialization menu still shows the aircraft table read.
  CheckRecordLimit(settings.maxRecords);
}

void LoadSettings(ProgramState& state) {
  TextReader reader = TextReader::Open(WorkPath(*state.platform, kSettingsFile));
  ReadSettings(reader, state.settings);
}

std::string SettingsText(const Settings& settings) {
  std::string text;
  OutputDevice file = FileOutput(text);
  WriteNumber(file, settings.maxRecords, NumberKind::Integer);
  EndLine(file);
  WriteText(file, settings.dataDrive);
  EndLine(file);
  for (size_t n = 1; n <= static_cast<size_t>(kAircraftCount); ++n) {
    const Aircraft& entry = settings.aircraft[n];
    WriteText(file, entry.name);
    EndLine(file);
    WriteNumber(file, entry.trueAirspeed, NumberKind::Integer);
    EndLine(file);
    WriteText(file, entry.speedUnit);
    EndLine(file);
    WriteNumber(file, entry.fuelFlow, NumberKind::Single);
    EndLine(file);
    WriteText(file, entry.fuelUnit);
    EndLine(file);
  }
  WriteNumber(file, settings.colors.foreground, NumberKind::Integer);
  NextZone(file);
  WriteNumber(file, settings.colors.background, NumberKind::Integer);
  EndLine(file);
  return text;
}

void SaveSettings(const ProgramState& state) {
  WriteFileAtomically(WorkPath(*state.platform, kSettingsFile), SettingsText(state.settings));
}

std::filesystem::path DataPath(const ProgramState& state, const std::string& name) {
  const std::string& drive = state.settings.dataDrive;
  if (drive.empty()) return WorkPath(*state.platform, name);
  if (drive.size() == 2 && drive[1] == ':' && std::isalpha(static_cast<unsigned char>(drive[0])))
    return WorkPath(*state.platform,
                    std::string(
                        1, static_cast<char>(std::toupper(static_cast<unsigned char>(drive[0]))))) /
           name;
  Fail(ErrorCode::BadFileName, "data drive \"" + drive + "\" is not a drive letter and colon");
}

namespace {

bool AirportFileOpens(const ProgramState& state) {
  try {
    std::filesystem::path path = DataPath(state, "AIRPORT.DAT");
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
      char letter = SelectKey(state.console(), "ABCDEFGHIJKLMNOPQRSTUVWXYZ");
      drive = std::string(1, letter) + ":";
    }
  }
}

}  // namespace skyplot
