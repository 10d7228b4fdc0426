// An installation folder as the planner and the commands share it: the names of its files,
// INIT.DAT (the record limit, the data drive, the table of 20 aircraft, the screen colours)
// and PLANE.DAT (the selected aircraft) read and written, the data folder that holds the
// facility and index files, and a facility file opened for looking records up. Failures are
// thrown as SkyError; nothing here draws or asks.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>

#include "core/ActiveAircraft.h"
#include "stores/FacilityStore.h"

namespace skyplot {

class TextReader;

// The files of the installation folder itself. The facility files and their indexes lie in
// the data folder (FacilityFileName, IndexFileName), the saved routings beside them.
inline constexpr const char* kSettingsFileName = "INIT.DAT";
inline constexpr const char* kPlaneFileName = "PLANE.DAT";
inline constexpr const char* kDisclaimerFileName = "DISCLAIM.ASC";
inline constexpr const char* kPhoneFileName = "PHONE.DAT";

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

// Reads the 103 lines from `reader` into `settings`, field by field. Each line is read on its
// own, and every value is kept as it will be written back: a word is cut at a comma and its
// blanks, a name at a line feed, a fuel flow is taken as its stored text reads, and a colour
// outside 0 to 15 is the default of its role. So whatever a file held, the file saved from
// it loads back to the same settings. A record limit outside 1 to 32000 is error 5, once
// every other field is read.
void ReadSettings(TextReader& reader, Settings& settings);
// INIT.DAT of the installation folder into `settings`, as ReadSettings reads it: fields read
// before a failure keep their new values.
void LoadSettingsFile(const std::filesystem::path& installation, Settings& settings);
// The 103 lines of INIT.DAT for `settings`, each ended by CR LF.
std::string SettingsText(const Settings& settings);
// Replaces INIT.DAT of the installation folder atomically.
void SaveSettingsFile(const std::filesystem::path& installation, const Settings& settings);

// PLANE.DAT's first item, the number of the selected aircraft as stored (not checked
// against the table).
int16_t LoadPlaneFile(const std::filesystem::path& installation);
// PLANE.DAT for aircraft n: " 3 " CR LF.
std::string PlaneFileText(int16_t n);
// Replaces PLANE.DAT of the installation folder atomically.
void SavePlaneFile(const std::filesystem::path& installation, int16_t n);

// Table entry `entry` as the active aircraft: its name, airspeed and fuel flow with their
// units read from the entry's texts (SpeedUnitOfText, FuelUnitOfText).
ActiveAircraft ActiveAircraftOf(const Aircraft& entry);

// The data folder under the installation folder `installation` for the data drive `drive`:
// "" is the installation folder, "A:" to "Z:" its sub-folder A .. Z. Any other drive text
// throws BadFileName (64), so no text from INIT.DAT becomes a path outside the installation.
std::filesystem::path DataFolder(const std::filesystem::path& installation,
                                 const std::string& drive);

// For a command that only reads the installation `installation` with its data folder `data`:
// a set of files an import (or the planner) was stopped in the middle of renaming is
// finished first, as the planner's start-up does, where the installation lock can be had;
// so that no record is read beside an index or DETAILS.DB of the other day. Empty when the
// files are whole; otherwise the one line that says why the command cannot go on (the lock
// is held, or the folder cannot be written).
std::string FinishInterruptedImport(const std::filesystem::path& installation,
                                    const std::filesystem::path& data);

// The kind's record file in `folder` opened for lookups with `keys` (sized for the record
// limit): the identifier index when its length fits the limit, as the planner's start-up
// leaves it, otherwise the keys a rebuild makes, kept in memory. Nothing in the folder is
// written: false, and nothing opened, when the record file is missing (opening would make
// it). A file that fails while it is read throws its SkyError.
bool OpenForLookup(FacilityStore& store, KeyTables& keys, FacilityKind kind,
                   const std::filesystem::path& folder);

}  // namespace skyplot
