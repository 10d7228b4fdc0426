#include "shell/top/Program.h"

#include "console/Platform.h"

namespace skyplot {

// Returns 0 at once and leaves the platform it is given untouched.
int RunProgram(Platform&) { return 0; }

}  // namespace skyplot
