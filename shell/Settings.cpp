#include "shell/Settings.h"

#include <algorithm>
#include <fstream>

#include "core/Error.h"
#include "core/Numbers.h"
#include "files/TextFile.h"
#include "shell/ErrorTrap.h"
#include "shell/ProgramState.h"
#include "shell/Prompts.h"
#include "terminal/OutputDevice.h"
#include "text/Blanks.h"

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

// A colour of the palette, 0 to 15, or `fallback`.
int16_t PaletteColor(int16_t color, int16_t fallback) {
  return color >= 0 && color <= kLastColor ? color : fallback;
}

// Every line of INIT.DAT is read on its own: its value is taken from that line alone, so a
// quote, a comma or a second value on a hand-edited line never pulls in or pushes away the
// lines after it. An empty line is 0 or the empty text, as an item read of it gives.
class SettingsLines {
 public:
  explicit SettingsLines(TextReader& reader) : reader_(reader) {}

  int16_t Int16() {
    std::string line = reader_.ReadLine();
    if (line.empty()) return 0;
    TextReader item(std::move(line));
    return item.ReadInt16Item();
  }

  // A single read back as its stored text reads: seven digits cannot tell every single
  // apart, and a value saved and loaded again must stay the same.
  float Single() {
    std::string line = reader_.ReadLine();
    if (line.empty()) return 0;
    TextReader item(std::move(line));
    return StoredSingle(item.ReadSingleItem());
  }

  // A text item of its own line (a quoted one ends at the line end at the latest), kept as
  // it reads back once written unquoted: cut at a comma or a line feed, without blanks around
  // it.
  std::string Word() {
    std::string line = reader_.ReadLine();
    if (line.empty()) return {};
    TextReader item(std::move(line));
    return UnquotedItem(item.ReadStringItem());
  }

  // The whole line, up to a line feed as well, so that no line break is ever written back
  // inside a value.
  std::string Whole() {
    std::string line = reader_.ReadLine();
    line.erase(std::min(line.find('\n'), line.size()));
    return line;
  }

  // Line 103: the foreground, then the background from the next print zone. Each colour is
  // stored as soon as it is read, so a line that ends after the foreground keeps it. A colour
  // outside the sixteen of the palette takes the default of its role.
  void Colors(ScreenColors& colors) {
    TextReader item(reader_.ReadLine());
    colors.foreground = PaletteColor(item.ReadInt16Item(), ScreenColors{}.foreground);
    colors.background = PaletteColor(item.ReadInt16Item(), ScreenColors{}.background);
  }

 private:
  static float StoredSingle(float value) {
    return static_cast<float>(ValueOf(NumberText(value, NumberKind::Single)));
  }

  static std::string UnquotedItem(const std::string& text) {
    // A line feed ends it too: one before the CR of the saved line would join the lines.
    return std::string(
        WithoutBlanks(std::string_view(text).substr(0, text.find_first_of(",\r\n"))));
  }

  TextReader& reader_;
};

}  // namespace

void ReadSettings(TextReader& reader, Settings& settings) {
  SettingsLines lines(reader);
  settings.maxRecords = lines.Int16();
  settings.dataDrive = lines.Whole();
  for (size_t n = 1; n <= static_cast<size_t>(kAircraftCount); ++n) {
    Aircraft& entry = settings.aircraft[n];
    entry.name = lines.Whole();
    entry.trueAirspeed = lines.Int16();
    entry.speedUnit = lines.Word();
    entry.fuelFlow = lines.Single();
    entry.fuelUnit = lines.Word();
  }
  lines.Colors(settings.colors);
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
  return FileInFolder(DataFolder(state.platform->workDir, state.settings.dataDrive), name);
}

std::filesystem::path DataFolder(const std::filesystem::path& installation,
                                 const std::string& drive) {
  if (drive.empty()) return installation;
  // Only the letters A to Z, whatever the locale calls a letter.
  const char letter = drive[0];
  const bool upper = letter >= 'A' && letter <= 'Z';
  if (drive.size() == 2 && drive[1] == ':' && (upper || (letter >= 'a' && letter <= 'z'))) {
    const char folder = upper ? letter : static_cast<char>(letter - 'a' + 'A');
    return FileInFolder(installation, std::string(1, folder));
  }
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
      // A drive letter mistyped in the initialization menu must not shut the pilot out: Enter
      // names the installation folder itself, which no letter does.
      PrintLine(state.console(), "<ENTER> for the installation folder itself");
      const char answer = SelectKey(state.console(), "ABCDEFGHIJKLMNOPQRSTUVWXYZ\r");
      drive = answer == '\r' ? std::string() : std::string(1, answer) + ":";
    }
  }
}

}  // namespace skyplot
