// The whole program on the scripted terminal, its installation's files and its keys taken
// from the input: no crash, no escaping exception, no general error 5, and, with a usable
// INIT.DAT, the way home leads back to the main menu. The files include PHONE.DAT and the
// saved routing of Denver to Seattle, so that the flight plan tools read them too.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/FuzzSupport.h"
#include "shell/Settings.h"
#include "terminal/Platform.h"
#include "tests/support/ScriptedTerminal.h"
#include "tests/support/WholeProgram.h"

namespace {

// A usable installation that each file of the input may replace or leave out.
std::string StandardFile(const std::string& name) {
  using namespace skyplot;
  if (name == "INIT.DAT") {
    Settings settings;
    settings.maxRecords = 50;
    settings.aircraft[1] = {"CESSNA 172", 120, "mph", 8.5f, "gph"};
    settings.aircraft[2] = {"BONANZA A36", 165, "knots", 90, "pph"};
    return SettingsText(settings);
  }
  if (name == "PLANE.DAT") return " 1 \r\n";
  if (name == "DISCLAIM.ASC") return "FOR PLANNING ONLY.\r\n";
  if (name == "AIRPORT.DAT")
    return std::string("DENVER          CODEN 39-51.5104-40.05431  8/26  122.95118.3 125.6 ") +
           std::string("SEATTLE         WASEA 47-27.0122-18.6 433") + std::string(26, ' ');
  if (name == "SKYPLOT.DAT") return "SALINA          KSSLN 38-55.5097-37.3117.1 ";
  if (name == "PHONE.DAT") return "CODENVER FSS\r\nWASEATTLE FSS\r\n";
  if (name == "DENSEA.FIL") return " 1 \r\n 1 \r\n";  // Denver to Seattle through Salina
  return {};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace skyplot;
  FuzzedDataProvider input(data, size);
  const std::filesystem::path& dir = fuzz::EmptyFolder();
  bool standardSettings = false;
  for (const char* name :
       {"INIT.DAT", "PLANE.DAT", "DISCLAIM.ASC", "AIRPORT.DAT", "SKYPLOT.DAT", "INDEX1.IDX",
        "INDEX2.IDX", "INDEX1A.IDX", "INDEX2A.IDX", "PHONE.DAT", "DENSEA.FIL"}) {
    switch (input.ConsumeIntegralInRange<int>(0, 3)) {
      case 0:
        break;  // absent
      case 3: {
        const std::string bytes = input.ConsumeRandomLengthString(2000);
        // The watch knows a general error by its words on the screen; a file may show them.
        if (bytes.find(testing::kGeneralErrorWords) != std::string::npos) return 0;
        fuzz::WriteFile(dir / name, bytes);
        break;
      }
      default:
        if (!StandardFile(name).empty()) fuzz::WriteFile(dir / name, StandardFile(name));
        if (std::string(name) == "INIT.DAT") standardSettings = true;
    }
  }
  std::filesystem::create_directories(dir / "A");
  fuzz::WriteFile(dir / "A" / "AIRPORT.DAT", StandardFile("AIRPORT.DAT"));

  const std::vector<Key> alphabet = testing::MonkeyAlphabet();
  std::vector<Key> keys;
  while (input.remaining_bytes() > 0 && keys.size() < 3000)
    keys.push_back(alphabet[input.ConsumeIntegral<uint8_t>() % alphabet.size()]);

  testing::WatchingTerminal terminal;
  terminal.Add(keys);
  terminal.AddWayHome(testing::WayHome());
  Platform platform;
  platform.workDir = dir;
  testing::RunUntilKeysRunOut(platform, terminal);
  for (const std::string& fault : terminal.Faults()) fuzz::Finding(fault);
  // Without a usable INIT.DAT the program rightly keeps to the initialization menu.
  if (standardSettings && !terminal.AtMainMenu())
    fuzz::Finding("the way home did not reach the main menu; it ended on\n" +
                  ScreenDump(terminal.LastScreen()));
  return 0;
}
