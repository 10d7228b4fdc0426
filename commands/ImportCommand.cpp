#include "commands/ImportCommand.h"

// Built with the exchange floor only (pugixml and libcsv found).
#if SKYPLOT_EXCHANGE

#include <algorithm>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <system_error>
#include <tuple>
#include <vector>

#include "commands/ExitStatus.h"
#include "core/Error.h"
#include "files/FileReplace.h"
#include "files/InstallationLock.h"
#include "files/TextFile.h"
#include "stores/FacilityStore.h"
#include "stores/Installation.h"
#include "text/Blanks.h"

namespace skyplot {

namespace fs = std::filesystem;

namespace {

// Damaged lines listed one by one; past these the summary only counts them.
constexpr size_t kProblemsListed = 100;

// Bad input: the message has been said.
struct Refused {};

// What makes two records the same facility: the identifier and the position as stored.
using Identity = std::tuple<std::string, std::string, std::string>;

Identity IdentityOf(const FacilityRecord& record) {
  return {std::string(WithoutBlanks(record.Field(WaypointRecord::Ident))),
          std::string(WithoutBlanks(record.Field(WaypointRecord::Lat))),
          std::string(WithoutBlanks(record.Field(WaypointRecord::Lon)))};
}

// The bar on the terminal while a file is read: "Reading navaids.csv  [#####     ]  50%".
class ProgressBar {
 public:
  explicit ProgressBar(std::ostream& err) : err_(err) {}
  ~ProgressBar() { Clear(); }
  ProgressBar(const ProgressBar&) = delete;
  ProgressBar& operator=(const ProgressBar&) = delete;

  void Show(const std::string& file, size_t done, size_t total) {
    const int percent = total == 0 ? 100 : static_cast<int>(done * 100 / total);
    if (file == file_ && percent == percent_) return;
    file_ = file;
    percent_ = percent;
    constexpr int kWidth = 30;
    const int filled = percent * kWidth / 100;
    std::string name = file;
    name.resize(std::max<size_t>(name.size(), 24), ' ');
    err_ << "\rReading " << name << " [" << std::string(static_cast<size_t>(filled), '#')
         << std::string(static_cast<size_t>(kWidth - filled), ' ') << "] "
         << (percent < 10    ? "  "
             : percent < 100 ? " "
                             : "")
         << percent << "%" << std::flush;
    shown_ = true;
  }

  void Clear() {
    if (!shown_) return;
    err_ << '\r' << std::string(79, ' ') << '\r' << std::flush;
    shown_ = false;
  }

 private:
  std::ostream& err_;
  std::string file_;
  int percent_ = -1;
  bool shown_ = false;
};

// One facility file of the installation: what it holds, and the records of this run that
// are new to it.
struct Target {
  FacilityKind kind;
  KeyTables keys;
  FacilityStore store;
  bool exists = false;
  int64_t held = 0;  // records in the file now
  std::vector<FacilityRecord> added;
  int64_t already = 0;   // records of the run the file holds already
  int64_t repeated = 0;  // records of the run that an earlier one of the run repeats

  explicit Target(FacilityKind k, int maxRecords) : kind(k), keys(maxRecords) {}
};

// The records of the run that are new to the target's file, by identity.
void SeparateNew(Target& target, const fs::path& folder, const std::vector<std::string>& records) {
  std::error_code error;
  const fs::path file = folder / FacilityFileName(target.kind);
  target.exists = fs::is_regular_file(file, error);
  std::set<Identity> known, added;
  // A missing file holds nothing; it is made only when records are written.
  if (target.exists) {
    target.store.Open(target.kind, folder, target.keys);
    target.held = target.store.RecordCount();
    for (const FacilityRecord& record : target.store.ReadAll())
      if (!record.IsFree()) known.insert(IdentityOf(record));
  }
  for (const std::string& bytes : records) {
    FacilityRecord record = FacilityRecord::FromBytes(target.kind, bytes);
    const Identity identity = IdentityOf(record);
    if (known.contains(identity)) {
      ++target.already;
      continue;
    }
    if (!added.insert(identity).second) {
      ++target.repeated;
      continue;
    }
    target.added.push_back(std::move(record));
  }
}

std::string Records(int64_t n) {
  return std::to_string(n) + (n == 1 ? " record" : " records");
}

// The installation's settings and its data folder.
struct InstallationFiles {
  Settings settings;
  fs::path data;
};

InstallationFiles ReadInstallation(const fs::path& installation, std::ostream& err) {
  std::error_code error;
  if (!fs::is_directory(installation, error)) {
    err << "skyplot: " << installation.string() << " is not a folder: no installation there\n";
    throw Refused{};
  }
  InstallationFiles files;
  const fs::path settingsPath = installation / kSettingsFileName;
  if (!fs::exists(settingsPath, error)) {
    err << "skyplot: no " << kSettingsFileName << " in " << installation.string()
        << ": not an installation (make one with: skyplot init " << installation.string()
        << "); nothing was written\n";
    throw Refused{};
  }
  try {
    LoadSettingsFile(installation, files.settings);
    files.data = DataFolder(installation, files.settings.dataDrive);
  } catch (const SkyError& e) {
    err << "skyplot: " << kSettingsFileName << " of " << installation.string()
        << " cannot be read: " << e.what() << "; nothing was written\n";
    throw Refused{};
  }
  if (!fs::is_directory(files.data, error)) {
    err << "skyplot: the data drive " << files.settings.dataDrive << " of " << kSettingsFileName
        << " is the folder " << files.data.string()
        << ", which is not there; nothing was written\n";
    throw Refused{};
  }
  return files;
}

// The refusal of a run that would pass the record limit, with the way to raise it.
void SayLimitPassed(const std::vector<Target*>& over, int limit, bool dryRun, std::ostream& err) {
  int64_t most = 0;
  for (const Target* t : over) {
    const int64_t needed = t->held + static_cast<int64_t>(t->added.size());
    most = std::max(most, needed);
    err << "skyplot: " << FacilityFileName(t->kind) << " would hold " << needed << " records ("
        << t->held << " there, " << t->added.size() << " new), more than the record limit of "
        << limit << " in " << kSettingsFileName << "\n";
  }
  if (most <= kMaxRecordLimit)
    err << "skyplot: raise the limit to at least " << most
        << " in the planner: main menu choice 4 (change initialization data), then 1, "
           "MAX FILE SIZE; then import again";
  else
    err << "skyplot: the limit goes no higher than " << kMaxRecordLimit
        << ": import fewer records with --state, --box, --types or --navaids";
  err << (dryRun ? "\n" : "; nothing was written\n");
}

void Import(const ImportRequest& request, std::ostream& out, std::ostream& err) {
  const InstallationFiles installation = ReadInstallation(request.installation, err);
  // The planner holds this lock for as long as it runs: an import beside it would change
  // the files under its counts and its tables.
  std::error_code unseen;
  const std::filesystem::path lockPath = request.installation / kInstallationLockName;
  const bool lockFileThere = std::filesystem::exists(lockPath, unseen);
  InstallationLock lock;
  if (!lock.TryTake(request.installation)) {
    err << "skyplot: the planner is running on " << request.installation.string()
        << "; end it first, then import again; nothing was written\n";
    throw Refused{};
  }
  // A run that writes nothing (refused, or --dry-run) leaves no lock file of its own making
  // behind: the installation stays as it was, file for file. Removed while still held.
  struct LockFileOfThisRun {
    const std::filesystem::path& path;
    bool made;
    bool written = false;
    ~LockFileOfThisRun() {
      std::error_code ignored;
      if (made && !written) std::filesystem::remove(path, ignored);
    }
  } lockFile{lockPath, !lockFileThere};
  // A set of files an earlier run was killed in the middle of renaming is finished first.
  RemoveStaleTemporaries(installation.data);

  ImportResult read;
  {
    std::optional<ProgressBar> bar;
    if (request.progressBar) bar.emplace(err);
    ReadProgress progress;
    if (bar)
      progress = [&bar](const std::string& file, size_t done, size_t total) {
        bar->Show(file, done, total);
      };
    read = ReadOurAirports(request.folder, request.options, progress);
  }
  if (!read.error.empty()) {
    err << "skyplot: " << read.error << "; nothing was written\n";
    throw Refused{};
  }

  const int limit = installation.settings.maxRecords;
  Target airports(FacilityKind::Airport, limit);
  Target waypoints(FacilityKind::Waypoint, limit);
  try {
    SeparateNew(airports, installation.data, read.airports);
    SeparateNew(waypoints, installation.data, read.waypoints);
  } catch (const SkyError& e) {
    err << "skyplot: " << e.what() << "; nothing was written\n";
    throw Refused{};
  }

  std::vector<Target*> over;
  // A file already past the limit (INIT.DAT lowered by hand) stops only a run that adds to it.
  for (Target* t : {&airports, &waypoints})
    if (!t->added.empty() && t->held + static_cast<int64_t>(t->added.size()) > limit)
      over.push_back(t);

  const std::vector<std::string> lines = SummaryLines(read.summary);
  const size_t problems = read.summary.problems.size();
  for (size_t i = 0; i < lines.size(); ++i) {
    if (i < problems && i >= kProblemsListed) continue;
    out << lines[i] << '\n';
    if (i + 1 == kProblemsListed && problems > kProblemsListed)
      out << "... and " << problems - kProblemsListed << " more malformed lines\n";
  }
  if (!over.empty()) {
    out << std::flush;
    SayLimitPassed(over, limit, request.dryRun, err);
    throw Refused{};
  }

  if (!request.dryRun) {
    std::vector<AppendBatch> batches;
    for (Target* t : {&airports, &waypoints}) {
      if (t->added.empty()) continue;
      // A file that is not there yet is made here, empty, and replaced at once.
      if (!t->store.IsOpen()) t->store.Open(t->kind, installation.data, t->keys);
      batches.push_back({&t->store, t->added});
    }
    lockFile.written = !batches.empty();
    try {
      if (!batches.empty()) AppendWhole(batches);
    } catch (const SkyError& e) {
      err << "skyplot: " << e.what() << "; the facility files are as they were\n";
      throw Refused{};
    }
  }
  for (const Target* t : {&airports, &waypoints}) {
    const int64_t now = t->held + static_cast<int64_t>(t->added.size());
    out << FacilityFileName(t->kind) << ": " << Records(static_cast<int64_t>(t->added.size()))
        << (request.dryRun ? " would be added" : " added");
    if (t->already > 0)
      out << ", " << t->already << " already there (same identifier and position)";
    if (t->repeated > 0) out << ", " << t->repeated << " repeated in the files";
    out << "; " << now << " of the limit of " << limit << '\n';
  }
  if (request.dryRun) out << "Nothing was written (--dry-run).\n";
}

}  // namespace

int RunImport(const ImportRequest& request, std::ostream& out, std::ostream& err) {
  try {
    Import(request, out, err);
  } catch (const Refused&) {
    return kExitRefused;
  } catch (const SkyError& e) {
    err << "skyplot: " << e.what() << '\n';
    return kExitRefused;
  }
  // The files are written; a summary lost to a full disk or a closed pipe is still said.
  out << std::flush;
  if (!out) {
    err << "skyplot import: done, but its summary could not be written to standard output\n";
    return kExitRefused;
  }
  return kExitDone;
}

}  // namespace skyplot

#endif  // SKYPLOT_EXCHANGE
