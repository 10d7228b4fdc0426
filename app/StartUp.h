// Bringing the program from nothing to the main menu: screen and colours, the configuration,
// the data drive, the selected aircraft, the index check, the welcome screen with the
// disclaimer, and the texts and templates every screen shares.
#pragma once

namespace skyplot {

struct ProgramState;

// The project's version (CMakeLists.txt's project()), shown on the welcome screen and by
// --version.
extern const char* const kVersionText;
constexpr const char* kWaypointLineTemplateText =
    R"(##,###  \           \  \\  \   \  N\      \  W\       \  \    \)";
constexpr const char* kAirportLineTemplateText =
    R"(##### \           \\\ \  \ N\     \W\      \ \  \ \      \ \    \ \    \ \    \)";

// The start-up steps in order; ends ready for the main menu with state.startUpComplete set.
// Whatever escapes it leaves that flag clear, and the loop never shows a menu on such state.
void StartUp(ProgramState& state);

}  // namespace skyplot
