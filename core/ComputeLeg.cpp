#include "core/ComputeLeg.h"

#include <array>
#include <cmath>

#include "core/Numbers.h"
#include "core/Units.h"

namespace skyplot {

namespace {

using Extended = long double;

// The leg arithmetic's constants, rounded to these few digits and held in single precision:
// the log's courses, distances and times are worked with these values, not exact ones.
constexpr float kRightAngle = 1.5708f;         // [rad], not pi/2
constexpr float kDegreesPerRadian = 57.2958f;  // [deg/rad]
constexpr float kDegreesPerMinute = 0.01667f;  // [deg per minute of arc]
constexpr float kFullTurn = 6.28318f;          // [rad]
constexpr float kNauticalMilesPerRadian = 3437.75f;
constexpr int kMinutesPerHour = 60;
constexpr int kDriftDivisor = 60;  // the wind angle in degrees over 60 stands for radians
constexpr int kGroundSpeedDivisor = 54;
constexpr int kReciprocal = 180;  // [deg]
constexpr int kFullCircle = 360;  // [deg]

// Sine, cosine and arctangent in extended precision, like the rest of the arithmetic: a
// sine rounded to double before the cosine expression is stored would move the stored
// expression by a unit or two of its last place, and on a short leg that moves the central
// angle by several units of the last place of its single.
Extended Sin(Extended x) {
  return std::sin(x);
}
Extended Cos(Extended x) {
  return std::cos(x);
}
Extended Atan(Extended x) {
  return std::atan(x);
}

// Sine and cosine of one angle together: the same two values as Sin and Cos, computed from
// one reduction of the angle.
struct SineCosine {
  Extended sin = 0;
  Extended cos = 0;
};

SineCosine SinCos(Extended x) {
  SineCosine r;
  sincosl(x, &r.sin, &r.cos);
  return r;
}

// A latitude's sine and cosine. Consecutive legs share a point, so the last two latitudes
// are kept: the same angle gives the same two values, without reducing it again.
SineCosine LatitudeSinCos(Extended latitude) {
  struct Kept {
    Extended angle = 0;
    SineCosine values{0, 1};
  };
  thread_local Kept kept[2];
  thread_local int older = 0;
  for (const Kept& k : kept)
    if (k.angle == latitude) return k.values;
  Kept& slot = kept[older];
  older = 1 - older;
  slot = {latitude, SinCos(latitude)};
  return slot.values;
}

// The sine of the drift formula, sin(A / 60) for the whole relative angle A from 0 to 90:
// the 91 values once, each exactly as the formula computes it.
Extended DriftSine(int angle) {
  constexpr int kRelativeAngles = 91;
  static const auto table = [] {
    std::array<Extended, kRelativeAngles> t{};
    for (int a = 0; a < kRelativeAngles; ++a)
      t[static_cast<size_t>(a)] = Sin(static_cast<Extended>(a) / kDriftDivisor);
    return t;
  }();
  if (angle < 0 || angle >= kRelativeAngles)
    return Sin(static_cast<Extended>(angle) / kDriftDivisor);
  return table[static_cast<size_t>(angle)];
}

char Digit(int d) {
  return static_cast<char>('0' + d);
}

// How many whole degrees the scans step from the course to the wind direction, and the
// side the aircraft drifts to.
struct WindScan {
  int count = 0;
  char side = ' ';
};

// The two scans as they step: left from the course (the wind from the left drifts the
// aircraft right), then right; either ends at the reciprocal, and reaching it on the right
// means a wind from straight behind (count 180).
WindScan StepToWind(int trueCourse, int direction) {
  const int reciprocal =
      trueCourse > kReciprocal ? trueCourse - kReciprocal : trueCourse + kReciprocal;
  // Every course reaches its reciprocal within a turn and a half of steps; the bound only
  // keeps a course far outside 0..360 from stepping for long.
  constexpr int kMostSteps = 3 * kFullCircle;
  WindScan scan;
  for (int s = trueCourse; scan.count < kMostSteps; ++scan.count) {
    if (s == reciprocal) break;
    if (s == direction) {
      if (scan.count > 0) scan.side = 'R';
      return scan;
    }
    if (--s < 1) s = kFullCircle;
  }
  scan.count = 0;
  for (int s = trueCourse; scan.count < kMostSteps; ++scan.count) {
    if (s == reciprocal) break;
    if (s == direction) {
      if (scan.count > 0) scan.side = 'L';
      break;
    }
    if (++s > kFullCircle) s = 1;
  }
  return scan;
}

// The scans' result without the steps. From a course of 1 to 360 the left scan meets the
// direction after (course - direction) mod 360 steps and its reciprocal after 180, which it
// checks first; the right scan meets the direction after the rest of the turn. A direction
// outside 1 to 360 is never met. Other courses (0 among them) step.
WindScan ScanToWind(int trueCourse, int direction) {
  if (trueCourse < 1 || trueCourse > kFullCircle) return StepToWind(trueCourse, direction);
  if (direction < 1 || direction > kFullCircle) return {kReciprocal, ' '};
  const int left = ((trueCourse - direction) % kFullCircle + kFullCircle) % kFullCircle;
  if (left < kReciprocal) return {left, left > 0 ? 'R' : ' '};
  const int right = kFullCircle - left;
  if (right < kReciprocal) return {right, 'L'};
  return {kReciprocal, ' '};
}

}  // namespace

double Radians(const Coordinate& c) {
  const Extended degrees = c.degrees;
  const Extended minutes = c.minutes;
  return static_cast<double>((degrees + minutes * kDegreesPerMinute) / kDegreesPerRadian);
}

double ArcCos(double x) {
  Extended v = x;
  if (std::isnan(v)) v = 1;
  if (v > 1) v = 1;
  if (v < -1) v = -1;
  Extended angle;
  if (v == 1) {
    angle = std::acos(-1.0L) / 2;
  } else if (v == -1) {
    angle = -std::acos(-1.0L) / 2;
  } else {
    angle = Atan(v / std::sqrt(1 - v * v));
  }
  return static_cast<double>(kRightAngle - angle);
}

WindResult WindTriangle(Course course, Wind wind, Speed tas) {
  const int trueCourse = course.degrees;
  const Extended trueAirspeed = tas.value;
  int speed = wind.speed;
  WindResult result;
  result.groundSpeed = tas.value;
  if (speed == 0) return result;
  if (tas.unit == SpeedUnit::Mph)
    speed = WholeToInt(RoundHalfEven(MphFromKnots(static_cast<Extended>(speed))));

  const WindScan scan = ScanToWind(trueCourse, wind.direction);
  const int count = scan.count;
  result.driftSide = scan.side;
  const int angle = count > kReciprocal / 2 ? kReciprocal - count : count;
  // An aircraft without airspeed has no drift to speak of; the division is not made.
  result.drift = trueAirspeed == 0
                     ? 0.0f
                     : static_cast<float>(speed * DriftSine(angle) * kDriftDivisor / trueAirspeed);
  if (result.drift == 0) result.driftSide = ' ';
  result.groundSpeed = static_cast<float>(
      trueAirspeed - speed * Cos((count - Extended{result.drift}) / kGroundSpeedDivisor));
  return result;
}

Course MagneticCourse(Course trueCourse, float variation) {
  Extended course = FloorOf(Extended{static_cast<float>(trueCourse.degrees)} + variation);
  if (course > kFullCircle) {
    course -= kFullCircle;
  } else if (course < 1) {
    course += kFullCircle;
  }
  return {WholeToInt(course)};
}

void TimeTexts(float totalMinutes, std::string& hoursText, std::string& minutesText) {
  Extended t = RoundHalfEven(totalMinutes);
  if (!(t >= 0) || !std::isfinite(t)) t = 0;  // a total time is never negative
  int minutes = 0;
  int lastTwo = 0;  // the last two digits of the hours
  bool tenOrMore = false;
  constexpr Extended kIntegerRange = 4611686018427387904.0L;  // 2^62
  constexpr Extended kExactInDouble = 9007199254740992.0L;    // 2^53
  if (t < kIntegerRange) {
    // Through double where it holds the whole number exactly: no rounding-mode switch.
    const auto whole = t < kExactInDouble ? static_cast<long long>(static_cast<double>(t))
                                          : static_cast<long long>(t);
    const long long hours = whole / kMinutesPerHour;
    minutes = static_cast<int>(whole % kMinutesPerHour);
    lastTwo = static_cast<int>(hours % 100);
    tenOrMore = hours >= 10;
  } else {
    const Extended hours = std::floor(t / kMinutesPerHour);
    minutes = static_cast<int>(t - hours * kMinutesPerHour);
    lastTwo = static_cast<int>(std::fmod(hours, 100.0L));
    tenOrMore = true;
  }
  // The last two characters of the hours' decimal form, whose sign position is a blank:
  // " 5" for 5, "12" for 12, "23" for 123.
  hoursText = {tenOrMore ? Digit(lastTwo / 10) : ' ', Digit(lastTwo % 10)};
  minutesText = {Digit(minutes / 10), Digit(minutes % 10)};
}

RouteLeg ComputeLegCourse(const MagVarTable& table, const LegInput& leg) {
  return ComputeLegCourse(VariationAt(table, leg.from), leg);
}

RouteLeg ComputeLegCourse(float variationAtStart, const LegInput& leg) {
  RouteLeg r;
  r.variationAtStart = variationAtStart;

  const Extended lat1 = Radians(leg.from.latitude);
  const Extended lon1 = Radians(leg.from.westLongitude);
  const Extended lat2 = Radians(leg.to.latitude);
  const Extended lon2 = Radians(leg.to.westLongitude);

  const SineCosine at1 = LatitudeSinCos(lat1);
  const SineCosine at2 = LatitudeSinCos(lat2);
  const Extended sinLat1 = at1.sin, cosLat1 = at1.cos;
  const Extended sinLat2 = at2.sin, cosLat2 = at2.cos;
  const auto centralCos =
      static_cast<double>(sinLat1 * sinLat2 + cosLat1 * cosLat2 * Cos(lon2 - lon1));
  const auto d = static_cast<float>(ArcCos(centralCos));
  r.distanceNm = static_cast<float>(Extended{d} * kNauticalMilesPerRadian);
  r.distanceSm = static_cast<float>(MphFromKnots(r.distanceNm));
  const bool mph = leg.trueAirspeed.unit == SpeedUnit::Mph;
  r.distance = mph ? r.distanceSm : r.distanceNm;

  // The central angle is never 0 (ArcCos stays 0.0000036 rad above it) and the latitudes
  // in radians never make cos exactly 0, so the division always has a divisor.
  const SineCosine ofD = SinCos(d);
  const auto courseCos = static_cast<double>((sinLat2 - sinLat1 * ofD.cos) / (ofD.sin * cosLat1));
  auto c = static_cast<float>(ArcCos(courseCos));
  // Longitudes count positive to the west.
  if (lon2 > lon1) c = static_cast<float>(Extended{kFullTurn} - c);
  const bool sameSide = (lon1 > 0 && lon2 > 0) || (lon1 < 0 && lon2 < 0);
  if (!sameSide) c = static_cast<float>(Extended{kFullTurn} - c);
  r.trueCourse = static_cast<float>(RoundHalfEven(Extended{c} * kDegreesPerRadian));

  const Course trueCourse{static_cast<int>(r.trueCourse)};
  const WindResult wind = WindTriangle(trueCourse, leg.wind, leg.trueAirspeed);
  r.groundSpeed = wind.groundSpeed;
  r.drift = wind.drift;
  r.driftSide = wind.driftSide;
  r.magneticCourse = static_cast<float>(MagneticCourse(trueCourse, r.variationAtStart).degrees);
  return r;
}

RouteLeg ComputeLegValues(const MagVarTable& table, const LegInput& leg, LegTotals& totals) {
  return ComputeLegValues(VariationAt(table, leg.from), leg, totals);
}

RouteLeg ComputeLegValues(float variationAtStart, const LegInput& leg, LegTotals& totals) {
  RouteLeg r = ComputeLegCourse(variationAtStart, leg);
  r.magneticCourseText = CourseText({static_cast<int>(r.magneticCourse)});
  r.trueCourseText = CourseText({static_cast<int>(r.trueCourse)});

  // A route without en-route waypoints totals each leg's distance alone.
  if (leg.withoutEnRoutePoints) totals.distanceNm = 0, totals.distanceSm = 0;
  if (leg.trueAirspeed.unit == SpeedUnit::Mph) {
    totals.distanceSm = static_cast<float>(Extended{totals.distanceSm} + r.distanceSm);
    r.totalDistance = totals.distanceSm;
  } else {
    totals.distanceNm = static_cast<float>(Extended{totals.distanceNm} + r.distanceNm);
    r.totalDistance = totals.distanceNm;
  }

  // No ground speed, no time: a head wind as strong as the airspeed leaves the leg at 0.
  if (r.groundSpeed > 0) {
    r.legTime = static_cast<float>(Extended{kMinutesPerHour} * r.distance / r.groundSpeed);
    if (!std::isfinite(r.legTime)) r.legTime = 0;
  }
  totals.time = static_cast<float>(Extended{totals.time} + r.legTime);
  TimeTexts(totals.time, r.hoursText, r.minutesText);

  r.legFuel = static_cast<float>(Extended{leg.fuelFlow} / kMinutesPerHour * r.legTime);
  totals.fuel = static_cast<float>(Extended{totals.fuel} + r.legFuel);
  return r;
}

}  // namespace skyplot
