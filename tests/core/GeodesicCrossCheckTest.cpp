// The flight log's distances and the great-circle route's waypoints against the geodesic on
// the WGS84 ellipsoid, as GeographicLib works it out: how far the program's sphere of
// 3437.75 nm a radian is off, by the length of the leg (the figures the README's "What the
// numbers are" quotes; each test prints what it measured).
#include <gtest/gtest.h>

#include <GeographicLib/Geodesic.hpp>
#include <GeographicLib/GeodesicLine.hpp>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <random>
#include <string>

#include "core/ComputeLeg.h"
#include "core/GreatCircle.h"
#include "core/Position.h"
#include "core/Vartn.h"

namespace skyplot {
namespace {

constexpr double kMetresPerNm = 1852;

// A position of the chart, as a record stores it (to a tenth of a minute).
Position At(double north, double west) {
  return PositionOfTexts(*NearestTenthLatitudeText(north), *NearestTenthLongitudeText(west));
}

double ProgramNm(const Position& from, const Position& to) {
  LegInput leg;
  leg.from = from;
  leg.to = to;
  leg.trueAirspeed = {120, SpeedUnit::Knots};
  return ComputeLegCourse(0.0f, leg).distanceNm;
}

// The geodesic's length [nm] between the stored positions (their texts read back exactly).
double GeodesicNm(const Position& from, const Position& to) {
  const GeoPosition a = DecimalPosition(from), b = DecimalPosition(to);
  double metres = 0;
  GeographicLib::Geodesic::WGS84().Inverse(a.latitude, -a.westLongitude, b.latitude,
                                           -b.westLongitude, metres);
  return metres / kMetresPerNm;
}

// Legs between random points of North America (15 to 72 N, 55 to 170 W), by their length:
// the worst difference of the program's distance from the geodesic's in each band.
TEST(GeodesicCrossCheckTest, DistancesAgainstTheEllipsoid) {
  struct Band {
    double shortest, longest;  // [nm] of the geodesic
    double allowed;            // [nm] the largest difference allowed
    double worst = 0;
    double worstShare = 0;  // of the leg's length
    int legs = 0;
  } bands[] = {{0.5, 100, 0.5}, {100, 1000, 5.0}, {1000, 3000, 14.0}};
  std::mt19937 random(20270103);
  std::uniform_real_distribution<double> north(15, 72), west(55, 170), step(-0.1, 0.1);
  for (int k = 0; k < 60000; ++k) {
    const double lat = north(random), lon = west(random);
    const Position from = At(lat, lon);
    // Short legs near the first point a third of the time, else anywhere.
    const double scale = k % 3 == 0 ? 10 * std::fabs(step(random)) : 1;
    const Position to = k % 3 == 0 ? At(std::clamp(lat + scale * step(random) * 10, 0.0, 89.0),
                                        std::clamp(lon + scale * step(random) * 10, 0.0, 179.0))
                                   : At(north(random), west(random));
    const double geodesic = GeodesicNm(from, to);
    const double off = std::fabs(ProgramNm(from, to) - geodesic);
    for (Band& b : bands) {
      if (geodesic < b.shortest || geodesic >= b.longest) continue;
      ++b.legs;
      b.worst = std::max(b.worst, off);
      b.worstShare = std::max(b.worstShare, off / geodesic);
    }
  }
  for (const Band& b : bands) {
    std::printf("legs of %g to %g nm: %d legs, worst %.2f nm (%.2f%% of the leg)\n", b.shortest,
                b.longest, b.legs, b.worst, 100 * b.worstShare);
    EXPECT_GT(b.legs, 500) << b.shortest;
    EXPECT_LT(b.worst, b.allowed) << "legs of " << b.shortest << " to " << b.longest << " nm";
  }
}

// The nearest the geodesic from `line`'s start comes to `p` [nm]: sampled every 5 nm, then
// narrowed around the nearest sample.
double OffTheGeodesicNm(const GeographicLib::GeodesicLine& line, double length,
                        const GeoPosition& p) {
  const auto distance = [&](double s) {
    double lat = 0, lon = 0, metres = 0;
    line.Position(s, lat, lon);
    GeographicLib::Geodesic::WGS84().Inverse(lat, lon, p.latitude, -p.westLongitude, metres);
    return metres;
  };
  const double sample = 5 * kMetresPerNm;
  double best = 0;
  for (double s = 0; s <= length; s += sample)
    if (distance(s) < distance(best)) best = s;
  double low = std::max(0.0, best - sample), high = std::min(length, best + sample);
  for (int k = 0; k < 60; ++k) {
    const double a = low + (high - low) / 3, b = high - (high - low) / 3;
    (distance(a) < distance(b) ? high : low) = distance(a) < distance(b) ? b : a;
  }
  return distance((low + high) / 2) / kMetresPerNm;
}

// The great-circle route's waypoints: how far each lies off the geodesic between the
// departure and the destination, on routes across the continent and to Alaska, and on one
// route at three leg distances.
TEST(GeodesicCrossCheckTest, GreatCircleWaypointsAgainstTheGeodesic) {
  struct Route {
    const char* name;
    Position from, to;
    float stepNm;
  } routes[] = {
      {"Seattle to Boston", At(47.449, 122.309), At(42.364, 71.005), 100},
      {"Miami to Seattle", At(25.793, 80.291), At(47.449, 122.309), 100},
      {"Seattle to Anchorage", At(47.449, 122.309), At(61.174, 149.998), 50},
      {"Los Angeles to New York", At(33.943, 118.408), At(40.640, 73.779), 100},
      {"Seattle to Portland", At(47.449, 122.309), At(45.589, 122.597), 10},
      {"Seattle to Boston", At(47.449, 122.309), At(42.364, 71.005), 50},
      {"Seattle to Boston", At(47.449, 122.309), At(42.364, 71.005), 25},
  };
  MagVarTable chart;
  LoadMagVarTable(chart);
  for (const Route& r : routes) {
    const GeoPosition a = DecimalPosition(r.from), b = DecimalPosition(r.to);
    const GeographicLib::GeodesicLine line = GeographicLib::Geodesic::WGS84().InverseLine(
        a.latitude, -a.westLongitude, b.latitude, -b.westLongitude);
    const double length = line.Distance();
    double worst = 0;
    const auto points = GreatCirclePoints(chart, r.from, r.to, r.stepNm, 99);
    ASSERT_FALSE(points.empty()) << r.name;
    for (const GreatCirclePoint& p : points)
      worst = std::max(worst, OffTheGeodesicNm(line, length, DecimalPosition(p.position)));
    std::printf("%s, %.0f nm, %zu waypoints %g nm apart: the farthest %.2f nm off the geodesic\n",
                r.name, length / kMetresPerNm, points.size(), r.stepNm, worst);
    // Each step is flown on the whole-degree course by mid-latitude sailing, so the chain
    // strays with the step's length: measured up to 0.15 of a step (13.3 nm at 100 nm steps
    // from Seattle to Boston, 7.5 at 50, 3.0 at 25).
    EXPECT_LT(worst, 0.16 * r.stepNm) << r.name << " at " << r.stepNm << " nm steps";
  }
}

}  // namespace
}  // namespace skyplot
