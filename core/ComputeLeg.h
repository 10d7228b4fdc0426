// ComputeLeg's arithmetic for one leg of the flight log: great-circle distance and true
// course on a sphere of 3437.75 nm per radian, the magnetic course from the variation at the
// leg's start, the wind triangle, leg time and fuel, and the running totals. Values in,
// values out: the flight log (flightplan/FlightLog.h, ComputeLeg) prints what comes back.
//
// Numbers as the program keeps them: the measures are single precision, latitudes and
// longitudes in radians and the cosine expressions double, all arithmetic extended
// (long double) and rounded when stored. The program's own constants (1.5708 for a right
// angle, 57.2958 degrees per radian, 0.01667 degrees per minute of arc, 6.28318 for a full
// turn) are single-precision values and decide results: a leg flown due north comes out 001.
#pragma once

#include <string>

#include "core/Position.h"
#include "core/Units.h"
#include "core/Vartn.h"
#include "core/Wind.h"

namespace skyplot {

// What one leg is computed from.
struct LegInput {
  Position from;                      // the leg's first point
  Position to;                        // its last point
  Wind wind;                          // of the leg's end point: from [deg true], speed [knots]
  Speed trueAirspeed;                 // [knots] or [mph]; the unit decides the distance unit too
  float fuelFlow = 0;                 // [fuel unit per hour]
  bool withoutEnRoutePoints = false;  // the route has no en-route waypoints (n < 2)
};

// The computed values of one leg, kept until the next leg is computed.
struct RouteLeg {
  float variationAtStart = 0;  // [deg, west positive] at the leg's first point
  float distanceNm = 0;        // [nm] great-circle distance
  float distanceSm = 0;        // [sm] the same
  float distance = 0;          // [nm] with knots, [sm] with mph
  float trueCourse = 0;        // [deg true] whole degrees, 0 to 360
  float magneticCourse = 0;    // [deg magnetic] whole degrees, 1 to 360
  std::string trueCourseText;  // 3 digits, zero-padded ("005")
  std::string magneticCourseText;
  float groundSpeed = 0;    // [speed unit]
  float drift = 0;          // [deg] drift angle
  char driftSide = ' ';     // 'R' drift to the right, 'L' to the left, ' ' none
  float legTime = 0;        // [minutes]; 0 when the ground speed is 0 or below
  float legFuel = 0;        // [fuel quantity unit]
  float totalDistance = 0;  // [distance unit] the distance total of the current unit
  std::string hoursText;    // 2 characters of the time total, a blank before one digit
  std::string minutesText;  // 2 digits of the time total
};

// Running over the legs of one calculation; all 0 before the first leg.
struct LegTotals {
  float time = 0;        // [minutes]
  float distanceNm = 0;  // [nm]
  float distanceSm = 0;  // [sm]
  float fuel = 0;        // [fuel quantity unit]
};

// An angle of a stored position in radians [rad]: (degrees + minutes * 0.01667) / 57.2958.
// (LatTextToRadians and LonTextToRadians: PositionOfTexts, then this.)
double Radians(const Coordinate& c);

// The program's arccosine [rad]: 1.5708 - arctan(x / sqrt(1 - x^2)), x clamped to -1..1,
// about 0.0000037 rad above the true arccosine. A NaN counts as 1.
double ArcCos(double x);

struct WindResult {
  float groundSpeed = 0;  // [speed unit of the true airspeed]
  float drift = 0;        // [deg]
  char driftSide = ' ';   // 'R', 'L' or ' '
};

// The wind triangle for a true course [deg true, whole degrees 0 to 360], the wind and the
// true airspeed; with mph the wind's knots count at 66 to 76, rounded half to even. Wind
// directions are found by stepping whole degrees around the course; a direction the steps
// never meet (0, or above 360) counts as a wind from straight behind.
WindResult WindTriangle(Course trueCourse, Wind wind, Speed trueAirspeed);

// Magnetic course [deg magnetic, 1 to 360] from the true course [deg true] and the
// variation [deg, west positive]: the largest whole degree not above their sum, brought
// into 1 to 360.
Course MagneticCourse(Course trueCourse, float variation);

// The hours and minutes texts of a total time [minutes], rounded to the whole minute.
void TimeTexts(float totalMinutes, std::string& hoursText, std::string& minutesText);

// The course-only mode the great-circle route uses: distances, courses, the wind triangle
// and the magnetic course; no time, fuel, texts or totals. The variation at the leg's start
// is the chart's (VariationAt), or `variationAtStart` [deg, west positive] from another
// source.
RouteLeg ComputeLegCourse(const MagVarTable& table, const LegInput& leg);
RouteLeg ComputeLegCourse(float variationAtStart, const LegInput& leg);

// The whole leg: ComputeLegCourse, then the course texts, leg time and fuel; `totals` runs on.
RouteLeg ComputeLegValues(const MagVarTable& table, const LegInput& leg, LegTotals& totals);
RouteLeg ComputeLegValues(float variationAtStart, const LegInput& leg, LegTotals& totals);

}  // namespace skyplot
