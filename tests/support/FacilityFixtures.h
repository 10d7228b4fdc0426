// Helpers for tests of the facility files: records built field by field as the files store
// them, record and index files written raw, and a program state over a scripted terminal in
// a fresh installation folder with its key tables created.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "facilities/Indexes.h"
#include "files/RecordFile.h"
#include "shell/ProgramState.h"
#include "shell/Settings.h"
#include "terminal/Platform.h"
#include "tests/support/FileTestSupport.h"
#include "tests/support/ScriptedTerminal.h"

namespace skyplot::testing {

// A 43-byte waypoint record: Name 16, State 2, Ident 4, Lat 7, Lon 8, Freq 6.
inline std::string WaypointBytes(std::string_view name, std::string_view state,
                                 std::string_view ident, std::string_view lat = "",
                                 std::string_view lon = "", std::string_view freq = "") {
  return PadField(name, 16) + PadField(state, 2) + PadField(ident, 4) + PadField(lat, 7) +
         PadField(lon, 8) + PadField(freq, 6);
}

// A 67-byte airport record: the waypoint's first five fields, then Elevation 4, Runways 8,
// Unicom 6, Tower 6, Atis 6.
inline std::string AirportBytes(std::string_view name, std::string_view state,
                                std::string_view ident, std::string_view lat = "",
                                std::string_view lon = "", std::string_view elevation = "",
                                std::string_view runways = "", std::string_view unicom = "",
                                std::string_view tower = "", std::string_view atis = "") {
  return PadField(name, 16) + PadField(state, 2) + PadField(ident, 4) + PadField(lat, 7) +
         PadField(lon, 8) + PadField(elevation, 4) + PadField(runways, 8) + PadField(unicom, 6) +
         PadField(tower, 6) + PadField(atis, 6);
}

// A facility search answered by identifier and the record it shows taken.
inline void PickFacility(ScriptedTerminal& terminal, const std::string& ident) {
  terminal.Type(ident, true);
  terminal.Type("Y");
}

// A deleted record of `length` bytes: all spaces.
inline std::string FreeRecordBytes(int length) {
  return std::string(static_cast<size_t>(length), ' ');
}

// The bytes of an index file holding `slots` as slots 1, 2, ...: marker, two zero words, the
// byte count, the keys little-endian.
inline std::string IndexFileBytes(const std::vector<int16_t>& slots) {
  std::string bytes = "\xFD";
  bytes.append(4, '\0');
  auto count = static_cast<uint16_t>(slots.size() * 2);
  bytes.push_back(static_cast<char>(count & 0xFF));
  bytes.push_back(static_cast<char>(count >> 8));
  for (int16_t key : slots) {
    auto bits = static_cast<uint16_t>(key);
    bytes.push_back(static_cast<char>(bits & 0xFF));
    bytes.push_back(static_cast<char>(bits >> 8));
  }
  return bytes;
}

// Slot r of an index file's bytes (at 7 + 2 x (r - 1)); fails the test when the file is short.
inline int16_t SlotInFile(const std::string& bytes, int r) {
  size_t at = 7 + 2 * static_cast<size_t>(r - 1);
  if (at + 2 > bytes.size()) {
    ADD_FAILURE() << "index file of " << bytes.size() << " bytes has no slot " << r;
    return 0;
  }
  return static_cast<int16_t>(static_cast<uint16_t>(static_cast<uint8_t>(bytes[at]) |
                                                    (static_cast<uint8_t>(bytes[at + 1]) << 8)));
}

// A program state over a scripted terminal, its installation in a fresh folder (data drive
// "", so facility and index files lie in that folder too), `maxRecords` set and the key
// tables created, as start-up leaves them.
struct FacilityFixture {
  explicit FacilityFixture(int16_t maxRecords = 20) {
    platform.console.terminal = &terminal;
    platform.workDir = dir.path();
    state.settings.maxRecords = maxRecords;
    state.doubleLine.assign(79, static_cast<char>(205));  // as start-up builds it
    CreateIndexTables(state);
  }

  // A facility or index file under the data drive.
  std::filesystem::path Data(const std::string& name) const { return DataPath(state, name); }
  void WriteRecords(const std::string& file, const std::vector<std::string>& records) const {
    std::string bytes;
    for (const std::string& r : records) bytes += r;
    WriteBytes(Data(file), bytes);
  }
  std::string FileBytes(const std::string& name) const { return ReadBytes(Data(name)); }

  TempDir dir;
  ScriptedTerminal terminal;
  Platform platform;
  ProgramState state{platform};
};

}  // namespace skyplot::testing
