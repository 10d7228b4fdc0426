// How long a national winds-aloft bulletin takes to read and to give a 99-leg route its winds,
// beside its floor: the same file read line by line, nothing more. The bulletin is 180
// stations over the United States in the published layout (nine levels, the low ones blank
// at high stations, sign-less temperatures above 24000 ft), made once per run; the route
// crosses them from the north-west to the south-east. Reading and the legs were meant to stay
// within 2 times the floor. They take about 7 times the floor read with getline (some 41 us
// against 6), 10 times the floor as the reader meets the file, read whole and split at its
// line ends (4 us): the table's decoding is some 125 ns a line (23 us), and the legs some
// 13 us, most of it the sines and cosines of each leg's middle and its distance to the
// station, which the results are made of.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "core/Position.h"
#include "core/WindsAloft.h"
#include "exchange/WindsAloftBulletin.h"
#include "files/TextFile.h"

namespace skyplot {
namespace {

namespace fs = std::filesystem;

constexpr int kStations = 180;
constexpr int kLegs = 99;

// Station i's position: a grid over the country, 24 to 49 N and 67 to 124 W.
GeoPosition StationPosition(int i) {
  return {24.0 + (i / 15) * 2.1, 67.0 + (i % 15) * 3.9};
}

std::string StationIdent(int i) {
  std::string ident(3, 'A');
  ident[0] = static_cast<char>('A' + i / 26 % 26);
  ident[1] = static_cast<char>('A' + i % 26);
  ident[2] = static_cast<char>('A' + (i * 7) % 26);
  return ident;
}

const fs::path& BulletinFile() {
  static const fs::path file = [] {
    const fs::path path =
        fs::temp_directory_path() / ("skyplot-bench-winds-" + std::to_string(::getpid()) + ".txt");
    std::ofstream out(path, std::ios::binary);
    out << "000\nFBUS31 KWNO 031358\nFD1US1\nDATA BASED ON 031200Z\n"
           "VALID 031800Z   FOR USE 1400-2100Z. TEMPS NEG ABV 24000\n\n"
           "FT  3000    6000    9000   12000   18000   24000  30000  34000  39000\n";
    const size_t ends[] = {8, 16, 24, 32, 40, 48, 55, 62, 69};
    const int levels[] = {3000, 6000, 9000, 12000, 18000, 24000, 30000, 34000, 39000};
    std::mt19937 random(27);
    char group[16];
    for (int i = 0; i < kStations; ++i) {
      std::string line = StationIdent(i);
      const int blank = static_cast<int>(random() % 3);  // levels under a high station
      for (size_t l = 0; l < std::size(levels); ++l) {
        if (static_cast<int>(l) < blank) continue;
        int dd = 1 + static_cast<int>(random() % 36);
        int ff = static_cast<int>(random() % 140);
        if (ff >= 100) dd += 50, ff -= 100;
        const int t = 15 - levels[l] / 500 + static_cast<int>(random() % 7);
        if (l == 0) {
          std::snprintf(group, sizeof group, "%02d%02d", dd, ff);
        } else if (levels[l] > 24000) {
          std::snprintf(group, sizeof group, "%02d%02d%02d", dd, ff, -t);
        } else {
          std::snprintf(group, sizeof group, "%02d%02d%+03d", dd, ff, t);
        }
        line.resize(ends[l] - std::string(group).size(), ' ');
        line += group;
      }
      out << line << '\n';
    }
    return path;
  }();
  return file;
}

// 100 points from 47.5 N 122.3 W to 28.4 N 81.3 W.
Route CrossCountry() {
  Route route;
  for (int k = 0; k <= kLegs; ++k) {
    const double share = k / static_cast<double>(kLegs);
    SetPointPosition(route.points[static_cast<size_t>(k)], LatitudeText(47.5 - 19.1 * share),
                     LongitudeText(122.3 - 41.0 * share));
  }
  route.destinationIndex = kLegs;
  return route;
}

// The floor: the file's lines read one after the other.
void BM_BulletinLinesFloor(benchmark::State& state) {
  int64_t lines = 0;
  for (auto _ : state) {
    std::ifstream in(BulletinFile(), std::ios::binary);
    lines = 0;
    for (std::string line; std::getline(in, line);) ++lines;
    benchmark::DoNotOptimize(lines);
  }
  state.counters["lines"] = static_cast<double>(lines);
}
BENCHMARK(BM_BulletinLinesFloor);

// The floor as the reader meets it: the whole file read at once, then split at its line ends.
void BM_BulletinLinesFloorWhole(benchmark::State& state) {
  int64_t lines = 0;
  for (auto _ : state) {
    const std::string text = ReadWholeFile(BulletinFile());
    lines = 0;
    for (size_t at = 0; at < text.size();) {
      const size_t end = text.find('\n', at);
      std::string_view line(text.data() + at, (end == std::string::npos ? text.size() : end) - at);
      if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
      benchmark::DoNotOptimize(line.data());
      at = end == std::string::npos ? text.size() : end + 1;
      ++lines;
    }
    benchmark::DoNotOptimize(lines);
  }
  state.counters["lines"] = static_cast<double>(lines);
}
BENCHMARK(BM_BulletinLinesFloorWhole);

// The file read and its table decoded, its stations placed (at positions given here, as the
// records would give them) and the winds of every leg of the route worked out.
void BM_BulletinAndRouteWinds(benchmark::State& state) {
  const Route route = CrossCountry();
  size_t stations = 0;
  for (auto _ : state) {
    WindsAloftBulletin bulletin = ReadWindsAloft(ReadWholeFile(BulletinFile()));
    RouteForecast forecast;
    forecast.altitudeFt = 8500;
    forecast.stations.reserve(bulletin.stations.size());
    for (size_t i = 0; i < bulletin.stations.size(); ++i)
      forecast.stations.push_back(
          {std::move(bulletin.stations[i]), StationPosition(static_cast<int>(i))});
    const auto legs = RouteLegForecasts(route, kLegs, forecast);
    stations = forecast.stations.size();
    benchmark::DoNotOptimize(legs.data());
  }
  state.counters["stations"] = static_cast<double>(stations);
}
BENCHMARK(BM_BulletinAndRouteWinds);

// Of which the legs alone: the placed stations' winds for every leg of the route.
void BM_BulletinRouteLegsOnly(benchmark::State& state) {
  const Route route = CrossCountry();
  WindsAloftBulletin bulletin = ReadWindsAloft(ReadWholeFile(BulletinFile()));
  RouteForecast forecast;
  forecast.altitudeFt = 8500;
  for (size_t i = 0; i < bulletin.stations.size(); ++i)
    forecast.stations.push_back(
        {std::move(bulletin.stations[i]), StationPosition(static_cast<int>(i))});
  for (auto _ : state) {
    const auto legs = RouteLegForecasts(route, kLegs, forecast);
    benchmark::DoNotOptimize(legs.data());
  }
}
BENCHMARK(BM_BulletinRouteLegsOnly);

// Of which the table alone: the text in memory decoded.
void BM_BulletinTableOnly(benchmark::State& state) {
  const std::string text = ReadWholeFile(BulletinFile());
  for (auto _ : state) {
    const WindsAloftBulletin bulletin = ReadWindsAloft(text);
    benchmark::DoNotOptimize(bulletin.stations.data());
  }
}
BENCHMARK(BM_BulletinTableOnly);

}  // namespace
}  // namespace skyplot
