// Files replaced whole: the new bytes go into a temporary file beside the target, are synced,
// and only then renamed over it, so that a file is always either the old one or the new one.
// Files that belong together (the name and identifier indexes; a record file with both of
// its indexes) are all staged and then renamed one right after the other, with the stop
// signals held back between the renames and a journal ".NAME.pairPID" naming every staged
// file, so that the next start can finish a set a kill cut in two. A temporary file is named
// ".NAME.tmpPID-N-A"; those a killed run left behind are removed by the next holder of the
// installation lock.
#pragma once

#include <filesystem>
#include <span>
#include <string>
#include <string_view>

namespace skyplot {

// A replacement of one file, written and synced but not yet in place.
class StagedFile {
 public:
  StagedFile() = default;
  StagedFile(const StagedFile&) = delete;
  StagedFile& operator=(const StagedFile&) = delete;
  ~StagedFile() { Discard(); }

  // Writes `bytes` into a new temporary file beside `path` (a link followed to its file) and
  // syncs it; the target is not touched. A pipe or character device keeps the bytes for the
  // commit instead. Errors as SkyError, with nothing left behind; a target that is neither a
  // plain file nor a pipe nor a character device is PathFileAccessError.
  void Stage(const std::filesystem::path& path, std::string_view bytes);
  bool Staged() const { return !temp_.empty() || inPlace_; }
  // Renames the staged file over its target and syncs the folder; a pipe or device is opened
  // (which waits for a pipe's reader) and written. Errors as SkyError.
  void Commit();
  // Removes the staged file, if any; the target stays as it was.
  void Discard() noexcept;

 private:
  friend void CommitAll(std::span<StagedFile* const> files);
  void Rename();
  std::filesystem::path target_;
  std::filesystem::path temp_;
  int pendingSlot_ = -1;
  bool inPlace_ = false;  // the target is a pipe or device: `bytes_` go into it at the commit
  std::string bytes_;
};

// Renames two staged files into place back to back, Ctrl-C, Ctrl-\, SIGTERM and SIGHUP held
// back until both are done; a kill between them leaves the journal for the next start. Errors
// as SkyError.
void CommitTogether(StagedFile& first, StagedFile& second);

// The same for up to kMaxCommittedTogether staged files of one folder, renamed in the order
// given (more, or files of several folders, are renamed in order without the journal).
constexpr size_t kMaxCommittedTogether = 8;
void CommitAll(std::span<StagedFile* const> files);

// Replaces (or creates) the file with exactly `bytes`: Stage, then Commit. On any failure the
// old file is untouched and a SkyError is thrown.
void WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes);

// Finishes (or, when cut short before its first rename, rolls back) every set whose journal
// lies in `folder`, then removes every temporary file of this program's naming there (a save
// cut short by a kill or a power cut), whatever process number their names hold. Only for the
// holder of the installation lock (files/InstallationLock.h), the one session that writes
// these files. Errors are ignored: the files are only in the way of the pilot's listing.
void RemoveStaleTemporaries(const std::filesystem::path& folder) noexcept;

// Whether a set's journal lies in `folder`: a set a kill cut in two (or one being renamed
// this moment by the holder of the installation lock).
bool HoldsCutSet(const std::filesystem::path& folder) noexcept;

// For a signal handler that ends the program: removes the temporary files being written at
// this moment. Async-signal-safe.
void RemovePendingTemporaries() noexcept;

// For a command without a terminal, for as long as it lives: Ctrl-C, Ctrl-\, SIGTERM and
// SIGHUP first remove the temporary files being written (RemovePendingTemporaries), then end
// the program as they would have, so its parent sees why. A signal the program was started
// with ignored stays ignored; the handlers before are put back at the end.
class TemporariesRemovedOnStop {
 public:
  TemporariesRemovedOnStop();
  TemporariesRemovedOnStop(const TemporariesRemovedOnStop&) = delete;
  TemporariesRemovedOnStop& operator=(const TemporariesRemovedOnStop&) = delete;
  ~TemporariesRemovedOnStop();
};

}  // namespace skyplot
