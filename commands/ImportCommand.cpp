/*
 * Brings a folder of source data into the installation's airport and waypoint files and the
 * facility database beside them. Import first gathers the settings, the source data, the last
 * import's details and the records held now, then lets MergeImport work out the new contents of
 * each file in memory. Only when both results fit the record limit are the changed files and the
 * database handed to ReplaceWhole in one call. Import refuses by writing the reason to err and
 * throwing, which RunImport leaves to RunCommandBody. A dry run takes the same path and gives the
 * same report, but skips the replacement.
 */
#include "commands/ImportCommand.h"

// Built with the exchange floor only (pugixml and libcsv found).
#if SKYPLOT_EXCHANGE

#include <algorithm>
#include <ctime>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <system_error>
#include <tuple>
#include <vector>

#include "commands/CommandRun.h"
#include "commands/ExitStatus.h"
#include "core/Error.h"
#include "exchange/ImportMerge.h"
#include "files/FileReplace.h"
#include "files/TextFile.h"
#include "stores/FacilityDatabase.h"
#include "stores/FacilityStore.h"
#include "stores/Installation.h"
#include "stores/RoutingFile.h"
#include "text/Blanks.h"

namespace skyplot {

namespace fs = std::filesystem;

namespace {

// Damaged lines listed one by one; past these the summary only counts them.
constexpr size_t kProblemsListed = 100;

using Refused = CommandRefused;

// The bar on the terminal while a file is read: "Reading navaids.csv  [#####     ]  50%".
class ProgressBar {
 public:
  explicit ProgressBar(std::ostream& err) : err_(err) {}
  // Clearing in the destructor takes the bar off the terminal however the reading ends, so the
  // next message starts on an empty line.
  ~ProgressBar() { Clear(); }
  ProgressBar(const ProgressBar&) = delete;
  ProgressBar& operator=(const ProgressBar&) = delete;

  // Redraws only when the file or the whole percentage changes, however often the reader calls. A
  // total of zero counts as 100 percent, which avoids dividing by it.
  void Show(const std::string& file, size_t done, size_t total) {
    const int percent = total == 0 ? 100 : static_cast<int>(done * 100 / total);
    if (file == file_ && percent == percent_) return;
    file_ = file;
    percent_ = percent;
    constexpr int kWidth = 30;
    // At 50 percent 50 * 30 / 100 = 15 places are filled. The division rounds down, so 99 percent
    // fills 29 and only 100 fills the bar.
    const int filled = percent * kWidth / 100;
    std::string name = file;
    // Short names are padded to 24 characters, which keeps the bar in one column and lets it
    // overwrite the line before; longer names are not cut.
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
    // With a name padded to 24 characters the bar's line is 70 long, so 79 blanks cover it without
    // filling an 80-column terminal.
    err_ << '\r' << std::string(79, ' ') << '\r' << std::flush;
    shown_ = false;
  }

 private:
  std::ostream& err_;
  std::string file_;
  // No real percentage is -1, so the first call to Show draws even at 0 percent.
  int percent_ = -1;
  bool shown_ = false;
};

// One facility file of the installation: what it holds, and what the run makes of it.
struct Target {
  FacilityKind kind;
  // Declared before the store that is opened with it, so it is destroyed after the store.
  KeyTables keys;
  FacilityStore store;
  bool exists = false;
  int64_t held = 0;  // records in the file now
  MergeResult merged;

  explicit Target(FacilityKind k, int maxRecords) : kind(k), keys(maxRecords) {}
  // Counts the whole file as merged, not just the additions, because that is what the record limit
  // applies to. It is 0 until the merge has run.
  int64_t Needed() const { return static_cast<int64_t>(merged.records.size()); }
};

// The file's records now; a missing file holds none (it is made only when records are written).
std::vector<FacilityRecord> HeldRecords(Target& target, const fs::path& folder) {
  std::error_code error;
  target.exists = fs::is_regular_file(folder / FacilityFileName(target.kind), error);
  if (!target.exists) return {};
  // The store stays open after the records are read. Import later takes a store that is not open
  // for a file it must first create.
  target.store.Open(target.kind, folder, target.keys);
  target.held = target.store.RecordCount();
  return target.store.ReadAll();
}

// What the saved routings of the data folder name, for --prune.
void ReadRoutings(const fs::path& folder, int16_t waypointRecords, MergeInput& airports,
                  MergeInput& waypoints) {
  std::error_code error;
  // The error code forms of the iterator are used, so a folder that cannot be listed ends the loop
  // instead of throwing; the check after the loop picks that up.
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    const std::string name = it->path().filename().string();
    // The match is case-sensitive and needs something before the suffix: "TRIP.FIL" gives the name
    // "TRIP", while ".FIL" alone is passed over.
    if (name.size() <= 4 || name.compare(name.size() - 4, 4, ".FIL") != 0) continue;
    // The name is noted before the file is opened, so a routing that cannot be read still counts
    // among the names given to the airports' merge.
    airports.routingNames.push_back(name.substr(0, name.size() - 4));
    try {
      TextReader reader = TextReader::Open(it->path());
      const auto records = ReadSavedRouting(reader, 32767, waypointRecords);
      if (!records) {
        // The records this routing uses are unknown, so the waypoints' merge is told that its list
        // is incomplete rather than left to take them for unused.
        waypoints.routingsUnread = true;
        continue;
      }
      waypoints.routedRecords.insert(records->begin(), records->end());
    } catch (const SkyError&) {
      waypoints.routingsUnread = true;
    }
  }
  // A listing that broke off may have missed routings, which leaves both the names and the routed
  // records incomplete.
  if (error) airports.routingsUnread = waypoints.routingsUnread = true;
}

// The time now, UTC, as the provenance gives it.
std::string NowText() {
  const time_t now = ::time(nullptr);
  struct tm utc {};
  // Starts out empty, so a time that cannot be converted gives an empty text.
  char text[32] = "";
  if (gmtime_r(&now, &utc) != nullptr) std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
  return text;
}

std::string Records(int64_t n) {
  return std::to_string(n) + (n == 1 ? " record" : " records");
}

// The installation's settings and its data folder.
struct InstallationFiles {
  Settings settings;
  fs::path data;
};

// Each check that fails says why on err and throws, so the caller only gets settings that were
// loaded and a data folder that is there.
InstallationFiles ReadInstallation(const fs::path& installation, std::ostream& err) {
  std::error_code error;
  if (!fs::is_directory(installation, error)) {
    err << "skyplot: " << installation.string() << " is not a folder: no installation there\n";
    throw Refused{};
  }
  InstallationFiles files;
  const fs::path settingsPath = installation / kSettingsFileName;
  const bool there = fs::exists(settingsPath, error);
  // A folder the user may not read is no proof that there is no installation.
  if (error) {
    err << "skyplot: " << installation.string() << " cannot be read: " << error.message()
        << "; nothing was written\n";
    throw Refused{};
  }
  if (!there) {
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
  // One limit governs both files, so the advice names the larger need: with 1200 and 3400 records
  // it must be at least 3400.
  int64_t most = 0;
  for (const Target* t : over) {
    const int64_t needed = t->Needed();
    most = std::max(most, needed);
    err << "skyplot: " << FacilityFileName(t->kind) << " would hold " << needed << " records ("
        << t->held << " there, " << t->merged.added << " new), more than the record limit of "
        << limit << " in " << kSettingsFileName << "\n";
  }
  // Raising the limit is advised only where the planner's highest limit would hold the records;
  // beyond that only a smaller import helps.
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
  // Takes the error of fs::absolute below so that it does not throw. It is not looked at, since a
  // failure only leaves the folder out of the provenance.
  std::error_code unseen;
  // Taken before the facility files are read and held to the end of the function, so the merge and
  // the replacement that rests on it happen under one lock.
  WritingLock lock(request.installation, err);
  // A set of files an earlier run was killed in the middle of renaming is finished first.
  RemoveStaleTemporaries(installation.data);

  ImportResult read;
  {
    // The bar lives only in this block, so it is cleared before any message below is written.
    // Without it the progress function stays empty.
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

  // The database of the last import: what its records are. One that cannot be read is not
  // written over, as it may be the only word of which records are the pilot's.
  const fs::path detailsPath = DetailsPath(installation.data);
  // Without keepDetails this stays empty: no error is raised, no earlier import is known, and no
  // database is written later.
  OpenedDetails opened;
  if (request.keepDetails) opened = OpenDetails(detailsPath);
  std::optional<DetailsContent> known;
  if (opened.db) {
    try {
      known = ReadAllDetails(*opened.db);
    } catch (const SkyError& e) {
      // A database that opens but fails while it is read is treated like one that does not open.
      opened.error = e.what();
    }
    // All that is needed is now in memory, so the handle is let go before the file is replaced
    // further down.
    opened.db.reset();
  }
  if (!opened.error.empty()) {
    if (!request.rebuildDetails) {
      err << "skyplot: " << opened.error << "; import again with --rebuild-details to make it "
          << "anew (the records then count as the pilot's unless they equal the data); "
             "nothing was written\n";
      throw Refused{};
    }
    // With --rebuild-details the merge runs as if there had been no earlier import.
    known.reset();
  }

  const int limit = installation.settings.maxRecords;
  Target airports(FacilityKind::Airport, limit);
  Target waypoints(FacilityKind::Waypoint, limit);
  MergeInput airportInput, waypointInput;
  airportInput.kind = FacilityKind::Airport;
  waypointInput.kind = FacilityKind::Waypoint;
  try {
    airportInput.held = HeldRecords(airports, installation.data);
    waypointInput.held = HeldRecords(waypoints, installation.data);
  } catch (const SkyError& e) {
    err << "skyplot: " << e.what() << "; nothing was written\n";
    throw Refused{};
  }
  if (known) {
    // Both lists are made even if one stays empty, so the merge can tell an import that held no
    // such facilities from no import at all.
    airportInput.known.emplace();
    waypointInput.known.emplace();
    for (FacilityDetails& f : known->facilities)
      (f.kind == FacilityKind::Airport ? *airportInput.known : *waypointInput.known)
          .push_back(std::move(f));
  }
  airportInput.fresh = std::move(read.airports);
  airportInput.freshDetails = std::move(read.airportDetails);
  waypointInput.fresh = std::move(read.waypoints);
  waypointInput.freshDetails = std::move(read.waypointDetails);
  // Without rows the input keeps its defaults, which leaves the identifiers unset rather than an
  // empty list.
  const auto sourceRows = [](std::optional<SourceRows>& rows, MergeInput& input) {
    if (!rows) return;
    input.sourceIds = std::move(rows->ids);
    input.sourceDamaged = rows->damaged;
  };
  sourceRows(read.airportRows, airportInput);
  sourceRows(read.navaidRows, waypointInput);
  airportInput.prune = waypointInput.prune = request.prune;
  if (request.prune)
    ReadRoutings(installation.data, static_cast<int16_t>(waypointInput.held.size()), airportInput,
                 waypointInput);
  airports.merged = MergeImport(airportInput);
  waypoints.merged = MergeImport(waypointInput);

  // With a limit of 1000, a file of 990 records and 20 new ones needs 1010 and is listed here; one
  // of 1200 with none new is not.
  std::vector<Target*> over;
  // A file already past the limit (INIT.DAT lowered by hand) stops only a run that adds to it.
  for (Target* t : {&airports, &waypoints})
    if (t->merged.added > 0 && t->Needed() > limit) over.push_back(t);

  const std::vector<std::string> lines = SummaryLines(read.summary);
  const size_t problems = read.summary.problems.size();
  for (size_t i = 0; i < lines.size(); ++i) {
    // The malformed lines come first in the summary. With 130 of them, indexes 0 to 99 are
    // printed, then "... and 30 more", and printing resumes at index 130.
    if (i < problems && i >= kProblemsListed) continue;
    out << lines[i] << '\n';
    if (i + 1 == kProblemsListed && problems > kProblemsListed)
      out << "... and " << problems - kProblemsListed << " more malformed lines\n";
  }
  if (!over.empty()) {
    // Flushed so that the summary comes before the refusal where both streams go to one terminal.
    out << std::flush;
    SayLimitPassed(over, limit, request.dryRun, err);
    throw Refused{};
  }

  // Built for a dry run too, since the report counts its facilities.
  DetailsContent content;
  content.provenance.importedAt = NowText();
  content.provenance.folder = fs::absolute(request.folder, unseen).string();
  content.provenance.files = std::move(read.files);
  for (Target* t : {&airports, &waypoints})
    for (FacilityDetails& f : t->merged.facilities) content.facilities.push_back(std::move(f));

  std::vector<std::string> foreignJournals;
  // A dry run only lists the journals that a real run would remove.
  if (request.dryRun && request.keepDetails) foreignJournals = ForeignJournalsBeside(detailsPath);
  if (!request.dryRun) {
    try {
      StagedFile details;
      // The database is staged before any facility file is touched, so a failure here leaves those
      // files as they were.
      if (request.keepDetails) details.Stage(detailsPath, DetailsDatabaseBytes(content));
      std::vector<ReplaceBatch> batches;
      for (Target* t : {&airports, &waypoints}) {
        // A file whose records did not change is left out of the batch and not rewritten.
        if (!t->merged.recordsChanged) continue;
        // A file that is not there yet is made here, empty, and replaced at once.
        if (!t->store.IsOpen()) t->store.Open(t->kind, installation.data, t->keys);
        batches.push_back({&t->store, t->merged.records});
      }
      std::vector<StagedFile*> alongside;
      if (details.Staged()) alongside.push_back(&details);
      // An import that changes no record still counts as written when a database is staged.
      lock.MarkWritten(!batches.empty() || !alongside.empty());
      // Another program's journal beside the old file would be played into the new one by
      // that program's next session, and the file taken for damaged.
      if (details.Staged()) foreignJournals = RemoveForeignJournals(detailsPath);
      ReplaceWhole(batches, alongside);
    } catch (const SkyError& e) {
      err << "skyplot: " << e.what() << "; the facility files are as they were\n";
      throw Refused{};
    }
  }
  const char* would = request.dryRun ? " would be" : "";
  for (const Target* t : {&airports, &waypoints}) {
    const MergeResult& m = t->merged;
    // Prints nothing for an empty list, so no title stands alone.
    const auto list = [&](const char* title, const std::vector<std::string>& items) {
      if (items.empty()) return;
      out << FacilityFileName(t->kind) << ": " << title << ":\n";
      for (const std::string& item : items) out << "  " << item << '\n';
    };
    list(request.dryRun ? "changes that would be written" : "changes written", m.changes);
    list(request.dryRun ? "new facilities that would be appended" : "new facilities appended",
         m.appended);
    list("back in the data (no longer withdrawn)", m.returned);
    list("edited in the planner (left as they are; their details follow the data)", m.keptEdits);
    list(request.dryRun ? "records that would be adopted as imported"
                        : "records adopted as imported",
         m.adopted);
    list("withdrawn from the data", m.withdrawn);
    list(request.dryRun ? "withdrawn records that would be blanked" : "withdrawn records blanked",
         m.pruned);
    // The added count is given even when it is zero; the other counts appear only above zero.
    out << FacilityFileName(t->kind) << ": " << Records(m.added) << would << " added";
    if (m.updated > 0) out << ", " << m.updated << would << " updated in place";
    if (m.unchanged > 0) out << ", " << m.unchanged << " unchanged";
    if (m.already > 0) out << ", " << m.already << " already there (same identifier and position)";
    if (m.repeated > 0) out << ", " << m.repeated << " repeated in the files";
    if (m.edited > 0) out << ", " << m.edited << " edited in the planner (left as they are)";
    if (m.lost > 0) out << ", " << m.lost << " deleted or replaced in the planner";
    if (m.stillWithdrawn > 0) out << ", " << m.stillWithdrawn << " withdrawn before";
    out << "; " << t->Needed() << " of the limit of " << limit << '\n';
  }
  if (request.keepDetails) {
    out << kDetailsFileName << ": " << content.facilities.size() << " records' details"
        << (request.dryRun ? " would be written" : " written");
    if (!foreignJournals.empty()) {
      out << "; ";
      for (size_t i = 0; i < foreignJournals.size(); ++i)
        out << (i == 0 ? "" : ", ") << foreignJournals[i];
      out << " left beside it by another program" << (request.dryRun ? " would be" : "")
          << " removed";
    }
    out << '\n';
  }
  if (request.dryRun) out << "Nothing was written (--dry-run).\n";
}

}  // namespace

// Import returns no value and signals a refusal only by throwing, so the exit status is the one
// RunCommandBody gives.
int RunImport(const ImportRequest& request, std::ostream& out, std::ostream& err) {
  // A stop signal while the new files are staged takes their hidden copies with it.
  const TemporariesRemovedOnStop stop;
  // The files are written; a summary lost to a full disk or a closed pipe is still said.
  return RunCommandBody(
      [&] { Import(request, out, err); }, out, err,
      "skyplot import: done, but its summary could not be written to standard output");
}

}  // namespace skyplot

#endif  // SKYPLOT_EXCHANGE
