// The pilot's nav log as data: the flight log's legs (core/FlightLogData.h) with what a pilot
// flies and checks them by: wind correction and headings, the variation used, distance and
// fuel remaining, ETAs, the course-selector setting of a VOR at either end, the cruising
// altitude rule, climb and descent with their tops, and the fuel block against the fuel on
// board. Every figure the flight log has too (courses, distances, ground speed, time and
// fuel without climb or descent) is taken from the log, never worked out a second time.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "core/ComputeLeg.h"
#include "core/FlightLogData.h"
#include "core/Position.h"
#include "core/Units.h"
#include "core/Wind.h"

namespace skyplot {

// A climb or a descent as the pilot's handbook gives it.
struct ClimbProfile {
  float rate = 0;          // [ft/min] above 0
  float trueAirspeed = 0;  // [aircraft's speed unit, knots or mph] above 0
  float fuelFlow = 0;      // [aircraft's fuel unit per hour] 0 or more
};

// The aircraft's cruise, as the flight log flew it.
struct NavLogAircraft {
  Speed trueAirspeed;  // [knots] or [mph]; the unit is that of every distance and speed
  float fuelFlow = 0;  // [fuel unit per hour]
};

// What the nav log adds to the flight log's route.
struct NavLogPlan {
  // The route's positions in flying order: point 0 the departure, point k + 1 the end of
  // leg k, the alternate's last when the log has its leg.
  std::vector<Position> points;
  // The wind of every leg in flying order [from deg true, knots], the alternate's last; a
  // leg beyond the vector's end is calm. The flight log was computed with the same winds.
  std::vector<Wind> winds;
  // Per point of `points`: the slaved variation of the VOR there [deg, east positive];
  // none where the point is no VOR or its variation is not known.
  std::vector<std::optional<float>> vorVariationEast;
  float departureElevation = 0;         // [ft MSL]
  float destinationElevation = 0;       // [ft MSL]
  std::optional<int> altitude;          // [ft MSL] the cruising altitude of every leg
  std::optional<int> departure;         // [minutes after 00:00] 0 to 1439, the time off blocks
  std::optional<float> fuelOnBoard;     // [fuel quantity unit]
  float taxiFuel = 0;                   // [fuel quantity unit] burnt before the first leg
  float reserveMinutes = 30;            // [minutes] at the cruise fuel flow
  std::optional<ClimbProfile> climb;    // from the departure's elevation to `altitude`
  std::optional<ClimbProfile> descent;  // from `altitude` to the destination's elevation
};

// The cruising altitude rule of a leg: above 3,000 ft over the higher of the departure and
// destination elevations, a magnetic course of 000 to 179 wants odd thousands + 500 ft,
// 180 to 359 even thousands + 500 ft.
enum class AltitudeRule {
  NotApplied,  // no altitude, or below the height the rule starts at
  Fits,        // the altitude is the one the course wants
  WantsOdd,    // it does not fit: the course wants odd thousands + 500
  WantsEven,   // it does not fit: the course wants even thousands + 500
};

// The course-selector setting for a VOR at one end of a leg.
struct VorSetting {
  bool from = true;  // true: FROM the VOR the leg starts at; false: TO the one it ends at
  size_t point = 0;  // index into NavLogPlan::points of that VOR
  Course course;     // [deg magnetic of the VOR's slaved variation] 0 to 359
};

struct NavLogLeg {
  const LogLeg* log = nullptr;  // the flight log's leg: its point, end kind and figures
  Wind wind;                    // [from deg true, knots]
  Course trueCourse;            // [deg true] 0 to 359 (the log's 360 is 0)
  int windCorrection = 0;       // [deg] + right, - left: the log's drift, whole, other side
  Course trueHeading;           // [deg true] 0 to 359
  float variationEast = 0;      // [deg, east positive] the variation the log applied
  Course magneticCourse;        // [deg magnetic] 0 to 359 (the log's 360 is 0)
  Course magneticHeading;       // [deg magnetic] 0 to 359
  std::optional<VorSetting> vor;
  std::optional<int> altitude;  // [ft MSL]
  AltitudeRule altitudeRule = AltitudeRule::NotApplied;
  float distance = 0;                  // [distance unit] the log's leg distance
  float remainingDistance = 0;         // [distance unit] to the destination (the alternate's leg:
                                       // to the alternate)
  float groundSpeed = 0;               // [speed unit] the log's, at cruise
  float time = 0;                      // [minutes] climb, cruise and descent parts together
  float totalTime = 0;                 // [minutes] from the first leg's start
  std::optional<int> eta;              // [minutes after 00:00] 0 to 1439, whole minutes
  float fuel = 0;                      // [fuel quantity unit] climb, cruise and descent parts
  std::optional<float> remainingFuel;  // [fuel quantity unit] on board at the leg's end
  bool firstBelowReserve = false;      // the first leg whose remaining fuel is below reserve
};

// A top of climb or of descent, as a line of its own between the legs.
struct NavLogTop {
  size_t beforeLeg = 0;                // the index of the leg it lies in; its line comes first
  float fromDeparture = 0;             // [distance unit] along the route
  float toDestination = 0;             // [distance unit]
  float groundSpeed = 0;               // [speed unit] in the climb or the descent
  float time = 0;                      // [minutes] of the climb or the descent
  float fuel = 0;                      // [fuel quantity unit] of the climb or the descent
  float totalTime = 0;                 // [minutes] from the first leg's start to the top
  std::optional<int> eta;              // [minutes after 00:00]
  std::optional<float> remainingFuel;  // [fuel quantity unit]
};

// Taxi + trip + alternate + reserve = required, against the fuel on board.
struct FuelBlock {
  float taxi = 0;                // [fuel quantity unit]
  float trip = 0;                // [fuel quantity unit] the legs to the destination
  float alternate = 0;           // [fuel quantity unit] the alternate's leg
  float reserve = 0;             // [fuel quantity unit] the reserve minutes at the cruise flow
  float required = 0;            // [fuel quantity unit]
  std::optional<float> onBoard;  // [fuel quantity unit]
  std::optional<float> margin;   // [fuel quantity unit] on board less required
  bool belowReserve = false;     // on board is less than required
  // A leg's ground speed is not positive (a head wind at or above the airspeed): the leg
  // takes no time and no fuel in the log's figures, so no fuel it needs is known. The
  // margin is then none, no reserve is checked, and no fuel remaining is given from that
  // leg on.
  bool cannotBeFlown = false;
};

struct NavLog {
  std::vector<NavLogLeg> legs;  // the log's legs in order, the alternate's last
  std::optional<NavLogTop> topOfClimb;
  std::optional<NavLogTop> topOfDescent;
  // Climb and descent together are longer than the legs to the destination: the legs are
  // then flown at cruise throughout, as the flight log has them.
  bool altitudeUnreachable = false;
  float climbDistance = 0;    // [distance unit] what the climb would take, 0 without one
  float descentDistance = 0;  // [distance unit]
  float routeDistance = 0;    // [distance unit] the legs to the destination
  // The legs (indices into `legs`) whose ground speed is not positive, in flying order.
  std::vector<size_t> unflyableLegs;
  FuelBlock fuel;
};

// A course brought into 0 to 359 [deg].
Course Course360(int degrees);

// The wind correction [deg, + right] of a drift [deg] to `side` ('L', 'R' or ' '): the
// drift rounded to a whole degree (a half away from zero, as the log prints it), to the
// other side.
int WindCorrection(float drift, char side);

// The rule for `altitude` [ft MSL] on a leg of magnetic course `course` [0 to 359], where
// `highestElevation` [ft MSL] is the higher of the departure's and destination's.
AltitudeRule CruisingAltitudeRule(int altitude, Course course, float highestElevation);

// How far `point` lies from the nearest leg of `route` (positions in flying order) [nm], on
// a plane around each leg (a minute of latitude a nautical mile, longitude minutes shrunk by
// the cosine of the leg's mean latitude): close enough for the few miles a sketch shows
// around a route. Infinite for a route without a point.
double MilesFromRoute(const GeoPosition& point, const std::vector<GeoPosition>& route);

// The nav log of `log`, which ComputeFlightLog made for the route of `plan.points` and
// `plan.winds` with `aircraft`.
NavLog ComputeNavLog(const FlightLogData& log, const NavLogAircraft& aircraft,
                     const NavLogPlan& plan);

}  // namespace skyplot
