/*
 * Maps a facility kind to its field table, record length, file name and screen word; any value
 * other than Airport gets the waypoint answer, so no lookup can fail.
 */
#include "stores/FacilityLayout.h"

namespace skyplot {

std::span<const RecordField> RecordFields(FacilityKind kind) {
  if (kind == FacilityKind::Airport) return AirportRecord::kFields;
  return WaypointRecord::kFields;
}

int RecordLength(FacilityKind kind) {
  return kind == FacilityKind::Airport ? AirportRecord::kLength : WaypointRecord::kLength;
}

const char* FacilityFileName(FacilityKind kind) {
  return kind == FacilityKind::Airport ? "AIRPORT.DAT" : "SKYPLOT.DAT";
}

const char* FacilityWord(FacilityKind kind) {
  return kind == FacilityKind::Airport ? "AIRPORT" : "WAYPOINT";
}

}  // namespace skyplot
