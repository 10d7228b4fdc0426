// Routes of facility records of any bytes, written as GPX, flight-plan XML and NMEA: a
// record gives a point on the globe or says why not; both XML files are well-formed UTF-8
// without control characters, and every route point of the flight plan names one entry of
// its table; every NMEA sentence is printable ASCII within 82 characters with its checksum;
// every position written comes back within its sixth decimal.
#include <fuzzer/FuzzedDataProvider.h>

#include <cmath>
#include <cstdint>
#include <map>
#include <pugixml.hpp>
#include <string>
#include <vector>

#include "exchange/RouteExport.h"
#include "fuzz/FuzzSupport.h"

namespace {

using skyplot::fuzz::Finding;

// Well-formed UTF-8 (no overlong forms, no surrogates) holding no control character but
// the line end the writer indents with.
void CheckText(const std::string& text, const char* what) {
  auto bad = [&](const char* why) { Finding(std::string(what) + ": " + why); };
  for (size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c < 0x80) {
      if (c < 0x20 && c != '\n') bad("a control character");
      continue;
    }
    size_t extra = 0;
    uint32_t code = 0;
    if (c >= 0xC2 && c <= 0xDF) {
      extra = 1;
      code = c & 0x1Fu;
    } else if (c >= 0xE0 && c <= 0xEF) {
      extra = 2;
      code = c & 0x0Fu;
    } else {
      bad("not UTF-8");
    }
    if (i + extra >= text.size()) bad("UTF-8 cut short");
    for (size_t k = 1; k <= extra; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      if ((next & 0xC0) != 0x80) bad("not UTF-8");
      code = code << 6 | (next & 0x3Fu);
    }
    if (extra == 2 && (code < 0x800 || (code >= 0xD800 && code < 0xE000))) bad("not UTF-8");
    i += extra;
  }
}

// Six decimals: within half a millionth of a degree (a tenth of a minute is 1667 of them).
void CheckDegrees(const char* text, double degrees) {
  if (!(std::fabs(std::stod(text) - degrees) <= 0.5e-6 + 1e-9))
    Finding(std::string("position ") + text + " is not " + std::to_string(degrees));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace skyplot;
  FuzzedDataProvider input(data, size);
  ExportRoute route;
  const size_t count = input.ConsumeIntegralInRange<size_t>(0, 40);
  const bool alternate = input.ConsumeBool();
  for (size_t i = 0; i < count + (alternate ? 1 : 0); ++i) {
    const FacilityKind kind = input.ConsumeBool() ? FacilityKind::Airport : FacilityKind::Waypoint;
    const auto number = input.ConsumeIntegralInRange<int16_t>(0, 5);
    const std::string record =
        input.ConsumeBytesAsString(input.ConsumeIntegralInRange<size_t>(0, 70));
    const PointReading reading = PointFromRecord(kind, record, number);
    if (!reading.point) {
      if (reading.problem.find("(record " + std::to_string(number) + ")") == std::string::npos)
        Finding("a refused record without its number: " + reading.problem);
      continue;
    }
    const ExportPoint& p = *reading.point;
    if (!(p.latitude >= 0 && p.latitude <= 90 && p.longitude <= 0 && p.longitude >= -180))
      Finding("a point off the globe: " + std::to_string(p.latitude) + " " +
              std::to_string(p.longitude));
    if (i < count) {
      route.points.push_back(p);
    } else {
      route.alternate = p;
    }
  }

  const std::string gpx = WriteGpx(route);
  CheckText(gpx, "GPX");
  pugi::xml_document gpxDoc;
  if (!gpxDoc.load_string(gpx.c_str())) Finding("GPX is not XML");
  size_t rtepts = 0;
  for (pugi::xml_node p : gpxDoc.child("gpx").child("rte").children("rtept")) {
    const ExportPoint& point = route.points.at(rtepts++);
    CheckDegrees(p.attribute("lat").value(), point.latitude);
    CheckDegrees(p.attribute("lon").value(), point.longitude);
  }
  if (rtepts != route.points.size()) Finding("GPX route of another length");

  const std::string fpl = WriteFpl(route);
  CheckText(fpl, "FPL");
  pugi::xml_document fplDoc;
  if (!fplDoc.load_string(fpl.c_str())) Finding("FPL is not XML");
  const pugi::xml_node plan = fplDoc.child("flight-plan");
  std::map<std::string, std::string> table;
  for (pugi::xml_node w : plan.child("waypoint-table").children("waypoint")) {
    const std::string id = w.child_value("identifier");
    if (id.empty() || id.size() > 6 ||
        id.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789") != std::string::npos)
      Finding("FPL identifier " + id);
    if (!table.emplace(id, w.child_value("type")).second) Finding("FPL identifier twice: " + id);
    if (std::string(w.child_value("comment")).size() > 25 * 3) Finding("FPL comment too long");
  }
  size_t routePoints = 0;
  for (pugi::xml_node p : plan.child("route").children("route-point")) {
    ++routePoints;
    const auto entry = table.find(p.child_value("waypoint-identifier"));
    if (entry == table.end() || entry->second != p.child_value("waypoint-type"))
      Finding("an FPL route point names no table entry");
  }
  if (routePoints != route.points.size()) Finding("FPL route of another length");

  const std::string nmea = WriteNmea(route);
  for (size_t at = 0; at < nmea.size();) {
    const size_t end = nmea.find("\r\n", at);
    if (end == std::string::npos) Finding("NMEA without CR LF at the end");
    const std::string line = nmea.substr(at, end - at);
    at = end + 2;
    if (line.size() + 2 > 82) Finding("NMEA sentence over 82 characters: " + line);
    if (line.size() < 4 || line[0] != '$' || line[line.size() - 3] != '*')
      Finding("NMEA: not a sentence: " + line);
    unsigned sum = 0;
    for (size_t k = 1; k + 3 < line.size(); ++k) {
      const auto c = static_cast<unsigned char>(line[k]);
      if (c < 0x20 || c > 0x7E || c == '$' || c == '*')
        Finding("NMEA: a byte " + std::to_string(c));
      sum ^= c;
    }
    if (std::stoul(line.substr(line.size() - 2), nullptr, 16) != sum)
      Finding("NMEA checksum: " + line);
  }
  return 0;
}
