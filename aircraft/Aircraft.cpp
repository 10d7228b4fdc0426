/*
 * Keeps the selected aircraft number, the working copy of its table entry and PLANE.DAT in step.
 * Loading and choosing both check the number against the table before copying the entry, because
 * the copy step does no range check of its own beyond the container's. The selection screen then
 * saves the number and redraws, so the status line shows the new choice.
 */
#include "aircraft/Aircraft.h"

#include <utility>

#include "core/Numbers.h"
#include "files/TextFile.h"
#include "shell/ErrorTrap.h"
#include "shell/Locations.h"
#include "shell/ProgramState.h"
#include "shell/Prompts.h"
#include "terminal/OutputDevice.h"

namespace skyplot {

namespace {

const OutputTemplate kListRowTemplate("## \\             \\    ###\\  \\   ##,###.#\\ \\");
const OutputTemplate kSelectionStatusTemplate(
    "SKYPLOT using Airplane- \\             \\   TAS ####\\   \\   FUEL ##,###.#\\ \\");

// Takes the wide type so a number is tested before it is narrowed to int16_t; NaN fails both
// comparisons and is rejected.
bool IsAircraftNumber(long double n) {
  return n >= 1 && n <= kAircraftCount;
}

}  // namespace

// Has external linkage, although const, because the header declares it extern.
const OutputTemplate kMainMenuStatusTemplate(
    "   SKYPLOT using Aircraft \\             \\  TAS ####\\   \\    FUEL ##,###.#\\ \\");

// Overwrites the whole active copy, so a unit conversion made on it is lost. The table is indexed
// from 1, and at() throws on an index past its end.
void ApplyAircraft(ProgramState& state, int16_t n) {
  state.aircraft.active = ActiveAircraftOf(state.settings.aircraft.at(static_cast<size_t>(n)));
}

void LoadSelectedAircraft(ProgramState& state) {
  Guarded(state, FailurePoint::LoadingSelectedAircraft, loc::kLoadSelectedAircraft,
          [&] { state.aircraft.selectedAircraft = LoadPlaneFile(state.platform->workDir); });
  // The program never writes a number outside the table; a hand-edited one selects the first
  // aircraft, as a missing file does.
  if (!IsAircraftNumber(state.aircraft.selectedAircraft)) state.aircraft.selectedAircraft = 1;
  ApplyAircraft(state, state.aircraft.selectedAircraft);
}

void SaveSelectedAircraft(const ProgramState& state) {
  SavePlaneFile(state.platform->workDir, state.aircraft.selectedAircraft);
}

std::vector<PrintValue> StatusValues(const ProgramState& state) {
  const ActiveAircraft& a = state.aircraft.active;
  // Templates take these by position, so the order must match the fields of both status templates.
  return {PrintValue::Text(a.name), PrintValue::Integer(a.trueAirspeed),
          PrintValue::Text(std::string(SpeedUnitText(a.speedUnit))), PrintValue::Single(a.fuelFlow),
          PrintValue::Text(std::string(FuelUnitText(a.fuelUnit)))};
}

void SelectAircraft(ProgramState& state) {
  Console& console = state.console();
  for (;;) {
    ClearScreen(console.screen);
    OutputDevice screen = ScreenOutput(console);
    PrintLine(console, "NUM      AIRCRAFT        TAS        FUEL");
    for (int16_t n = 1; n <= kAircraftCount; ++n) {
      // Rows show the table entry, while the status line shows the active copy; after a unit
      // toggle the two can differ.
      const Aircraft& entry = state.settings.aircraft[static_cast<size_t>(n)];
      TemplatePrint(screen, kListRowTemplate,
                    {PrintValue::Integer(n), PrintValue::Text(entry.name),
                     PrintValue::Integer(entry.trueAirspeed), PrintValue::Text(entry.speedUnit),
                     PrintValue::Single(entry.fuelFlow), PrintValue::Text(entry.fuelUnit)},
                    true);
    }
    Locate(console.screen, 22, 1);
    TemplatePrint(screen, kSelectionStatusTemplate, StatusValues(state), true);
    Locate(console.screen, 24, 1);
    Print(console, "Enter new aircraft number or <ENTER> to return ");
    std::string text = InputField(console, 24, 50, 2, "0123456789xX");
    if (text.empty()) return;
    long double number = RoundHalfEven(ValueOf(text));
    // Typing 0 or 25 just redraws the list and leaves the selection as it was.
    if (!IsAircraftNumber(number)) continue;
    state.aircraft.selectedAircraft = static_cast<int16_t>(number);
    ApplyAircraft(state, state.aircraft.selectedAircraft);
    // The choice is already in effect before the save, and the loop continues whatever Guarded
    // returns.
    Guarded(state, FailurePoint::Other, loc::kSelectAircraftSave,
            [&] { SaveSelectedAircraft(state); });
  }
}

}  // namespace skyplot
