// What the facility database costs: the import of the whole shared dump with DETAILS.DB
// beside the record files against the same import without it (meant to stay within 2 times),
// and `skyplot info` of one identifier on the database of that import against the program
// started for `--version` (meant to stay within 3 times: an indexed query, not a scan). Each
// is run 5 times; compare the medians. The database's size is a counter of the import.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "commands/ImportCommand.h"
#include "stores/FacilityDatabase.h"
#include "stores/Installation.h"

extern char** environ;

namespace skyplot {
namespace {

namespace fs = std::filesystem;

fs::path SharedFolder() {
  if (const char* folder = std::getenv("SKYPLOT_OURAIRPORTS")) return folder;
  return fs::path(SKYPLOT_SOURCE_DIR) / ".." / "shared" / "ourairports";
}

// An installation of the run's own, record limit 32000.
struct Installation {
  fs::path dir =
      fs::temp_directory_path() / ("skyplot-bench-details-" + std::to_string(::getpid()));
  Installation() {
    fs::create_directories(dir);
    Settings settings;
    settings.maxRecords = kMaxRecordLimit;
    SaveSettingsFile(dir, settings);
  }
  ~Installation() {
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  // A first import's installation: no records, no indexes, no database.
  void Empty() const {
    for (const char* name : {"AIRPORT.DAT", "SKYPLOT.DAT"})
      std::ofstream(dir / name, std::ios::binary | std::ios::trunc);
    for (const char* name :
         {"INDEX1.IDX", "INDEX2.IDX", "INDEX1A.IDX", "INDEX2A.IDX", kDetailsFileName})
      fs::remove(dir / name);
  }
  bool Import(bool details, std::string& error) const {
    ImportRequest request;
    request.installation = dir;
    request.folder = SharedFolder();
    request.keepDetails = details;
    std::ostringstream out, err;
    const bool done = RunImport(request, out, err) == 0;
    error = err.str();
    return done;
  }
};

void ImportCommand(benchmark::State& state, bool details) {
  if (!fs::exists(SharedFolder() / "airports.csv"))
    return state.SkipWithError("no airports.csv there");
  const Installation installation;
  std::string error;
  for (auto _ : state) {
    state.PauseTiming();
    installation.Empty();
    state.ResumeTiming();
    if (!installation.Import(details, error)) return state.SkipWithError(error.c_str());
  }
  state.counters["records"] =
      static_cast<double>(fs::file_size(installation.dir / "AIRPORT.DAT") / 67 +
                          fs::file_size(installation.dir / "SKYPLOT.DAT") / 43);
  if (details)
    state.counters["db_bytes"] =
        static_cast<double>(fs::file_size(installation.dir / kDetailsFileName));
}

void BM_ImportWholeDumpWithoutDetails(benchmark::State& state) {
  ImportCommand(state, false);
}
void BM_ImportWholeDumpWithDetails(benchmark::State& state) {
  ImportCommand(state, true);
}
BENCHMARK(BM_ImportWholeDumpWithoutDetails)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_ImportWholeDumpWithDetails)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// The built program run to its end, its output thrown away.
bool Run(const std::vector<std::string>& arguments) {
  std::vector<char*> argv;
  for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  const int failed = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (failed != 0) return false;
  int status = 0;
  ::waitpid(pid, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void BM_ProgramVersion(benchmark::State& state) {
  for (auto _ : state)
    if (!Run({SKYPLOT_PROGRAM, "--version"})) return state.SkipWithError("--version failed");
}

void BM_ProgramInfoOfOneIdentifier(benchmark::State& state) {
  if (!fs::exists(SharedFolder() / "airports.csv"))
    return state.SkipWithError("no airports.csv there");
  static const Installation installation;
  static const bool imported = [] {
    installation.Empty();
    std::string error;
    return installation.Import(true, error);
  }();
  if (!imported) return state.SkipWithError("the import failed");
  for (auto _ : state)
    if (!Run({SKYPLOT_PROGRAM, "info", "-C", installation.dir.string(), "KSEA"}))
      return state.SkipWithError("info failed");
}
BENCHMARK(BM_ProgramVersion)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_ProgramInfoOfOneIdentifier)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
}  // namespace skyplot
