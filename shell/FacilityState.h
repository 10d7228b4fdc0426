// The facility data the program holds at one time: the store of the kind in use (its one
// open record file) and the one pair of key tables it searches and fills.
#pragma once

#include <cstdint>

#include "stores/FacilityStore.h"
#include "text/OutputTemplate.h"

namespace skyplot {

struct FacilityState {
  FacilityStore store;  // the kind in use, its open record file and RecordCount
  KeyTables keys;       // NameIndex and IdentIndex, slots 0..maxRecords
  // RecordBuffer: now the FacilityRecord the search returns (and ReadRecord gives).
  // EditCopy: now the FacilityValues a form edits.
  int16_t currentRecord = 0;  // CurrentRecord: last record read, written or allocated
  bool fileEditMode = false;  // FileEditMode: the search runs under the file edit menu
  OutputTemplate waypointLineTemplate;
  OutputTemplate airportLineTemplate;
};

}  // namespace skyplot
