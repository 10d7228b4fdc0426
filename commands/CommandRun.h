// How a command without a screen ends: its refusals and the platform's errors become an exit
// status and at most one line, what it wrote to standard output is checked to have reached
// it, and its output goes to standard output or to a file written whole.
#pragma once

#include <filesystem>
#include <ostream>
#include <string>
#include <string_view>
#include <type_traits>

#include "commands/ExitStatus.h"
#include "core/Error.h"
#include "files/InstallationLock.h"
#include "stores/Installation.h"

namespace skyplot {

// Runs `body` (void, or returning the exit status it ends with): a refusal ends with its
// status, a platform error with "skyplot: WHAT" on `err`. Then `out` must have taken what the
// body wrote (a full disk, a closed pipe): else `lost` is said and the command is refused.
template <typename Body>
int RunCommandBody(Body&& body, std::ostream& out, std::ostream& err, std::string_view lost) {
  int status = kExitDone;
  try {
    if constexpr (std::is_void_v<std::invoke_result_t<Body&>>)
      body();
    else
      status = body();
  } catch (const CommandRefused& refused) {
    return refused.status;
  } catch (const SkyError& e) {
    err << "skyplot: " << e.what() << '\n';
    return kExitRefused;
  }
  out << std::flush;
  if (!out) {
    err << lost << '\n';
    return kExitRefused;
  }
  return status;
}

// What a command that reads the facility files needs of an installation: its INIT.DAT and
// its data folder, read after an import cut between its renames is finished (or refused).
struct InstallationToRead {
  Settings settings;
  std::filesystem::path data;  // the data folder
};

// INIT.DAT and the data folder as they stand; an INIT.DAT that cannot be read is one line on
// `err` and CommandRefused.
InstallationToRead LoadInstallation(const std::filesystem::path& installation, std::ostream& err);

// Reads them for a lookup; a folder that is no installation, an INIT.DAT that cannot be read or a
// cut import that cannot be finished is one line on `err` and CommandRefused.
InstallationToRead ReadInstallationToLookUp(const std::filesystem::path& installation,
                                            std::ostream& err);

// The installation's lock for a command that writes the facility files, held for as long as
// the command runs (the planner beside it would have the files changed under its counts and
// its tables). Taken at once, or one line on `err` and CommandRefused. A run that writes
// nothing (refused, or a dry run) leaves no lock file of its own making behind: the
// installation stays as it was, file for file. The file is removed while still held.
class WritingLock {
 public:
  WritingLock(const std::filesystem::path& installation, std::ostream& err);
  WritingLock(const WritingLock&) = delete;
  WritingLock& operator=(const WritingLock&) = delete;
  ~WritingLock();

  // Whether the run has begun writing its files, which keeps a lock file it made.
  void MarkWritten(bool written = true) { written_ = written; }

 private:
  std::filesystem::path lockPath_;
  bool made_ = false;
  bool written_ = false;
  InstallationLock lock_;
};

// Writes `bytes` to `out` when `path` is empty, else to the file `path`, whole or not at all
// (a pipe or a device is written into). A failure is one line naming `what` ("the route").
int WriteCommandOutput(const std::string& bytes, const std::filesystem::path& path,
                       std::ostream& out, std::ostream& err, std::string_view what);

}  // namespace skyplot
