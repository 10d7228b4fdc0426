// The route the exchange tests write and read back, from records as they are stored.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "exchange/RouteExport.h"
#include "tests/exchange/ExchangeTestSupport.h"

namespace skyplot::testing {

inline ExportPoint PointOfRecord(FacilityKind kind, const std::string& bytes, int16_t record) {
  PointReading r = PointFromRecord(kind, bytes, record);
  EXPECT_TRUE(r.point) << r.problem;
  return r.point.value_or(ExportPoint{});
}

// Portland to Seattle by a VOR, an NDB whose name needs escaping, an intersection and a
// reporting point that shares the destination's identifier; Portland again as alternate.
inline ExportRoute PortlandSeattleRoute() {
  ExportRoute route;
  const ExportPoint portland = PointOfRecord(
      FacilityKind::Airport,
      AirportRecordBytes("PORTLAND INTL", "OR", "PDX", "45-35.3", "122-36.0", "", "118.7"), 1);
  route.points = {
      portland,
      PointOfRecord(
          FacilityKind::Waypoint,
          WaypointRecordBytes("BATTLE GROUND", "WA", "BTG", "45-45.0", "122-35.5", "116.6"), 7),
      PointOfRecord(
          FacilityKind::Waypoint,
          WaypointRecordBytes("R&D <LAB> \"K\"", "WA", "RD&", "46-09.4", "122-54.1", "350"), 8),
      PointOfRecord(FacilityKind::Waypoint,
                    WaypointRecordBytes("ELLMR", "WA", "ELMR", "46-30.0", "122-40.0", "INT"), 9),
      PointOfRecord(FacilityKind::Waypoint,
                    WaypointRecordBytes("SEATTLE VRP", "WA", "SEA", "47-00.0", "122-20.0", "VRP"),
                    10),
      PointOfRecord(FacilityKind::Airport,
                    AirportRecordBytes("SEATTLE TACOMA", "WA", "SEA", "47-26.9", "122-18.5",
                                       "122.95", "119.9"),
                    2),
  };
  route.alternate = portland;
  return route;
}

}  // namespace skyplot::testing
