/*
 * Reads a GPX or FPL file into a named list of route points, or throws RouteFileError with a
 * message that says what is wrong. ReadRouteFile parses the bytes and chooses the reader by the
 * root element, not by a file name. The readers reach elements through Child and Children, which
 * ignore namespace prefixes, and pass texts and coordinates through PointText and Degrees, where
 * bad input is refused. The nodes belong to the document inside ReadRouteFile, so whatever
 * outlives the call is copied into strings and numbers.
 */
#include "exchange/RouteImport.h"

#include <charconv>
#include <cmath>
#include <optional>
#include <pugixml.hpp>

#include "core/Numbers.h"

namespace skyplot {
namespace {

constexpr double kMaxLatitude = 90;    // [deg]
constexpr double kMaxLongitude = 180;  // [deg]
constexpr size_t kFrequencyLength = 6;

// The element's local name, a namespace prefix ("gpx:rte") dropped.
std::string_view LocalName(const pugi::xml_node& node) {
  // The view points into the document's memory and is valid only as long as the document is.
  std::string_view name = node.name();
  const size_t colon = name.rfind(':');
  return colon == std::string_view::npos ? name : name.substr(colon + 1);
}

// Looks at direct children only and gives the first match, or an empty node. pugixml lets an empty
// node be searched and read as empty text, so calls can be chained without testing each step.
pugi::xml_node Child(const pugi::xml_node& node, std::string_view name) {
  for (pugi::xml_node child : node.children())
    if (child.type() == pugi::node_element && LocalName(child) == name) return child;
  return {};
}

std::vector<pugi::xml_node> Children(const pugi::xml_node& node, std::string_view name) {
  std::vector<pugi::xml_node> found;
  for (pugi::xml_node child : node.children())
    if (child.type() == pugi::node_element && LocalName(child) == name) found.push_back(child);
  return found;
}

std::string_view Trimmed(std::string_view text) {
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

// A point's text: line ends and tabs as blanks, blanks at the ends removed. Any other
// control character (C0, DEL, or C1 in UTF-8) refuses the file, naming `where`.
std::string PointText(const pugi::xml_node& node, const std::string& where, const char* what) {
  std::string text;
  // Trimming comes first, so line ends around an indented text vanish, and only those inside it
  // turn into blanks.
  const std::string_view raw = Trimmed(node.text().get());
  for (size_t i = 0; i < raw.size(); ++i) {
    const auto c = static_cast<unsigned char>(raw[i]);
    // pugixml hands out UTF-8, where C1 controls are the byte C2 followed by 80 to 9F. The second
    // byte has to be looked at, because C2 also begins printable characters: C2 B0 is the degree
    // sign and passes.
    const bool c1 = c == 0xC2 && i + 1 < raw.size() &&
                    static_cast<unsigned char>(raw[i + 1]) >= 0x80 &&
                    static_cast<unsigned char>(raw[i + 1]) <= 0x9F;
    if (c == '\t' || c == '\r' || c == '\n') {
      text += ' ';
    } else if (c < 0x20 || c == 0x7F || c1) {
      throw RouteFileError(where + ": its " + what + " holds control characters");
    } else {
      text += static_cast<char>(c);
    }
  }
  return text;
}

// A bad number as a message quotes it: control characters as '?', so a refusal stays one line.
std::string Quoted(std::string_view text) {
  std::string quoted(text);
  for (char& c : quoted)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
  return quoted;
}

double Degrees(std::string_view text, double limit, const std::string& where, const char* what) {
  text = Trimmed(text);
  // from_chars takes a minus sign but no plus sign, so "+47.5" would otherwise be refused.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  double value = 0;
  // from_chars ignores the locale and stops at the first character it cannot use. Hence the
  // comparison of `end` with the end of the text, which refuses "47.5N", and the isfinite test,
  // since it also reads "inf" and "nan". A missing attribute or element arrives as empty text and
  // is refused here too.
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || ec != std::errc() || end != text.data() + text.size() ||
      !std::isfinite(value))
    throw RouteFileError(where + ": the " + what + " \"" + Quoted(text) + "\" is no number");
  // The limit itself is allowed: 90 passes as a latitude, 90.1 does not.
  if (std::fabs(value) > limit)
    throw RouteFileError(where + ": the " + what + " " + Quoted(text) + " is not one of -" +
                         std::to_string(static_cast<int>(limit)) + " to " +
                         std::to_string(static_cast<int>(limit)) + " degrees");
  return value;
}

std::string Upper(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return out;
}

// Compares with the words the export writes, without regard to case or outer blanks, so " int" is
// an intersection. An unknown or missing word gives a user waypoint and no error.
PointKind KindOfWord(std::string_view word) {
  const std::string upper = Upper(Trimmed(word));
  for (PointKind kind : {PointKind::Airport, PointKind::Vor, PointKind::Ndb,
                         PointKind::Intersection, PointKind::UserWaypoint}) {
    if (upper == PointKindWord(kind)) return kind;
  }
  return PointKind::UserWaypoint;
}

// The length limit counts characters, not precision: "122.95" passes, while "118.300" has seven
// and is no frequency here.
bool IsFrequency(std::string_view text) {
  return !text.empty() && text.size() <= kFrequencyLength && IsNumberText(text);
}

// The index counts from 1, so callers with a loop from 0 pass i + 1.
std::string Where(size_t index, const std::string& ident) {
  std::string where = "route point " + std::to_string(index);
  if (!ident.empty()) where += " (" + ident + ")";
  return where;
}

// --- GPX ---------------------------------------------------------------------------------

ExportPoint GpxPoint(const pugi::xml_node& node, size_t index) {
  ExportPoint p;
  // The identifier is not known yet, so an error in it can name the point by number only; later
  // messages carry both.
  p.ident = PointText(Child(node, "name"), Where(index, ""), "name");
  const std::string where = Where(index, p.ident);
  p.name = PointText(Child(node, "desc"), where, "description");
  const std::string comment = PointText(Child(node, "cmt"), where, "comment");
  // A comment that is no frequency is dropped, not kept elsewhere in the point.
  if (IsFrequency(comment)) p.frequency = comment;
  p.kind = KindOfWord(Child(node, "type").text().get());
  p.latitude = Degrees(node.attribute("lat").value(), kMaxLatitude, where, "latitude");
  p.longitude = Degrees(node.attribute("lon").value(), kMaxLongitude, where, "longitude");
  return p;
}

RouteReading ReadGpx(const pugi::xml_node& gpx, std::string_view routeName) {
  RouteReading reading;
  reading.format = RouteFileFormat::Gpx;
  // Without a name asked for, the first route that has points is taken and empty ones are skipped.
  // With a name, the first route of that name is taken, with or without points.
  std::vector<pugi::xml_node> points;
  for (pugi::xml_node rte : Children(gpx, "rte")) {
    const std::string name = Child(rte, "name").text().get();
    std::vector<pugi::xml_node> rtepts = Children(rte, "rtept");
    // The summary prints the name in capitals, so the pilot may type it so.
    if (routeName.empty() ? rtepts.empty() : Upper(Trimmed(name)) != Upper(routeName)) continue;
    reading.name = std::string(Trimmed(name));
    points = std::move(rtepts);
    break;
  }
  // Reached when no route has the name, or the one that has it is empty. The waypoints below stand
  // in only when no name was asked for.
  if (points.empty() && !routeName.empty())
    throw RouteFileError("no route named \"" + std::string(routeName) + "\"");
  // The waypoints are taken in file order as the route, and the reading gets no name from the
  // file.
  if (points.empty()) points = Children(gpx, "wpt");
  if (points.empty()) throw RouteFileError("neither a route nor waypoints");
  for (size_t i = 0; i < points.size(); ++i) reading.points.push_back(GpxPoint(points[i], i + 1));
  return reading;
}

// --- FPL ---------------------------------------------------------------------------------

RouteReading ReadFpl(const pugi::xml_node& plan, std::string_view routeName) {
  RouteReading reading;
  reading.format = RouteFileFormat::Fpl;
  // The node is a handle into the document, kept so that position and comment are read only for
  // entries the route uses.
  struct Entry {
    std::string ident, type;
    pugi::xml_node node;
  };
  std::vector<Entry> table;
  for (pugi::xml_node w : Children(Child(plan, "waypoint-table"), "waypoint")) {
    table.push_back({std::string(Trimmed(Child(w, "identifier").text().get())),
                     Upper(Trimmed(Child(w, "type").text().get())), w});
  }
  const pugi::xml_node route = Child(plan, "route");
  reading.name = std::string(Trimmed(Child(route, "route-name").text().get()));
  // A flight plan holds one route: a name asked for must be its own.
  if (!routeName.empty() && Upper(reading.name) != Upper(routeName))
    throw RouteFileError("no route named \"" + std::string(routeName) + "\" (the plan's is \"" +
                         reading.name + "\")");
  const std::vector<pugi::xml_node> points = Children(route, "route-point");
  if (points.empty()) throw RouteFileError("a flight plan without route points");
  for (size_t i = 0; i < points.size(); ++i) {
    const std::string ident =
        PointText(Child(points[i], "waypoint-identifier"), Where(i + 1, ""), "identifier");
    const std::string where = Where(i + 1, ident);
    const std::string type = Upper(Trimmed(Child(points[i], "waypoint-type").text().get()));
    // The same identifier may stand in the table twice, as an airport and an NDB for example, so
    // identifier and type together are tried first. The pointer stays valid because the table no
    // longer grows.
    const Entry* entry = nullptr;
    for (const Entry& e : table) {
      if (e.ident == ident && e.type == type) {
        entry = &e;
        break;
      }
    }
    // Falls back to the first entry with the identifier alone, when the types disagree or the
    // route point has none. The point's kind is then the table's, not the route's.
    for (size_t k = 0; entry == nullptr && k < table.size(); ++k)
      if (table[k].ident == ident) entry = &table[k];
    if (entry == nullptr) throw RouteFileError(where + ": no entry of the waypoint table");
    ExportPoint p;
    p.ident = ident;
    p.kind = KindOfWord(entry->type);
    std::string comment = PointText(Child(entry->node, "comment"), where, "comment");
    // Undoes the export's "name frequency" comment: in "BOEING FLD 118.3" the last blank is at 10,
    // so "118.3" becomes the frequency and "BOEING FLD" the name.
    const size_t blank = comment.rfind(' ');
    const std::string last = blank == std::string::npos ? "" : comment.substr(blank + 1);
    if (IsFrequency(last)) {
      p.frequency = last;
      // `blank` is a real position here: without a blank `last` is empty, and IsFrequency refuses
      // an empty text.
      comment.erase(blank);
    }
    p.name = std::string(Trimmed(comment));
    p.latitude = Degrees(Child(entry->node, "lat").text().get(), kMaxLatitude, where, "latitude");
    p.longitude =
        Degrees(Child(entry->node, "lon").text().get(), kMaxLongitude, where, "longitude");
    reading.points.push_back(std::move(p));
  }
  return reading;
}

}  // namespace

RouteReading ReadRouteFile(std::string_view bytes, std::string_view routeName) {
  // Owns every node the readers walk through, so it has to live until they have returned.
  pugi::xml_document doc;
  const pugi::xml_parse_result parsed =
      doc.load_buffer(bytes.data(), bytes.size(), pugi::parse_default, pugi::encoding_auto);
  if (!parsed)
    throw RouteFileError(std::string("XML that does not parse at byte ") +
                         std::to_string(parsed.offset) + ": " + parsed.description());
  const pugi::xml_node root = doc.document_element();
  // Element names are compared with case, as XML requires; only the prefix is dropped, so
  // "gpx:gpx" is accepted.
  if (LocalName(root) == "gpx") return ReadGpx(root, routeName);
  if (LocalName(root) == "flight-plan") return ReadFpl(root, routeName);
  throw RouteFileError("neither a GPX route nor a flight plan (.fpl)");
}

}  // namespace skyplot
