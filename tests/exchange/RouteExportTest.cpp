/*
 * Takes routes from stored record bytes through to finished GPX, FPL and NMEA text, and checks
 * what each step keeps. The first tests cover single steps: a record read into a point, degrees
 * printed as text, identifiers fitted to a device. The later ones write the whole Portland to
 * Seattle route and read it back by other means: gpsbabel for GPX and NMEA, pugixml for FPL, and a
 * small sentence parser defined here for the NMEA route. Positions are compared with one table of
 * stored texts, in whole tenths of a minute, so the rounding of decimals doesn't matter.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <pugixml.hpp>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "exchange/RouteExport.h"
#include "tests/exchange/ExchangeTestSupport.h"
#include "tests/exchange/RouteFixtures.h"
#include "tests/support/FileTestSupport.h"

namespace skyplot {
namespace {

using testing::AirportRecordBytes;
using testing::ParseCsv;
using testing::PortlandSeattleRoute;
using testing::RunGpsbabel;
using testing::TenthsOfText;
using testing::WaypointRecordBytes;

// What every writer must carry over for each point, from the records as stored.
struct Expected {
  // Differs from the stored identifier where that can't be used as it is: "RD&" loses its sign and
  // becomes "RD", and the first of the two "SEA" points becomes "SEA2".
  std::string deviceIdent;  // for FPL and NMEA
  std::string type;         // FPL type
  // Degrees, a dash, then minutes with tenths. Longitude counts west as positive here, so
  // "122-36.0" stands for -122.6 degrees.
  std::string lat, lon;     // as stored
};
// Row i belongs to point i of PortlandSeattleRoute, and the tests pair them by index alone. A
// point added, removed or moved in the fixture needs the same change here.
const std::vector<Expected> kExpectedRoute = {
    {"PDX", "AIRPORT", "45-35.3", "122-36.0"},
    {"BTG", "VOR", "45-45.0", "122-35.5"},
    {"RD", "NDB", "46-09.4", "122-54.1"},
    {"ELMR", "INT", "46-30.0", "122-40.0"},
    // The reporting point yields the name to the airport.
    {"SEA2", "USER WAYPOINT", "47-00.0", "122-20.0"},
    {"SEA", "AIRPORT", "47-26.9", "122-18.5"},
};

// The columns of a csv header by name; a test failure for a missing one.
class Columns {
 public:
  explicit Columns(std::vector<std::string> header) : header_(std::move(header)) {}
  size_t operator[](const std::string& name) const {
    for (size_t i = 0; i < header_.size(); ++i) {
      if (header_[i] == name) return i;
    }
    // Not a fatal failure: the lookup still returns column 0, so the caller goes on and its later
    // messages may speak of the wrong column.
    ADD_FAILURE() << "no column " << name;
    return 0;
  }

 private:
  std::vector<std::string> header_;
};

// Compares in whole tenths of a minute, 600 to the degree: 47.448333 * 600 rounds to 28469, and
// "47-26.9" is (47 * 60 + 26.9) * 10 = 28469. The longitude is negated because the stored text
// counts west as positive.
void ExpectPosition(double lat, double lon, const std::string& latText,
                    const std::string& lonText) {
  EXPECT_EQ(std::lround(lat * 600), TenthsOfText(latText)) << latText;
  EXPECT_EQ(std::lround(-lon * 600), TenthsOfText(lonText)) << lonText;
}

TEST(RouteExportTest, RecordsGiveKindPositionAndFrequency) {
  struct Case {
    const char* what;
    FacilityKind facility;
    std::string record;
    PointKind kind;
    double latitude, longitude;  // worked out by hand: degrees + minutes / 60
    const char* frequency;
  };
  // Most rows leave the position blank, which reads as 0, 0, and vary only the frequency text,
  // since a waypoint's kind follows from it. The band edges themselves still belong to the band:
  // 117.95 is a VOR, 118.0 is not. Minutes of 60 or more carry over into degrees: "122-75.3" is
  // 122 + 75.3 / 60 = 123.255 west.
  const std::vector<Case> cases = {
      {"VOR", FacilityKind::Waypoint,
       WaypointRecordBytes("A", "WA", "A", "47-26.9", "122-18.5", "116.8"), PointKind::Vor,
       47.448333333, -122.308333333, "116.8"},
      {"VOR band, low edge", FacilityKind::Waypoint,
       WaypointRecordBytes("A", "", "A", "", "", "108.0"), PointKind::Vor, 0, 0, "108.0"},
      {"VOR band, high edge", FacilityKind::Waypoint,
       WaypointRecordBytes("A", "", "A", "", "", "117.95"), PointKind::Vor, 0, 0, "117.95"},
      {"above the VOR band: a tower frequency", FacilityKind::Waypoint,
       WaypointRecordBytes("A", "", "A", "", "", "118.0"), PointKind::UserWaypoint, 0, 0, "118.0"},
      {"NDB band, low edge", FacilityKind::Waypoint,
       WaypointRecordBytes("A", "", "A", "", "", "190"), PointKind::Ndb, 0, 0, "190"},
      {"NDB band, high edge", FacilityKind::Waypoint,
       WaypointRecordBytes("A", "", "A", "", "", "1750"), PointKind::Ndb, 0, 0, "1750"},
      {"above the NDB band", FacilityKind::Waypoint,
       WaypointRecordBytes("A", "", "A", "", "", "1751"), PointKind::UserWaypoint, 0, 0, "1751"},
      {"a number followed by text is a description", FacilityKind::Waypoint,
       WaypointRecordBytes("A", "", "A", "", "", "350 NM"), PointKind::UserWaypoint, 0, 0,
       "350 NM"},
      {"intersection", FacilityKind::Waypoint, WaypointRecordBytes("A", "", "A", "", "", "INTXN"),
       PointKind::Intersection, 0, 0, "INTXN"},
      {"reporting point", FacilityKind::Waypoint, WaypointRecordBytes("A", "", "A", "", "", "VRP"),
       PointKind::UserWaypoint, 0, 0, "VRP"},
      {"blank position and frequency", FacilityKind::Waypoint,
       WaypointRecordBytes("A", "", "A", "", "", ""), PointKind::UserWaypoint, 0, 0, ""},
      {"minutes above 59 as stored", FacilityKind::Waypoint,
       WaypointRecordBytes("A", "", "A", "47-60.0", "122-75.3", ""), PointKind::UserWaypoint, 48.0,
       -123.255, ""},
      {"the antimeridian", FacilityKind::Waypoint,
       WaypointRecordBytes("A", "", "A", "90-00.0", "180-00.0", ""), PointKind::UserWaypoint, 90,
       -180, ""},
      {"airport: its tower", FacilityKind::Airport,
       AirportRecordBytes("B", "OR", "B", "45-35.3", "122-36.0", "122.95", "118.7"),
       PointKind::Airport, 45.588333333, -122.6, "118.7"},
      {"airport without tower: its UNICOM", FacilityKind::Airport,
       AirportRecordBytes("B", "OR", "B", "45-35.3", "122-36.0", "122.95", ""), PointKind::Airport,
       45.588333333, -122.6, "122.95"},
      {"airport with neither", FacilityKind::Airport,
       AirportRecordBytes("B", "OR", "B", "45-35.3", "122-36.0"), PointKind::Airport, 45.588333333,
       -122.6, ""},
      {"record cut short after the longitude", FacilityKind::Airport,
       AirportRecordBytes("B", "OR", "B", "45-35.3", "122-36.0").substr(0, 37), PointKind::Airport,
       45.588333333, -122.6, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const PointReading r = PointFromRecord(c.facility, c.record, 12);
    // Must stop the test, as the lines below dereference the point. The later cases then don't run
    // either.
    ASSERT_TRUE(r.point) << r.problem;
    EXPECT_EQ(r.point->kind, c.kind);
    // The table gives nine decimals, so a repeating fraction such as 47.448333333 is off by less
    // than 1e-9.
    EXPECT_NEAR(r.point->latitude, c.latitude, 1e-9);
    EXPECT_NEAR(r.point->longitude, c.longitude, 1e-9);
    EXPECT_EQ(r.point->frequency, c.frequency);
    EXPECT_EQ(r.point->record, 12);
  }

  // Each field holds a different text here, so a field read from another's place in the record
  // shows up.
  const PointReading full = PointFromRecord(
      FacilityKind::Waypoint,
      WaypointRecordBytes("BATTLE GROUND", "WA", "BTG", "45-45.0", "122-35.5", "116.6"), 3);
  ASSERT_TRUE(full.point);
  EXPECT_EQ(full.point->name, "BATTLE GROUND");
  EXPECT_EQ(full.point->state, "WA");
  EXPECT_EQ(full.point->ident, "BTG");
  EXPECT_EQ(full.point->latText, "45-45.0");
  EXPECT_EQ(full.point->lonText, "122-35.5");
}

TEST(RouteExportTest, PositionsOffTheGlobeAreRefusedWithTheRecord) {
  // The limits apply to the sum of degrees and minutes, not to the degrees alone: 89-99.9 is
  // 90.665 and 179-60.1 is just over 180. Exactly 90 and 180 are accepted, as the cases above
  // show. A sign or an exponent in the degrees is refused too.
  for (const auto& [lat, lon] :
       std::vector<std::pair<const char*, const char*>>{{"89-99.9", "122-00.0"},
                                                        {"45-00.0", "179-60.1"},
                                                        {"-1-00.0", "122-00.0"},
                                                        {"45-00.0", "9e9-00.0"}}) {
    SCOPED_TRACE(std::string(lat) + " " + lon);
    const PointReading r = PointFromRecord(FacilityKind::Waypoint,
                                           WaypointRecordBytes("X", "", "XYZ", lat, lon, ""), 42);
    EXPECT_FALSE(r.point);
    EXPECT_NE(r.problem.find("XYZ (record 42)"), std::string::npos) << r.problem;
  }
}

TEST(RouteExportTest, DegreesKeepTheTenthOfAMinute) {
  // Values that round to a tenth of a minute and back, on both sides of zero. Negative zero has a
  // row of its own because ordinary number formatting would print it with a minus sign.
  const std::vector<std::pair<double, const char*>> cases = {
      {47 + 26.9 / 60, "47.448333"},
      {-(122 + 18.5 / 60), "-122.308333"},
      {0.1 / 60, "0.001667"},
      {-0.1 / 60, "-0.001667"},
      {0.0, "0.000000"},
      {-0.0, "0.000000"},
      {-180.0, "-180.000000"},
      {89 + 59.9 / 60, "89.998333"},
  };
  for (const auto& [degrees, text] : cases) EXPECT_EQ(DegreesText(degrees), text) << degrees;
  // Every tenth of a minute over a degree and a half comes back from its six decimals.
  for (long tenths = 0; tenths <= 900; ++tenths) {
    // Negative like a western longitude. For 269 tenths the text is -0.448333, which times 600
    // gives 268.9998 and rounds back to 269.
    const double back = std::stod(DegreesText(-static_cast<double>(tenths) / 600));
    ASSERT_EQ(std::lround(-back * 600), tenths);
  }
}

TEST(RouteExportTest, DeviceIdentsAreUniqueCapitalsAndDigits) {
  const ExportRoute route = PortlandSeattleRoute();
  const std::vector<DeviceIdent> idents = DeviceIdents(route);
  // One identifier for each route point in order, then one for the alternate at the end.
  ASSERT_EQ(idents.size(), route.points.size() + 1);
  for (size_t i = 0; i < kExpectedRoute.size(); ++i) {
    EXPECT_EQ(idents[i].ident, kExpectedRoute[i].deviceIdent) << i;
  }
  // Both points are stored as "SEA". The airport keeps it although it comes later in the route, so
  // names can't simply be given out first come, first served.
  EXPECT_TRUE(idents[4].renamed);
  EXPECT_FALSE(idents[5].renamed);
  EXPECT_EQ(idents.back().ident, "PDX") << "the alternate is the departure's record";

  // Points not from a file: the same identifier, kind and position is one facility;
  // identifiers cut to six, with room kept for the number; nothing left becomes WPT.
  ExportPoint a;
  a.ident = "abcdefgh";
  a.latitude = 45;
  ExportPoint b = a;
  b.latitude = 46;
  ExportPoint blank;
  blank.ident = "-/ ";
  ExportRoute hand;
  // The second point shares the first one's identifier but lies a degree north, so it is another
  // facility: "ABCDEF" is cut to five characters to fit the 2. The third is the first again and
  // gets the same name. The two blank ones agree in everything and share WPT without a number.
  // There is no alternate, hence five results and not six.
  hand.points = {a, b, a, blank, blank};
  std::vector<std::string> got;
  for (const DeviceIdent& d : DeviceIdents(hand)) got.push_back(d.ident);
  EXPECT_EQ(got, (std::vector<std::string>{"ABCDEF", "ABCDE2", "ABCDEF", "WPT", "WPT"}));
}

TEST(RouteExportTest, GpxReadsBackThroughGpsbabel) {
  const ExportRoute route = PortlandSeattleRoute();
  testing::TempDir dir;
  const auto file = dir / "route.gpx";
  testing::WriteBytes(file, WriteGpx(route));

  // gpsbabel's columns: Name is the GPX name, Description its cmt, Notes its desc.
  const auto rte = ParseCsv(RunGpsbabel("-r -i gpx -f '" + file.string() + "' -o unicsv -F -"));
  // Stops the test on a short answer, because the rows are indexed up to the number of points
  // below.
  ASSERT_EQ(rte.size(), route.points.size() + 1) << "header and one line a route point";
  const Columns rc(rte[0]);
  for (size_t i = 0; i < route.points.size(); ++i) {
    SCOPED_TRACE(i);
    const auto& row = rte[i + 1];
    ASSERT_EQ(row.size(), rte[0].size());
    // GPX carries the identifier as stored, so "RD&" and both "SEA" points appear unchanged,
    // unlike in the FPL and NMEA files.
    EXPECT_EQ(row[rc["Name"]], route.points[i].ident);
    EXPECT_EQ(row[rc["Notes"]], route.points[i].name);
    EXPECT_EQ(row[rc["Description"]], route.points[i].frequency);
    ExpectPosition(std::stod(row[rc["Latitude"]]), std::stod(row[rc["Longitude"]]),
                   kExpectedRoute[i].lat, kExpectedRoute[i].lon);
  }
  // Row 0 is the header, so row 3 is the third point. Its ampersand, angle brackets and quotes
  // must survive the XML escaping.
  EXPECT_EQ(rte[3][rc["Name"]], "RD&");
  EXPECT_EQ(rte[3][rc["Notes"]], "R&D <LAB> \"K\"");

  // The waypoints: one per facility, the alternate (the departure's record) not twice.
  const auto wpt = ParseCsv(RunGpsbabel("-w -i gpx -f '" + file.string() + "' -o unicsv -F -"));
  // The route's six points are six facilities, the two "SEA" among them, since they differ in
  // position.
  ASSERT_EQ(wpt.size(), route.points.size() + 1);
  const Columns wc(wpt[0]);
  for (size_t i = 0; i < route.points.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(wpt[i + 1][wc["Name"]], route.points[i].ident);
    ExpectPosition(std::stod(wpt[i + 1][wc["Latitude"]]), std::stod(wpt[i + 1][wc["Longitude"]]),
                   kExpectedRoute[i].lat, kExpectedRoute[i].lon);
  }
  EXPECT_EQ(wpt[6][wc["Description"]], "119.9") << "the tower frequency";

  const std::string gpx = testing::ReadBytes(file);
  EXPECT_NE(gpx.find("xmlns=\"http://www.topografix.com/GPX/1/1\""), std::string::npos);
  EXPECT_NE(gpx.find("<type>VOR</type>"), std::string::npos);
}

TEST(RouteExportTest, FplTableHoldsEveryPointTheRouteNames) {
  const ExportRoute route = PortlandSeattleRoute();
  const std::string fpl = WriteFpl(route);
  pugi::xml_document doc;
  ASSERT_TRUE(doc.load_string(fpl.c_str())) << fpl;
  const pugi::xml_node plan = doc.child("flight-plan");
  ASSERT_TRUE(plan);
  EXPECT_STREQ(plan.attribute("xmlns").value(), "http://www8.garmin.com/xmlschemas/FlightPlan/v1");

  struct Entry {
    std::string type;
    double lat, lon;
    std::string comment;
  };
  // Keyed by identifier, the one thing a route point can name an entry by here, so identifiers
  // have to be unique in the table.
  std::map<std::string, Entry> table;
  const std::regex identifier("[A-Z0-9]{1,6}");
  for (pugi::xml_node w : plan.child("waypoint-table").children("waypoint")) {
    const std::string id = w.child_value("identifier");
    EXPECT_TRUE(std::regex_match(id, identifier)) << id;
    // Asks only that the element is there; it may be empty.
    EXPECT_TRUE(w.child("country-code")) << id;
    // emplace leaves an existing key alone and returns false in second, which is how a repeated
    // identifier is noticed.
    EXPECT_TRUE(table
                    .emplace(id, Entry{w.child_value("type"), std::stod(w.child_value("lat")),
                                       std::stod(w.child_value("lon")), w.child_value("comment")})
                    .second)
        << id << " twice in the table";
  }
  EXPECT_EQ(table.size(), route.points.size()) << "the alternate is the departure";
  // The comment is the name followed by the frequency, together at most 25 characters as checked
  // below.
  EXPECT_EQ(table["RD"].comment, "R&D <LAB> \"K\" 350");
  EXPECT_EQ(table["SEA"].comment, "SEATTLE TACOMA 119.9");
  for (const auto& [id, entry] : table) EXPECT_LE(entry.comment.size(), 25u) << id;

  std::vector<std::string> names;
  for (pugi::xml_node p : plan.child("route").children("route-point")) {
    const std::string id = p.child_value("waypoint-identifier");
    names.push_back(id);
    // Has to come before table[id], which would insert an empty entry for an unknown identifier
    // and hide the missing one.
    ASSERT_TRUE(table.count(id)) << id << " names no waypoint of the table";
    EXPECT_EQ(p.child_value("waypoint-type"), table[id].type) << id;
    EXPECT_TRUE(p.child("waypoint-country-code")) << id;
  }
  ASSERT_EQ(names.size(), kExpectedRoute.size());
  for (size_t i = 0; i < names.size(); ++i) {
    SCOPED_TRACE(names[i]);
    EXPECT_EQ(names[i], kExpectedRoute[i].deviceIdent);
    EXPECT_EQ(table[names[i]].type, kExpectedRoute[i].type);
    ExpectPosition(table[names[i]].lat, table[names[i]].lon, kExpectedRoute[i].lat,
                   kExpectedRoute[i].lon);
  }
  // A blank joins the two ends here, where the NMEA route name has a dash.
  EXPECT_EQ(std::string(plan.child("route").child_value("route-name")), "PDX SEA");

  // A record named twice is one entry, its type the first reading's, even should the file
  // have changed under the route in between.
  ExportRoute twice;
  twice.points = {route.points[1], route.points[1]};
  // Same record, identifier and position as the first, only the kind differs. Both route points
  // must still say VOR, or the second would name a type the table entry doesn't have.
  twice.points[1].kind = PointKind::UserWaypoint;
  pugi::xml_document again;
  ASSERT_TRUE(again.load_string(WriteFpl(twice).c_str()));
  for (pugi::xml_node p : again.child("flight-plan").child("route").children("route-point")) {
    EXPECT_STREQ(p.child_value("waypoint-type"), "VOR");
  }
}

// Exclusive or of the characters between "$" and "*": for "A," it is 41 xor 2C = 6D in hex. The
// cast keeps a character above 127 from being sign-extended into the upper bits.
unsigned Checksum(std::string_view body) {
  unsigned sum = 0;
  for (char c : body) sum ^= static_cast<unsigned char>(c);
  return sum;
}

// Every sentence of `nmea`, checked for its frame: "$", at most 82 characters with CR LF,
// and a checksum that matches; the fields between "$" and "*".
std::vector<std::vector<std::string>> Sentences(const std::string& nmea) {
  std::vector<std::vector<std::string>> sentences;
  size_t at = 0;
  while (at < nmea.size()) {
    const size_t end = nmea.find("\r\n", at);
    if (end == std::string::npos) {
      ADD_FAILURE() << "no CR LF after " << nmea.substr(at);
      break;
    }
    const std::string line = nmea.substr(at, end - at);
    // Moved on before the checks, so that the continue below goes to the next sentence and doesn't
    // loop on this one.
    at = end + 2;
    EXPECT_LE(line.size() + 2, 82u) << line;
    const size_t star = line.find('*');
    // The star must be followed by exactly two characters. The empty line is tested first because
    // line[0] is read right after.
    if (line.empty() || line[0] != '$' || star == std::string::npos || star + 3 != line.size()) {
      ADD_FAILURE() << "not a sentence: " << line;
      continue;
    }
    const std::string body = line.substr(1, star - 1);
    EXPECT_EQ(std::stoul(line.substr(star + 1), nullptr, 16), Checksum(body)) << line;
    // stoul would take lower-case digits as well; the format here allows capitals only.
    EXPECT_EQ(line.substr(star + 1).find_first_not_of("0123456789ABCDEF"), std::string::npos)
        << line;
    std::vector<std::string> fields;
    for (size_t from = 0;;) {
      const size_t comma = body.find(',', from);
      // At the last field comma is npos, and the huge length that results makes substr take all
      // that is left. Even an empty body gives one empty field, so callers can read the first
      // field of any sentence.
      fields.push_back(body.substr(from, comma - from));
      if (comma == std::string::npos) break;
      from = comma + 1;
    }
    sentences.push_back(fields);
  }
  return sentences;
}

// The identifiers of the route in $GPRTE sentences, checked for their count and numbers.
std::vector<std::string> RouteOf(const std::vector<std::vector<std::string>>& sentences) {
  std::vector<std::string> idents;
  size_t number = 0, total = 0;
  for (const auto& s : sentences) {
    if (s[0] != "GPRTE") continue;
    ++number;
    EXPECT_GE(s.size(), 6u);
    if (total == 0) total = std::stoul(s[1]);
    EXPECT_EQ(std::stoul(s[1]), total);
    EXPECT_EQ(std::stoul(s[2]), number);
    EXPECT_EQ(s[3], "c");
    idents.insert(idents.end(), s.begin() + 5, s.end());
  }
  EXPECT_EQ(number, total);
  return idents;
}

TEST(RouteExportTest, NmeaWaypointsReadBackAndTheRouteNamesThem) {
  const ExportRoute route = PortlandSeattleRoute();
  const std::string nmea = WriteNmea(route);
  testing::TempDir dir;
  const auto file = dir / "route.nmea";
  testing::WriteBytes(file, nmea);

  const auto wpt = ParseCsv(RunGpsbabel("-i nmea -f '" + file.string() + "' -o unicsv -F -"));
  ASSERT_EQ(wpt.size(), kExpectedRoute.size() + 1) << "header and one line a facility";
  for (size_t i = 0; i < kExpectedRoute.size(); ++i) {
    SCOPED_TRACE(i);
    // The columns are used by position: 1 and 2 are the latitude and longitude, 3 the name.
    ASSERT_EQ(wpt[i + 1].size(), 4u);
    EXPECT_EQ(wpt[i + 1][3], kExpectedRoute[i].deviceIdent);
    ExpectPosition(std::stod(wpt[i + 1][1]), std::stod(wpt[i + 1][2]), kExpectedRoute[i].lat,
                   kExpectedRoute[i].lon);
  }

  const auto sentences = Sentences(nmea);
  std::vector<std::string> expected;
  for (const Expected& e : kExpectedRoute) expected.push_back(e.deviceIdent);
  EXPECT_EQ(RouteOf(sentences), expected);
  // The last sentence belongs to the route, as the waypoints are written before it.
  EXPECT_EQ(sentences.back()[4], "PDX-SEA");
}

// Identifier `i` of `length` capitals and digits, counted in base 36.
std::string Numbered(size_t i, size_t length) {
  const char* digits = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  std::string ident(length, 'A');
  for (size_t k = length; k-- > 0; i /= 36) ident[k] = digits[i % 36];
  return ident;
}

TEST(RouteExportTest, LongNmeaRoutesSplitWithinTheSentenceLimit) {
  // Every identifier length, so that some sentence ends right at 82 characters; 101 points
  // take more than nine sentences, so the count grows a digit.
  for (size_t length = 1; length <= 6; ++length) {
    for (size_t count : {2u, 9u, 10u, 36u, 101u}) {
      // One character gives only 36 different identifiers, too few for 101 points.
      if (length == 1 && count > 36) continue;
      SCOPED_TRACE(std::to_string(count) + " points of " + std::to_string(length));
      ExportRoute route;
      std::vector<std::string> expected;
      for (size_t i = 0; i < count; ++i) {
        ExportPoint p;
        p.ident = Numbered(i, length);
        // Each point lies a tenth of a minute north of the one before, so no two share a position.
        p.latitude = 40 + static_cast<double>(i) / 600;
        p.longitude = -100;
        route.points.push_back(p);
        expected.push_back(p.ident);
      }
      const auto sentences = Sentences(WriteNmea(route));
      EXPECT_EQ(RouteOf(sentences), expected);
      size_t wpl = 0, rte = 0;
      for (const auto& s : sentences) wpl += s[0] == "GPWPL";
      EXPECT_EQ(wpl, count);
      // No sentence could have taken the next identifier as well.
      for (size_t n = wpl; n + 1 < sentences.size(); ++n) {
        size_t characters = 1 + 5;  // "$", "*hh" CR LF
        for (const std::string& field : sentences[n]) characters += field.size() + 1;
        // The loop added a comma for each field, but there is one comma fewer than fields.
        characters -= 1;
        // After this, rte is the index of the first identifier in the next sentence. With 78
        // characters used and a next identifier of four, 78 + 1 + 4 = 83 is over the limit, so the
        // split was needed.
        rte += sentences[n].size() - 5;
        EXPECT_GT(characters + 1 + expected[rte].size(), 82u) << n;
      }
      // Makes sure the long cases really reach a two-digit sentence count, which takes room from
      // the identifiers.
      if (count == 101 && length >= 4) {
        EXPECT_GE(sentences.size() - wpl, 10u);
      }
    }
  }
}

}  // namespace
}  // namespace skyplot
