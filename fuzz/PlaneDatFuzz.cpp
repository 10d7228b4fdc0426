// PLANE.DAT of any bytes: start-up always ends with one of the 20 aircraft applied.
#include <cstdint>
#include <string>

#include "aircraft/Aircraft.h"
#include "fuzz/FuzzSupport.h"
#include "shell/ProgramState.h"
#include "terminal/Platform.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace skyplot;
  const std::filesystem::path& dir = fuzz::EmptyFolder();
  // The explicit size keeps zero bytes of the input, which would otherwise end the string.
  fuzz::WriteFile(dir / "PLANE.DAT", std::string(reinterpret_cast<const char*>(data), size));
  fuzz::EnterTerminal terminal;
  Platform platform;
  platform.console.terminal = &terminal;
  platform.workDir = dir;
  ProgramState state(platform);
  // Slots count from 1 and are filled before the load, which picks among them. Each name holds its
  // slot's number, so the last check can tell whether the active aircraft came from the selected
  // slot: 7 must go with PLANE 7.
  for (int n = 1; n <= kAircraftCount; ++n)
    state.settings.aircraft[static_cast<size_t>(n)] = {
        "PLANE " + std::to_string(n), static_cast<int16_t>(100 + n), "mph", 8.5f, "gph"};
  LoadSelectedAircraft(state);
  const int16_t n = state.aircraft.selectedAircraft;
  if (n < 1 || n > kAircraftCount) fuzz::Finding("aircraft " + std::to_string(n) + " selected");
  if (state.aircraft.active.name != "PLANE " + std::to_string(n))
    fuzz::Finding("the active aircraft is not the one selected");
  return 0;
}
