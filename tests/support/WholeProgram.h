// The whole program driven by a stream of keys, for the monkey test and the whole-program
// fuzz target (no GoogleTest here): the keys the program answers anywhere, a terminal that
// watches every screen it is shown, the fixed keys that lead back to the main menu, and the
// checks that the files of an installation are whole.
#pragma once

#include <cstdint>
#include <deque>
#include <filesystem>
#include <string>
#include <vector>

#include "terminal/Key.h"
#include "terminal/Platform.h"
#include "terminal/Terminal.h"

namespace skyplot::testing {

// Every key some screen of the program takes: the digits and letters of the menus and
// fields, the punctuation of the field character set, Enter, Backspace, Esc and the extended
// keys. New screens that use these keys are reached without a change here.
std::vector<Key> MonkeyAlphabet();

// A key as a replayable word: "A", "<Enter>", "<F10>", "<Space>", "<27>" ...
std::string KeyName(Key key);
// The keys of a script of such words separated by blanks; unknown words are skipped.
std::vector<Key> KeysFromScript(const std::string& script);
std::string ScriptFromKeys(const std::vector<Key>& keys);

// Keys that lead back to the main menu from any screen and end on it: leave forms and
// prompts, answer questions, take the menus' way back. Given to a WatchingTerminal with
// AddWayHome, which also answers every pause on the way.
std::vector<Key> WayHome();

// The words of the trap's general message; the watch below looks for them with code 5.
inline constexpr char kGeneralErrorWords[] = "ERROR NUMBER";

// A terminal on a list of keys that looks at every screen it is shown: a general error of
// code 5 (a cell or the cursor off the 25 x 80 screen, a template misused) is a fault.
class WatchingTerminal : public Terminal {
 public:
  void Add(const std::vector<Key>& keys) { keys_.insert(keys_.end(), keys.begin(), keys.end()); }
  // The way home, typed once the keys of Add have run out. A pause met on the way (a flight
  // log on the screen pauses after every leg, a hundred times for a long route) is answered
  // with Enter without using up a key of the way home.
  void AddWayHome(const std::vector<Key>& keys) {
    wayHome_.insert(wayHome_.end(), keys.begin(), keys.end());
  }
  Key WaitKey(const Screen& screen) override;
  std::optional<Key> PollKey(const Screen& screen) override;
  void Idle(const Screen& screen) override;

  size_t KeysLeft() const { return keys_.size() + wayHome_.size(); }
  // The pauses the way home answered.
  size_t PausesAnswered() const { return pausesAnswered_; }
  size_t KeysUsed() const { return used_; }
  // What went wrong, each with the key number at which it was seen.
  const std::vector<std::string>& Faults() const { return faults_; }
  void AddFault(const std::string& fault);
  // Whether the screen at the last key wait was the main menu.
  bool AtMainMenu() const { return atMainMenu_; }
  // The screen at the last key wait.
  const Screen& LastScreen() const { return last_; }

 private:
  void Look(const Screen& screen);
  std::deque<Key> keys_;
  std::deque<Key> wayHome_;
  size_t pausesAnswered_ = 0;
  size_t used_ = 0;
  bool atMainMenu_ = false;
  Screen last_;
  std::vector<std::string> faults_;
};

// Runs the program in `platform` (its terminal a WatchingTerminal) until the keys run out,
// starting it again each time the pilot ends it. An exception other than the end of the keys
// is a fault. Returns how many times the program was ended by the pilot.
int RunUntilKeysRunOut(Platform& platform, WatchingTerminal& terminal);

// Faults of the files of an installation after a run: an INIT.DAT that does not load, an
// index file of the wrong length, a record file with a partial record, a PLANE.DAT that
// does not read. `maxRecords` is the limit the run started with.
std::vector<std::string> FileFaults(const std::filesystem::path& dir, int16_t maxRecords);

}  // namespace skyplot::testing
