#include "tests/support/WholeProgram.h"

#include <filesystem>
#include <sstream>
#include <string>
#include <string_view>

#include "app/Program.h"
#include "core/Error.h"
#include "files/ImageFile.h"
#include "files/TextFile.h"
#include "shell/Settings.h"
#include "tests/support/ScriptedTerminal.h"

namespace skyplot::testing {

namespace {

struct NamedKey {
  const char* name;
  Key key;
};

// The keys that have a word of their own in a script.
const NamedKey kNamedKeys[] = {
    {"<Enter>", Key{kEnterCode, 0}},
    {"<Backspace>", Key{kBackspaceCode, 0}},
    {"<Esc>", Key{kEscCode, 0}},
    {"<Space>", Key{' ', 0}},
    {"<Home>", ExtendedKey(scan::kHome)},
    {"<Up>", ExtendedKey(scan::kUp)},
    {"<PgUp>", ExtendedKey(scan::kPgUp)},
    {"<Left>", ExtendedKey(scan::kLeft)},
    {"<Right>", ExtendedKey(scan::kRight)},
    {"<End>", ExtendedKey(scan::kEnd)},
    {"<Down>", ExtendedKey(scan::kDown)},
    {"<PgDn>", ExtendedKey(scan::kPgDn)},
    {"<Insert>", ExtendedKey(scan::kInsert)},
    {"<Delete>", ExtendedKey(scan::kDelete)},
    {"<F1>", FunctionKey(1)},
    {"<F2>", FunctionKey(2)},
    {"<F3>", FunctionKey(3)},
    {"<F4>", FunctionKey(4)},
    {"<F5>", FunctionKey(5)},
    {"<F6>", FunctionKey(6)},
    {"<F7>", FunctionKey(7)},
    {"<F8>", FunctionKey(8)},
    {"<F9>", FunctionKey(9)},
    {"<F10>", FunctionKey(10)},
};

constexpr std::string_view kMainMenuTitle = "SKYPLOT  MAIN  MENU";
constexpr std::string_view kOffScreenError = "ERROR NUMBER  5 ";

}  // namespace

std::vector<Key> MonkeyAlphabet() {
  std::vector<Key> keys;
  for (char c = '0'; c <= '9'; ++c) keys.push_back(CharKey(c));
  for (char c = 'A'; c <= 'Z'; ++c) keys.push_back(CharKey(c));
  for (char c : std::string_view("ymnq-./,!@#$%^&*()_+|\\\"'")) keys.push_back(CharKey(c));
  for (const NamedKey& named : kNamedKeys) keys.push_back(named.key);
  // Enter answers most questions: it comes more often, as it does under a pilot's hand.
  for (int i = 0; i < 8; ++i) keys.push_back(EnterKey());
  return keys;
}

std::string KeyName(Key key) {
  for (const NamedKey& named : kNamedKeys) {
    if (named.key == key) return named.name;
  }
  if (!key.Extended() && key.code > ' ' && key.code < 127 && key.code != '<')
    return std::string(1, static_cast<char>(key.code));
  if (key.Extended()) return "<scan" + std::to_string(key.scan) + ">";
  return "<" + std::to_string(key.code) + ">";
}

std::vector<Key> KeysFromScript(const std::string& script) {
  std::vector<Key> keys;
  std::istringstream words(script);
  std::string word;
  while (words >> word) {
    if (word.size() == 1) {
      keys.push_back(CharKey(word[0]));
      continue;
    }
    bool found = false;
    for (const NamedKey& named : kNamedKeys) {
      if (word == named.name) {
        keys.push_back(named.key);
        found = true;
      }
    }
    if (found || word.size() < 3 || word.front() != '<' || word.back() != '>') continue;
    const std::string inner = word.substr(1, word.size() - 2);
    try {
      if (inner.rfind("scan", 0) == 0) {
        keys.push_back(ExtendedKey(static_cast<uint8_t>(std::stoi(inner.substr(4)))));
      } else {
        keys.push_back(Key{static_cast<uint8_t>(std::stoi(inner)), 0});
      }
    } catch (const std::exception&) {
    }
  }
  return keys;
}

std::string ScriptFromKeys(const std::vector<Key>& keys) {
  std::string script;
  for (const Key& key : keys) {
    if (!script.empty()) script.push_back(' ');
    script += KeyName(key);
  }
  return script;
}

std::vector<Key> WayHome() {
  // Each round: leave a form or a prompt (Esc, F10, Enter), take the screen of the
  // screen-or-printer question (S), answer the route edit's emptied number question with X
  // alone (Enter), leave the flight plan menu (M) before its list is left (C), take the
  // menus' ways back (9, M, Q), decline a question (N), answer the drive question with A (the
  // installation keeps its airports in folder A as well), and search again from a no-match
  // screen (1) only to end that search (F10); on the main menu the 1 opens the route entry,
  // which F10 leaves again.
  std::vector<Key> keys;
  for (int round = 0; round < 8; ++round) {
    for (Key key : {Key{kEscCode, 0}, FunctionKey(10), EnterKey(), CharKey('S'), CharKey('X'),
                    EnterKey(), CharKey('M'), CharKey('C'), CharKey('9'), CharKey('M'),
                    CharKey('Q'), CharKey('N'), CharKey('A'), CharKey('1'), FunctionKey(10),
                    Key{kEscCode, 0}, FunctionKey(10), EnterKey()})
      keys.push_back(key);
  }
  return keys;
}

void WatchingTerminal::Look(const Screen& screen) {
  last_ = screen;
  atMainMenu_ = screen.RowText(1).find(kMainMenuTitle) != std::string::npos;
  for (int r = 1; r <= kScreenRows; ++r) {
    if (screen.RowText(r).find(kOffScreenError) != std::string::npos) {
      AddFault("a general error 5 on the screen:\n" + ScreenDump(screen));
      break;
    }
  }
}

void WatchingTerminal::AddFault(const std::string& fault) {
  // One report of a kind is enough; a fault repeats on every later screen.
  if (faults_.size() < 4) faults_.push_back("after key " + std::to_string(used_) + ": " + fault);
}

namespace {

// The bottom row of a screen that waits for Enter to go on: the flight log's pause and the
// listings' end.
bool IsPause(const Screen& screen) {
  const std::string bottom = screen.RowText(kScreenRows);
  return bottom.find("HIT <ENTER> TO CONTINUE") != std::string::npos ||
         bottom.find("Press <ENTER> to continue") != std::string::npos;
}

// More pauses than any screen of the program makes in a row: a way home that meets more is
// caught in a loop.
constexpr size_t kMostPausesAnswered = 100000;

}  // namespace

Key WatchingTerminal::WaitKey(const Screen& screen) {
  Look(screen);
  if (keys_.empty() && !wayHome_.empty()) {
    if (IsPause(screen) && pausesAnswered_ < kMostPausesAnswered) {
      ++pausesAnswered_;
      ++used_;
      return EnterKey();
    }
    keys_.push_back(wayHome_.front());
    wayHome_.pop_front();
  }
  if (keys_.empty()) throw ScriptExhausted("the keys have run out");
  const Key key = keys_.front();
  keys_.pop_front();
  ++used_;
  return key;
}

std::optional<Key> WatchingTerminal::PollKey(const Screen&) {
  return std::nullopt;
}

void WatchingTerminal::Idle(const Screen&) {}

int RunUntilKeysRunOut(Platform& platform, WatchingTerminal& terminal) {
  int ended = 0;
  platform.console.terminal = &terminal;
  for (;;) {
    try {
      const int status = RunProgram(platform);
      if (status != 0) terminal.AddFault("the program ended with status " + std::to_string(status));
      ++ended;
      if (terminal.KeysLeft() == 0) return ended;
      platform.console.screen = Screen{};
    } catch (const ScriptExhausted&) {
      return ended;
    } catch (const SkyError& e) {
      terminal.AddFault(std::string("an error escaped: code ") +
                        std::to_string(static_cast<int>(e.code)) + ", " + e.what());
      return ended;
    } catch (const std::exception& e) {
      terminal.AddFault(std::string("an exception escaped: ") + e.what());
      return ended;
    } catch (...) {
      terminal.AddFault("something that is no exception escaped");
      return ended;
    }
  }
}

std::vector<std::string> FileFaults(const std::filesystem::path& dir, int16_t maxRecords) {
  std::vector<std::string> faults;
  std::error_code ec;
  std::string drive;
  if (std::filesystem::exists(dir / "INIT.DAT", ec)) {
    try {
      TextReader reader = TextReader::Open(dir / "INIT.DAT");
      Settings settings;
      ReadSettings(reader, settings);
      maxRecords = settings.maxRecords;
      drive = settings.dataDrive;
    } catch (const SkyError& e) {
      faults.push_back(std::string("INIT.DAT does not load: ") + e.what());
    }
  }
  if (std::filesystem::exists(dir / "PLANE.DAT", ec)) {
    try {
      TextReader reader = TextReader::Open(dir / "PLANE.DAT");
      reader.ReadInt16Item();
    } catch (const SkyError& e) {
      faults.push_back(std::string("PLANE.DAT does not read: ") + e.what());
    }
  }
  const std::filesystem::path data =
      drive.size() == 2 ? dir / std::string(1, static_cast<char>(drive[0] & ~0x20)) : dir;
  const auto indexLength = static_cast<uintmax_t>(kImageHeaderBytes + 2 * maxRecords);
  for (const char* name : {"INDEX1.IDX", "INDEX2.IDX", "INDEX1A.IDX", "INDEX2A.IDX"}) {
    const std::filesystem::path path = data / name;
    if (!std::filesystem::exists(path, ec)) continue;
    const uintmax_t length = std::filesystem::file_size(path, ec);
    if (length != indexLength)
      faults.push_back(std::string(name) + " is " + std::to_string(length) + " bytes, not " +
                       std::to_string(indexLength));
  }
  for (const auto& [name, recordLength] : {std::pair{"SKYPLOT.DAT", 43}, {"AIRPORT.DAT", 67}}) {
    const std::filesystem::path path = data / name;
    if (!std::filesystem::exists(path, ec)) continue;
    const uintmax_t length = std::filesystem::file_size(path, ec);
    if (length % static_cast<uintmax_t>(recordLength) != 0)
      faults.push_back(std::string(name) + " ends in a partial record (" + std::to_string(length) +
                       " bytes)");
  }
  return faults;
}

}  // namespace skyplot::testing
