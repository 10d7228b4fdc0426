// The flight log as data: every leg of a route worked out in order, with the values and
// texts its lines show, the running totals and the estimated time en route. Nothing here
// writes anything; the planner lays the result out on the screen and paper
// (flightplan/FlightLog.h), and a command without a terminal can lay out the same result.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/ActiveAircraft.h"
#include "core/ComputeLeg.h"
#include "core/Position.h"
#include "core/Route.h"
#include "core/Vartn.h"

namespace skyplot {

// Where a leg's magnetic variation comes from: the variation [deg, west positive] at the
// leg's first point.
using VariationSource = std::function<float(const Position& at)>;

// The variation the leg asks of the table (VariationAt): the program's chart, or the
// magnetic model when the table carries a model year. `table` must outlive the source.
VariationSource ChartVariation(const MagVarTable& table);

// Where a leg ends, which decides the lines the log gives it.
enum class LegEnd {
  EnRoute,      // at an en-route waypoint
  Destination,  // at the destination, point n (also the only leg of a direct route)
  Alternate,    // at the alternate, point n + 1
};

struct LogLeg {
  int16_t to = 1;  // the route point the leg ends at; it starts at to - 1
  LegEnd end = LegEnd::EnRoute;
  RouteLeg values;   // courses, distances, time, fuel, wind triangle, hours and minutes texts
  LegTotals totals;  // the running totals after this leg
  std::string windDirection;  // the wind of point `to` as typed: from "DDD" [deg true]
  std::string windSpeed;      // "SSS" [knots]
};

struct FlightLogData {
  std::vector<LogLeg> legs;  // in flying order: n legs, and the alternate's after them
  LegTotals totals;          // after the last leg, the alternate's included
  // "hh:mm" of the time total at the destination (the alternate's leg not counted): the
  // hours text (a blank before a single digit), ":" and the minutes text.
  std::string estimatedTimeEnRoute;
};

// The log of `route` (destination at route.destinationIndex, an alternate after it when
// route.alternateRecord > 0 and there is a point for it) for `aircraft`: its true airspeed
// [speedUnit] and fuel flow [fuelUnit], the speed unit deciding the distance unit. The
// totals start at 0. ComputeLeg's sums (ComputeLegValues) run once per leg, in order.
FlightLogData ComputeFlightLog(const Route& route, const ActiveAircraft& aircraft,
                               const VariationSource& variation);

}  // namespace skyplot
