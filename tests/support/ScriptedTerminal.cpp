#include "tests/support/ScriptedTerminal.h"

namespace skyplot {

void ScriptedTerminal::Press(Key key) {
  keys_.push_back({key, false});
}

void ScriptedTerminal::Type(std::string_view text, bool enter) {
  for (char c : text) Press(CharKey(c));
  if (enter) Press(EnterKey());
}

void ScriptedTerminal::TypeAhead(Key key) {
  keys_.push_back({key, true});
}

Key ScriptedTerminal::WaitKey(const Screen& screen) {
  // Every wait takes one scripted key, so the keys left bound the frames still to come:
  // room for all of them at once rather than copying the screens kept so far at every
  // doubling.
  if (frames_.size() == frames_.capacity()) frames_.reserve(frames_.size() + keys_.size() + 1);
  frames_.push_back(screen);
  if (keys_.empty())
    throw ScriptExhausted("the program waits for a key but the script has none left; screen:\n" +
                          ScreenDump(screen));
  Key key = keys_.front().key;
  keys_.pop_front();
  return key;
}

std::optional<Key> ScriptedTerminal::PollKey(const Screen&) {
  if (keys_.empty() || !keys_.front().ahead) return std::nullopt;
  Key key = keys_.front().key;
  keys_.pop_front();
  return key;
}

void ScriptedTerminal::Idle(const Screen&) {
  ++idleCalls_;
}

void ScriptedTerminal::Show(const Screen& screen) {
  shown_.push_back(screen);
}

std::string ScreenDump(const Screen& screen) {
  std::string text;
  for (int r = 1; r <= kScreenRows; ++r) {
    std::string row = screen.RowText(r);
    while (!row.empty() && row.back() == ' ') row.pop_back();
    if (r < 10) text.push_back(' ');
    text.append(std::to_string(r)).append("|").append(row).push_back('\n');
  }
  return text;
}

}  // namespace skyplot
