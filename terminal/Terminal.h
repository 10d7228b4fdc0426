// The seam between the in-memory screen and a real or scripted terminal: present the screen
// and deliver keys. The curses terminal and the scripted test terminal are its two forms.
#pragma once

#include <optional>

#include "terminal/Key.h"
#include "terminal/Screen.h"

namespace skyplot {

class Terminal {
 public:
  virtual ~Terminal() = default;
  // Shows the screen and blocks until a key arrives.
  virtual Key WaitKey(const Screen& screen) = 0;
  // A key that is already waiting, taken; nothing when none is waiting. Does not block.
  virtual std::optional<Key> PollKey(const Screen& screen) = 0;
  // Throws away every key already waiting. Nothing need be shown: the next WaitKey shows
  // the screen, so a menu that clears the keyboard before each answer sends nothing twice.
  virtual void DiscardKeys(const Screen& screen) {
    while (PollKey(screen)) {
    }
  }
  // The program is busy (a long rebuild, say): the terminal may show the screen now, at a
  // modest rate of its own choosing.
  virtual void Idle(const Screen& screen) = 0;
  // The program is about to work for a while on what the screen announces: the terminal
  // shows the screen now.
  virtual void Show(const Screen& screen) { Idle(screen); }
};

}  // namespace skyplot
