#include "commands/InitCommand.h"

#include <unistd.h>

#include <array>
#include <ostream>
#include <string>
#include <system_error>
#include <vector>

#include "commands/ExitStatus.h"
#include "core/Error.h"
#include "files/FileReplace.h"
#include "files/TextFile.h"
#include "stores/Installation.h"

namespace skyplot {

namespace fs = std::filesystem;

namespace {

constexpr std::array<FacilityKind, 2> kKinds{FacilityKind::Waypoint, FacilityKind::Airport};

// The file that shows `folder` holds an installation already, or an empty text: INIT.DAT, or
// a facility or index file in the folder or on one of its drive sub-folders A .. Z.
std::string InstallationFileIn(const fs::path& folder) {
  std::error_code error;
  if (fs::exists(folder / kSettingsFileName, error)) return kSettingsFileName;
  std::vector<std::string> names;
  for (FacilityKind kind : kKinds) names.emplace_back(FacilityFileName(kind));
  for (FacilityKind kind : kKinds)
    for (KeyTable table : {KeyTable::Name, KeyTable::Ident})
      names.emplace_back(IndexFileName(kind, table));
  std::vector<fs::path> drives{folder};
  for (char letter = 'A'; letter <= 'Z'; ++letter)
    drives.push_back(folder / std::string(1, letter));
  for (const fs::path& drive : drives)
    for (const std::string& name : names)
      if (fs::exists(drive / name, error)) return fs::relative(drive / name, folder).string();
  return {};
}

// How many records of the kind the demo's file holds (a cut-off last one counts).
int64_t RecordsIn(const fs::path& folder, FacilityKind kind) {
  std::error_code error;
  const auto size = fs::file_size(folder / FacilityFileName(kind), error);
  if (error) return 0;
  const auto length = static_cast<uintmax_t>(RecordLength(kind));
  return static_cast<int64_t>((size + length - 1) / length);
}

// The files of the new installation, name and bytes.
struct NewFile {
  std::string name;
  std::string bytes;
};

std::vector<NewFile> InstallationFiles(const InitRequest& request, const fs::path& target) {
  Settings settings;
  { LoadSettingsFile(request.demoSource, settings); }
  std::vector<NewFile> files;
  if (request.demo) {
    for (const auto& entry : fs::directory_iterator(request.demoSource)) {
      const std::string name = entry.path().filename().string();
      if (!entry.is_regular_file() || name.starts_with(".") || name == kSettingsFileName) continue;
      files.push_back({name, ReadWholeFile(entry.path())});
    }
    if (request.records) settings.maxRecords = *request.records;
  } else {
    for (const char* name : {kPlaneFileName, kDisclaimerFileName})
      files.push_back({name, ReadWholeFile(request.demoSource / name)});
    for (FacilityKind kind : kKinds) files.push_back({FacilityFileName(kind), ""});
    // A phone list of no entries, so that a printed flight plan does not stop at a missing
    // file; the pilot's own list, in a folder that has one, stays.
    std::error_code error;
    if (!fs::exists(target / kPhoneFileName, error)) files.push_back({kPhoneFileName, ""});
    settings.maxRecords = request.records.value_or(kDefaultRecordLimit);
  }
  // Every file lies in the installation folder itself.
  settings.dataDrive.clear();
  // Last, so that a folder filled file by file becomes an installation only when whole.
  files.push_back({kSettingsFileName, SettingsText(settings)});
  return files;
}

// A new hidden folder beside `target` for the files under construction.
fs::path MakeStagingFolder(const fs::path& target) {
  for (int attempt = 0;; ++attempt) {
    const fs::path staging =
        target.parent_path() / ("." + target.filename().string() + ".init" +
                                std::to_string(getpid()) + "-" + std::to_string(attempt));
    if (fs::create_directory(staging)) return staging;
  }
}

// Moves the staged files into `target`: the whole folder at once when the target is not
// there, else file by file with INIT.DAT last, so that a folder the pilot made (the working
// directory, one with modes of his own) stays the same folder.
void MoveIntoPlace(const fs::path& staging, const fs::path& target,
                   const std::vector<NewFile>& files) {
  std::error_code error;
  if (!fs::exists(target, error)) {
    fs::rename(staging, target);
    return;
  }
  for (const NewFile& file : files) fs::rename(staging / file.name, target / file.name);
  fs::remove(staging);
}

}  // namespace

int InitInstallation(const InitRequest& request, std::ostream& out, std::ostream& err) {
  const std::string shown = request.folder.string();
  std::error_code error;
  fs::path target = fs::absolute(request.folder, error).lexically_normal();
  if (request.folder.empty() || error) {
    err << "skyplot: \"" << shown << "\" names no folder; nothing was written\n";
    return kExitUsage;
  }
  // "DIR/" and "." name the folder itself.
  if (target.filename().empty()) target = target.parent_path();
  if (fs::exists(target, error) && !fs::is_directory(target, error)) {
    err << "skyplot: " << shown << " is a file, not a folder; nothing was written\n";
    return kExitRefused;
  }
  if (const std::string found = InstallationFileIn(target); !found.empty()) {
    err << "skyplot: " << shown << " already holds an installation (" << found
        << "); nothing was written\n";
    return kExitRefused;
  }
  if (request.demoSource.empty() || !fs::is_regular_file(request.demoSource / kSettingsFileName)) {
    err << "skyplot: the demo installation that comes with the program is not to be found"
        << (request.demoSource.empty() ? "" : " in " + request.demoSource.string())
        << "; nothing was written\n";
    return kExitRefused;
  }
  if (request.demo && request.records) {
    for (FacilityKind kind : kKinds) {
      const int64_t held = RecordsIn(request.demoSource, kind);
      if (held > *request.records) {
        err << "skyplot: the demo's " << FacilityFileName(kind) << " holds " << held
            << " records, more than a record limit of " << *request.records
            << "; nothing was written\n";
        return kExitRefused;
      }
    }
  }
  fs::path staging;
  try {
    const std::vector<NewFile> files = InstallationFiles(request, target);
    fs::create_directories(target.parent_path());
    staging = MakeStagingFolder(target);
    for (const NewFile& file : files) WriteFileAtomically(staging / file.name, file.bytes);
    MoveIntoPlace(staging, target, files);
  } catch (const SkyError& failure) {
    err << "skyplot: cannot make the installation in " << shown << ": " << failure.what() << "\n";
    if (!staging.empty()) fs::remove_all(staging, error);
    return kExitRefused;
  } catch (const fs::filesystem_error& failure) {
    err << "skyplot: cannot make the installation in " << shown << ": " << failure.code().message()
        << "\n";
    if (!staging.empty()) fs::remove_all(staging, error);
    return kExitRefused;
  }
  out << (request.demo ? "A copy of the demo installation" : "A new installation") << " in "
      << shown << "; start the planner there with: skyplot -C " << shown << "\n";
  // The installation is made; a script that reads the message must still learn that it is
  // missing (a full disk, a closed pipe).
  if (!out.flush()) {
    err << "skyplot: the installation in " << shown
        << " is made, but its message could not be written to standard output\n";
    return kExitRefused;
  }
  return kExitDone;
}

fs::path FindDemo(const fs::path& program) {
  std::error_code error;
  const fs::path folder = fs::weakly_canonical(program, error).parent_path();
  // An installed program: the data folder beside the program folder under the same prefix.
  fs::path prefix = folder;
  for (const auto& part : fs::path(SKYPLOT_INSTALL_BINDIR))
    if (!part.empty()) prefix = prefix.parent_path();
  fs::path installed = fs::path(SKYPLOT_INSTALL_DATADIR) / "skyplot" / "demo";
  if (installed.is_relative()) installed = prefix / installed;
  if (fs::is_regular_file(installed / kSettingsFileName, error)) return installed;
  // The program or a test run from the build folder it was made in.
  if (folder == fs::weakly_canonical(SKYPLOT_BUILD_DIR, error)) {
    const fs::path source = fs::path(SKYPLOT_SOURCE_DIR) / "demo";
    if (fs::is_regular_file(source / kSettingsFileName, error)) return source;
  }
  return {};
}

}  // namespace skyplot
