/*
 * Formats a route point and its leg as three lines of log text (name, latitude, longitude), and a
 * departure point as three lines of its own. LegTexts makes the leg's fields one by one for
 * LegNameText, LegLatitudeLine and LegLongitudeLine to join later, while LegLines writes whole
 * lines through a fixed buffer. Both ways share one set of templates and must supply the fields in
 * template order, so a change to a template's fields has to reach both.
 */
#include "text/FlightLogText.h"

#include <cstring>

#include "core/Error.h"
#include "core/Units.h"
#include "text/OutputTemplate.h"

namespace skyplot {
namespace {

struct LogTemplates {
  OutputTemplate departureName{
      R"(     \  \ \              \ ELEV \  \ RUNWAYS \               \ )"};
  OutputTemplate departureLat{R"(     N \     \     TOWER \    \ UNICOM \    \ ATIS \    \   )"};
  // The W field starts one column before the N field and is one wider, 8 against 7, so both end in
  // column 14.
  OutputTemplate departureLon{R"(     W\      \)"};
  OutputTemplate legName{R"(     \              \ \  \ )"};
  OutputTemplate legLat{
      R"(     N \       \   \ \mag  ##,###\\  ###mins ##,###.#\  \     \ \t/\ \kts)"};
  OutputTemplate legLon{
      R"(     W\        \   \ \true ##,###\\   \\:\\  ##,###.#\  \  ###\   \/##deg\\)"};
};

// Built on the first call and kept until the program ends, so references to the templates stay
// valid between calls.
const LogTemplates& Templates() {
  static const LogTemplates templates;
  return templates;
}

// The fields of the two numeric lines, in template order.
enum LatitudeField : size_t {
  kLatitude,
  kMagneticCourse,
  kLegDistance,
  kLatDistanceUnit,
  kLegTime,
  kLegFuel,
  kLatFuelUnit,
  kWindDirection,
  kWindSpeed
};
// Each value is the index FieldText takes, so an entry moved here without its template field gives
// a value the wrong width, or raises TypeMismatch where a text meets a numeric field.
enum LongitudeField : size_t {
  kLongitude,
  kTrueCourse,
  kTotalDistance,
  kLonDistanceUnit,
  kHours,
  kMinutes,
  kTotalFuel,
  kLonFuelUnit,
  kGroundSpeed,
  kSpeedUnit,
  kDrift,
  kDriftSide
};

}  // namespace

LogLegTexts LegTexts(const RoutePoint& to, const ActiveAircraft& aircraft, const LogLeg& leg) {
  const LogTemplates& t = Templates();
  const RouteLeg& v = leg.values;
  constexpr NumberKind kSingle = NumberKind::Single;
  LogLegTexts x;
  x.name = t.legName.FieldText(0, to.name);
  x.ident = t.legName.FieldText(1, to.ident);
  x.latitude = t.legLat.FieldText(kLatitude, to.latText);
  x.magneticCourse = t.legLat.FieldText(kMagneticCourse, v.magneticCourseText);
  x.legDistance = t.legLat.FieldText(kLegDistance, v.distance, kSingle);
  // The unit the leg arithmetic used: statute miles with mph, nautical miles with knots and
  // for an aircraft entry without a speed unit.
  x.distanceUnit = t.legLat.FieldText(kLatDistanceUnit, DistanceUnitText(aircraft.LegSpeedUnit()));
  x.legTime = t.legLat.FieldText(kLegTime, v.legTime, kSingle);
  // One decimal, rounded: 9.07 gives 9.1, padded on the left to eight characters.
  x.legFuel = t.legLat.FieldText(kLegFuel, v.legFuel, kSingle);
  x.fuelUnit = t.legLat.FieldText(kLatFuelUnit, FuelQuantityText(aircraft.fuelUnit));
  x.windDirection = t.legLat.FieldText(kWindDirection, leg.windDirection);
  x.windSpeed = t.legLat.FieldText(kWindSpeed, leg.windSpeed);
  x.longitude = t.legLon.FieldText(kLongitude, to.lonText);
  x.trueCourse = t.legLon.FieldText(kTrueCourse, v.trueCourseText);
  x.totalDistance = t.legLon.FieldText(kTotalDistance, v.totalDistance, kSingle);
  x.hours = t.legLon.FieldText(kHours, v.hoursText);
  x.minutes = t.legLon.FieldText(kMinutes, v.minutesText);
  x.totalFuel = t.legLon.FieldText(kTotalFuel, leg.totals.fuel, kSingle);
  x.groundSpeed = t.legLon.FieldText(kGroundSpeed, v.groundSpeed, kSingle);
  x.speedUnit = t.legLon.FieldText(kSpeedUnit, SpeedUnitText(aircraft.speedUnit));
  x.drift = t.legLon.FieldText(kDrift, v.drift, kSingle);
  // driftSide is a single character with no terminator, so the view is given its length of 1.
  x.driftSide = t.legLon.FieldText(kDriftSide, std::string_view(&v.driftSide, 1));
  return x;
}

std::string LegNameText(const LogLegTexts& x) {
  return Templates().legName.Fill({x.name, x.ident});
}

std::string LegLatitudeLine(const LogLegTexts& x) {
  return Templates().legLat.Fill({x.latitude, x.magneticCourse, x.legDistance, x.distanceUnit,
                                  x.legTime, x.legFuel, x.fuelUnit, x.windDirection, x.windSpeed});
}

std::string LegLongitudeLine(const LogLegTexts& x) {
  // The distance and fuel units were formatted for the latitude line; they fit here because both
  // templates give them two and four characters.
  return Templates().legLon.Fill({x.longitude, x.trueCourse, x.totalDistance, x.distanceUnit,
                                  x.hours, x.minutes, x.totalFuel, x.fuelUnit, x.groundSpeed,
                                  x.speedUnit, x.drift, x.driftSide});
}

namespace {

// A line of `t` built in place: Text and Number write a field and the literal after it.
class LineBuilder {
 public:
  // Literal(0) is the text before the first field, so Literal(n + 1) is the text after field n.
  explicit LineBuilder(const OutputTemplate& t) : t_(t) { Put(t.Literal(0)); }
  LineBuilder& Text(std::string_view text) {
    size_ += t_.WriteField(line_ + size_, sizeof line_ - size_, next_, text);
    return Literal();
  }
  LineBuilder& Number(double value) {
    size_ += t_.WriteField(line_ + size_, sizeof line_ - size_, next_, value, NumberKind::Single);
    return Literal();
  }
  void Into(std::string& text) const { text.assign(line_, size_); }

 private:
  LineBuilder& Literal() {
    Put(t_.Literal(++next_));
    return *this;
  }
  void Put(std::string_view text) {
    // Compared with the room left before anything is copied: with 158 characters written, a
    // three-character literal does not fit in the remaining two.
    if (text.size() > sizeof line_ - size_)
      Fail(ErrorCode::IllegalFunctionCall, "log line too long");
    std::memcpy(line_ + size_, text.data(), text.size());
    size_ += text.size();
  }
  const OutputTemplate& t_;
  char line_[160];  // the longest line is 76 characters, a field past its columns a few more
  size_t size_ = 0;
  size_t next_ = 0;
};

}  // namespace

LogLegLines LegLines(const RoutePoint& to, const ActiveAircraft& aircraft, const LogLeg& leg) {
  LogLegLines lines;
  LegLines(to, aircraft, leg, lines);
  return lines;
}

// Replaces the old contents of `lines`, so a caller can pass the same object for leg after leg.
void LegLines(const RoutePoint& to, const ActiveAircraft& aircraft, const LogLeg& leg,
              LogLegLines& lines) {
  const LogTemplates& t = Templates();
  const RouteLeg& v = leg.values;
  const std::string_view distanceUnit = DistanceUnitText(aircraft.LegSpeedUnit());
  const std::string_view fuelUnit = FuelQuantityText(aircraft.fuelUnit);
  LineBuilder(t.legName).Text(to.name).Text(to.ident).Into(lines.name);
  LineBuilder(t.legLat)
      .Text(to.latText)
      .Text(v.magneticCourseText)
      .Number(v.distance)
      .Text(distanceUnit)
      .Number(v.legTime)
      .Number(v.legFuel)
      .Text(fuelUnit)
      .Text(leg.windDirection)
      .Text(leg.windSpeed)
      .Into(lines.latitude);
  // The calls must follow LongitudeField entry for entry, since each one takes the next field.
  // Total fuel comes from leg.totals, the other numbers from leg.values.
  LineBuilder(t.legLon)
      .Text(to.lonText)
      .Text(v.trueCourseText)
      .Number(v.totalDistance)
      .Text(distanceUnit)
      .Text(v.hoursText)
      .Text(v.minutesText)
      .Number(leg.totals.fuel)
      .Text(fuelUnit)
      .Number(v.groundSpeed)
      .Text(SpeedUnitText(aircraft.speedUnit))
      .Number(v.drift)
      .Text(std::string_view(&v.driftSide, 1))
      .Into(lines.longitude);
}

// Each list follows its template's field order, which puts the ident before the name, the reverse
// of the leg's name line.
std::array<std::string, 3> DepartureLines(const RoutePoint& p) {
  const LogTemplates& t = Templates();
  using V = PrintValue;
  return {t.departureName.Format(
              {V::Text(p.ident), V::Text(p.name), V::Text(p.freqOrElevation), V::Text(p.runways)}),
          t.departureLat.Format(
              {V::Text(p.latText), V::Text(p.tower), V::Text(p.unicom), V::Text(p.atis)}),
          t.departureLon.Format({V::Text(p.lonText)})};
}

}  // namespace skyplot
