#include "exchange/FlightLogCsvRows.h"

#include <cmath>
#include <cstdio>
#include <string>
#include <string_view>

#include "core/Numbers.h"
#include "text/Blanks.h"
#include "text/OutputTemplate.h"

namespace skyplot {
namespace {

// Fields as the printed log's, rounded the same way, but wide enough for any value a leg
// takes: the text without the field's padding (and without the overflow mark of a value too
// wide even for them, followed by every digit).
std::string Plain(const OutputTemplate& field, float value) {
  const std::string text = field.FieldText(0, static_cast<double>(value), NumberKind::Single);
  std::string_view plain = WithoutBlanks(text);
  if (plain.starts_with('%')) plain = WithoutBlanks(plain.substr(1));
  return std::string(plain);
}

const OutputTemplate& WholeNumber() {
  static const OutputTemplate field("#################");
  return field;
}

const OutputTemplate& Tenths() {
  static const OutputTemplate field("###############.#");
  return field;
}

// "H:MM" of a whole number of minutes, every digit of the hours.
std::string HoursAndMinutes(long double minutes) {
  if (!(minutes >= 0) || !std::isfinite(minutes)) minutes = 0;
  const long double hours = std::floor(minutes / 60);
  char text[64];
  std::snprintf(text, sizeof text, "%.0Lf:%02d", hours, static_cast<int>(minutes - hours * 60));
  return text;
}

std::string WholeMinutes(long double minutes) {
  char text[64];
  std::snprintf(text, sizeof text, "%.0Lf", minutes);
  return text;
}

std::string Trimmed(std::string_view text) {
  return std::string(WithoutBlanks(text));
}

}  // namespace

std::vector<FlightLogCsvRow> FlightLogCsvRows(const Route& route, const ActiveAircraft&,
                                              const FlightLogData& log) {
  std::vector<FlightLogCsvRow> rows;
  rows.reserve(log.legs.size());
  for (const LogLeg& leg : log.legs) {
    const RoutePoint& to = route.points[static_cast<size_t>(leg.to)];
    const RouteLeg& v = leg.values;
    FlightLogCsvRow r;
    r.point = Trimmed(Trimmed(to.name) + " " + Trimmed(to.ident));
    r.latitude = Trimmed(to.latText);
    r.longitude = Trimmed(to.lonText);
    r.magneticCourse = Trimmed(v.magneticCourseText);
    r.trueCourse = Trimmed(v.trueCourseText);
    r.legDistance = Plain(WholeNumber(), v.distance);
    r.totalDistance = Plain(WholeNumber(), v.totalDistance);
    // The leg's printed minutes; the total as its printed hours and minutes are made.
    r.legMinutes = Plain(WholeNumber(), v.legTime);
    r.legTime = HoursAndMinutes(std::strtold(r.legMinutes.c_str(), nullptr));
    long double total = RoundHalfEven(leg.totals.time);
    if (!(total >= 0) || !std::isfinite(total)) total = 0;  // as the printed total
    r.totalMinutes = WholeMinutes(total);
    r.totalTime = HoursAndMinutes(total);
    r.legFuel = Plain(Tenths(), v.legFuel);
    r.totalFuel = Plain(Tenths(), leg.totals.fuel);
    r.wind = Trimmed(leg.windDirection) + "/" + Trimmed(leg.windSpeed);
    r.groundSpeed = Plain(WholeNumber(), v.groundSpeed);
    r.drift = Plain(WholeNumber(), v.drift);
    if (v.driftSide == 'L' || v.driftSide == 'R') r.driftSide = std::string(1, v.driftSide);
    rows.push_back(std::move(r));
  }
  return rows;
}

}  // namespace skyplot
