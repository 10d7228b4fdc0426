// A facility record as a point of the route: the one reader of a record's fields into the
// route's values, for route entry, saved routings, the great circle, the commands' route
// lookup and the writers' points (exchange/RouteExport.h).
#pragma once

#include <cstdint>

#include "core/Position.h"
#include "core/Route.h"
#include "stores/FacilityStore.h"

namespace skyplot {

// Copies the ten fields of `record` (Name, State, Ident, Lat, Lon, the fifth field, Runways,
// Unicom, Tower, Atis) into `point`, each padded or cut to the point's width, and reads its
// position; a waypoint has no fields after its frequency, and those of the point are left
// empty. The record number and the wind are the caller's.
void StoreRoutePoint(RoutePoint& point, const FacilityRecord& record);

// Record `recordNumber` as a new point of the route: StoreRoutePoint, the number, a calm wind.
RoutePoint RoutePointOfRecord(const FacilityRecord& record, int16_t recordNumber);

// The position of a record, read from its Lat and Lon fields as a route point reads it.
Position PositionOfRecord(const FacilityRecord& record);

}  // namespace skyplot
