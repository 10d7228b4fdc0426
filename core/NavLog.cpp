/*
 * Builds a navigation log from finished flight-log legs: headings, VOR settings, altitude rule,
 * climb and descent, times and fuel. ComputeNavLog first sums the route to the destination, then
 * sizes the climb with the first leg's course and wind and the descent with the last one's,
 * because splitting any leg needs both lengths. It then walks the legs in order, carrying distance
 * flown, time and fuel burnt from one to the next, and closes the fuel block afterwards. Sums are
 * worked in long double but stored as float at each step, so their order affects the last digits.
 */
#include "core/NavLog.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "core/Numbers.h"

namespace skyplot {
namespace {

using Extended = long double;
constexpr Extended kMinutesPerHour = 60;
constexpr int kMinutesPerDay = 24 * 60;
constexpr int kRuleHeight = 3000;  // [ft] above the higher airport, where the rule starts

// What a climb or a descent takes, flown with one leg's course and wind.
struct Slope {
  float time = 0;         // [minutes]
  float groundSpeed = 0;  // [speed unit]
  float distance = 0;     // [distance unit]
  float fuel = 0;         // [fuel quantity unit]
};

Slope SlopeOf(const ClimbProfile& profile, float height, const RouteLeg& leg, Wind wind,
              SpeedUnit unit) {
  Slope s;
  // Zero, negative or NaN height or rate leaves every field 0, which ComputeNavLog takes as no
  // climb or descent.
  if (!(height > 0) || !(profile.rate > 0)) return s;
  s.time = static_cast<float>(Extended{height} / profile.rate);
  // The log's own wind triangle, at the climb's or descent's airspeed.
  const WindResult w = WindTriangle(Course{static_cast<int>(leg.trueCourse)}, wind,
                                    Speed{profile.trueAirspeed, unit});
  s.groundSpeed = w.groundSpeed > 0 ? w.groundSpeed : 0;
  // Example: 6000 ft at a rate of 500 takes 12 minutes; at ground speed 90 that covers 18 miles,
  // and a flow of 10 per hour burns 2.
  s.distance = static_cast<float>(Extended{s.time} / kMinutesPerHour * s.groundSpeed);
  s.fuel = static_cast<float>(Extended{s.time} / kMinutesPerHour * profile.fuelFlow);
  return s;
}

// Minutes [minutes] to fly `distance` at `groundSpeed`, as the log works a leg's time: none
// without a ground speed.
float MinutesAt(float distance, float groundSpeed) {
  if (!(groundSpeed > 0)) return 0;
  const auto t = static_cast<float>(kMinutesPerHour * distance / groundSpeed);
  // A tiny ground speed can push the quotient beyond float's range; such a time counts as 0 rather
  // than spoiling the totals.
  return std::isfinite(t) ? t : 0;
}

float FuelFor(float minutes, float fuelFlow) {
  return static_cast<float>(Extended{fuelFlow} / kMinutesPerHour * minutes);
}

std::optional<int> Eta(const std::optional<int>& departure, float totalTime) {
  if (!departure) return std::nullopt;
  const Extended whole = RoundHalfEven(totalTime);
  if (!std::isfinite(whole)) return std::nullopt;
  // The whole days come off before the conversion, so that a huge total still fits the integer.
  // Example: departure 1430 (23:50) plus 25.5 minutes, rounded to 26, gives 1456 and so 16, which
  // is 00:16 the next day.
  const auto minutes = static_cast<long long>(std::fmod(whole, Extended{kMinutesPerDay}));
  return static_cast<int>((*departure + minutes) % kMinutesPerDay);
}

std::optional<float> Remaining(const NavLogPlan& plan, float burnt) {
  if (!plan.fuelOnBoard) return std::nullopt;
  // `burnt` covers the legs alone, so taxi fuel comes off here. The result may be negative: it is
  // not held at 0.
  return static_cast<float>(Extended{*plan.fuelOnBoard} - plan.taxiFuel - burnt);
}

int Rounded(Extended degrees) {
  return static_cast<int>(std::lround(degrees));
}

// The course-selector setting at the leg's start or end VOR.
std::optional<VorSetting> VorSettingOf(const NavLogPlan& plan, size_t start, size_t end,
                                       Course trueCourse) {
  const auto known = [&](size_t i) {
    // The variation list may be shorter than the route; a point beyond its end counts as having
    // none.
    return i < plan.vorVariationEast.size() && plan.vorVariationEast[i].has_value();
  };
  // The start VOR wins when both ends have one. Its setting is the true course less the easterly
  // variation: 090 with 10 east gives 080.
  if (known(start)) {
    return VorSetting{true, start,
                      Course360(Rounded(static_cast<Extended>(trueCourse.degrees) -
                                        *plan.vorVariationEast[start]))};
  }
  if (known(end) && end < plan.points.size()) {
    // The radial from the end VOR back to the start, flown inbound: that radial + 180.
    LegInput back;
    back.from = plan.points[end];
    back.to = plan.points[start];
    // The course is worked afresh from the end point because a great circle's course changes along
    // the way. Variation 0 will do, as just the true course is used. Example: 272 back to the
    // start with -8 (8 west) is radial 280, and 280 + 180 folds to 100.
    const RouteLeg r = ComputeLegCourse(0.0F, back);
    const Extended radial = Extended{r.trueCourse} - *plan.vorVariationEast[end];
    return VorSetting{false, end, Course360(Rounded(radial + 180))};
  }
  return std::nullopt;
}

}  // namespace

// Folds any whole degrees into 0 to 359, so north is 0 here, not 360. The inner + 360 is needed
// because % keeps the sign: -10 becomes 350.
Course Course360(int degrees) {
  return Course{((degrees % 360) + 360) % 360};
}

// The whole degrees to add to a course to get the heading. Drift to the left is met by turning
// right, hence plus for 'L' and minus for 'R'. Halves round away from 0: 4.5 with 'L' gives 5.
int WindCorrection(float drift, char side) {
  const int whole = static_cast<int>(std::round(std::fabs(drift)));
  if (side == 'L') return whole;
  if (side == 'R') return -whole;
  return 0;
}

AltitudeRule CruisingAltitudeRule(int altitude, Course course, float highestElevation) {
  // Written as a negated comparison so that a NaN elevation also leaves the rule unapplied.
  if (!(static_cast<Extended>(altitude) - highestElevation >= kRuleHeight))
    return AltitudeRule::NotApplied;
  // Courses 0 to 179 want odd thousands plus 500, the rest even ones; 360 folds to 0 and so wants
  // odd. On course 090, 7500 fits, while 8500 and 7000 both give WantsOdd.
  const bool wantsOdd = Course360(course.degrees).degrees < 180;
  const bool halfway = altitude % 1000 == 500;
  const bool odd = (altitude / 1000) % 2 == 1;
  if (halfway && odd == wantsOdd) return AltitudeRule::Fits;
  return wantsOdd ? AltitudeRule::WantsOdd : AltitudeRule::WantsEven;
}

// Distance [nm] from the point to the nearest part of the route, each leg laid out flat around its
// own start. An empty route gives infinity.
double MilesFromRoute(const GeoPosition& point, const std::vector<GeoPosition>& route) {
  constexpr double kMilesPerDegree = 60;  // [nm] of latitude
  double nearest = std::numeric_limits<double>::infinity();
  for (size_t i = 0; i < route.size(); ++i) {
    const GeoPosition& a = route[i];
    // The last point is paired with itself, a leg of length 0, so a route of one point still
    // yields a distance.
    const GeoPosition& b = i + 1 < route.size() ? route[i + 1] : route[i];
    // Miles in a degree of longitude at the leg's middle latitude: 60 at the equator, 30 at
    // latitude 60.
    const double squeeze =
        std::cos((a.latitude + b.latitude) / 2 * std::numbers::pi / 180) * kMilesPerDegree;
    // Miles east and north of the leg's start.
    const double bx = (a.westLongitude - b.westLongitude) * squeeze;
    const double by = (b.latitude - a.latitude) * kMilesPerDegree;
    const double px = (a.westLongitude - point.westLongitude) * squeeze;
    const double py = (point.latitude - a.latitude) * kMilesPerDegree;
    const double length = bx * bx + by * by;
    // `length` is the squared length, so t is the fraction of the leg at which the point lies
    // abeam. For a leg 60 miles due east and a point 30 east and 10 north, t = 1800 / 3600 = 0.5
    // and the distance is 10. The clamp measures a point beyond either end to that end.
    const double t = length > 0 ? std::clamp((px * bx + py * by) / length, 0.0, 1.0) : 0.0;
    nearest = std::min(nearest, std::hypot(px - t * bx, py - t * by));
  }
  return nearest;
}

NavLog ComputeNavLog(const FlightLogData& log, const NavLogAircraft& aircraft,
                     const NavLogPlan& plan) {
  NavLog nav;
  // Winds are indexed by leg, leg k taking entry k; a leg past the end of the list gets a default
  // Wind.
  const auto windOf = [&](size_t k) { return k < plan.winds.size() ? plan.winds[k] : Wind{}; };

  // The legs to the destination: the route the climb and descent share.
  size_t destinationLegs = 0;
  for (const LogLeg& leg : log.legs) {
    if (leg.end == LegEnd::Alternate) break;
    nav.routeDistance = static_cast<float>(Extended{nav.routeDistance} + leg.values.distance);
    ++destinationLegs;
  }

  Slope climb, descent;
  // At least one leg to the destination is required, since front() and destinationLegs - 1 below
  // would otherwise reach outside the list.
  if (plan.altitude && destinationLegs > 0) {
    const SpeedUnit unit = aircraft.trueAirspeed.unit;
    if (plan.climb)
      climb = SlopeOf(*plan.climb,
                      static_cast<float>(*plan.altitude - Extended{plan.departureElevation}),
                      log.legs.front().values, windOf(0), unit);
    if (plan.descent)
      descent = SlopeOf(*plan.descent,
                        static_cast<float>(*plan.altitude - Extended{plan.destinationElevation}),
                        log.legs[destinationLegs - 1].values, windOf(destinationLegs - 1), unit);
  }
  // Stored before the check below may clear the slopes, so the log still shows the distances that
  // did not fit.
  nav.climbDistance = climb.distance;
  nav.descentDistance = descent.distance;
  // Example: climb 25 and descent 20 do not fit a route of 40, so every leg is then worked as
  // cruise. An exact fit is accepted.
  if (Extended{climb.distance} + descent.distance > nav.routeDistance) {
    nav.altitudeUnreachable = true;
    climb = descent = Slope{};
  }
  const float descentStart =
      static_cast<float>(Extended{nav.routeDistance} - descent.distance);  // [distance unit]

  const float highest = std::max(plan.departureElevation, plan.destinationElevation);
  const float reserve = FuelFor(plan.reserveMinutes, aircraft.fuelFlow);
  float flown = 0;      // [distance unit] along the legs to the destination
  float totalTime = 0;  // [minutes]
  float burnt = 0;      // [fuel quantity unit]
  bool flagged = false;
  nav.legs.reserve(log.legs.size());
  for (size_t i = 0; i < log.legs.size(); ++i) {
    const LogLeg& leg = log.legs[i];
    const RouteLeg& v = leg.values;
    NavLogLeg& out = nav.legs.emplace_back();
    // A pointer into `log`, not a copy: the caller must keep `log` alive and its legs in place
    // while the result is in use.
    out.log = &leg;
    out.wind = windOf(i);
    out.trueCourse = Course360(static_cast<int>(v.trueCourse));
    out.windCorrection = WindCorrection(v.drift, v.driftSide);
    out.trueHeading = Course360(out.trueCourse.degrees + out.windCorrection);
    // The log counts west as positive, this sheet east, hence the sign change.
    out.variationEast = -v.variationAtStart;
    out.magneticCourse = Course360(static_cast<int>(v.magneticCourse));
    out.magneticHeading = Course360(out.magneticCourse.degrees + out.windCorrection);
    const auto start = static_cast<size_t>(leg.to - 1);
    out.vor = VorSettingOf(plan, start, static_cast<size_t>(leg.to),
                           Course{static_cast<int>(v.trueCourse)});
    out.altitude = plan.altitude;
    if (plan.altitude)
      out.altitudeRule = CruisingAltitudeRule(*plan.altitude, out.magneticCourse, highest);
    out.distance = v.distance;
    out.groundSpeed = v.groundSpeed;
    // These legs are gathered in ascending order; the fuel block relies on the front one being the
    // earliest.
    if (!(v.groundSpeed > 0)) nav.unflyableLegs.push_back(i);

    const bool alternate = leg.end == LegEnd::Alternate;
    const float legStart = flown;
    float climbPart = 0, descentPart = 0;  // [distance unit] of this leg
    if (!alternate) {
      flown = static_cast<float>(Extended{flown} + v.distance);
      // The share of the climb that falls in this leg. With a climb of 18 and legs of 10 and 30,
      // the first gets 10 and the second min(40, 18) - 10 = 8; later legs come out negative and
      // are held at 0.
      climbPart = std::max(0.0F, std::min(flown, climb.distance) - legStart);
      if (descent.distance > 0)
        descentPart = std::max(0.0F, flown - std::max(legStart, descentStart));
      out.remainingDistance = static_cast<float>(Extended{nav.routeDistance} - flown);
      if (out.remainingDistance < 0) out.remainingDistance = 0;
    }
    if (climbPart <= 0 && descentPart <= 0) {
      // Cruise throughout: the log's own time and fuel.
      out.time = v.legTime;
      out.fuel = v.legFuel;
    } else {
      const float cruisePart = std::max(0.0F, v.distance - climbPart - descentPart);
      const float climbTime = MinutesAt(climbPart, climb.groundSpeed);
      const float cruiseTime = MinutesAt(cruisePart, v.groundSpeed);
      const float descentTime = MinutesAt(descentPart, descent.groundSpeed);
      out.time = static_cast<float>(Extended{climbTime} + cruiseTime + descentTime);
      Extended fuel = FuelFor(cruiseTime, aircraft.fuelFlow);
      // climbPart is above 0 just when the slope was made from plan.climb, so the optional holds a
      // value here; the same goes for the descent.
      if (climbPart > 0) fuel = FuelFor(climbTime, plan.climb->fuelFlow) + fuel;
      if (descentPart > 0) fuel += FuelFor(descentTime, plan.descent->fuelFlow);
      out.fuel = static_cast<float>(fuel);
    }

    // The top belongs to the first leg whose end reaches it, a top exactly on the leg's end
    // included. The climb starts at the departure, so its own time and fuel are also the totals at
    // the top.
    if (climb.distance > 0 && !nav.topOfClimb && !alternate && climb.distance <= flown) {
      NavLogTop top;
      top.beforeLeg = i;
      top.fromDeparture = climb.distance;
      top.toDestination = static_cast<float>(Extended{nav.routeDistance} - climb.distance);
      top.groundSpeed = climb.groundSpeed;
      top.time = climb.time;
      top.fuel = climb.fuel;
      top.totalTime = climb.time;
      top.eta = Eta(plan.departure, top.totalTime);
      top.remainingFuel = Remaining(plan, climb.fuel);
      nav.topOfClimb = top;
    }
    // A top of descent exactly on a leg's end goes to the next leg, as the comparison is strict.
    if (descent.distance > 0 && !nav.topOfDescent && !alternate && descentStart < flown) {
      // The top's time: this leg's start, then its parts up to the top.
      const float before = std::max(0.0F, descentStart - legStart);
      // On a single leg of 100 with climb 18 and descent 20, the top lies 80 along: 18 flown as
      // climb and 62 as cruise.
      const float climbBefore = std::min(before, climbPart);
      const float toTop =
          static_cast<float>(Extended{totalTime} + MinutesAt(climbBefore, climb.groundSpeed) +
                             MinutesAt(before - climbBefore, v.groundSpeed));
      const float fuelToTop = static_cast<float>(
          Extended{burnt} +
          (climbBefore > 0
               ? FuelFor(MinutesAt(climbBefore, climb.groundSpeed), plan.climb->fuelFlow)
               : 0) +
          FuelFor(MinutesAt(before - climbBefore, v.groundSpeed), aircraft.fuelFlow));
      NavLogTop top;
      top.beforeLeg = i;
      top.fromDeparture = descentStart;
      top.toDestination = descent.distance;
      top.groundSpeed = descent.groundSpeed;
      top.time = descent.time;
      top.fuel = descent.fuel;
      top.totalTime = toTop;
      top.eta = Eta(plan.departure, toTop);
      top.remainingFuel = Remaining(plan, fuelToTop);
      nav.topOfDescent = top;
    }

    // Added after the tops are worked out, because the top of descent counts from the totals at
    // this leg's start.
    totalTime = static_cast<float>(Extended{totalTime} + out.time);
    burnt = static_cast<float>(Extended{burnt} + out.fuel);
    out.totalTime = totalTime;
    out.eta = Eta(plan.departure, totalTime);
    out.remainingFuel = Remaining(plan, burnt);
    // Marks one leg at most, the first to fall short, the alternate's included. Fuel exactly equal
    // to the reserve is not short.
    if (!flagged && out.remainingFuel && *out.remainingFuel < reserve) {
      out.firstBelowReserve = true;
      flagged = true;
    }
    if (alternate) {
      nav.fuel.alternate = static_cast<float>(Extended{nav.fuel.alternate} + out.fuel);
    } else {
      nav.fuel.trip = static_cast<float>(Extended{nav.fuel.trip} + out.fuel);
    }
  }

  FuelBlock& f = nav.fuel;
  f.taxi = plan.taxiFuel;
  f.reserve = reserve;
  f.required = static_cast<float>(Extended{f.taxi} + f.trip + f.alternate + f.reserve);
  f.onBoard = plan.fuelOnBoard;
  f.cannotBeFlown = !nav.unflyableLegs.empty();
  if (f.cannotBeFlown) {
    // From the first leg that cannot be flown on, no fuel remaining is known either.
    const size_t first = nav.unflyableLegs.front();
    for (size_t i = 0; i < nav.legs.size(); ++i) {
      // The reserve mark goes from every leg, even those before `first`, which keep their
      // remaining fuel.
      nav.legs[i].firstBelowReserve = false;
      if (i >= first) nav.legs[i].remainingFuel.reset();
    }
    for (std::optional<NavLogTop>* top : {&nav.topOfClimb, &nav.topOfDescent})
      if (*top && (*top)->beforeLeg >= first) (*top)->remainingFuel.reset();
  } else if (f.onBoard) {
    // Example: taxi 1, trip 10, alternate 3 and reserve 5 require 19, so 18 on board leaves a
    // margin of -1.
    f.margin = static_cast<float>(Extended{*f.onBoard} - f.required);
    f.belowReserve = *f.margin < 0;
    // The sum and the running remainder may round apart by a last bit: a sheet that is
    // below reserve always names a leg.
    if (f.belowReserve && !flagged && !nav.legs.empty()) nav.legs.back().firstBelowReserve = true;
  }
  return nav;
}

}  // namespace skyplot
