// What a command, and the program, ends with.
#pragma once

namespace skyplot {

// Done, bad input or a refusal, a command line that cannot be read.
enum ExitStatus : int { kExitDone = 0, kExitRefused = 1, kExitUsage = 2 };

// Thrown by a command once it has said why it refuses; `status` is the exit status.
struct CommandRefused {
  int status = kExitRefused;
};

}  // namespace skyplot
