#include "facilities/Indexes.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "core/Error.h"
#include "facilities/FacilityRecords.h"
#include "files/FileReplace.h"
#include "files/ImageFile.h"
#include "shell/ErrorTrap.h"
#include "shell/Locations.h"
#include "shell/ProgramState.h"
#include "shell/Settings.h"
#include "terminal/Console.h"

namespace skyplot {

namespace {

// A cleared screen with one message at (row, column), on the terminal at once: the work it
// announces follows.
void ShowMessage(ProgramState& state, int row, int column, const std::string& text) {
  ClearScreen(state.screen());
  Locate(state.screen(), row, column);
  Print(state.console(), text);
  ShowScreenNow(state.console());
}

constexpr std::string_view kCheckingRecord = "Checking Record ";
constexpr int kCheckingRow = 14;
constexpr int kCheckingColumn = 30;
constexpr int kCheckingRecordWidth = 22;  // "Checking Record ##,###"
// The terminal is offered the progress screen once every so many records: it shows it at
// its own modest rate, and asking it costs a clock reading.
constexpr int kIdleEveryRecords = 1024;

}  // namespace

void CheckingRecordNumber(int r, char (&field)[6]) {
  // "##,###": six positions, right-aligned, a comma before the thousands. Done by hand
  // because the rebuild writes it once per record; the tests hold it to the template.
  std::fill(std::begin(field), std::end(field), ' ');
  int at = 5;
  int digits = 0;
  unsigned value = static_cast<unsigned>(r < 0 ? 0 : r);
  do {
    if (digits == 3) field[at--] = ',';
    field[at--] = static_cast<char>('0' + value % 10);
    value /= 10;
    ++digits;
  } while (value != 0 && at >= 0);
}

void CheckingRecordLine(int r, std::string& line) {
  char field[6];
  CheckingRecordNumber(r, field);
  line.assign(kCheckingRecord);
  line.append(field, sizeof field);
}

void CreateIndexTables(ProgramState& state) {
  state.facilities.keys = KeyTables(state.settings.maxRecords);
}

void SelectKind(ProgramState& state, FacilityKind kind) {
  FacilityStore& store = state.facilities.store;
  const std::filesystem::path folder =
      DataFolder(state.platform->workDir, state.settings.dataDrive);
  if (store.IsOpen() && store.Kind() == kind && store.Folder() == folder) return;
  store.Select(kind, folder, state.facilities.keys);
}

void LoadIndexes(ProgramState& state, FacilityKind kind) {
  const std::string word = FacilityWord(kind);
  const bool airport = kind == FacilityKind::Airport;
  FacilityStore& store = state.facilities.store;
  ShowMessage(state, 12, 20, "LOADING " + word + " NAME INDEX");
  // An installation that may only be read and has no index files (start-up could not make
  // them) is keyed in memory from its open record file: searching needs no file written.
  std::error_code missing;
  if (store.IsOpen() && store.ReadOnly() && store.Kind() == kind &&
      !std::filesystem::exists(store.IndexPath(KeyTable::Name), missing)) {
    Guarded(state, FailurePoint::Other, loc::kRebuildIndex, [&] { store.RebuildKeys(); });
    return;
  }
  Guarded(state,
          airport ? FailurePoint::LoadingAirportNameIndex : FailurePoint::LoadingWaypointNameIndex,
          airport ? loc::kLoadAirportNameIndex : loc::kLoadWaypointNameIndex, [&] {
            SelectKind(state, kind);
            store.LoadKeys(KeyTable::Name);
          });
  ShowMessage(state, 12, 20, "LOADING " + word + " IDENT INDEX");
  Guarded(state, FailurePoint::Other,
          airport ? loc::kLoadAirportIdentIndex : loc::kLoadWaypointIdentIndex, [&] {
            SelectKind(state, kind);
            store.LoadKeys(KeyTable::Ident);
          });
  // Records a session cut short stored without their index entries, as the store's note
  // names them: start-up writes their entries and removes the note, but where the files
  // may not be written the note stays, and its records are keyed here, in memory, instead.
  std::error_code noNote;
  if (store.IsOpen() && store.Kind() == kind &&
      std::filesystem::exists(store.PendingKeysPath(), noNote))
    Guarded(state, FailurePoint::Other, loc::kKeyNotedRecords, [&] { store.KeyNotedRecords(); });
}

bool SaveIndexes(ProgramState& state, FacilityKind kind) {
  const bool airport = kind == FacilityKind::Airport;
  FacilityStore& store = state.facilities.store;
  // Both files of this save or neither: each is written and synced beside its target first,
  // then the two are renamed into place together, so that start-up (which measures only the
  // name index) never meets a name index and an identifier index from different saves.
  StagedFile name;
  StagedFile ident;
  ShowMessage(state, 12, 30, airport ? "SAVING AIRPORT NAME INDEX" : "SAVING NAME INDEX");
  const bool nameStaged = Guarded(state, FailurePoint::Other, loc::kSaveIndexes, [&] {
    SelectKind(state, kind);
    store.StageKeys(KeyTable::Name, name);
  });
  ShowMessage(state, 12, 30, airport ? "SAVING AIRPORT IDENT INDEX" : "SAVING IDENT INDEX");
  const bool identStaged = Guarded(state, FailurePoint::Other, loc::kSaveIdentIndex, [&] {
    SelectKind(state, kind);
    store.StageKeys(KeyTable::Ident, ident);
  });
  return nameStaged && identStaged &&
         Guarded(state, FailurePoint::Other, loc::kReplaceIndexPair,
                 [&] { CommitTogether(name, ident); });
}

namespace {

// Slots 1..RecordCount, at most to the end of the tables, from the open record file by the
// store. The progress line stands on the screen whole; its number is rewritten only when the
// terminal is offered the screen, and once more for the last record: between those moments
// nobody sees it, and rewriting it for each of tens of thousands of records cost more than
// keying them.
void KeyEveryRecord(ProgramState& state) {
  Console& console = state.console();
  Cell* number = nullptr;
  const auto showNumber = [&](int r) {
    char digits[6];
    CheckingRecordNumber(r, digits);
    for (size_t i = 0; i < sizeof digits; ++i) number[i].ch = static_cast<uint8_t>(digits[i]);
  };
  const SearchStep last = state.facilities.store.RebuildKeys([&](int16_t r) {
    if (r % kIdleEveryRecords != 1) return;
    if (number == nullptr) {
      std::string line;
      CheckingRecordLine(r, line);
      Locate(console.screen, kCheckingRow, kCheckingColumn);
      Print(console, line);
      // The characters of the number, rewritten in place in the colours the line was drawn in.
      number = &console.screen.At(kCheckingRow, kCheckingColumn + kCheckingRecordWidth - 6);
    }
    showNumber(r);
    ConsoleIdle(console);
  });
  // The last record keyed was the last one read.
  if (last.found) {
    if (number != nullptr) showNumber(last.record);
    state.facilities.currentRecord = last.record;
  }
}

}  // namespace

bool RebuildIndex(ProgramState& state, FacilityKind kind) {
  ShowMessage(
      state, 12, 30,
      kind == FacilityKind::Airport ? "REBUILDING AIRPORT INDEX" : "REBUILDING WAYPOINT INDEX");
  OpenFacilityFile(state, kind);
  // A record file that cannot be opened, counted or read has been reported; the index files
  // stay as they are rather than take whatever the tables hold.
  const bool keyed =
      state.facilities.store.IsOpen() &&
      Guarded(state, FailurePoint::Other, loc::kRebuildIndex, [&] { KeyEveryRecord(state); });
  const bool saved = keyed && SaveIndexes(state, kind);
  CloseFacilityFile(state);
  return saved;
}

namespace {

// The records a session cut short stored without their index entries (the store's note
// names them), keyed and their entries written. Cheap when there is no note, as on nearly
// every start. The index files, already of the right length, are read quietly: one that
// cannot be read, or a record file that cannot be opened, is left to the dialogues that load
// them. True when keys were added.
bool KeyRecordsTheIndexesLack(ProgramState& state, FacilityKind kind) {
  FacilityState& facilities = state.facilities;
  int keyed = 0;
  try {
    const std::filesystem::path folder =
        DataFolder(state.platform->workDir, state.settings.dataDrive);
    FacilityStore& store = facilities.store;
    store.Select(kind, folder, facilities.keys);
    std::error_code missing;
    if (!std::filesystem::exists(store.PendingKeysPath(), missing)) return false;
    CreateIndexTables(state);
    store.LoadKeys(KeyTable::Name);
    store.LoadKeys(KeyTable::Ident);
    store.Open(kind, folder, facilities.keys);
    keyed = store.KeyPendingRecords();
  } catch (const SkyError&) {
    keyed = 0;
  }
  CloseFacilityFile(state);
  // The tables stand cleared again, as start-up leaves them: a rebuild from the file edit
  // menu saves them past the records as they are.
  CreateIndexTables(state);
  return keyed > 0;
}

}  // namespace

void CheckIndexesAtStartup(ProgramState& state) {
  for (FacilityKind kind : {FacilityKind::Waypoint, FacilityKind::Airport}) {
    int64_t length = -1;
    bool measured = Guarded(
        state, FailurePoint::CheckingIndexLengths,
        kind == FacilityKind::Airport ? loc::kCheckAirportIndexes : loc::kCheckWaypointIndexes,
        [&] { length = OpenAndMeasure(DataPath(state, IndexFileName(kind, KeyTable::Name))); });
    // A file that cannot even be measured is left as it is.
    if (!measured) continue;
    const IndexFit fit = IndexFitOf(length, state.settings.maxRecords);
    if (fit == IndexFit::Empty || fit == IndexFit::Long) {
      RebuildIndex(state, kind);
      continue;
    }
    if (fit == IndexFit::Short) {
      // The slots the shorter files never held are saved as 0, not as whatever the other
      // kind's pass left in the tables.
      CreateIndexTables(state);
      LoadIndexes(state, kind);
      SaveIndexes(state, kind);
    }
    // The lengths say nothing of keys a session cut short never wrote.
    KeyRecordsTheIndexesLack(state, kind);
  }
}

}  // namespace skyplot
