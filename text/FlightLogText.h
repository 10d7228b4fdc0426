// The flight log's lines that carry values, laid out by the log's templates, and each leg's
// field texts exactly as those lines show them: the planner prints the lines from them (the
// csv export takes the same values without the fields' padding: exchange/FlightLogCsvRows.h).
#pragma once

#include <array>
#include <string>

#include "core/ActiveAircraft.h"
#include "core/FlightLogData.h"
#include "core/Route.h"

namespace skyplot {

// One leg's fields, each exactly its template field's text: string fields cut or padded
// with blanks to their width, numbers rounded half away from zero and right-aligned, a
// number too wide for its field with "%" in front (and wider than the field).
struct LogLegTexts {
  // The name line "     \              \ \  \ " (the point's frequency or message follows
  // it as plain text, except after an airport line).
  std::string name;   // 16
  std::string ident;  // 4
  // "     N \       \   \ \mag  ##,###\\  ###mins ##,###.#\  \     \ \t/\ \kts"
  std::string latitude;        // 9: the DD-MM.T text [north] and blanks
  std::string magneticCourse;  // 3 [deg magnetic]
  std::string legDistance;     // "##,###" [distance unit]
  std::string distanceUnit;    // 2: "nm" or "sm"
  std::string legTime;         // "###" [minutes]
  std::string legFuel;         // "##,###.#" [fuel quantity unit]
  std::string fuelUnit;        // 4: "gals" or "lbs "
  std::string windDirection;   // 3: from [deg true], as typed
  std::string windSpeed;       // 3 [knots], as typed
  // "     W\        \   \ \true ##,###\\   \\:\\  ##,###.#\  \  ###\   \/##deg\\"
  std::string longitude;      // 10: the DDD-MM.T text [west] and blanks
  std::string trueCourse;     // 3 [deg true]
  std::string totalDistance;  // "##,###" [distance unit]
  std::string hours;          // 2: of the time total, a blank before a single digit
  std::string minutes;        // 2: of the time total
  std::string totalFuel;      // "##,###.#" [fuel quantity unit]
  std::string groundSpeed;    // "###" [speed unit]
  std::string speedUnit;      // 5: "knots" or "mph  "
  std::string drift;          // "##" [deg]
  std::string driftSide;      // 2: "L ", "R " or blanks
};

// The texts of `leg`, which ends at route point `to`, flown by `aircraft`.
LogLegTexts LegTexts(const RoutePoint& to, const ActiveAircraft& aircraft, const LogLeg& leg);

// The leg's lines from its texts, without a line end.
std::string LegNameText(const LogLegTexts& texts);  // the name line up to the frequency
std::string LegLatitudeLine(const LogLegTexts& texts);
std::string LegLongitudeLine(const LogLegTexts& texts);

// The same three lines built field by field, without a text per field: what the log writes.
struct LogLegLines {
  std::string name;  // LegNameText
  std::string latitude;
  std::string longitude;
};
LogLegLines LegLines(const RoutePoint& to, const ActiveAircraft& aircraft, const LogLeg& leg);
// The same into `lines`, whose texts keep their room from one leg to the next.
void LegLines(const RoutePoint& to, const ActiveAircraft& aircraft, const LogLeg& leg,
              LogLegLines& lines);

// The departure block: identifier, name, elevation and runways; latitude, tower, UNICOM
// and ATIS; longitude.
std::array<std::string, 3> DepartureLines(const RoutePoint& departure);

}  // namespace skyplot
