// A facility record as a point of the route.
#pragma once

#include "core/Route.h"
#include "stores/FacilityStore.h"

namespace skyplot {

// Copies the ten fields of `record` (Name, State, Ident, Lat, Lon, the fifth field, Runways,
// Unicom, Tower, Atis) into `point`, each padded or cut to the point's width; a waypoint has
// no fields after its frequency, and those of the point are left empty. The record number
// and the wind are the caller's.
void StoreRoutePoint(RoutePoint& point, const FacilityRecord& record);

}  // namespace skyplot
