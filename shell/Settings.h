// The configuration of one installation, kept in INIT.DAT: the record limit, the data drive
// where facility and index files live, the table of 20 aircraft and the screen colours.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>

namespace skyplot {

struct ProgramState;
class TextReader;

// One entry of the aircraft table.
struct Aircraft {
  std::string name;
  int16_t trueAirspeed = 0;  // [speedUnit]
  std::string speedUnit;     // "mph" or "knots"; empty in an entry never filled in
  float fuelFlow = 0;        // [fuelUnit]
  std::string fuelUnit;      // "gph" or "pph"; empty in an entry never filled in
  bool operator==(const Aircraft&) const = default;
};

constexpr int kAircraftCount = 20;

// Colours are those of the 16-colour PC palette, 0 to 15.
constexpr int16_t kLastColor = 15;

struct ScreenColors {
  int16_t foreground = 0;
  int16_t background = 7;
  bool operator==(const ScreenColors&) const = default;
};

struct Settings {
  int16_t maxRecords = 0;  // highest record number of each facility file
  std::string dataDrive;   // "" or a drive letter and ":"
  std::array<Aircraft, kAircraftCount + 1> aircraft{};  // entries 1..20; 0 never stored
  ScreenColors colors;
  bool operator==(const Settings&) const = default;
};

// The largest record limit the initialization menu lets a pilot set.
constexpr int16_t kMaxRecordLimit = 32000;

// Reads INIT.DAT of the installation into state.settings. Fields read before a failure keep
// their new values. Errors as SkyError.
void LoadSettings(ProgramState& state);
// Reads the 103 lines from `reader` into `settings`, field by field. Each line is read on its
// own, and every value is kept as it will be written back: a word is cut at a comma and its
// blanks, a name at a line feed, a fuel flow is taken as its stored text reads, and a colour
// outside 0 to 15 is the default of its role. So whatever a file held, the file saved from
// it loads back to the same settings.
void ReadSettings(TextReader& reader, Settings& settings);
// The 103 lines of INIT.DAT for `settings`, each ended by CR LF.
std::string SettingsText(const Settings& settings);
// Replaces INIT.DAT atomically.
void SaveSettings(const ProgramState& state);

// A facility, index or routing file under the data drive: "" is the installation folder,
// "A:" to "Z:" its sub-folder A .. Z. Any other drive text throws BadFileName (64), so no
// text from INIT.DAT becomes a path outside the installation.
std::filesystem::path DataPath(const ProgramState& state, const std::string& name);
// The data folder itself, by the same rule, under the installation folder `installation`.
std::filesystem::path DataFolder(const std::filesystem::path& installation,
                                 const std::string& drive);

// Makes sure the data drive holds AIRPORT.DAT: tries the stored drive, then "A:", "B:",
// "C:" from an empty drive, and otherwise asks for the drive letter until one holds it.
void ProbeDataDrive(ProgramState& state);

}  // namespace skyplot
