/*
 * Loads the installation a command works on, holds its lock while files are written, and delivers
 * the finished output. Loading and locking fail by throwing CommandRefused after a message on err,
 * while the output step returns kExitRefused instead.
 */
#include "commands/CommandRun.h"

#include "files/FileReplace.h"

namespace skyplot {

InstallationToRead LoadInstallation(const std::filesystem::path& installation, std::ostream& err) {
  InstallationToRead found;
  try {
    LoadSettingsFile(installation, found.settings);
    // Needs the dataDrive that the line above has just read.
    found.data = DataFolder(installation, found.settings.dataDrive);
  } catch (const SkyError& e) {
    err << "skyplot: " << kSettingsFileName << " of " << installation.string()
        << " cannot be read: " << e.what() << '\n';
    throw CommandRefused{};
  }
  return found;
}

InstallationToRead ReadInstallationToLookUp(const std::filesystem::path& installation,
                                            std::ostream& err) {
  std::error_code error;
  if (!std::filesystem::is_directory(installation, error)) {
    err << "skyplot: " << installation.string() << " is not a folder: no installation there\n";
    throw CommandRefused{};
  }
  const InstallationToRead found = LoadInstallation(installation, err);
  // Runs after the load because it needs the data folder; a non-empty result is the reason it
  // could not finish.
  if (const std::string cut = FinishInterruptedImport(installation, found.data); !cut.empty()) {
    err << "skyplot: " << cut << '\n';
    throw CommandRefused{};
  }
  return found;
}

WritingLock::WritingLock(const std::filesystem::path& installation, std::ostream& err)
    : lockPath_(installation / kInstallationLockName) {
  std::error_code unseen;
  // Looked up before TryTake, after which a lock file made by this run could not be told from an
  // older one.
  made_ = !std::filesystem::exists(lockPath_, unseen);
  if (!lock_.TryTake(installation, LockHolder::Import)) {
    err << "skyplot: " << InstallationInUse(installation)
        << ", then import again; nothing was written\n";
    // Throwing here skips the destructor, so a lock file held by another run is not removed.
    throw CommandRefused{};
  }
}

WritingLock::~WritingLock() {
  std::error_code ignored;
  // The destructor body runs before lock_ is destroyed, so the lock is still held here.
  if (made_ && !written_) std::filesystem::remove(lockPath_, ignored);
}

int WriteCommandOutput(const std::string& bytes, const std::filesystem::path& path,
                       std::ostream& out, std::ostream& err, std::string_view what) {
  if (path.empty()) {
    // Flushed so that a failed write shows in the stream's state below.
    out << bytes << std::flush;
    if (!out) {
      err << "skyplot: " << what << " could not be written to standard output\n";
      return kExitRefused;
    }
    return kExitDone;
  }
  try {
    StagedFile staged;
    staged.Stage(path, bytes);
    staged.Commit();
  } catch (const SkyError& e) {
    err << "skyplot: " << what << " cannot be written: " << e.what() << '\n';
    return kExitRefused;
  }
  return kExitDone;
}

}  // namespace skyplot
