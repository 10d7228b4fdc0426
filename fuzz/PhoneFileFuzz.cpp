// PHONE.DAT of any bytes and any two state codes: the phone lists of the filing information,
// on the screen and on paper, stay on the 25 x 80 screen and end on Enter without throwing,
// and a file's first line is found under its own state.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "files/TextFile.h"
#include "flightplan/FilingForm.h"
#include "fuzz/FuzzSupport.h"
#include "shell/ProgramState.h"
#include "stores/PhoneFile.h"
#include "tests/support/ScriptedTerminal.h"
#include "tests/support/WholeProgram.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace skyplot;
  FuzzedDataProvider input(data, size);
  const std::string departure = input.ConsumeBytesAsString(2);
  const std::string destination = input.ConsumeBytesAsString(2);
  const bool printer = input.ConsumeBool();
  const std::string contents = input.ConsumeRemainingBytesAsString();
  // The watch knows a general error by its words on the screen; a file that holds them would
  // show them as an entry.
  if (contents.find(testing::kGeneralErrorWords) != std::string::npos) return 0;

  // The first line of the file is an entry of the state it begins with.
  const std::string first = contents.substr(0, std::min(contents.find('\r'), contents.size()));
  if (first.size() >= 2 && first.find('\n') == std::string::npos) {
    TextReader reader(contents);
    const std::vector<std::string> entries = PhoneEntries(reader, first.substr(0, 2));
    if (entries.empty() || entries.front() != first.substr(2))
      fuzz::Finding("the first line is not the first entry of its state");
  }

  const std::filesystem::path& dir = fuzz::EmptyFolder();
  fuzz::WriteFile(dir / "PHONE.DAT", contents);
  testing::WatchingTerminal terminal;
  terminal.Add(std::vector<Key>(5000, EnterKey()));
  Platform platform;
  platform.console.terminal = &terminal;
  platform.workDir = dir;
  ProgramState state(platform);
  state.outputMode = printer ? OutputMode::ScreenAndPrinter : OutputMode::ScreenOnly;
  Route& route = state.flightPlan.route;
  route.destinationIndex = 1;
  route.points[0].state = departure;
  route.points[1].state = destination;
  try {
    FssPhoneList(state);
  } catch (const ScriptExhausted&) {
    fuzz::Finding("the phone list waits for keys without end");
  }
  for (const std::string& fault : terminal.Faults()) fuzz::Finding(fault);
  return 0;
}
