// How long reading the public airport files into records takes beside its floor: the same
// files read and split into fields by the same CSV reader, nothing more. Two sets: the files
// of one daily dump in the shared data folder (5,210 airports with every runway, frequency
// and navaid) and an airports.csv of 80,000 rows in the published layout, the size of the
// full current file, made here. The mapping is meant to stay within 1.5 times its floor, and
// so is the whole import command: the files read, the records checked against the files and
// AIRPORT.DAT, SKYPLOT.DAT and their index files written and renamed into an installation
// with a record limit of 32000.
#include <benchmark/benchmark.h>
#include <csv.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "commands/ImportCommand.h"
#include "exchange/OurAirports.h"
#include "shell/Settings.h"

namespace skyplot {
namespace {

namespace fs = std::filesystem;

const char* kFiles[] = {"airports.csv", "runways.csv", "airport-frequencies.csv", "navaids.csv"};

// The dump that came with the sources' shared folder; SKYPLOT_OURAIRPORTS names another.
fs::path SharedFolder() {
  if (const char* folder = std::getenv("SKYPLOT_OURAIRPORTS")) return folder;
  return fs::path(SKYPLOT_SOURCE_DIR) / ".." / "shared" / "ourairports";
}

std::string Quoted(const std::string& text) {
  return "\"" + text + "\"";
}

// 80,000 airports of every published type over the whole world, quoted as the published
// file quotes them, some names with accents and dashes; made once per run.
fs::path FullSizeFolder() {
  static const fs::path folder = [] {
    const fs::path dir =
        fs::temp_directory_path() / ("skyplot-bench-ourairports-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    std::ofstream out(dir / "airports.csv", std::ios::binary);
    out << "\"id\",\"ident\",\"type\",\"name\",\"latitude_deg\",\"longitude_deg\","
           "\"elevation_ft\",\"continent\",\"iso_country\",\"iso_region\",\"municipality\","
           "\"scheduled_service\",\"gps_code\",\"iata_code\",\"local_code\",\"home_link\","
           "\"wikipedia_link\",\"keywords\"\n";
    const char* types[] = {"small_airport", "small_airport", "small_airport", "small_airport",
                           "heliport",      "heliport",      "closed",        "medium_airport",
                           "seaplane_base", "large_airport", "balloonport"};
    const char* words[] = {"Seattle–Tacoma", "Walla Walla", "Québec",    "São Paulo", "Boeing",
                           "Pine",           "Cedar",       "Lake",      "Ranch",     "Creek",
                           "International",  "Regional",    "Municipal", "County",    "Field"};
    const char* countries[] = {"US", "US", "US", "US", "CA", "BR", "AU", "DE", "GB", "MX"};
    std::mt19937 random(16);
    char number[64];
    for (int i = 1; i <= 80000; ++i) {
      const std::string country = countries[random() % std::size(countries)];
      const std::string ident = country + "-" + std::to_string(i);
      std::string name = words[random() % std::size(words)];
      name += std::string(" ") + words[random() % std::size(words)] + " Airport";
      const double lat = static_cast<double>(random() % 1400000) / 10000.0 - 60.0;
      const double lon = static_cast<double>(random() % 3600000) / 10000.0 - 180.0;
      std::snprintf(number, sizeof number, "%.6f,%.6f,%u", lat, lon,
                    static_cast<unsigned>(random() % 9000));
      const std::string local = (i % 3 == 0) ? "" : std::to_string(i % 10000);
      out << i << "," << Quoted(ident) << "," << Quoted(types[random() % std::size(types)]) << ","
          << Quoted(name) << "," << number << ",\"NA\"," << Quoted(country) << ","
          << Quoted(country + "-" + static_cast<char>('A' + random() % 26) +
                    static_cast<char>('A' + random() % 26))
          << ",\"Town\",\"no\"," << Quoted(i % 2 ? "K" + local : "") << ",,"
          << (local.empty() ? "" : Quoted(local)) << ",,"
          << Quoted("https://en.wikipedia.org/wiki/Airport_" + std::to_string(i)) << ",\n";
    }
    return dir;
  }();
  return folder;
}

std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The floor: each file read whole and split into fields, each field copied out of the
// parser into a row that is reused, as any reader of the fields must at least do.
struct Split {
  std::vector<std::string> row;
  size_t field = 0;
  int64_t rows = 0;
};

int64_t SplitFiles(const fs::path& folder) {
  Split split;
  for (const char* name : kFiles) {
    const fs::path path = folder / name;
    if (!fs::exists(path)) continue;
    const std::string bytes = ReadAll(path);
    csv_parser parser;
    csv_init(&parser, CSV_STRICT | CSV_STRICT_FINI);
    const auto onField = [](void* s, size_t length, void* data) {
      auto* into = static_cast<Split*>(data);
      if (into->field >= into->row.size()) into->row.emplace_back();
      into->row[into->field++].assign(length ? static_cast<const char*>(s) : "", length);
    };
    const auto onRow = [](int, void* data) {
      auto* into = static_cast<Split*>(data);
      into->field = 0;
      ++into->rows;
    };
    csv_parse(&parser, bytes.data(), bytes.size(), onField, onRow, &split);
    csv_fini(&parser, onField, onRow, &split);
    csv_free(&parser);
  }
  return split.rows;
}

void Floor(benchmark::State& state, const fs::path& folder) {
  if (!fs::exists(folder / "airports.csv")) return state.SkipWithError("no airports.csv there");
  int64_t rows = 0;
  for (auto _ : state) benchmark::DoNotOptimize(rows = SplitFiles(folder));
  state.counters["rows"] = static_cast<double>(rows);
}

void Import(benchmark::State& state, const fs::path& folder) {
  if (!fs::exists(folder / "airports.csv")) return state.SkipWithError("no airports.csv there");
  size_t records = 0;
  for (auto _ : state) {
    const ImportResult result = ReadOurAirports(folder, ImportOptions{});
    if (!result.error.empty()) return state.SkipWithError(result.error.c_str());
    records = result.airports.size() + result.waypoints.size();
    benchmark::DoNotOptimize(records);
  }
  state.counters["records"] = static_cast<double>(records);
}

// An installation of its own for the run, record limit 32000, facility files emptied before
// each import outside the timing.
struct BenchInstallation {
  fs::path dir = fs::temp_directory_path() / ("skyplot-bench-import-" + std::to_string(::getpid()));
  BenchInstallation() {
    fs::create_directories(dir);
    Settings settings;
    settings.maxRecords = kMaxRecordLimit;
    std::ofstream(dir / "INIT.DAT", std::ios::binary) << SettingsText(settings);
  }
  ~BenchInstallation() {
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  void Empty() const {
    for (const char* name : {"AIRPORT.DAT", "SKYPLOT.DAT"})
      std::ofstream(dir / name, std::ios::binary | std::ios::trunc);
    for (const char* name : {"INDEX1.IDX", "INDEX2.IDX", "INDEX1A.IDX", "INDEX2A.IDX"})
      fs::remove(dir / name);
  }
};

void ImportCommand(benchmark::State& state, const fs::path& folder) {
  if (!fs::exists(folder / "airports.csv")) return state.SkipWithError("no airports.csv there");
  const BenchInstallation installation;
  ImportRequest request;
  request.installation = installation.dir;
  request.folder = folder;
  for (auto _ : state) {
    state.PauseTiming();
    installation.Empty();
    std::ostringstream out, err;
    state.ResumeTiming();
    if (RunImport(request, out, err) != 0) return state.SkipWithError(err.str().c_str());
  }
  state.counters["records"] =
      static_cast<double>(fs::file_size(installation.dir / "AIRPORT.DAT") / 67 +
                          fs::file_size(installation.dir / "SKYPLOT.DAT") / 43);
}

void BM_SplitSharedDump(benchmark::State& state) {
  Floor(state, SharedFolder());
}
void BM_ImportSharedDump(benchmark::State& state) {
  Import(state, SharedFolder());
}
void BM_SplitFullSizeAirports(benchmark::State& state) {
  Floor(state, FullSizeFolder());
}
void BM_ImportFullSizeAirports(benchmark::State& state) {
  Import(state, FullSizeFolder());
}
void BM_ImportCommandSharedDump(benchmark::State& state) {
  ImportCommand(state, SharedFolder());
}
void BM_ImportCommandFullSizeAirports(benchmark::State& state) {
  ImportCommand(state, FullSizeFolder());
}
BENCHMARK(BM_SplitSharedDump)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ImportSharedDump)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ImportCommandSharedDump)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SplitFullSizeAirports)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ImportFullSizeAirports)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ImportCommandFullSizeAirports)->Unit(benchmark::kMillisecond);

// The generated folder goes when the run ends.
struct RemoveFullSize {
  ~RemoveFullSize() {
    std::error_code ec;
    fs::remove_all(
        fs::temp_directory_path() / ("skyplot-bench-ourairports-" + std::to_string(::getpid())),
        ec);
  }
} removeFullSize;

}  // namespace
}  // namespace skyplot
