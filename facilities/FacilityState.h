// The facility data the program holds at one time: the kind in use, its one open record
// file, the record under work, the values under edit, and the one pair of key tables.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "files/RecordFile.h"
#include "stores/FacilityLayout.h"
#include "text/OutputTemplate.h"

namespace skyplot {

struct FacilityState {
  FacilityKind kind = FacilityKind::Waypoint;
  RecordFile file;                    // the one open facility file
  std::string recordBuffer;           // RecordBuffer: the bytes of the current record
  std::vector<std::string> editCopy;  // EditCopy: the values under edit, field by field
  int16_t recordCount = 0;            // RecordCount of the open file
  int16_t currentRecord = 0;          // CurrentRecord: last record read, written or allocated
  std::vector<int16_t> nameIndex;     // NameIndex, slots 0..maxRecords
  std::vector<int16_t> identIndex;    // IdentIndex, slots 0..maxRecords
  bool fileEditMode = false;          // FileEditMode: the search runs under the file edit menu
  OutputTemplate waypointLineTemplate;
  OutputTemplate airportLineTemplate;
};

}  // namespace skyplot
