#include "facilities/FileEditMenu.h"

#include <array>
#include <string>

#include "facilities/CheckDuplicate.h"
#include "facilities/FacilityForm.h"
#include "facilities/FacilityRecords.h"
#include "facilities/FindFacility.h"
#include "facilities/Indexes.h"
#include "facilities/ListFacilities.h"
#include "shell/ErrorTrap.h"
#include "shell/FacilityState.h"
#include "shell/Locations.h"
#include "shell/Menu.h"
#include "shell/ProgramState.h"
#include "shell/Prompts.h"

namespace skyplot {
namespace {

// The kind's record file opened (which makes it the current kind) and its indexes loaded.
void OpenKind(ProgramState& state, FacilityKind kind) {
  CloseFacilityFile(state);
  OpenFacilityFile(state, kind);
  LoadIndexes(state, kind);
}

// New facilities one after another, each on an empty form, until Enter on the empty name.
// Each stored record's keys reach both index files before the next form, so that a loop cut
// short (a kill, a hang-up, the record limit's restart) leaves no record out of the searches;
// both files are saved whole once more at the end.
Next EnterNew(ProgramState& state, FacilityKind kind) {
  OpenKind(state, kind);
  for (;;) {
    FacilityValues values = EmptyValues(kind);
    ClearScreen(state.screen());
    DrawFacilityLabels(state, kind);
    RunFacilityForm(state, kind, values);
    if (!NameEntered(values)) {
      CloseFacilityFile(state);
      SaveIndexes(state, kind);
      return Next::MainMenu;
    }
    if (CheckDuplicate(state, values)) continue;
    // A record the disk would not take gets no keys: its number goes to the next one.
    StoreRecord(state, NewRecordNumber(state), RecordOf(kind, values));
  }
}

// The edited record back at its number, with its keys in the tables and both index files.
// A record beyond the tables (the limit lowered by hand below the records in the file) is
// refused by the store before anything is written.
void StoreEdited(ProgramState& state, int16_t r, const FacilityRecord& record) {
  Guarded(state, FailurePoint::Other, loc::kStoreEditedFacility,
          [&] { StoreRecord(state, r, record); });
}

// Facilities found through the search and changed on their form, one after another, until the
// search ends (back to this menu) or the form is left on an empty name (the main menu).
Next EditExisting(ProgramState& state, FacilityKind kind) {
  OpenKind(state, kind);
  for (;;) {
    ClearScreen(state.screen());
    const FoundFacility found = FindFacility(state, kind);
    if (!found.Found()) {
      CloseFacilityFile(state);
      return Next::FileEditMenu;
    }
    FacilityValues values = ValuesOf(found.record);
    ClearScreen(state.screen());
    DrawFacilityLabels(state, kind);
    ShowFacilityValues(state, kind, values);
    RunFacilityForm(state, kind, values);
    // A record brings its padded name, so this is only a name the form emptied.
    if (!NameEntered(values)) {
      CloseFacilityFile(state);
      return Next::MainMenu;
    }
    StoreEdited(state, found.result, RecordOf(kind, values));
  }
}

Next RebuildWaypoints(ProgramState& state) {
  RebuildIndex(state, FacilityKind::Waypoint);
  return Next::MainMenu;
}

Next RebuildAirports(ProgramState& state) {
  RebuildIndex(state, FacilityKind::Airport);
  return Next::MainMenu;
}

// The menu's items in key order, one every other row from row 4, all at column 21.
constexpr std::array<MenuChoice<Next>, 9> kChoices{{
    {'1', "<1>......Enter new WAYPOINTS",
     [](ProgramState& s) { return EnterNew(s, FacilityKind::Waypoint); }},
    {'2', "<2>......Edit existing WAYPOINTS",
     [](ProgramState& s) { return EditExisting(s, FacilityKind::Waypoint); }},
    {'3', "<3>......Print out WAYPOINTS",
     [](ProgramState& s) { return ListFacilities(s, FacilityKind::Waypoint); }},
    {'4', "<4>......Rebuild WAYPOINT index", RebuildWaypoints},
    {'5', "<5>......Enter new AIRPORTS",
     [](ProgramState& s) { return EnterNew(s, FacilityKind::Airport); }},
    {'6', "<6>......Edit existing AIRPORTS",
     [](ProgramState& s) { return EditExisting(s, FacilityKind::Airport); }},
    {'7', "<7>......Print out AIRPORTS",
     [](ProgramState& s) { return ListFacilities(s, FacilityKind::Airport); }},
    {'8', "<8>......Rebuild AIRPORT index", RebuildAirports},
    {'9', "<9>......Return to main menu", [](ProgramState&) { return Next::MainMenu; }},
}};

void DrawMenu(ProgramState& state) {
  DrawMenuItems(state, "FILE EDIT MENU", kChoices);
  // From here on the search offers deletion and the quit; the main menu clears it again.
  state.facilities.fileEditMode = true;
  DrawBox(state.console(), 3, 20, 35, 19);
}

}  // namespace

Next FileEditMenu(ProgramState& state) {
  DrawMenu(state);
  return SelectAndRun(state.console(), kChoices, state);
}

}  // namespace skyplot
