#include "core/WindsAloft.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>

#include "core/Numbers.h"

namespace skyplot {

namespace {

constexpr double kNmPerRadian = 3437.75;
constexpr double kDegreesPerTurn = 360;
constexpr double kCalmBelowKnots = 1;
constexpr int64_t kMinutesPerDay = 1440;
const double kRadiansPerDegree = std::atan(1.0) / 45;

// A wind as its north and east parts [knots], each the part of the direction it blows from.
struct WindVector {
  double north = 0;
  double east = 0;
};

WindVector VectorOf(const Wind& wind) {
  const double a = wind.direction * kRadiansPerDegree;
  return {wind.speed * std::cos(a), wind.speed * std::sin(a)};
}

int WholeOf(double value) {
  return static_cast<int>(RoundHalfEven(value));
}

Wind RoundedWind(WindVector v) {
  const double speed = std::hypot(v.north, v.east);
  if (!(speed >= kCalmBelowKnots)) return {0, 0};
  double direction = std::atan2(v.east, v.north) / kRadiansPerDegree;
  if (direction < 0) direction += kDegreesPerTurn;
  int whole = WholeOf(direction);
  if (whole <= 0) whole += static_cast<int>(kDegreesPerTurn);
  return {whole, WholeOf(speed)};
}

// Where `altitude` falls among the ascending altitudes of the levels that `counts`: the pair
// of levels around it and the share of the way from the first to the second; below the
// lowest, the lowest twice. None above the highest or without such levels.
struct Bracket {
  const AloftLevel* low = nullptr;
  const AloftLevel* high = nullptr;
  double share = 0;
};

template <class Counts>
std::optional<Bracket> BracketOf(const std::vector<AloftLevel>& levels, double altitude,
                                 Counts counts) {
  const AloftLevel* below = nullptr;
  for (const AloftLevel& level : levels) {
    if (!counts(level)) continue;
    if (altitude <= level.altitude) {
      if (!below) return Bracket{&level, &level, 0};
      return Bracket{below, &level,
                     (altitude - below->altitude) / (level.altitude - below->altitude)};
    }
    below = &level;
  }
  return std::nullopt;
}

double Interpolated(double low, double high, double share) {
  return low + (high - low) * share;
}

std::optional<int> TemperatureAt(const AloftStation& station, double altitude) {
  const std::optional<Bracket> at = BracketOf(
      station.levels, altitude, [](const AloftLevel& l) { return l.temperature.has_value(); });
  if (!at) return std::nullopt;
  return WholeOf(Interpolated(*at->low->temperature, *at->high->temperature, at->share));
}

// A position on the unit sphere, with the cosine of its latitude that the distance to it
// takes again.
struct UnitVector {
  double x = 0, y = 0, z = 0;
  double cosLatitude = 0;
};

UnitVector UnitVectorOf(GeoPosition p) {
  const double lat = p.latitude * kRadiansPerDegree;
  const double lon = p.westLongitude * kRadiansPerDegree;
  const double cosLat = std::cos(lat);
  return {cosLat * std::cos(lon), cosLat * std::sin(lon), std::sin(lat), cosLat};
}

// DistanceNm given the cosines of the two latitudes.
double HaversineNm(GeoPosition a, GeoPosition b, double cosLat1, double cosLat2) {
  // The haversine form: exact for the short distances to a nearby station as for long ones.
  const double lat1 = a.latitude * kRadiansPerDegree;
  const double lat2 = b.latitude * kRadiansPerDegree;
  const double dLat = lat2 - lat1;
  const double dLon = (b.westLongitude - a.westLongitude) * kRadiansPerDegree;
  const double h =
      std::pow(std::sin(dLat / 2), 2) + cosLat1 * cosLat2 * std::pow(std::sin(dLon / 2), 2);
  return 2 * std::asin(std::sqrt(std::fmin(1.0, h))) * kNmPerRadian;
}

// The nearer of two stations has the larger dot product of its unit vector with the leg's
// middle's.
double Dot(const UnitVector& a, const UnitVector& b) {
  return a.x * b.x + a.y * b.y + a.z * b.z;
}

bool OnTheGlobe(GeoPosition p) {
  return std::fabs(p.latitude) <= 90 && std::isfinite(p.westLongitude);
}

// The station nearest a leg's middle among those with a forecast at one altitude: the
// largest dot product, the first of the list on a tie. The stations are filed by whole
// degree of latitude; the search walks out from the middle's band and stops at the first
// band too far north or south to hold one nearer than the best found (with a margin far
// above the rounding of either side), so that it finds the very station a search over every
// station finds. A station's unit vector is worked out when a search first meets it.
class NearestStations {
 public:
  NearestStations(std::span<const PlacedStation> stations, double altitude)
      : stations_(stations), vectors_(stations.size()), known_(stations.size(), 0) {
    std::array<uint32_t, static_cast<size_t>(kBands) + 1> counts{};
    for (size_t i = 0; i < stations.size(); ++i) {
      const AloftStation& s = stations[i].station;
      if (!(altitude <= (s.levels.empty() ? -1.0 : s.levels.back().altitude))) continue;
      eligible_.push_back(static_cast<uint32_t>(i));
      if (!OnTheGlobe(stations[i].position)) banded_ = false;
    }
    if (!banded_) return;
    for (const uint32_t i : eligible_) ++counts[BandOf(stations[i].position.latitude) + 1];
    for (size_t b = 1; b < counts.size(); ++b) counts[b] += counts[b - 1];
    bandStart_ = counts;
    byBand_.resize(eligible_.size());
    for (const uint32_t i : eligible_) byBand_[counts[BandOf(stations[i].position.latitude)]++] = i;
  }

  // The index of the nearest and its distance [nm], or the number of stations when none
  // has a forecast.
  size_t Nearest(GeoPosition middle, double& distanceNm) {
    const size_t best = NearestOf(middle);
    if (best < stations_.size())
      distanceNm = HaversineNm(middle, stations_[best].position, middleCosLatitude_,
                               vectors_[best].cosLatitude);
    return best;
  }

 private:
  size_t NearestOf(GeoPosition middle) {
    const UnitVector m = UnitVectorOf(middle);
    middleCosLatitude_ = m.cosLatitude;
    size_t best = stations_.size();
    double bestDot = -2;
    const auto consider = [&](uint32_t i) {
      const double dot = Dot(m, VectorAt(i));
      if (dot > bestDot || (dot == bestDot && i < best)) {
        best = i;
        bestDot = dot;
      }
    };
    if (!banded_ || !OnTheGlobe(middle)) {
      for (const uint32_t i : eligible_) consider(i);
      return best;
    }
    const int home = static_cast<int>(BandOf(middle.latitude));
    const auto searchBand = [&](int band) {
      const auto b = static_cast<size_t>(band);
      for (uint32_t k = bandStart_[b]; k < bandStart_[b + 1]; ++k) consider(byBand_[k]);
    };
    // A station whose unit vector's north part differs from the middle's by dz is a chord
    // of at least dz away: its dot product is at most 1 - dz^2 / 2.
    const auto mayHoldNearer = [&](double dz) { return dz * dz <= 2 * (1 - bestDot) + kMargin; };
    const std::array<double, kEdges>& edges = EdgeNorths();
    searchBand(home);
    bool up = true, down = true;
    for (int d = 1; up || down; ++d) {
      const int above = home + d, below = home - d;
      up = up && above < kBands && mayHoldNearer(edges[static_cast<size_t>(above)] - m.z);
      down = down && below >= 0 && mayHoldNearer(m.z - edges[static_cast<size_t>(below) + 1]);
      if (up) searchBand(above);
      if (down) searchBand(below);
    }
    return best;
  }

  static constexpr int kBands = 181;       // [-90, -89) ... [89, 90), [90, 91)
  static constexpr size_t kEdges = 181;    // -90 to 90 deg
  static constexpr double kMargin = 1e-9;  // of a dot product, far above its rounding

  // The north part of the unit vector at the southern edge of each band.
  static const std::array<double, kEdges>& EdgeNorths() {
    static const std::array<double, kEdges> edges = [] {
      std::array<double, kEdges> z{};
      for (size_t e = 0; e < kEdges; ++e)
        z[e] = std::sin((static_cast<double>(e) - 90) * kRadiansPerDegree);
      return z;
    }();
    return edges;
  }

  static size_t BandOf(double latitude) {
    return static_cast<size_t>(
        std::clamp(static_cast<int>(std::floor(latitude + 90)), 0, kBands - 1));
  }

  const UnitVector& VectorAt(uint32_t i) {
    if (!known_[i]) {
      vectors_[i] = UnitVectorOf(stations_[i].position);
      known_[i] = 1;
    }
    return vectors_[i];
  }

  std::span<const PlacedStation> stations_;
  std::vector<UnitVector> vectors_;
  double middleCosLatitude_ = 0;
  std::vector<char> known_;
  std::vector<uint32_t> eligible_;  // in the list's order
  bool banded_ = true;
  std::array<uint32_t, static_cast<size_t>(kBands) + 1> bandStart_{};
  std::vector<uint32_t> byBand_;
};

int64_t DaysFromCivil(int64_t year, int64_t month, int64_t day) {
  year -= month <= 2 ? 1 : 0;
  const int64_t era = (year >= 0 ? year : year - 399) / 400;
  const int64_t yearOfEra = year - era * 400;
  const int64_t dayOfYear = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
  const int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  return era * 146097 + dayOfEra - 719468;
}

bool LeapYear(int year) {
  return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DaysInMonth(int year, int month) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month == 2 && LeapYear(year)) return 29;
  return kDays[month - 1];
}

// The year and month of a day counted from 1970-01-01.
void YearMonthOfDays(int64_t days, int& year, int& month) {
  days += 719468;
  const int64_t era = (days >= 0 ? days : days - 146096) / 146097;
  const int64_t dayOfEra = days - era * 146097;
  const int64_t yearOfEra =
      (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  const int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  const int64_t shiftedMonth = (5 * dayOfYear + 2) / 153;
  month = static_cast<int>(shiftedMonth < 10 ? shiftedMonth + 3 : shiftedMonth - 9);
  year = static_cast<int>(yearOfEra + era * 400 + (month <= 2 ? 1 : 0));
}

int64_t FloorDiv(int64_t a, int64_t b) {
  return a / b - ((a % b != 0 && (a < 0) != (b < 0)) ? 1 : 0);
}

}  // namespace

std::optional<AloftValue> ForecastAt(const AloftStation& station, double altitudeFt) {
  const std::optional<Bracket> at =
      BracketOf(station.levels, altitudeFt, [](const AloftLevel&) { return true; });
  if (!at) return std::nullopt;
  const WindVector low = VectorOf(at->low->wind);
  const WindVector high = VectorOf(at->high->wind);
  AloftValue value;
  value.wind = RoundedWind({Interpolated(low.north, high.north, at->share),
                            Interpolated(low.east, high.east, at->share)});
  value.temperature = TemperatureAt(station, altitudeFt);
  return value;
}

double DistanceNm(GeoPosition a, GeoPosition b) {
  return HaversineNm(a, b, std::cos(a.latitude * kRadiansPerDegree),
                     std::cos(b.latitude * kRadiansPerDegree));
}

GeoPosition LegMiddle(GeoPosition from, GeoPosition to) {
  return {(from.latitude + to.latitude) / 2, (from.westLongitude + to.westLongitude) / 2};
}

std::optional<LegForecast> LegForecastAt(std::span<const PlacedStation> stations, GeoPosition from,
                                         GeoPosition to, double altitudeFt) {
  const GeoPosition middle = LegMiddle(from, to);
  double distanceNm = 0;
  const size_t best = NearestStations(stations, altitudeFt).Nearest(middle, distanceNm);
  if (best == stations.size()) return std::nullopt;
  return LegForecast{best, distanceNm, *ForecastAt(stations[best].station, altitudeFt)};
}

std::vector<std::optional<LegForecast>> RouteLegForecasts(const Route& route, int16_t lastPoint,
                                                          const RouteForecast& forecast) {
  const std::vector<PlacedStation>& stations = forecast.stations;
  NearestStations nearest(stations, forecast.altitudeFt);
  // Legs near one another share a station: its forecast at the altitude is worked out once.
  std::vector<std::optional<AloftValue>> values(stations.size());
  std::vector<std::optional<LegForecast>> legs;
  if (lastPoint < 1) return legs;
  legs.reserve(static_cast<size_t>(std::min<int16_t>(lastPoint, kRouteCapacity)));
  GeoPosition from = DecimalPosition(route.points[0].position);
  for (int16_t k = 1; k <= lastPoint && k <= kRouteCapacity; ++k) {
    const GeoPosition to = DecimalPosition(route.points[static_cast<size_t>(k)].position);
    const GeoPosition middle = LegMiddle(from, to);
    from = to;
    double distanceNm = 0;
    const size_t best = nearest.Nearest(middle, distanceNm);
    if (best == stations.size()) {
      legs.emplace_back();
      continue;
    }
    if (!values[best]) values[best] = ForecastAt(stations[best].station, forecast.altitudeFt);
    legs.push_back(LegForecast{best, distanceNm, *values[best]});
  }
  return legs;
}

std::vector<int16_t> SetForecastWinds(Route& route, int16_t lastPoint,
                                      const RouteForecast& forecast) {
  const std::vector<std::optional<LegForecast>> legs =
      RouteLegForecasts(route, lastPoint, forecast);
  std::vector<int16_t> missing;
  for (size_t i = 0; i < legs.size(); ++i)
    if (!legs[i]) missing.push_back(static_cast<int16_t>(i + 1));
  if (!missing.empty()) return missing;
  for (size_t i = 0; i < legs.size(); ++i)
    route.points[i + 1].wind = RouteWind(legs[i]->value.wind);
  return missing;
}

Wind RouteWind(const Wind& wind) {
  return {std::clamp(wind.direction, 0, 999), std::clamp(wind.speed, 0, 999)};
}

std::optional<int64_t> UtcMinutes(int year, int month, int day, int hour, int minute) {
  if (month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month)) return std::nullopt;
  if (hour < 0 || minute < 0 || minute > 59 || hour * 60 + minute > kMinutesPerDay)
    return std::nullopt;
  return DaysFromCivil(year, month, day) * kMinutesPerDay + hour * 60 + minute;
}

std::optional<UseWindow> ForUseWindow(BulletinTime valid, int forUseFrom, int forUseTo,
                                      int64_t flight) {
  int year = 0;
  int month = 0;
  YearMonthOfDays(FloorDiv(flight, kMinutesPerDay), year, month);
  std::optional<int64_t> bestDay;
  std::optional<int64_t> bestValid;
  // The flight's month first, so that it wins a tie.
  for (const int shift : {0, -1, 1}) {
    int y = year;
    int m = month + shift;
    if (m < 1) m += 12, --y;
    if (m > 12) m -= 12, ++y;
    const std::optional<int64_t> day = UtcMinutes(y, m, valid.day, 0, 0);
    if (!day) continue;
    const std::optional<int64_t> at = UtcMinutes(y, m, valid.day, valid.hour, valid.minute);
    if (!at) return std::nullopt;
    if (bestValid && std::llabs(*at - flight) >= std::llabs(*bestValid - flight)) continue;
    bestDay = day;
    bestValid = at;
  }
  if (!bestValid) return std::nullopt;
  UseWindow window{*bestDay + forUseFrom, *bestDay + forUseTo};
  if (window.from > *bestValid) window.from -= kMinutesPerDay;
  if (window.to < *bestValid) window.to += kMinutesPerDay;
  return window;
}

}  // namespace skyplot
