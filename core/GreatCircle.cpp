#include "core/GreatCircle.h"

#include <cmath>
#include <cstdio>

#include "core/ComputeLeg.h"
#include "core/Numbers.h"

namespace skyplot {

namespace {

using Extended = long double;

constexpr Extended kNmPerDegreeOfLatitude = 60;
constexpr Extended kLastWestLongitude = 180;   // [deg]; beyond it the longitude comes back
constexpr float kDue[] = {90, 180, 270, 360};  // east, south, west, north [deg true]

const double kPi = 4 * std::atan(1.0);
const double kDegToRad = kPi / 180;

}  // namespace

int GreatCircleWaypointCount(float totalNm, float stepNm, int16_t routeCapacity) {
  const Extended total = RoundHalfEven(totalNm);
  const Extended step = RoundHalfEven(stepNm);
  // No step of at least a mile, or no distance to step over: no waypoint. (NaN fails too.)
  if (!(step >= 1) || !(total >= 1)) return 0;
  const Extended most = routeCapacity - 1;
  const Extended count = std::floor(total / step);
  return static_cast<int>(count > most ? most : count);
}

GeoPosition SailMidLatitude(GeoPosition from, double stepNm, float trueCourse) {
  const float c = trueCourse;
  const bool north = c < kDue[0] || c > kDue[2];
  const bool south = c > kDue[0] && c < kDue[2];
  // The quadrant angle: the course measured from north or south toward east or west.
  Extended a = c;
  if (c > kDue[0] && c <= kDue[1]) {
    a = kDue[1] - c;
  } else if (c > kDue[1] && c <= kDue[2]) {
    a = c - kDue[1];
  } else if (c > kDue[2]) {
    a = kDue[3] - c;
  }
  const auto dLat = static_cast<double>(stepNm * std::cos(a * kDegToRad) / kNmPerDegreeOfLatitude);
  GeoPosition to = from;
  double midLatitude = from.latitude;
  if (north) {
    to.latitude = static_cast<double>(Extended{from.latitude} + dLat);
    midLatitude = static_cast<double>(Extended{from.latitude} + Extended{dLat} / 2);
  } else if (south) {
    to.latitude = static_cast<double>(Extended{from.latitude} - dLat);
    midLatitude = static_cast<double>(Extended{from.latitude} - Extended{dLat} / 2);
  }
  const auto departure = static_cast<double>(stepNm * std::sin(a * kDegToRad));
  const auto dLon = static_cast<double>(
      departure / (std::cos(Extended{midLatitude} * kDegToRad) * kNmPerDegreeOfLatitude));
  if (c != kDue[1] && c != kDue[3]) {
    to.westLongitude = static_cast<double>(c > kDue[1] ? Extended{from.westLongitude} + dLon
                                                       : Extended{from.westLongitude} - dLon);
  }
  if (to.westLongitude > kLastWestLongitude)
    to.westLongitude = static_cast<double>(Extended{to.westLongitude} - 360);
  return to;
}

std::vector<GreatCirclePoint> GreatCirclePoints(const MagVarTable& table, const Position& departure,
                                                const Position& destination, float stepNm,
                                                int16_t routeCapacity,
                                                const std::function<void(int)>& progress) {
  // Only the course matters here: a calm leg, so the wind triangle has nothing to do.
  LegInput leg;
  leg.from = departure;
  leg.to = destination;
  const float total = ComputeLegCourse(table, leg).distanceNm;
  float step = stepNm;
  if (step > total) step = static_cast<float>(Extended{total} / 2);
  const int count = GreatCircleWaypointCount(total, step, routeCapacity);

  std::vector<GreatCirclePoint> points;
  points.reserve(static_cast<size_t>(count));
  for (int k = 1; k <= count; ++k) {
    if (progress) progress(k);
    const float course = ComputeLegCourse(table, leg).trueCourse;
    const GeoPosition next = SailMidLatitude(DecimalPosition(leg.from), step, course);
    points.push_back({LatitudeText(next.latitude), LongitudeText(next.westLongitude),
                      PositionAtTenthOfMinute(next)});
    // The next step starts from the point as stored.
    leg.from = points.back().position;
  }
  return points;
}

std::string GreatCircleName(std::string_view latitude, std::string_view longitude) {
  return "N" + std::string(latitude) + " W" + std::string(longitude);
}

}  // namespace skyplot
