// The arithmetic of the great circle route: from the departure, step after step of one leg
// distance on the current great-circle course toward the destination, each step flown by
// mid-latitude sailing, so that the chain of short legs follows the great circle. Values in,
// values out; the route screen stores the points and asks the winds.
//
// Positions are north latitudes and west longitudes [deg]; each point is stored as a
// record's position is, to a tenth of a minute (PositionAtTenthOfMinute), and every step
// starts from the stored position of the point before it.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/Position.h"
#include "core/Vartn.h"

namespace skyplot {

// How many waypoints a route of `totalNm` [nm] gets at `stepNm` [nm] apart: the rounded
// total integer-divided by the rounded step (both half to even), at most routeCapacity - 1
// (99). A step that rounds to 0 or below, or a total that rounds to 0, gives none. The step
// is taken as it is: GreatCirclePoints halves one longer than the route first.
int GreatCircleWaypointCount(float totalNm, float stepNm, int16_t routeCapacity);

// One step of `stepNm` [nm] on `trueCourse` [deg true, whole degrees 0 to 360] from `from`
// by mid-latitude sailing: 60 nm to a degree of latitude, the departure east or west divided
// by the cosine of the mid latitude. Due east and west (90, 270) keep the latitude, due
// north and south (0, 180, 360) the longitude; a west longitude beyond 180 comes back by 360.
// Latitudes south of the equator and east longitudes come out negative.
GeoPosition SailMidLatitude(GeoPosition from, double stepNm, float trueCourse);

// A generated waypoint: its position texts and the position they read as.
struct GreatCirclePoint {
  std::string latText;  // DD-MM.T
  std::string lonText;  // DDD-MM.T
  Position position;
};

// The waypoints from the departure to the destination at `stepNm` [nm]
// apart: the total distance and each step's course from the leg computation's course-only
// mode; a step longer than the route becomes half of it. `progress`, when set, is told the
// number of each waypoint before it is made.
std::vector<GreatCirclePoint> GreatCirclePoints(const MagVarTable& table, const Position& departure,
                                                const Position& destination, float stepNm,
                                                int16_t routeCapacity,
                                                const std::function<void(int)>& progress = {});

// The name of a generated waypoint: "N", its latitude text, " W", its longitude text.
std::string GreatCircleName(std::string_view latitude, std::string_view longitude);

}  // namespace skyplot
