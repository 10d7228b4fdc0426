#include "files/FileReplace.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstring>
#include <iterator>
#include <string>
#include <system_error>
#include <vector>

#include "core/Error.h"
#include "files/FileIo.h"

namespace skyplot {

namespace {

constexpr std::string_view kTempMark = ".tmp";

// The temporary files being written now, for a stop-signal handler to remove. A slot is
// filled before its flag is raised and emptied after the flag is lowered, so that the handler
// only ever sees whole paths.
struct PendingSlot {
  volatile std::sig_atomic_t used = 0;
  char path[PATH_MAX] = {};
};
std::array<PendingSlot, 8> gPending;

int AddPending(const std::filesystem::path& temp) noexcept {
  const std::string& text = temp.native();
  if (text.size() >= PATH_MAX) return -1;
  for (size_t i = 0; i < gPending.size(); ++i) {
    if (gPending[i].used != 0) continue;
    std::memcpy(gPending[i].path, text.c_str(), text.size() + 1);
    std::atomic_signal_fence(std::memory_order_seq_cst);
    gPending[i].used = 1;
    return static_cast<int>(i);
  }
  return -1;  // a start-up after a kill removes it instead
}

void DropPending(int& slot) noexcept {
  if (slot < 0) return;
  gPending[static_cast<size_t>(slot)].used = 0;
  std::atomic_signal_fence(std::memory_order_seq_cst);
  slot = -1;
}

// A name beside the target that no other writer of this process or another one picks.
std::filesystem::path TemporaryBeside(const std::filesystem::path& target, int attempt) {
  static std::atomic<unsigned> counter{0};
  std::string name(".");
  name.append(target.filename().string())
      .append(kTempMark)
      .append(std::to_string(::getpid()))
      .append("-")
      .append(std::to_string(counter++))
      .append("-")
      .append(std::to_string(attempt));
  return target.parent_path() / name;
}

// The file a write really replaces: a link is followed so that the link itself survives.
std::filesystem::path ResolveTarget(const std::filesystem::path& path) {
  std::error_code ec;
  if (!std::filesystem::is_symlink(path, ec)) return path;
  std::filesystem::path resolved = std::filesystem::weakly_canonical(path, ec);
  return ec ? path : resolved;
}

// The rename is done; the folder flush is only extra care.
void SyncFolder(const std::filesystem::path& target) {
  fileio::SyncFolderOf(target);
}

// What a target that is no file, pipe or character device is, for the refusal.
const char* NotAFile(mode_t mode) {
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISSOCK(mode)) return "a socket";
  if (S_ISBLK(mode)) return "a block device";
  return "something else";
}

// The bytes written into a pipe or a character device as it stands, from its start: the
// opening waits for a pipe's reader, as a shell's redirection does. A reader that goes away
// is an error of this write, not a signal that ends the program.
void WriteInPlace(const std::filesystem::path& target, std::string_view bytes) {
  const int fd = fileio::OpenOrFail(target, O_WRONLY | O_NOCTTY);
  struct sigaction ignore {};
  struct sigaction before {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  ::sigaction(SIGPIPE, &ignore, &before);
  try {
    fileio::WriteAll(fd, bytes, target);
  } catch (...) {
    ::sigaction(SIGPIPE, &before, nullptr);
    fileio::CloseQuietly(fd);
    throw;
  }
  ::sigaction(SIGPIPE, &before, nullptr);
  if (::close(fd) != 0 && errno != EINTR) fileio::FailOnPath(errno, target);
}

// The stop signals the curses terminal answers by ending the program.
sigset_t StopSignals() {
  sigset_t set;
  sigemptyset(&set);
  for (int signal : {SIGINT, SIGTERM, SIGQUIT, SIGHUP}) sigaddset(&set, signal);
  return set;
}

// Holds the stop signals back while it lives; they are delivered when it ends.
class StopSignalsHeld {
 public:
  StopSignalsHeld() {
    const sigset_t set = StopSignals();
    ::sigprocmask(SIG_BLOCK, &set, &before_);
  }
  StopSignalsHeld(const StopSignalsHeld&) = delete;
  StopSignalsHeld& operator=(const StopSignalsHeld&) = delete;
  ~StopSignalsHeld() { ::sigprocmask(SIG_SETMASK, &before_, nullptr); }

 private:
  sigset_t before_{};
};

// The process id in a name of our naming (".NAME.tmpPID-N-A"), or 0 for any other name.
pid_t OwnerOfTemporary(const std::string& name) {
  if (name.size() < 2 || name[0] != '.') return 0;
  const size_t mark = name.rfind(kTempMark);
  if (mark == std::string::npos || mark < 2) return 0;
  // PID, then two more numbers, each after a hyphen.
  size_t at = mark + kTempMark.size();
  long long numbers[3] = {0, 0, 0};
  for (int part = 0; part < 3; ++part) {
    if (part > 0) {
      if (at >= name.size() || name[at] != '-') return 0;
      ++at;
    }
    const size_t start = at;
    while (at < name.size() && name[at] >= '0' && name[at] <= '9' && at - start < 12) {
      numbers[part] = numbers[part] * 10 + (name[at] - '0');
      ++at;
    }
    if (at == start) return 0;
  }
  if (at != name.size() || numbers[0] <= 0 || numbers[0] > INT_MAX) return 0;
  return static_cast<pid_t>(numbers[0]);
}

// A set's journal: ".NAME.pairPID" beside the first file, holding the names of the staged
// files, one a line. It is written before the first rename and removed after the last, so a
// kill between the renames leaves it behind and the next start finishes the set instead of
// keeping one new index (or a new record file) beside an old one.
constexpr std::string_view kPairMark = ".pair";

std::filesystem::path JournalBeside(const std::filesystem::path& target) {
  return target.parent_path() /
         ("." + target.filename().string() + std::string(kPairMark) + std::to_string(::getpid()));
}

// The process id in a journal's name, or 0 for any other name.
pid_t OwnerOfJournal(const std::string& name) {
  if (name.size() < 2 || name[0] != '.') return 0;
  const size_t mark = name.rfind(kPairMark);
  if (mark == std::string::npos || mark < 2) return 0;
  const std::string digits = name.substr(mark + kPairMark.size());
  if (digits.empty() || digits.size() > 10 ||
      digits.find_first_not_of("0123456789") != std::string::npos)
    return 0;
  const long long pid = std::stoll(digits);
  return pid > 0 && pid <= INT_MAX ? static_cast<pid_t>(pid) : 0;
}

// The file a staged file of our naming replaces: ".INDEX1.IDX.tmp12-3-0" is for "INDEX1.IDX".
std::string TargetOfTemporary(const std::string& name) {
  return name.substr(1, name.rfind(kTempMark) - 1);
}

// Finishes the set a kill cut in two: every staged file the journal names that is still
// there goes over its file. A journal cut short in its writing names nothing whole, as no
// rename had begun; its names must be staged files of the same process in the same folder.
void FinishPair(const std::filesystem::path& folder, const std::filesystem::path& journal,
                pid_t owner) noexcept {
  const int fd = ::open(journal.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
  if (fd >= 0) {
    char buffer[kMaxCommittedTogether * (NAME_MAX + 1) + 4];
    ssize_t got = 0;
    for (;;) {
      const ssize_t n = ::read(fd, buffer + got, sizeof buffer - static_cast<size_t>(got));
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;
      got += n;
      if (static_cast<size_t>(got) == sizeof buffer) break;
    }
    ::close(fd);
    std::string_view text(buffer, static_cast<size_t>(got));
    std::vector<std::string> names;
    bool whole = true;
    while (!text.empty() && names.size() < kMaxCommittedTogether) {
      const size_t end = text.find('\n');
      if (end == std::string_view::npos) {
        whole = false;
        break;
      }
      names.emplace_back(text.substr(0, end));
      text.remove_prefix(end + 1);
      if (names.back().find('/') != std::string::npos || OwnerOfTemporary(names.back()) != owner)
        whole = false;
    }
    if (whole && text.empty() && !names.empty()) {
      for (const std::string& name : names) {
        const std::filesystem::path temp = folder / name;
        struct stat info {};
        if (::lstat(temp.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) continue;
        ::rename(temp.c_str(), (folder / TargetOfTemporary(name)).c_str());
      }
      SyncFolder(folder / names[0]);
    }
  }
  ::unlink(journal.c_str());
}

}  // namespace

void StagedFile::Stage(const std::filesystem::path& path, std::string_view bytes) {
  Discard();
  const std::filesystem::path target = ResolveTarget(path);

  // A file the user made read-only stays as it is, as it would for a write in place.
  struct stat old {};
  const bool existed = ::stat(target.c_str(), &old) == 0;
  if (existed && !S_ISREG(old.st_mode)) {
    if (!S_ISFIFO(old.st_mode) && !S_ISCHR(old.st_mode))
      Fail(ErrorCode::PathFileAccessError,
           target.string() + ": " + NotAFile(old.st_mode) +
               ", not a file, a pipe or a character device; nothing was written to it");
    target_ = target;
    bytes_.assign(bytes);
    inPlace_ = true;
    return;
  }
  if (existed && ::access(target.c_str(), W_OK) != 0 && errno == EACCES)
    fileio::FailOnPath(EACCES, target);

  std::filesystem::path temp;
  int slot = -1;
  int fd = -1;
  for (int attempt = 0; fd < 0; ++attempt) {
    temp = TemporaryBeside(target, attempt);
    DropPending(slot);
    slot = AddPending(temp);
    fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0) break;
    const int err = errno;
    if (err == EINTR || (err == EEXIST && attempt < 100)) continue;
    DropPending(slot);
    fileio::FailOnPath(err, target);
  }

  try {
    fileio::WriteAllAt(fd, 0, bytes, target);
    if (existed) ::fchmod(fd, old.st_mode & 07777);
    fileio::SyncOrFail(fd, target);
    const int closed = ::close(fd);
    fd = -1;
    if (closed != 0) fileio::FailOnPath(errno, target);
  } catch (...) {
    fileio::CloseQuietly(fd);
    ::unlink(temp.c_str());
    DropPending(slot);
    throw;
  }
  target_ = target;
  temp_ = temp;
  pendingSlot_ = slot;
}

void StagedFile::Rename() {
  if (inPlace_) {
    const std::string bytes = std::move(bytes_);
    Discard();
    WriteInPlace(target_, bytes);
    return;
  }
  if (!Staged()) return;
  if (::rename(temp_.c_str(), target_.c_str()) != 0) {
    const int err = errno;
    Discard();
    fileio::FailOnPath(err, target_);
  }
  temp_.clear();
  DropPending(pendingSlot_);
}

void StagedFile::Commit() {
  const bool renamed = !temp_.empty();
  Rename();
  if (renamed) SyncFolder(target_);
}

void StagedFile::Discard() noexcept {
  if (!temp_.empty()) ::unlink(temp_.c_str());
  temp_.clear();
  DropPending(pendingSlot_);
  inPlace_ = false;
  bytes_.clear();
}

void CommitTogether(StagedFile& first, StagedFile& second) {
  StagedFile* const files[] = {&first, &second};
  CommitAll(files);
}

void CommitAll(std::span<StagedFile* const> files) {
  if (files.empty()) return;
  {
    const StopSignalsHeld held;
    // The journal only for a set in one folder, as the index pairs and a store's files are;
    // without it (it could not be written) the renames go ahead as they would have.
    std::filesystem::path journal;
    bool oneFolder = files.size() <= kMaxCommittedTogether;
    std::string text;
    for (const StagedFile* file : files) {
      oneFolder = oneFolder && !file->temp_.empty() &&
                  file->temp_.parent_path() == files.front()->temp_.parent_path();
      text += file->temp_.filename().string() + "\n";
    }
    if (oneFolder && files.size() > 1) {
      journal = JournalBeside(files.front()->target_);
      const int fd =
          ::open(journal.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0666);
      bool written = fd >= 0;
      if (written) {
        try {
          fileio::WriteAllAt(fd, 0, text, journal);
        } catch (const std::exception&) {
          written = false;
        }
        // On the disk before the first rename, or a power cut could keep a rename and lose
        // the journal that finishes the set.
        if (written) {
          try {
            fileio::SyncOrFail(fd, journal);
          } catch (const std::exception&) {
            written = false;
          }
        }
        ::close(fd);
        if (written) SyncFolder(journal);
      }
      if (!written) {
        ::unlink(journal.c_str());
        journal.clear();
      }
    }
    try {
      for (StagedFile* file : files) file->Rename();
    } catch (...) {
      if (!journal.empty()) ::unlink(journal.c_str());
      throw;
    }
    if (!journal.empty()) ::unlink(journal.c_str());
  }
  SyncFolder(files.front()->target_);
  for (const StagedFile* file : files) {
    if (file->target_.parent_path() != files.front()->target_.parent_path())
      SyncFolder(file->target_);
  }
}

void WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes) {
  StagedFile file;
  file.Stage(path, bytes);
  file.Commit();
}

void RemoveStaleTemporaries(const std::filesystem::path& folder) noexcept {
  std::error_code ec;
  std::filesystem::directory_iterator it(folder, ec);
  if (ec) return;
  // Pairs cut in two are finished first, so that their staged halves are not taken for
  // leftovers.
  std::vector<std::filesystem::path> stale;
  for (const std::filesystem::directory_entry& entry : it) {
    const std::string name = entry.path().filename().string();
    // The number in a name says nothing of whether its writer lives: after a reboot, or in
    // another user's process, the same number belongs to someone else. The lock says it: its
    // holder is the only session, and so every journal and temporary file is left over.
    if (const pid_t owner = OwnerOfJournal(name); owner != 0) {
      if (!entry.is_symlink(ec) && entry.is_regular_file(ec))
        FinishPair(folder, entry.path(), owner);
      continue;
    }
    if (OwnerOfTemporary(name) == 0 || !entry.is_regular_file(ec) || entry.is_symlink(ec)) continue;
    stale.push_back(entry.path());
  }
  for (const std::filesystem::path& path : stale) ::unlink(path.c_str());
}

bool HoldsCutSet(const std::filesystem::path& folder) noexcept {
  std::error_code ec;
  std::filesystem::directory_iterator it(folder, ec);
  if (ec) return false;
  for (const std::filesystem::directory_entry& entry : it)
    if (OwnerOfJournal(entry.path().filename().string()) != 0 && !entry.is_symlink(ec) &&
        entry.is_regular_file(ec))
      return true;
  return false;
}

void RemovePendingTemporaries() noexcept {
  for (PendingSlot& slot : gPending) {
    if (slot.used != 0) ::unlink(slot.path);
  }
}

namespace {

constexpr int kStopSignals[] = {SIGINT, SIGTERM, SIGQUIT, SIGHUP};
struct sigaction gBeforeStop[std::size(kStopSignals)];

void RemoveTemporariesAndStop(int signal) {
  RemovePendingTemporaries();
  struct sigaction ordinary {};
  ordinary.sa_handler = SIG_DFL;
  sigemptyset(&ordinary.sa_mask);
  ::sigaction(signal, &ordinary, nullptr);
  ::raise(signal);  // delivered as the handler returns
}

}  // namespace

TemporariesRemovedOnStop::TemporariesRemovedOnStop() {
  struct sigaction stop {};
  stop.sa_handler = RemoveTemporariesAndStop;
  sigemptyset(&stop.sa_mask);
  for (size_t i = 0; i < std::size(kStopSignals); ++i) {
    ::sigaction(kStopSignals[i], &stop, &gBeforeStop[i]);
    if (gBeforeStop[i].sa_handler == SIG_IGN)
      ::sigaction(kStopSignals[i], &gBeforeStop[i], nullptr);
  }
}

TemporariesRemovedOnStop::~TemporariesRemovedOnStop() {
  for (size_t i = 0; i < std::size(kStopSignals); ++i)
    ::sigaction(kStopSignals[i], &gBeforeStop[i], nullptr);
}

}  // namespace skyplot
