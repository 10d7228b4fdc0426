#include "facilities/ListingFilter.h"

#include <algorithm>
#include <cmath>

#include "core/Numbers.h"
#include "core/Position.h"
#include "facilities/FacilityRecords.h"
#include "stores/RecordPoint.h"

namespace skyplot {

namespace {

// A typed answer as a whole number held within bounds wide enough for every record number,
// rounded half to even as a stored integer is.
long WholeNumber(double value) {
  if (std::isnan(value)) return 0;
  const double held = std::clamp(value, -1e6, 1e6);
  return static_cast<long>(RoundHalfEven(static_cast<long double>(held)));
}

}  // namespace

ListingRange ClampListingRange(double start, double end, int recordCount) {
  long first = WholeNumber(start);
  long last = WholeNumber(end);
  if (first == 0) first = 1;
  if (last == 0) last = recordCount;
  ListingRange range;
  range.first = static_cast<int>(std::clamp<long>(first, 1, recordCount + 1L));
  range.last = static_cast<int>(std::clamp<long>(last, 0, recordCount));
  return range;
}

bool PassesFilter(const ListingFilter& filter, const FacilityRecord& record) {
  if (filter.state && record.Field(WaypointRecord::State) != *filter.state) return false;
  if (filter.box) {
    const Position at = PositionOfRecord(record);
    const double d = at.latitude.degrees;
    const double e = at.westLongitude.degrees;
    const CoordinateBox& box = *filter.box;
    if (!(box.south <= d && d < box.north)) return false;
    if (!(box.east <= e && e < box.west)) return false;
  }
  return true;
}

}  // namespace skyplot
