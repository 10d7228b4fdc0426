// The possible-duplicate question asked before a new waypoint or airport is stored: records
// whose identifier has the entry's key and contains its identifier are shown one by one in a
// pop-up window, and the pilot says whether the entry is one of them.
#pragma once

#include "facilities/FacilityRecords.h"

namespace skyplot {

struct ProgramState;

// True when the pilot confirms ("Y" or "y") that the entry `values` duplicates a record of
// the open file. The scan stops at the first record with the key whose identifier does not
// contain the entry's; the covered screen rows come back after each question.
bool CheckDuplicate(ProgramState& state, const FacilityValues& values);

}  // namespace skyplot
