/*
 * Turns a facility record's text fields into the values a route point holds. RoutePointOfRecord
 * builds a new point through StoreRoutePoint, which can also overwrite a point already in use,
 * while PositionOfRecord reads the coordinates alone.
 */
#include "stores/RecordPoint.h"

#include <string>

namespace skyplot {

void StoreRoutePoint(RoutePoint& point, const FacilityRecord& record) {
  auto field = [&](int f, size_t width) {
    std::string text(record.Field(f));
    text.resize(width, ' ');
    return text;
  };
  using F = AirportRecord::Field;
  // The airport field numbers serve both kinds here, so the first five fields must keep the same
  // numbers in waypoint and airport records.
  point.name = field(F::Name, RoutePoint::kNameWidth);
  point.state = field(F::State, RoutePoint::kStateWidth);
  point.ident = field(F::Ident, RoutePoint::kIdentWidth);
  SetPointPosition(point, field(F::Lat, RoutePoint::kLatWidth),
                   field(F::Lon, RoutePoint::kLonWidth));
  // The fifth field at its own width: a waypoint's 6 characters of frequency or message, an
  // airport's 4 of elevation, so that " MSL" follows the elevation's own field.
  point.freqOrElevation = std::string(record.Field(F::Elevation));
  if (record.Kind() == FacilityKind::Airport) {
    point.runways = field(F::Runways, RoutePoint::kRunwaysWidth);
    point.unicom = field(F::Unicom, RoutePoint::kRadioWidth);
    point.tower = field(F::Tower, RoutePoint::kRadioWidth);
    point.atis = field(F::Atis, RoutePoint::kRadioWidth);
  } else {
    // A reused point may still hold an airport's runways and frequencies, which would otherwise
    // stay with the waypoint.
    point.runways.clear();
    point.unicom.clear();
    point.tower.clear();
    point.atis.clear();
  }
}

RoutePoint RoutePointOfRecord(const FacilityRecord& record, int16_t recordNumber) {
  RoutePoint point;
  StoreRoutePoint(point, record);
  point.recordNumber = recordNumber;
  return point;
}

Position PositionOfRecord(const FacilityRecord& record) {
  return PositionOfTexts(record.Field(WaypointRecord::Lat), record.Field(WaypointRecord::Lon));
}

}  // namespace skyplot
