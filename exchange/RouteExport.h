// A planned route as plain values, and its writers for the devices and programs a pilot
// loads a route into: GPX 1.1, the Garmin flight-plan XML (.fpl) and NMEA 0183 waypoint and
// route sentences. Every writer returns the whole file as bytes; writing it to disk (whole,
// then renamed) is the caller's.
//
// What goes where. The route proper is the departure, the en-route waypoints and the
// destination in flying order; the alternate, when there is one, is written as a waypoint
// (GPX `wpt`, an FPL table entry, a $GPWPL) but is not part of the route, so that a device
// that flies the route ends it at the destination.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/Route.h"
#include "stores/FacilityLayout.h"

namespace skyplot {

// What a point is, as a device's database knows facilities. Decided from the record:
// - an airport record is an Airport;
// - a waypoint whose whole Freq field is a number is a radio aid when it lies in a band:
//   108.0 to 117.95 (MHz) a Vor, 190 to 1750 (kHz) an Ndb;
// - a waypoint whose Freq text begins with "INT" (INT, INTX, INTXN) is an Intersection;
// - any other waypoint (a reporting point "VRP", a frequency outside both bands, a blank
//   field) is a UserWaypoint.
enum class PointKind { Airport, Vor, Ndb, Intersection, UserWaypoint };

// The kind's word in GPX `type` and FPL `type`: "AIRPORT", "VOR", "NDB", "INT",
// "USER WAYPOINT".
const char* PointKindWord(PointKind kind);
// The rule above, for a record of `facility` whose Freq field is `freq` (ignored for an
// airport).
PointKind KindOfFacility(FacilityKind facility, std::string_view freq);

// One point of the route. The texts are the record's bytes (code page 437) with trailing
// blanks removed; the writers turn them into what their format allows.
struct ExportPoint {
  std::string ident;  // Ident, 2 to 4 characters as stored
  std::string name;   // Name, the facility name
  std::string state;  // State, two letters
  FacilityKind facility = FacilityKind::Waypoint;
  PointKind kind = PointKind::UserWaypoint;
  int16_t record = 0;     // record number in its file; 0 for a point not from a file
  std::string latText;    // Lat as stored, DD-MM.T [north]
  std::string lonText;    // Lon as stored, DDD-MM.T [west]
  double latitude = 0;    // [deg], north positive, -90 to 90
  double longitude = 0;   // [deg], west negative, -180 to 180
  std::string frequency;  // a waypoint's Freq (frequency or description); an airport's
                          // tower frequency, else its UNICOM; empty when none
  // The identifier devices' databases know the facility by, where it differs from the
  // record's: an airport's ICAO code from the facility database (KBFI for BFI); else empty.
  std::string deviceIdent;
};

// The point's identifiers taken from its imported details: an airport's ICAO code as the
// device identifier, when the details are the record's own (their identifier the record's).
void SetDeviceIdent(ExportPoint& point, std::string_view detailsIdent, std::string_view icao);

// The route: departure, en-route waypoints, destination, then the alternate apart.
struct ExportRoute {
  std::vector<ExportPoint> points;
  std::optional<ExportPoint> alternate;
};

// A point from one record as stored (43 bytes for a waypoint, 67 for an airport; a shorter
// buffer reads as blanks beyond its end). The position is degrees plus minutes / 60 read
// from the texts the way the planner reads them (a field of spaces is 0); `problem` says
// why there is no point: a position beyond the pole or the antimeridian (minutes above 59
// are stored as typed), or a degree text that is no number.
struct PointReading {
  std::optional<ExportPoint> point;
  std::string problem;
};
PointReading PointFromRecord(FacilityKind facility, std::string_view record, int16_t recordNumber);
// The same of a route point made from a record of `facility` (stores/RecordPoint.h): the
// record is read there, once.
PointReading ExportPointOf(FacilityKind facility, const RoutePoint& point);

// Decimal degrees as the writers print them: six decimals (a tenth of a minute is 0.00167
// deg, so a reader recovers it exactly), "." whatever the locale, "-" for south and west.
std::string DegreesText(double degrees);

// The identifiers the FPL and NMEA writers give the points of `route` (the route's points
// in order, then the alternate): the device identifier where there is one, else the record's,
// capitals and digits only (letters raised, anything else
// dropped, "WPT" when nothing is left), at most 6 characters, unique among the route's
// facilities. The same facility (same file and record; for a point not from a file the same
// identifier, kind and position) keeps one identifier wherever it appears. A later facility
// whose identifier is taken gets the lowest free number appended (ABQ, ABQ2, ...) and is
// `renamed`: a device cannot find it in its database under that name, so the FPL lists it
// as a USER WAYPOINT at the stored position. Airports, VORs, NDBs and intersections claim
// their identifiers before user waypoints do, so a reporting point named like the
// destination airport is the one renamed.
struct DeviceIdent {
  std::string ident;
  bool renamed = false;
};
std::vector<DeviceIdent> DeviceIdents(const ExportRoute& route);

// GPX 1.1: every facility of the route and the alternate a `wpt` (a facility the route
// passes twice once), then one `rte` of `rtept`s in flying order, named "DEP-DEST".
// name = identifier, cmt = frequency (when any), desc = facility name, type = the kind's
// word.
std::string WriteGpx(const ExportRoute& route);

// The flight-plan XML: a `waypoint-table` of one entry per facility (identifier, type,
// empty country code, lat, lon, comment: name and frequency, at most 25 characters) and a
// `route` whose `route-point`s name the table's entries in flying order.
std::string WriteFpl(const ExportRoute& route);

// NMEA 0183: one $GPWPL per facility (latitude ddmm.mm, longitude dddmm.mm, identifier),
// then the route as $GPRTE sentences ("c", the complete route), as many as it takes to keep
// each within 82 characters counting "$" and CR LF. Every sentence ends *hh CR LF, hh the
// exclusive-or of the bytes between "$" and "*" in two capital hex digits.
std::string WriteNmea(const ExportRoute& route);

}  // namespace skyplot
