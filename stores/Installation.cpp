#include "stores/Installation.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <system_error>
#include <thread>
#include <utility>

#include "core/Error.h"
#include "core/Numbers.h"
#include "files/FileName.h"
#include "files/FileReplace.h"
#include "files/InstallationLock.h"
#include "files/TextFile.h"
#include "text/Blanks.h"
#include "text/OutputTemplate.h"

namespace skyplot {

namespace {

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

void LoadSettingsFile(const std::filesystem::path& installation, Settings& settings) {
  TextReader reader = TextReader::Open(FileInFolder(installation, kSettingsFileName));
  ReadSettings(reader, settings);
}

namespace {

// A number as a plain item writes it: its text and one space.
std::string NumberItem(double value, NumberKind kind) {
  return NumberText(value, kind) + " ";
}

}  // namespace

std::string SettingsText(const Settings& settings) {
  std::string text;
  auto line = [&text](std::string_view item) {
    text += item;
    text += "\r\n";
  };
  line(NumberItem(settings.maxRecords, NumberKind::Integer));
  line(settings.dataDrive);
  for (size_t n = 1; n <= static_cast<size_t>(kAircraftCount); ++n) {
    const Aircraft& entry = settings.aircraft[n];
    line(entry.name);
    line(NumberItem(entry.trueAirspeed, NumberKind::Integer));
    line(entry.speedUnit);
    line(NumberItem(entry.fuelFlow, NumberKind::Single));
    line(entry.fuelUnit);
  }
  // The background in the next print zone.
  std::string colors = NumberItem(settings.colors.foreground, NumberKind::Integer);
  colors.append(static_cast<size_t>(kPrintZoneWidth) - colors.size() % kPrintZoneWidth, ' ');
  line(colors + NumberItem(settings.colors.background, NumberKind::Integer));
  return text;
}

void SaveSettingsFile(const std::filesystem::path& installation, const Settings& settings) {
  WriteFileAtomically(FileInFolder(installation, kSettingsFileName), SettingsText(settings));
}

int16_t LoadPlaneFile(const std::filesystem::path& installation) {
  TextReader reader = TextReader::Open(FileInFolder(installation, kPlaneFileName));
  return reader.ReadInt16Item();
}

std::string PlaneFileText(int16_t n) {
  return NumberItem(n, NumberKind::Integer) + "\r\n";
}

void SavePlaneFile(const std::filesystem::path& installation, int16_t n) {
  WriteFileAtomically(FileInFolder(installation, kPlaneFileName), PlaneFileText(n));
}

ActiveAircraft ActiveAircraftOf(const Aircraft& entry) {
  ActiveAircraft active;
  active.name = entry.name;
  active.trueAirspeed = entry.trueAirspeed;
  active.speedUnit = SpeedUnitOfText(entry.speedUnit);
  active.fuelFlow = entry.fuelFlow;
  active.fuelUnit = FuelUnitOfText(entry.fuelUnit);
  return active;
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

std::string FinishInterruptedImport(const std::filesystem::path& installation,
                                    const std::filesystem::path& data) {
  if (!HoldsCutSet(data)) return "";
  {
    InstallationLock lock;
    std::error_code unseen;
    const std::filesystem::path lockPath = installation / kInstallationLockName;
    const bool lockFileThere = std::filesystem::exists(lockPath, unseen);
    if (lock.TryTake(installation, LockHolder::Import)) {
      RemoveStaleTemporaries(data);
      // A lock file made only for this is not left behind; removed while still held.
      if (!lockFileThere) std::filesystem::remove(lockPath, unseen);
    } else {
      // A session at work renames a set in moments: its journal goes as soon as it is done.
      for (int wait = 0; wait < 10 && HoldsCutSet(data); ++wait)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
  }
  if (!HoldsCutSet(data)) return "";
  const std::string what = "the facility files in " + data.string() +
                           " are those of an import stopped while it " + "replaced them; ";
  // Nobody finishes them in a folder that cannot be written: the pilot must make it so.
  if (::access(data.c_str(), W_OK) != 0)
    return what + "the folder cannot be written (" + std::strerror(errno) +
           "): make it writable, then run `skyplot import` or the planner once to finish it";
  return what + "run `skyplot import` or the planner once on the installation to finish it";
}

bool OpenForLookup(FacilityStore& store, KeyTables& keys, FacilityKind kind,
                   const std::filesystem::path& folder) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(folder / FacilityFileName(kind), error)) return false;
  store.Open(kind, folder, keys);
  const auto length = std::filesystem::file_size(store.IndexPath(KeyTable::Ident), error);
  if (!error && IndexFitOf(static_cast<int64_t>(length), keys.maxRecords) == IndexFit::Exact) {
    try {
      store.LoadKeys(KeyTable::Ident);
      return true;
    } catch (const SkyError&) {
    }
  }
  store.RebuildKeys();
  return true;
}

}  // namespace skyplot
