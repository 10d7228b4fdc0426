// Route files of any bytes through the GPX and flight-plan readers: each is read or refused
// with one line, never a crash; a route read has points, every position on the globe and
// every text free of control characters; and the route the writers make of it again reads
// back to the same positions.
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

#include "exchange/RouteExport.h"
#include "exchange/RouteImport.h"
#include "fuzz/FuzzSupport.h"

namespace {

using skyplot::fuzz::Finding;

void CheckText(const std::string& text, const char* what) {
  for (const char ch : text) {
    const auto c = static_cast<unsigned char>(ch);
    if (c < 0x20 || c == 0x7F) Finding(std::string(what) + " holds a control character");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  // The first line, when short, also names a route to pick.
  const size_t end = bytes.find('\n');
  const std::string_view routeName = end < 16 ? bytes.substr(0, end) : std::string_view{};
  for (const std::string_view name : {std::string_view{}, routeName}) {
    skyplot::RouteReading reading;
    try {
      reading = skyplot::ReadRouteFile(bytes, name);
    } catch (const skyplot::RouteFileError& e) {
      if (std::string_view(e.what()).find('\n') != std::string_view::npos)
        Finding("a refusal of more than one line");
      continue;
    }
    if (reading.points.empty()) Finding("a route of no points");
    skyplot::ExportRoute route;
    for (skyplot::ExportPoint& p : reading.points) {
      if (!(std::fabs(p.latitude) <= 90) || !(std::fabs(p.longitude) <= 180))
        Finding("a position off the globe");
      CheckText(p.ident, "an identifier");
      CheckText(p.name, "a name");
      CheckText(p.frequency, "a frequency");
      // The writers take record texts: plain ASCII keeps them the same bytes both ways.
      for (std::string* text : {&p.ident, &p.name, &p.frequency})
        for (char& c : *text)
          if (static_cast<unsigned char>(c) >= 0x80) c = '?';
      route.points.push_back(p);
    }
    const skyplot::RouteReading again = skyplot::ReadRouteFile(skyplot::WriteGpx(route));
    if (again.points.size() != route.points.size()) Finding("GPX written gives other points");
    for (size_t i = 0; i < again.points.size(); ++i) {
      if (std::fabs(again.points[i].latitude - route.points[i].latitude) > 1e-6 ||
          std::fabs(again.points[i].longitude - route.points[i].longitude) > 1e-6)
        Finding("a position written does not read back");
    }
  }
  return 0;
}
