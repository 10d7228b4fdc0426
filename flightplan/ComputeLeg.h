// The arithmetic of one leg of the flight log: great-circle distance and true course on a
// sphere of 3437.75 nm per radian, the magnetic course from the variation at the leg's start,
// the wind triangle, leg time and fuel, and the running totals. Values in, values out: the
// flight log screens call these and print the result.
//
// Numbers as the program keeps them: the measures are single precision, latitudes and
// longitudes in radians and the cosine expressions double, all arithmetic extended
// (long double) and rounded when stored. The program's own constants (1.5708 for a right
// angle, 57.2958 degrees per radian, 0.01667 degrees per minute of arc, 6.28318 for a full
// turn) are single-precision values and decide results: a leg flown due north comes out 001.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/Vartn.h"
#include "flightplan/FlightPlanState.h"

namespace skyplot {

// What one leg is computed from.
struct LegInput {
  std::string_view fromLatitude;   // LatLonText DD-MM.T of the leg's first point
  std::string_view fromLongitude;  // LatLonText DDD-MM.T
  std::string_view toLatitude;
  std::string_view toLongitude;
  std::string_view wind;              // DDDSSS of the leg's end point: from [deg true], [knots]
  int16_t trueAirspeed = 0;           // [speedUnit]
  std::string_view speedUnit;         // "mph" or "knots"; any other text counts as knots
  float fuelFlow = 0;                 // [fuel unit per hour]
  bool withoutEnRoutePoints = false;  // the route has no en-route waypoints (n < 2)
};

// Degrees with their minutes of arc read from a LatLonText, in radians:
// (degrees + minutes * 0.01667) / 57.2958. Latitude: 2 digits of degrees; longitude: 3.
// Each part is the number its text begins with, 0 when it begins with none.
double LatTextToRadians(std::string_view latitude);
double LonTextToRadians(std::string_view longitude);

// The program's arccosine [rad]: 1.5708 - arctan(x / sqrt(1 - x^2)), x clamped to -1..1,
// about 0.0000037 rad above the true arccosine. A NaN counts as 1.
double ArcCos(double x);

struct WindResult {
  float groundSpeed = 0;  // [speed unit]
  float drift = 0;        // [deg]
  char driftSide = ' ';
};

// The wind triangle for a true course in whole degrees [deg true], the wind text DDDSSS
// (from [deg true], speed [knots]), the true airspeed and its unit. Wind directions are
// found by stepping whole degrees around the course; a direction the steps never meet (0,
// or above 360) counts as a wind from straight behind.
WindResult WindTriangle(int trueCourse, std::string_view wind, int16_t trueAirspeed,
                        std::string_view speedUnit);

// The whole-degree position the variation of a point is looked up at: its degrees, plus
// one when its whole minutes are above 30.
float VariationDegrees(std::string_view latLonText, int degreeDigits);

// Magnetic course from the true course and the variation: the largest whole degree not
// above their sum, brought into 1 to 360.
float MagneticCourse(float trueCourse, float variation);

// A course as three digits, zero-padded.
std::string CourseText(float course);

// The hours and minutes texts of a total time [minutes], rounded to the whole minute.
void TimeTexts(float totalMinutes, std::string& hoursText, std::string& minutesText);

// The course-only mode the great-circle route uses: distances, courses, the wind triangle
// and the magnetic course; no time, fuel or totals.
RouteLeg ComputeLegCourse(const MagVarTable& table, const LegInput& leg);

// The whole leg: ComputeLegCourse, then leg time and fuel; `totals` runs on.
RouteLeg ComputeLegValues(const MagVarTable& table, const LegInput& leg, LegTotals& totals);

}  // namespace skyplot
