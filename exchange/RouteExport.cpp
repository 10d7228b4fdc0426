/*
 * Turns facility records into checked route points, and a route of such points into the bytes of a
 * GPX, FPL or NMEA file. PointFromRecord pads a record and hands it to ExportPointOf, which
 * refuses a position out of range; the writers format coordinates without checking them again.
 * Each writer lists the route's points followed by the alternate, finds repeats of a facility, and
 * writes one waypoint per facility before the route itself. The FPL and NMEA writers take their
 * identifiers from DeviceIdents, so SetDeviceIdent has to run on a point before they do.
 */
#include "exchange/RouteExport.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <pugixml.hpp>
#include <sstream>

#include "core/Numbers.h"
#include "core/Position.h"
#include "exchange/Utf8Text.h"
#include "stores/RecordPoint.h"
#include "text/Blanks.h"

namespace skyplot {
namespace {

constexpr double kMinutesPerDegree = 60;  // for the NMEA minutes
constexpr double kMaxLatitude = 90;       // [deg]
constexpr double kMaxLongitude = 180;     // [deg]
// The bands of the radio aids a waypoint's Freq names.
constexpr double kVorLowest = 108.0, kVorHighest = 117.95;  // [MHz]
constexpr double kNdbLowest = 190, kNdbHighest = 1750;      // [kHz]
constexpr size_t kDeviceIdentLength = 6;
constexpr size_t kFplCommentLength = 25;
// Longest NMEA sentence, "$" to CR LF.
constexpr size_t kNmeaSentenceLength = 82;

bool StartsWith(std::string_view text, std::string_view prefix) {
  return text.substr(0, prefix.size()) == prefix;
}

// A record number above 0 on either side makes file and record number decide alone, so a point
// with a record never equals one without. Otherwise the coordinates are compared exactly, with no
// tolerance.
bool SameFacility(const ExportPoint& a, const ExportPoint& b) {
  if (a.record > 0 || b.record > 0) return a.facility == b.facility && a.record == b.record;
  return a.ident == b.ident && a.kind == b.kind && a.latitude == b.latitude &&
         a.longitude == b.longitude;
}

// The route's points, then the alternate.
std::vector<const ExportPoint*> AllPoints(const ExportRoute& route) {
  // The pointers lead into `route`, which must outlive them unchanged. A route point keeps its
  // index from route.points and the alternate comes last; the writers rely on this when they use
  // one index for both lists and route.points.size() - 1 for the destination.
  std::vector<const ExportPoint*> all;
  for (const ExportPoint& p : route.points) all.push_back(&p);
  if (route.alternate) all.push_back(&*route.alternate);
  return all;
}

// For every point of AllPoints, the index of the first point that is the same facility.
std::vector<size_t> FirstOccurrences(const std::vector<const ExportPoint*>& all) {
  std::vector<size_t> first(all.size());
  for (size_t i = 0; i < all.size(); ++i) {
    first[i] = i;
    for (size_t j = 0; j < i; ++j) {
      if (SameFacility(*all[i], *all[j])) {
        // Earlier entries already hold their own first index, so the result leads straight to a
        // first appearance. For the points A, B, A it is 0, 1, 0.
        first[i] = first[j];
        break;
      }
    }
  }
  return first;
}

// Tests ASCII ranges only, whatever the locale: "s-50" becomes "S50", and an accented letter of
// code page 437 is dropped, not turned into its base letter.
std::string CapitalsAndDigits(std::string_view text) {
  std::string out;
  for (char c : text) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) out += c;
  }
  return out;
}

std::string RouteName(const ExportRoute& route) {
  // front() and back() need at least one point. A route of a single point gives its identifier
  // twice, as in "BFI-BFI".
  if (route.points.empty()) return "";
  return route.points.front().ident + "-" + route.points.back().ident;
}

// --- GPX ---------------------------------------------------------------------------------

void GpxPoint(pugi::xml_node node, const ExportPoint& p) {
  // pugixml copies the values it is given, so the temporary strings may die at the end of each
  // statement.
  node.append_attribute("lat") = DegreesText(p.latitude).c_str();
  node.append_attribute("lon") = DegreesText(p.longitude).c_str();
  // The GPX 1.1 schema fixes the order of a point's children: name, cmt, desc, type. A new element
  // has to go in at its place in that order.
  node.append_child("name").text() = Utf8FromCp437(p.ident).c_str();
  if (!p.frequency.empty()) node.append_child("cmt").text() = Utf8FromCp437(p.frequency).c_str();
  node.append_child("desc").text() = Utf8FromCp437(p.name).c_str();
  node.append_child("type").text() = PointKindWord(p.kind);
}

std::string Saved(const pugi::xml_document& doc) {
  std::ostringstream out;
  // The flag keeps pugixml from adding a default declaration; the one Declared put into the
  // document, which names the encoding, is a node and is still written.
  doc.save(out, "  ", pugi::format_default | pugi::format_no_declaration, pugi::encoding_utf8);
  return out.str();
}

// Must run before the root element is appended: append_child adds at the end, and XML allows the
// declaration only at the very start.
pugi::xml_node Declared(pugi::xml_document& doc) {
  pugi::xml_node decl = doc.append_child(pugi::node_declaration);
  decl.append_attribute("version") = "1.0";
  decl.append_attribute("encoding") = "UTF-8";
  return decl;
}

// --- NMEA --------------------------------------------------------------------------------

std::string Sentence(std::string_view body) {
  unsigned sum = 0;
  // The exclusive-or of bytes stays within 0 to 255, so %02X prints exactly two digits, and the
  // tail's five characters and closing zero fit its buffer. The cast keeps bytes above 127 from
  // being sign-extended.
  for (char c : body) sum ^= static_cast<unsigned char>(c);
  char tail[8];
  std::snprintf(tail, sizeof tail, "*%02X\r\n", sum);
  return "$" + std::string(body) + tail;
}

// ddmm.mm (latitude, 2 degree digits) or dddmm.mm (longitude, 3) and the hemisphere letter.
std::string NmeaPosition(double degrees, int degreeDigits, char positive, char negative) {
  // Rounding the whole value before splitting it carries into the degrees, so the minutes never
  // print as 60.00. 47.449 degrees are 284694 hundredths of a minute: 47 degrees, 26 minutes and
  // 94 hundredths, printed as "4726.94,N".
  const long long hundredths = std::llround(std::fabs(degrees) * kMinutesPerDegree * 100);
  char text[32];
  std::snprintf(text, sizeof text, "%0*lld%02lld.%02lld,%c", degreeDigits, hundredths / 6000,
                hundredths % 6000 / 100, hundredths % 100, degrees < 0 ? negative : positive);
  return text;
}

size_t Digits(size_t n) {
  return std::to_string(n).size();
}

}  // namespace

// The import's KindOfWord recognises kinds by calling this function, so a changed word changes
// what is read as well as what is written.
const char* PointKindWord(PointKind kind) {
  switch (kind) {
    case PointKind::Airport:
      return "AIRPORT";
    case PointKind::Vor:
      return "VOR";
    case PointKind::Ndb:
      return "NDB";
    case PointKind::Intersection:
      return "INT";
    case PointKind::UserWaypoint:
      break;
  }
  return "USER WAYPOINT";
}

PointKind KindOfFacility(FacilityKind facility, std::string_view freq) {
  if (facility == FacilityKind::Airport) return PointKind::Airport;
  const std::string_view text = WithoutBlanks(freq);
  if (!text.empty() && IsNumberText(text)) {
    const double value = ValueOf(text);
    if (value >= kVorLowest && value <= kVorHighest) return PointKind::Vor;
    if (value >= kNdbLowest && value <= kNdbHighest) return PointKind::Ndb;
    // A number is settled here and never reaches the "INT" test: 123.0 is outside both bands and
    // ends as a user waypoint.
    return PointKind::UserWaypoint;
  }
  if (StartsWith(text, "INT")) return PointKind::Intersection;
  return PointKind::UserWaypoint;
}

PointReading ExportPointOf(FacilityKind facility, const RoutePoint& point) {
  ExportPoint p;
  p.facility = facility;
  p.record = point.recordNumber;
  p.name = WithoutTrailingBlanks(point.name);
  p.state = WithoutTrailingBlanks(point.state);
  p.ident = WithoutTrailingBlanks(point.ident);
  p.latText = point.latText;
  p.lonText = point.lonText;
  if (facility == FacilityKind::Airport) {
    // The tower is tried first; a text whose value is not above 0 is passed over. When neither
    // counts, the frequency stays empty and the writers leave it out.
    for (const std::string* text : {&point.tower, &point.unicom}) {
      if (ValueOf(*text) > 0) {
        p.frequency = WithoutBlanks(*text);
        break;
      }
    }
    p.kind = PointKind::Airport;
  } else {
    p.frequency = WithoutBlanks(point.freqOrElevation);
    p.kind = KindOfFacility(facility, point.freqOrElevation);
  }

  const GeoPosition at = DecimalPosition(point.position);
  const double north = at.latitude;
  const double west = at.westLongitude;
  PointReading reading;
  const std::string where = "N " + p.latText + " W " + p.lonText + " of " +
                            std::string(WithoutBlanks(p.ident)) + " (record " +
                            std::to_string(point.recordNumber) + ")";
  // Written as a negated range test so that a NaN, for which every comparison is false, is refused
  // too. Testing for "below 0 or above 90" would let it through.
  if (!(north >= 0 && north <= kMaxLatitude)) {
    reading.problem = "the latitude " + where + " is not one of 0 to 90 degrees north";
  } else if (!(west >= 0 && west <= kMaxLongitude)) {
    reading.problem = "the longitude " + where + " is not one of 0 to 180 degrees west";
  } else {
    p.latitude = north;
    // The record counts west as positive, ExportPoint as negative: 122.3 becomes -122.3. Negating
    // 0 would give a negative zero, hence the separate case.
    p.longitude = west == 0 ? 0.0 : -west;
    reading.point = std::move(p);
  }
  return reading;
}

PointReading PointFromRecord(FacilityKind facility, std::string_view record, int16_t recordNumber) {
  // A short buffer reads as blanks beyond its end.
  std::string bytes(record.substr(0, static_cast<size_t>(RecordLength(facility))));
  // Together with the cut above, FromBytes gets exactly one record length, whatever the size of
  // the buffer.
  bytes.resize(static_cast<size_t>(RecordLength(facility)), ' ');
  return ExportPointOf(
      facility, RoutePointOfRecord(FacilityRecord::FromBytes(facility, bytes), recordNumber));
}

void SetDeviceIdent(ExportPoint& point, std::string_view detailsIdent, std::string_view icao) {
  // Both identifiers are compared in the same reduced form, so case and punctuation do not matter.
  // Details of another airport leave the point untouched.
  if (point.facility != FacilityKind::Airport || icao.empty() ||
      CapitalsAndDigits(detailsIdent) != CapitalsAndDigits(point.ident))
    return;
  // An ICAO code is four letters and digits; anything else is no code a device holds.
  const std::string code = CapitalsAndDigits(icao);
  // Comparing the sizes refuses a code that lost characters on the way: "K-BFI" leaves four but
  // had five. A lower-case "kbfi" passes and is stored in capitals.
  if (code.size() == 4 && code.size() == icao.size()) point.deviceIdent = code;
}

std::string DegreesText(double degrees) {
  // Rounding to whole millionths first leaves only integers to print, which no locale changes, and
  // carries into the degrees: 47.9999999 gives "48.000000".
  const long long micro = std::llround(std::fabs(degrees) * 1e6);
  char text[40];
  // The sign is printed apart because micro holds the magnitude. A value that rounds to 0 gets
  // none, so -0.0000001 prints as "0.000000".
  std::snprintf(text, sizeof text, "%s%lld.%06lld", micro != 0 && degrees < 0 ? "-" : "",
                micro / 1000000, micro % 1000000);
  return text;
}

std::vector<DeviceIdent> DeviceIdents(const ExportRoute& route) {
  const std::vector<const ExportPoint*> all = AllPoints(route);
  const std::vector<size_t> first = FirstOccurrences(all);
  std::vector<DeviceIdent> idents(all.size());
  // An entry of idents counts as taken only once its flag is set here; until then it is an empty
  // placeholder.
  std::vector<bool> named(all.size(), false);
  auto taken = [&](const std::string& ident) {
    for (size_t j = 0; j < all.size(); ++j) {
      if (named[j] && idents[j].ident == ident) return true;
    }
    return false;
  };
  auto name = [&](size_t i) {
    std::string base =
        CapitalsAndDigits(all[i]->deviceIdent.empty() ? all[i]->ident : all[i]->deviceIdent);
    if (base.empty()) base = "WPT";
    base.resize(std::min(base.size(), kDeviceIdentLength));
    DeviceIdent d{base, false};
    // The number replaces the tail of a full-length base, so the result stays within six
    // characters: a taken "SEATTL" becomes "SEATT2", and "SEAT10" at ten. Each candidate is
    // checked again, since another facility may really be called ABQ2.
    for (size_t n = 2; taken(d.ident); ++n) {
      const std::string number = std::to_string(n);
      d.ident = base.substr(0, kDeviceIdentLength - number.size()) + number;
      d.renamed = true;
    }
    idents[i] = d;
    named[i] = true;
  };
  // Facilities a device's database holds claim their identifiers first: renaming a user
  // waypoint costs nothing, renaming an airport makes it a user waypoint.
  for (bool database : {true, false}) {
    for (size_t i = 0; i < all.size(); ++i) {
      // Only first appearances claim an identifier, and the kind of that appearance decides the
      // pass. Within a pass the earlier point of the route keeps the plain name.
      if (first[i] == i && (all[i]->kind != PointKind::UserWaypoint) == database) name(i);
    }
  }
  // Repeats copy the entry of their first appearance, the renamed flag included, so this has to
  // wait until both passes are done.
  for (size_t i = 0; i < all.size(); ++i) idents[i] = idents[first[i]];
  return idents;
}

std::string WriteGpx(const ExportRoute& route) {
  const std::vector<const ExportPoint*> all = AllPoints(route);
  const std::vector<size_t> first = FirstOccurrences(all);
  pugi::xml_document doc;
  Declared(doc);
  pugi::xml_node gpx = doc.append_child("gpx");
  gpx.append_attribute("version") = "1.1";
  gpx.append_attribute("creator") = "SKYPLOT";
  gpx.append_attribute("xmlns") = "http://www.topografix.com/GPX/1/1";
  for (size_t i = 0; i < all.size(); ++i) {
    // GPX 1.1 wants the wpt elements ahead of the rte, so this loop must stay before the route is
    // appended.
    if (first[i] == i) GpxPoint(gpx.append_child("wpt"), *all[i]);
  }
  pugi::xml_node rte = gpx.append_child("rte");
  rte.append_child("name").text() = Utf8FromCp437(RouteName(route)).c_str();
  for (const ExportPoint& p : route.points) GpxPoint(rte.append_child("rtept"), p);
  return Saved(doc);
}

std::string WriteFpl(const ExportRoute& route) {
  const std::vector<const ExportPoint*> all = AllPoints(route);
  const std::vector<size_t> first = FirstOccurrences(all);
  const std::vector<DeviceIdent> idents = DeviceIdents(route);
  // A facility's type is its first appearance's, wherever the route names it again.
  auto type = [&](size_t i) {
    // The table asks with a first appearance's index, the route with any. Both must get the same
    // answer, because a route point refers to its table entry by identifier and type together.
    return idents[i].renamed ? PointKindWord(PointKind::UserWaypoint)
                             : PointKindWord(all[first[i]]->kind);
  };

  pugi::xml_document doc;
  Declared(doc);
  pugi::xml_node plan = doc.append_child("flight-plan");
  plan.append_attribute("xmlns") = "http://www8.garmin.com/xmlschemas/FlightPlan/v1";
  pugi::xml_node table = plan.append_child("waypoint-table");
  for (size_t i = 0; i < all.size(); ++i) {
    if (first[i] != i) continue;
    const ExportPoint& p = *all[i];
    pugi::xml_node w = table.append_child("waypoint");
    w.append_child("identifier").text() = idents[i].ident.c_str();
    w.append_child("type").text() = type(i);
    w.append_child("country-code");
    w.append_child("lat").text() = DegreesText(p.latitude).c_str();
    w.append_child("lon").text() = DegreesText(p.longitude).c_str();
    std::string comment = p.name;
    if (!p.frequency.empty()) comment += (comment.empty() ? "" : " ") + p.frequency;
    // The cut is made in code page 437, one byte a character, before the conversion to UTF-8, so
    // it cannot split a character. A blank left at the cut is removed afterwards.
    comment.resize(std::min(comment.size(), kFplCommentLength));
    w.append_child("comment").text() = Utf8FromCp437(WithoutTrailingBlanks(comment)).c_str();
  }
  pugi::xml_node rte = plan.append_child("route");
  std::string name;
  // Without route points the first identifier, if there is one, is the alternate's, and that must
  // not name the route.
  if (!route.points.empty())
    name = idents.front().ident + " " + idents[route.points.size() - 1].ident;
  rte.append_child("route-name").text() = name.c_str();
  rte.append_child("flight-plan-index").text() = "1";
  for (size_t i = 0; i < route.points.size(); ++i) {
    pugi::xml_node rp = rte.append_child("route-point");
    rp.append_child("waypoint-identifier").text() = idents[i].ident.c_str();
    rp.append_child("waypoint-type").text() = type(i);
    rp.append_child("waypoint-country-code");
  }
  return Saved(doc);
}

std::string WriteNmea(const ExportRoute& route) {
  const std::vector<const ExportPoint*> all = AllPoints(route);
  const std::vector<size_t> first = FirstOccurrences(all);
  const std::vector<DeviceIdent> idents = DeviceIdents(route);
  std::string out;
  for (size_t i = 0; i < all.size(); ++i) {
    if (first[i] != i) continue;
    out += Sentence("GPWPL," + NmeaPosition(all[i]->latitude, 2, 'N', 'S') + "," +
                    NmeaPosition(all[i]->longitude, 3, 'E', 'W') + "," + idents[i].ident);
  }
  // An alternate alone still gets its waypoint sentence; the code below needs a first and a last
  // route point.
  if (route.points.empty()) return out;

  const std::string routeId = idents.front().ident + "-" + idents[route.points.size() - 1].ident;
  // Packs the identifiers into sentences of at most 82 characters, the header's count and
  // number counted at the width of `total`; again when the count of sentences grows a digit.
  std::vector<std::vector<std::string>> sentences;
  // `total` matters only for its number of digits. Each further pass has more digits than the one
  // before, so the loop ends.
  for (size_t total = 1;;) {
    sentences.clear();
    // "$GPRTE," total "," number ",c," routeId, then ",ID" each, then "*hh" CR LF.
    const size_t fixed = 7 + Digits(total) + 1 + Digits(total) + 3 + routeId.size() + 5;
    size_t length = fixed;
    for (size_t i = 0; i < route.points.size(); ++i) {
      const std::string& ident = idents[i].ident;
      // Identifiers have at most six characters, so one always fits behind a fresh header and no
      // sentence stays empty.
      if (sentences.empty() || length + 1 + ident.size() > kNmeaSentenceLength) {
        sentences.emplace_back();
        length = fixed;
      }
      sentences.back().push_back(ident);
      length += 1 + ident.size();
    }
    // The headers were counted at least as wide as they will be printed, so each sentence keeps
    // the limit.
    if (Digits(sentences.size()) <= Digits(total)) break;
    total = sentences.size();
  }
  for (size_t n = 0; n < sentences.size(); ++n) {
    // Prints the real number of sentences, not `total`, which may still be the starting 1.
    std::string body =
        "GPRTE," + std::to_string(sentences.size()) + "," + std::to_string(n + 1) + ",c," + routeId;
    for (const std::string& ident : sentences[n]) body += "," + ident;
    out += Sentence(body);
  }
  return out;
}

}  // namespace skyplot
