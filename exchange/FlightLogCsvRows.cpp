/*
 * Turns each computed leg into one csv row by taking its texts from LegTexts and joining those
 * that share a column.
 */
#include "exchange/FlightLogCsvRows.h"

#include "text/FlightLogText.h"

namespace skyplot {

std::vector<FlightLogCsvRow> FlightLogCsvRows(const Route& route, const ActiveAircraft& aircraft,
                                              const FlightLogData& log) {
  std::vector<FlightLogCsvRow> rows;
  rows.reserve(log.legs.size());
  for (const LogLeg& leg : log.legs) {
    const LogLegTexts t = LegTexts(route.points[static_cast<size_t>(leg.to)], aircraft, leg);
    // The values fill FlightLogCsvRow by position. All are strings, so a swapped pair would still
    // compile.
    rows.push_back({t.name + " " + t.ident, t.latitude, t.longitude, t.magneticCourse, t.trueCourse,
                    t.legDistance, t.totalDistance, t.legTime, t.hours + ":" + t.minutes, t.legFuel,
                    t.totalFuel, t.windDirection + "/" + t.windSpeed, t.groundSpeed,
                    t.drift + t.driftSide});
  }
  return rows;
}

}  // namespace skyplot
