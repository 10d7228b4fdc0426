// The winds-aloft bulletin over any bytes, then the wind of a leg from its stations: every
// station read has rising levels of the table with winds a group can say (calm, or 10 to 360
// deg true in tens at 0 to 199 knots); damaged lines are reported in order within the text;
// a wind at an altitude is there exactly up to the station's highest level, rounded to 1 to
// 360 deg and at least 1 knot (or calm), never faster than its levels; a leg takes a station
// no other station with a forecast lies nearer to.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "exchange/WindsAloftBulletin.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace skyplot;
  using fuzz::Finding;
  FuzzedDataProvider input(data, size);
  // Taken from the end of the input, so that a bulletin in the seed corpus reads as one.
  const double altitude = input.ConsumeIntegralInRange<int>(-1000, 100000);
  const double fromLat = input.ConsumeIntegralInRange<int>(0, 900) / 10.0;
  const double fromLon = input.ConsumeIntegralInRange<int>(0, 1800) / 10.0;
  const double toLat = input.ConsumeIntegralInRange<int>(0, 900) / 10.0;
  const double toLon = input.ConsumeIntegralInRange<int>(0, 1800) / 10.0;
  const std::string text = input.ConsumeRemainingBytesAsString();
  const WindsAloftBulletin b = ReadWindsAloft(text);

  const auto lines = static_cast<int64_t>(std::count(text.begin(), text.end(), '\n')) + 1;
  int64_t last = 0;
  for (const BulletinProblem& p : b.problems) {
    if (p.line < 1 || p.line > lines || p.line < last) Finding("a problem off the text's lines");
    if (p.what.empty()) Finding("a problem that says nothing");
    last = p.line;
  }
  if ((b.tableLine == 0) != b.levels.empty()) Finding("levels without a table");
  if (b.tableLine == 0 && !b.stations.empty()) Finding("stations without a table");
  if (b.forUseFrom.has_value() != b.forUseTo.has_value() ||
      b.forUseFrom.has_value() != b.valid.has_value())
    Finding("half a FOR USE window");

  std::vector<PlacedStation> placed;
  for (const AloftStation& s : b.stations) {
    if (s.ident.empty() || s.ident.size() > 4 || s.levels.empty()) Finding("a station " + s.ident);
    int below = 0;
    int fastest = 0;
    for (const AloftLevel& l : s.levels) {
      if (l.altitude <= below ||
          std::find(b.levels.begin(), b.levels.end(), l.altitude) == b.levels.end())
        Finding("a level that is not the table's, or out of order");
      below = l.altitude;
      const Wind& w = l.wind;
      const bool calm = w.direction == 0 && w.speed == 0;
      if (!calm && (w.direction < 10 || w.direction > 360 || w.direction % 10 != 0 || w.speed < 0 ||
                    w.speed > 199))
        Finding("a wind no group says");
      if (l.temperature && (*l.temperature < -99 || *l.temperature > 99))
        Finding("a temperature of three digits");
      fastest = std::max(fastest, w.speed);
    }
    const std::optional<AloftValue> v = ForecastAt(s, altitude);
    if (v.has_value() != (altitude <= s.levels.back().altitude))
      Finding("a forecast above the highest level, or none below it");
    if (v) {
      const Wind& w = v->wind;
      const bool calm = w.direction == 0 && w.speed == 0;
      if (!calm && (w.direction < 1 || w.direction > 360 || w.speed < 1))
        Finding("a wind rounded outside 001 to 360 or under a knot");
      if (w.speed > fastest) Finding("a wind faster than its levels");
    }
    const double lat = static_cast<double>(placed.size() % 90);
    const double lon = static_cast<double>(placed.size() * 7 % 180);
    placed.push_back({s, {lat, lon}});
  }

  const GeoPosition from{fromLat, fromLon};
  const GeoPosition to{toLat, toLon};
  const std::optional<LegForecast> leg = LegForecastAt(placed, from, to, altitude);
  const GeoPosition middle = LegMiddle(from, to);
  for (size_t i = 0; i < placed.size(); ++i) {
    if (!ForecastAt(placed[i].station, altitude)) continue;
    if (!leg) Finding("no leg wind although a station has one");
    // Nearer by more than the rounding of two ways of measuring it.
    if (DistanceNm(middle, placed[i].position) < leg->distanceNm - 1e-6)
      Finding("a nearer station with a forecast was passed over");
  }
  if (leg && !ForecastAt(placed.at(leg->station).station, altitude))
    Finding("a leg wind from a station without one");
  return 0;
}
