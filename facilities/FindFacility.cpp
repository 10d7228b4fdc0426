#include "facilities/FindFacility.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/Error.h"
#include "core/Numbers.h"
#include "facilities/FacilityForm.h"
#include "facilities/FacilityRecords.h"
#include "shell/ErrorTrap.h"
#include "shell/Flow.h"
#include "shell/Locations.h"
#include "shell/ProgramState.h"
#include "shell/Prompts.h"
#include "stores/FacilityDatabase.h"
#include "terminal/EditField.h"
#include "text/Blanks.h"
#include "text/OutputTemplate.h"

namespace skyplot {
namespace {

// What the identifier and name inputs let through, F10 included.
const std::string kTextCharacters = std::string(kFieldCharacters) + kF10Code;
// What the record-number input lets through, F10 included.
const std::string kRecordNumberCharacters = std::string("N1234567890") + kF10Code;

const std::string kF10Result(1, kF10Code);

// How one pass of the dialogue ends: with a SearchResult for the caller, or by starting the
// dialogue again at a fresh search screen.
using Pass = std::optional<FoundFacility>;
constexpr std::nullopt_t kStartAgain = std::nullopt;

void At(ProgramState& state, int row, int column, std::string_view text) {
  Locate(state.screen(), row, column);
  Print(state.console(), text);
}

// The search screen over what the caller left on the screen when it called: the caller clears
// it first and may put its question above the search (route entry's star prompt at row 4,
// the last waypoint at row 20), and that question stays through every fresh start.
void DrawSearchScreen(ProgramState& state, FacilityKind kind, const Screen& backdrop) {
  Console& console = state.console();
  console.screen.cells = backdrop.cells;
  Locate(console.screen, 1, 1);
  At(state, 8, 27, "FIND " + std::string(FacilityWord(kind)) + " FUNCTION");
  At(state, 10, 28, "PRESS <F10> TO END  ");
  DrawBox(console, 9, 27, 21, 3);
  At(state, 12, 20, "IDENT           NAME          REC#");
  At(state, 14, 30, "________________    _____");
  // The same words serve both kinds.
  At(state, 17, 2, "  Enter the identifier code or press <ENTER> to find the waypoint by name   ");
  DrawBox(console, 16, 1, 79, 3);
}

// Shows `record` (record r) and asks whether it is the one: 'Y', 'N', or under the file
// edit menu 'X' to delete it.
char Confirm(ProgramState& state, const FacilityRecord& record, int16_t r) {
  const FacilityKind kind = record.Kind();
  Console& console = state.console();
  ClearScreen(console.screen);
  if (kind == FacilityKind::Waypoint) {
    At(state, 8, 10, "REC#         NAME     STATE IDENT     LAT        LONG     FREQ ");
    At(state, 10, 10, FacilityLine(state, record, r));
  } else {
    At(state, 8, 1,
       "REC#     NAME       ST IDENT  LAT     LONG    ALT  RUNWAYS  UNICOM TOWER  ATIS ");
    At(state, 10, 1, FacilityLine(state, record, r));
  }
  At(state, 14, 22, "Is this the correct " + std::string(FacilityWord(kind)) + " <Y/N>");
  if (state.facilities.fileEditMode) At(state, 16, 20, "  <X> to DELETE  from the file");
  DrawBox(console, 13, 19, 40, state.facilities.fileEditMode ? 5 : 3);
  return SelectKey(console, state.facilities.fileEditMode ? "YNX" : "YN");
}

// "2" on the no-match screen: a new facility straight into the file, without the duplicate
// check of the file edit menu's entry loop.
Pass EnterNewFacility(ProgramState& state, FacilityKind kind) {
  FacilityValues values = EmptyValues(kind);
  ClearScreen(state.screen());
  DrawFacilityLabels(state, kind);
  RunFacilityForm(state, kind, values);
  if (!NameEntered(values)) return FoundFacility{kNewEntryAbandoned, FacilityRecord(kind)};
  const FacilityRecord record = RecordOf(kind, values);
  StoreRecord(state, NewRecordNumber(state), record);
  return kStartAgain;
}

Pass NoMatch(ProgramState& state, FacilityKind kind) {
  Console& console = state.console();
  const std::string word = FacilityWord(kind);
  ClearScreen(console.screen);
  At(state, 10, 30, "No matching " + word + " found.");
  At(state, 14, 18, " Press <1> to search for the " + word + " again");
  At(state, 16, 18, " Press <2> to enter a new " + word + " into the file");
  if (state.facilities.fileEditMode) At(state, 18, 18, " Press <X> to quit");
  DrawBox(console, 13, 17, 50, state.facilities.fileEditMode ? 7 : 5);
  switch (SelectKey(console, state.facilities.fileEditMode ? "12X" : "12")) {
    case 'X':
      throw GoToMainMenu{};
    case '2':
      return EnterNewFacility(state, kind);
    default:
      return kStartAgain;
  }
}

// The records of the store's kind whose imported details hold `code` (an ICAO, IATA or
// local code: KBFI for the record BFI), in ascending record number. The facility database
// is opened only here, read only; without one, or with one that cannot be read, there are
// none and the search goes on as it would without it.
std::vector<int16_t> RecordsByCode(const FacilityStore& store, const std::string& code) {
  std::vector<int16_t> records;
  try {
    const OpenedDetails details = OpenDetails(DetailsPath(store.Folder()));
    if (!details.db) return records;
    for (const CodeMatch& match : FindByCode(*details.db, code)) {
      if (match.kind != store.Kind() || match.record < 1 || match.record > store.RecordCount())
        continue;
      // A record number the planner has given to another facility since is not this one.
      const auto facility = LookUpDetails(*details.db, match.kind, match.record);
      const FacilityRecord record = store.Read(match.record);
      if (facility && !record.IsFree() &&
          WithoutBlanks(record.Field(WaypointRecord::Ident)) == facility->ident)
        records.push_back(match.record);
    }
  } catch (const SkyError&) {
    records.clear();
  }
  return records;
}

// Offers the records the facility database finds for an identifier no record holds; the
// no-match screen when it finds none or none is taken.
Pass OfferByCode(ProgramState& state, FacilityKind kind, const std::string& typed) {
  for (const int16_t r : RecordsByCode(state.facilities.store, typed)) {
    FacilityRecord record = ReadRecord(state, r);
    state.facilities.currentRecord = r;
    const char answer = Confirm(state, record, r);
    if (answer == 'Y') return FoundFacility{r, std::move(record)};
    if (answer == 'X') {
      DeleteRecord(state, r);
      return kStartAgain;
    }
  }
  return NoMatch(state, kind);
}

// Offers, in ascending record number, every record the store finds for `typed` in `table`.
Pass ScanCandidates(ProgramState& state, FacilityKind kind, KeyTable table,
                    const std::string& typed) {
  const FacilityStore& store = state.facilities.store;
  int16_t first = 1;
  for (;;) {
    SearchStep step;
    const bool read = Guarded(state, FailurePoint::Other, loc::kReadRecord, [&] {
      step = table == KeyTable::Ident ? store.FindByIdent(typed, first)
                                      : store.FindByName(typed, first);
    });
    if (step.record > 0) state.facilities.currentRecord = step.record;
    // An identifier no record holds may be a code the imported data gives one.
    if (read && !step.found && first == 1 && table == KeyTable::Ident)
      return OfferByCode(state, kind, typed);
    if (!read || !step.found) return NoMatch(state, kind);
    const int16_t r = step.record;
    const char answer = Confirm(state, step.value, r);
    if (answer == 'Y') return FoundFacility{r, std::move(step.value)};
    if (answer == 'X') {
      DeleteRecord(state, r);
      return kStartAgain;
    }
    // The highest record number has no successor to scan from.
    if (r == std::numeric_limits<int16_t>::max()) return NoMatch(state, kind);
    first = static_cast<int16_t>(r + 1);
  }
}

Pass AskRecordNumber(ProgramState& state, FacilityKind kind) {
  FacilityState& facilities = state.facilities;
  At(state, 17, 2,
     "      Enter the " + std::string(FacilityWord(kind)) +
         " record number or <N> for the next record           ");
  const std::string typed = InputField(state.console(), 14, 50, 5, kRecordNumberCharacters);
  if (typed == kF10Result) return FoundFacility{kSearchEnded, FacilityRecord(kind)};

  long r = 0;
  if (typed == "N") {
    r = static_cast<long>(facilities.currentRecord) + 1;
  } else {
    // Five digits can exceed the record number type; such a number only starts the search
    // again, like any number beyond the last record.
    r = std::lround(ValueOf(typed));
    if (r == 0) {
      facilities.currentRecord = 0;
      return FoundFacility{kSearchEnded, FacilityRecord(kind)};
    }
  }
  if (r > std::numeric_limits<int16_t>::max()) return kStartAgain;
  facilities.currentRecord = static_cast<int16_t>(r);
  if (r > facilities.store.RecordCount()) return kStartAgain;

  const auto number = static_cast<int16_t>(r);
  FacilityRecord record = ReadRecord(state, number);
  switch (Confirm(state, record, number)) {
    case 'Y':
      return FoundFacility{number, std::move(record)};
    case 'X':
      DeleteRecord(state, number);
      return kStartAgain;
    default:
      return kStartAgain;
  }
}

// One pass from a fresh search screen with all inputs empty.
Pass SearchPass(ProgramState& state, FacilityKind kind, const Screen& backdrop) {
  Console& console = state.console();
  DrawSearchScreen(state, kind, backdrop);

  const std::string ident = InputField(console, 14, 20, 4, kTextCharacters);
  if (ident == kF10Result) return FoundFacility{kSearchEnded, FacilityRecord(kind)};
  if (!ident.empty()) return ScanCandidates(state, kind, KeyTable::Ident, ident);

  At(state, 17, 2, " Enter at least the first 4 letters of the name or <ENTER> to find by rec#  ");
  const std::string name = InputField(console, 14, 30, 16, kTextCharacters);
  if (name == kF10Result) return FoundFacility{kSearchEnded, FacilityRecord(kind)};
  if (!name.empty()) return ScanCandidates(state, kind, KeyTable::Name, name);

  return AskRecordNumber(state, kind);
}

}  // namespace

FoundFacility FindFacility(ProgramState& state, FacilityKind kind) {
  const Screen backdrop = state.screen();
  for (;;) {
    if (Pass result = SearchPass(state, kind, backdrop)) return std::move(*result);
  }
}

std::string FacilityLine(const ProgramState& state, const FacilityRecord& record, int16_t r) {
  const FacilityKind kind = record.Kind();
  std::vector<PrintValue> values{PrintValue::Integer(r)};
  for (int field = 0; field < static_cast<int>(RecordFields(kind).size()); ++field)
    values.push_back(PrintValue::Text(std::string(record.Field(field))));
  const OutputTemplate& line = kind == FacilityKind::Waypoint
                                   ? state.facilities.waypointLineTemplate
                                   : state.facilities.airportLineTemplate;
  return line.Format(values);
}

}  // namespace skyplot
