// The terminal of the tests: keys come from a script, and the screen as it stood at every key
// wait is kept so that a test can read any row at any moment. Running out of keys ends the
// run with ScriptExhausted, which nothing in the program catches.
#pragma once

#include <deque>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "terminal/Terminal.h"

namespace skyplot {

struct ScriptExhausted : std::runtime_error {
  using std::runtime_error::runtime_error;
};

class ScriptedTerminal : public Terminal {
 public:
  // A key that arrives when the program next waits for one.
  void Press(Key key);
  // Each character of the text as a key, then (when `enter`) the Enter key.
  void Type(std::string_view text, bool enter = false);
  // A key already waiting before the program looks (typed ahead).
  void TypeAhead(Key key);

  Key WaitKey(const Screen& screen) override;
  std::optional<Key> PollKey(const Screen& screen) override;
  void Idle(const Screen& screen) override;
  void Show(const Screen& screen) override;

  // The screen at each WaitKey, in order (the last one is the screen at the last wait).
  const std::vector<Screen>& Frames() const { return frames_; }
  size_t KeysLeft() const { return keys_.size(); }
  int IdleCalls() const { return idleCalls_; }
  // The screens the program asked to be shown at once (ShowScreenNow), in order.
  const std::vector<Screen>& Shown() const { return shown_; }

 private:
  struct Item {
    Key key;
    bool ahead;
  };
  std::deque<Item> keys_;
  std::vector<Screen> frames_;
  std::vector<Screen> shown_;
  int idleCalls_ = 0;
};

// The screen as text, one line per row, for failure messages.
std::string ScreenDump(const Screen& screen);

}  // namespace skyplot
