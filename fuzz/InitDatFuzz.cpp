// INIT.DAT of any bytes: reading it fails only with the trap's codes, and what is read and
// then saved loads back as the very same settings, and saves as the very same text.
#include <cstdint>
#include <string>

#include "core/Error.h"
#include "files/TextFile.h"
#include "fuzz/FuzzSupport.h"
#include "shell/Settings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace skyplot;
  TextReader reader(std::string(reinterpret_cast<const char*>(data), size));
  Settings loaded;
  try {
    ReadSettings(reader, loaded);
  } catch (const SkyError&) {
    return 0;  // the initialization message; nothing is saved from a file that did not load
  }
  const std::string saved = SettingsText(loaded);
  Settings again;
  try {
    TextReader back(saved);
    ReadSettings(back, again);
  } catch (const SkyError& e) {
    fuzz::Finding(std::string("the saved INIT.DAT does not load: ") + e.what());
  }
  if (!(again == loaded)) fuzz::Finding("the saved INIT.DAT loads as other settings");
  if (SettingsText(again) != saved) fuzz::Finding("saving the loaded settings changes the file");
  size_t lines = 0;
  for (size_t at = saved.find("\r\n"); at != std::string::npos; at = saved.find("\r\n", at + 2))
    ++lines;
  if (lines != 103) fuzz::Finding("INIT.DAT saved with " + std::to_string(lines) + " lines");
  return 0;
}
