// What a facility listing takes in: the record range asked for, cut to the records the file
// has, and the state and coordinate-box conditions a record must meet.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "stores/FacilityStore.h"

namespace skyplot {

// Records first..last to be listed; nothing when first > last.
struct ListingRange {
  int first = 1;
  int last = 0;
};

// The range from the two answers (whole numbers as typed; 0 or an empty line gives the
// default: record 1 and the last record). What the answers ask for is cut to the records
// 1..recordCount the file has: a start below 1 starts at 1, an end beyond the file ends at
// its last record, and a start beyond the file or an end below 1 lists nothing. Answers too
// large for any record number are cut the same way, never overflow.
ListingRange ClampListingRange(double start, double end, int recordCount);

// A box of whole degrees: north and south latitude, west and east longitude.
struct CoordinateBox {
  int north = 0;
  int south = 0;
  int west = 0;
  int east = 0;
};

struct ListingFilter {
  std::optional<std::string> state;  // the 2-character State must equal it
  std::optional<CoordinateBox> box;
};

// True when the record's State field and position meet every condition of the filter.
// The box takes whole degrees only: south <= lat < north and east <= lon < west (the west
// bound is the larger number: west longitudes grow westward).
bool PassesFilter(const ListingFilter& filter, const FacilityRecord& record);

}  // namespace skyplot
