// The two facility record layouts: SKYPLOT.DAT holds waypoints (VORs, NDBs, reporting
// points) in 43-byte records, AIRPORT.DAT airports in 67-byte ones; each is fixed-length text
// fields padded with spaces, positions as DD-MM.T north and DDD-MM.T west.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

namespace skyplot {

enum class FacilityKind : int16_t { Waypoint = 0, Airport = 1 };

// One text field of a record [bytes from the start of the record].
struct RecordField {
  std::string_view name;
  int offset;
  int width;
};

// SKYPLOT.DAT, 43 bytes a record. Field numbers double as EditCopy positions.
struct WaypointRecord {
  enum Field : int { Name, State, Ident, Lat, Lon, Freq, kFieldCount };
  static constexpr int kLength = 43;
  static constexpr std::array<RecordField, kFieldCount> kFields{{
      {"Name", 0, 16},
      {"State", 16, 2},
      {"Ident", 18, 4},
      {"Lat", 22, 7},
      {"Lon", 29, 8},
      {"Freq", 37, 6},
  }};
};

// AIRPORT.DAT, 67 bytes a record. The first five fields lie where the waypoint's do.
struct AirportRecord {
  enum Field : int {
    Name,
    State,
    Ident,
    Lat,
    Lon,
    Elevation,
    Runways,
    Unicom,
    Tower,
    Atis,
    kFieldCount
  };
  static constexpr int kLength = 67;
  static constexpr std::array<RecordField, kFieldCount> kFields{{
      {"Name", 0, 16},
      {"State", 16, 2},
      {"Ident", 18, 4},
      {"Lat", 22, 7},
      {"Lon", 29, 8},
      {"Elevation", 37, 4},
      {"Runways", 41, 8},
      {"Unicom", 49, 6},
      {"Tower", 55, 6},
      {"Atis", 61, 6},
  }};
};

// The layout, record length and file of a kind.
std::span<const RecordField> RecordFields(FacilityKind kind);
int RecordLength(FacilityKind kind);
// "SKYPLOT.DAT" or "AIRPORT.DAT", looked up under the data drive.
const char* FacilityFileName(FacilityKind kind);
// "WAYPOINT" or "AIRPORT": the kind's word in the program's fixed screen texts.
const char* FacilityWord(FacilityKind kind);

}  // namespace skyplot
