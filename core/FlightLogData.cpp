/*
 * Turns a route into log legs: each point and the one after it become a LegInput, ComputeLegValues
 * works it out, and the result is stored with the wind texts of the leg's end point. One LegTotals
 * runs through the whole loop, so the legs must be taken in flying order; each LogLeg keeps a copy
 * of the totals as they stood after it.
 */
#include "core/FlightLogData.h"

#include "core/Units.h"
#include "core/Wind.h"

namespace skyplot {

VariationSource ChartVariation(const MagVarTable& table) {
  return [&table](const Position& at) { return VariationAt(table, at); };
}

FlightLogData ComputeFlightLog(const Route& route, const ActiveAircraft& aircraft,
                               const VariationSource& variation) {
  FlightLogData log;
  const int n = route.destinationIndex;
  const bool alternate = route.alternateRecord > 0 && n < kRouteCapacity;
  // Leg k runs from point k to k + 1: with n = 3 the legs are 0 to 2, and an alternate adds leg 3.
  const int lastLeg = alternate ? n : n - 1;
  const Speed trueAirspeed{static_cast<float>(aircraft.trueAirspeed), aircraft.LegSpeedUnit()};
  LegTotals totals;
  log.legs.reserve(static_cast<size_t>(lastLeg < 0 ? 0 : lastLeg + 1));
  for (int k = 0; k <= lastLeg && k < kRouteCapacity; ++k) {
    const RoutePoint& to = route.points[static_cast<size_t>(k) + 1];
    LegInput input;
    input.from = route.points[static_cast<size_t>(k)].position;
    input.to = to.position;
    input.wind = to.wind;
    input.trueAirspeed = trueAirspeed;
    input.fuelFlow = aircraft.fuelFlow;
    input.withoutEnRoutePoints = n < 2;

    LogLeg& leg = log.legs.emplace_back();
    leg.to = static_cast<int16_t>(k + 1);
    leg.end = k == n - 1 ? LegEnd::Destination : k == n ? LegEnd::Alternate : LegEnd::EnRoute;
    leg.values = ComputeLegValues(variation(input.from), input, totals);
    leg.totals = totals;
    leg.windDirection = WindDirectionText(to.wind);
    leg.windSpeed = WindSpeedText(to.wind);
    if (leg.end == LegEnd::Destination) {
      log.estimatedTimeEnRoute = leg.values.hoursText + ":" + leg.values.minutesText;
    }
  }
  log.totals = totals;
  return log;
}

}  // namespace skyplot
