// The one dialogue through which the pilot picks a waypoint or an airport: by identifier, by
// the first letters of the name, or by record number, stepping through the candidates and
// confirming one. Under the file edit menu it also deletes a facility and quits to the main
// menu; from any caller it lets the pilot enter a facility that was not found.
#pragma once

#include <cstdint>
#include <string>

#include "shell/FacilityState.h"

namespace skyplot {

struct ProgramState;

// SearchResult values other than a record number.
constexpr int16_t kSearchEnded = 0;         // F10 at an input, or an empty or zero rec#
constexpr int16_t kNewEntryAbandoned = -1;  // a new facility's form left without a name

// What the search ends with: `result` a record number >= 1 with `record` that record as read
// (and CurrentRecord equal to it), or kSearchEnded or kNewEntryAbandoned.
struct FoundFacility {
  int16_t result = kSearchEnded;
  FacilityRecord record;
  bool Found() const { return result >= 1; }
};

// Runs the search on `kind`, whose record file is open and whose indexes are loaded. The
// search screen is drawn over the screen as the caller left it (cleared, perhaps with its
// question), at the first and at every fresh start. Under state.facilities.fileEditMode the
// quit choice of the no-match screen leaves by GoToMainMenu and does not return.
FoundFacility FindFacility(ProgramState& state, FacilityKind kind);

// `record` on one line through its kind's line template (state.facilities.waypointLineTemplate
// or state.facilities.airportLineTemplate): record number `r`, then every field in record order.
std::string FacilityLine(const ProgramState& state, const FacilityRecord& record, int16_t r);

}  // namespace skyplot
