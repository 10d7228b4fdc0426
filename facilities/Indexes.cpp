#include "facilities/Indexes.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <span>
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
#include "stores/FacilityKey.h"
#include "terminal/Console.h"
#include "text/FindInt16.h"

namespace skyplot {

const char* NameIndexFileName(FacilityKind kind) {
  return kind == FacilityKind::Airport ? "INDEX1A.IDX" : "INDEX1.IDX";
}

const char* IdentIndexFileName(FacilityKind kind) {
  return kind == FacilityKind::Airport ? "INDEX2A.IDX" : "INDEX2.IDX";
}

namespace {

// Slots 1..n of the files: maxRecords, never below 0.
int FileSlots(const ProgramState& state) {
  return std::max<int>(0, state.settings.maxRecords);
}

// The highest slot a table really has.
int LastSlot(const std::vector<int16_t>& table) {
  return static_cast<int>(table.size()) - 1;
}

std::vector<int16_t>& Table(ProgramState& state, IndexTable table) {
  return table == IndexTable::Name ? state.facilities.nameIndex : state.facilities.identIndex;
}

const std::vector<int16_t>& Table(const ProgramState& state, IndexTable table) {
  return table == IndexTable::Name ? state.facilities.nameIndex : state.facilities.identIndex;
}

void CheckSlot(const ProgramState& state, int16_t r) {
  int last = std::min(LastSlot(state.facilities.nameIndex), LastSlot(state.facilities.identIndex));
  if (r < 1 || r > last)
    Fail(ErrorCode::SubscriptOutOfRange,
         "index slot " + std::to_string(r) + " outside 1.." + std::to_string(std::max(last, 0)));
}

// A cleared screen with one message at (row, column), on the terminal at once: the work it
// announces follows.
void ShowMessage(ProgramState& state, int row, int column, const std::string& text) {
  ClearScreen(state.screen());
  Locate(state.screen(), row, column);
  Print(state.console(), text);
  ShowScreenNow(state.console());
}

// The data bytes of an index file: slots 1..maxRecords, little-endian; slots a table does
// not have are written as 0 so the file always has its full length.
std::string IndexData(const ProgramState& state, const std::vector<int16_t>& table) {
  int slots = FileSlots(state);
  std::string data(static_cast<size_t>(slots) * 2, '\0');
  int filled = std::min(slots, LastSlot(table));
  for (int r = 1; r <= filled; ++r) {
    auto bits = static_cast<uint16_t>(table[static_cast<size_t>(r)]);
    data[static_cast<size_t>(r - 1) * 2] = static_cast<char>(bits & 0xFF);
    data[static_cast<size_t>(r - 1) * 2 + 1] = static_cast<char>(bits >> 8);
  }
  return data;
}

// Fills slots from 1 with what the file holds, never past maxRecords or the table.
void ReadIndexFile(const ProgramState& state, const char* name, std::vector<int16_t>& table) {
  int slots = std::min(FileSlots(state), std::max(LastSlot(table), 0));
  std::string data = ReadImageFile(DataPath(state, name), static_cast<size_t>(slots) * 2);
  size_t whole = std::min(data.size() / 2, static_cast<size_t>(slots));
  for (size_t i = 0; i < whole; ++i) {
    auto bits = static_cast<uint16_t>(static_cast<uint8_t>(data[2 * i]) |
                                      (static_cast<uint8_t>(data[2 * i + 1]) << 8));
    table[i + 1] = static_cast<int16_t>(bits);
  }
}

// The keys of one record's Name and Ident fields (the same place in both layouts) into slot
// r of the tables, which the caller has checked.
void KeyRecord(FacilityState& facilities, size_t r, std::string_view record) {
  const RecordField& name = WaypointRecord::kFields[WaypointRecord::Name];
  const RecordField& ident = WaypointRecord::kFields[WaypointRecord::Ident];
  facilities.nameIndex[r] =
      FacilityKey(record.substr(static_cast<size_t>(name.offset), static_cast<size_t>(name.width)));
  facilities.identIndex[r] = FacilityKey(
      record.substr(static_cast<size_t>(ident.offset), static_cast<size_t>(ident.width)));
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
  size_t slots = static_cast<size_t>(FileSlots(state)) + 1;
  state.facilities.nameIndex.assign(slots, 0);
  state.facilities.identIndex.assign(slots, 0);
}

bool HasIndexSlot(const ProgramState& state, int16_t r) {
  const int last =
      std::min(LastSlot(state.facilities.nameIndex), LastSlot(state.facilities.identIndex));
  return r >= 1 && r <= last;
}

void StoreKeys(ProgramState& state, int16_t r) {
  CheckSlot(state, r);
  state.facilities.nameIndex[static_cast<size_t>(r)] =
      FacilityKey(RecordFieldText(state, WaypointRecord::Name));
  state.facilities.identIndex[static_cast<size_t>(r)] =
      FacilityKey(RecordFieldText(state, WaypointRecord::Ident));
}

void StoreBlankKeys(ProgramState& state, int16_t r) {
  CheckSlot(state, r);
  state.facilities.nameIndex[static_cast<size_t>(r)] = kBlankKey;
  state.facilities.identIndex[static_cast<size_t>(r)] = kBlankKey;
}

int16_t ScanIndex(const ProgramState& state, IndexTable table, int16_t key, int16_t first) {
  const std::vector<int16_t>& slots = Table(state, table);
  int from = std::max<int>(first, 1);
  int to = std::min<int>(state.facilities.recordCount, LastSlot(slots));
  if (from > to) return 0;
  int found = FindInt16(slots.data(), from, key, to - from + 1);
  return found < 0 ? int16_t{0} : static_cast<int16_t>(found);
}

void LoadIndexes(ProgramState& state, FacilityKind kind) {
  const std::string word = FacilityWord(kind);
  const bool airport = kind == FacilityKind::Airport;
  ShowMessage(state, 12, 20, "LOADING " + word + " NAME INDEX");
  Guarded(state,
          airport ? FailurePoint::LoadingAirportNameIndex : FailurePoint::LoadingWaypointNameIndex,
          airport ? loc::kLoadAirportNameIndex : loc::kLoadWaypointNameIndex,
          [&] { ReadIndexFile(state, NameIndexFileName(kind), Table(state, IndexTable::Name)); });
  ShowMessage(state, 12, 20, "LOADING " + word + " IDENT INDEX");
  Guarded(state, FailurePoint::Other,
          airport ? loc::kLoadAirportIdentIndex : loc::kLoadWaypointIdentIndex,
          [&] { ReadIndexFile(state, IdentIndexFileName(kind), Table(state, IndexTable::Ident)); });
}

bool SaveIndexes(ProgramState& state, FacilityKind kind) {
  const bool airport = kind == FacilityKind::Airport;
  // Both files of this save or neither: each is written and synced beside its target first,
  // then the two are renamed into place together, so that start-up (which measures only the
  // name index) never meets a name index and an identifier index from different saves.
  StagedFile name;
  StagedFile ident;
  ShowMessage(state, 12, 30, airport ? "SAVING AIRPORT NAME INDEX" : "SAVING NAME INDEX");
  const bool nameStaged = Guarded(state, FailurePoint::Other, loc::kSaveIndexes, [&] {
    name.Stage(DataPath(state, NameIndexFileName(kind)),
               ImageFileBytes(IndexData(state, Table(state, IndexTable::Name))));
  });
  ShowMessage(state, 12, 30, airport ? "SAVING AIRPORT IDENT INDEX" : "SAVING IDENT INDEX");
  const bool identStaged = Guarded(state, FailurePoint::Other, loc::kSaveIdentIndex, [&] {
    ident.Stage(DataPath(state, IdentIndexFileName(kind)),
                ImageFileBytes(IndexData(state, Table(state, IndexTable::Ident))));
  });
  return nameStaged && identStaged &&
         Guarded(state, FailurePoint::Other, loc::kReplaceIndexPair,
                 [&] { CommitTogether(name, ident); });
}

void WriteIndexEntries(ProgramState& state, FacilityKind kind, int16_t r) {
  const int64_t offset = kImageHeaderBytes + 2 * (static_cast<int64_t>(r) - 1);
  Guarded(state, FailurePoint::Other, loc::kWriteIndexEntries, [&] {
    CheckSlot(state, r);
    WriteWordAt(DataPath(state, NameIndexFileName(kind)), offset,
                state.facilities.nameIndex[static_cast<size_t>(r)]);
  });
  Guarded(state, FailurePoint::Other, loc::kWriteIdentIndexEntry, [&] {
    CheckSlot(state, r);
    WriteWordAt(DataPath(state, IdentIndexFileName(kind)), offset,
                state.facilities.identIndex[static_cast<size_t>(r)]);
  });
}

namespace {

// Slots 1..RecordCount, at most to the end of the tables, from the open record file: one read
// for all the records, which are only keyed. The progress line stands on the screen whole;
// each record rewrites its number.
void KeyEveryRecord(ProgramState& state, FacilityKind kind) {
  FacilityState& facilities = state.facilities;
  // Records beyond the tables (a limit lowered by hand below the records in use) have no
  // slot to take their keys.
  const int last = std::min<int>(facilities.recordCount, std::min(LastSlot(facilities.nameIndex),
                                                                  LastSlot(facilities.identIndex)));
  if (last < 1) return;
  const size_t length = static_cast<size_t>(RecordLength(kind));
  const size_t size = length * static_cast<size_t>(last);
  // Every byte is read or set by ReadRange: the buffer needs no clearing first.
  const std::unique_ptr<char[]> bytes = std::make_unique_for_overwrite<char[]>(size);
  facilities.file.ReadRange(1, last, std::span<char>(bytes.get(), size));
  const std::string_view records(bytes.get(), size);

  Console& console = state.console();
  std::string line;
  CheckingRecordLine(1, line);
  Locate(console.screen, kCheckingRow, kCheckingColumn);
  Print(console, line);
  // The line stands on the screen whole; each record rewrites the characters of its number
  // in place, in the colours the line was drawn in.
  Cell* number = &console.screen.At(kCheckingRow, kCheckingColumn + kCheckingRecordWidth - 6);
  char digits[6];
  for (int r = 1; r <= last; ++r) {
    CheckingRecordNumber(r, digits);
    for (size_t i = 0; i < sizeof digits; ++i) number[i].ch = static_cast<uint8_t>(digits[i]);
    KeyRecord(facilities, static_cast<size_t>(r),
              records.substr(length * static_cast<size_t>(r - 1), length));
    if (r % kIdleEveryRecords == 1) ConsoleIdle(console);
  }
  // The last record read stands in RecordBuffer, as after reading it.
  facilities.recordBuffer.assign(records.substr(length * static_cast<size_t>(last - 1)));
  facilities.currentRecord = static_cast<int16_t>(last);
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
      state.facilities.file.IsOpen() &&
      Guarded(state, FailurePoint::Other, loc::kRebuildIndex, [&] { KeyEveryRecord(state, kind); });
  const bool saved = keyed && SaveIndexes(state, kind);
  CloseFacilityFile(state);
  return saved;
}

namespace {

// The records 1..RecordCount (at most to the end of the tables) whose keys the kind's index
// files do not hold, as an entry loop cut short by a kill leaves them, keyed and both files
// saved; nothing is written when every record's keys are there. The index files, already of
// the right length, are read quietly: one that cannot be read, or a record file that cannot
// be opened, is left to the dialogues that load them. True when keys were added.
bool KeyRecordsTheIndexesLack(ProgramState& state, FacilityKind kind) {
  FacilityState& facilities = state.facilities;
  const std::filesystem::path records = DataPath(state, FacilityFileName(kind));
  std::error_code missing;
  if (!std::filesystem::exists(records, missing)) return false;
  CreateIndexTables(state);
  bool lacking = false;
  try {
    ReadIndexFile(state, NameIndexFileName(kind), facilities.nameIndex);
    ReadIndexFile(state, IdentIndexFileName(kind), facilities.identIndex);
    facilities.file.Open(records, RecordLength(kind));
    facilities.kind = kind;
    const int last = static_cast<int>(std::min<int64_t>(
        facilities.file.LastWrittenRecord(),
        std::min(LastSlot(facilities.nameIndex), LastSlot(facilities.identIndex))));
    const size_t length = static_cast<size_t>(RecordLength(kind));
    std::string bytes(length * static_cast<size_t>(std::max(last, 0)), '\0');
    if (last >= 1) facilities.file.ReadRange(1, last, std::span<char>(bytes.data(), bytes.size()));
    const std::string_view all(bytes);
    for (int r = 1; r <= last; ++r) {
      const size_t slot = static_cast<size_t>(r);
      const int16_t name = facilities.nameIndex[slot];
      const int16_t ident = facilities.identIndex[slot];
      KeyRecord(facilities, slot, all.substr(length * (slot - 1), length));
      if (facilities.nameIndex[slot] != name || facilities.identIndex[slot] != ident)
        lacking = true;
    }
  } catch (const SkyError&) {
    lacking = false;
  }
  CloseFacilityFile(state);
  if (lacking) SaveIndexes(state, kind);
  // The tables stand cleared again, as start-up leaves them: a rebuild from the file edit
  // menu saves them past the records as they are.
  CreateIndexTables(state);
  return lacking;
}

}  // namespace

void CheckIndexesAtStartup(ProgramState& state) {
  for (FacilityKind kind : {FacilityKind::Waypoint, FacilityKind::Airport}) {
    int64_t length = -1;
    bool measured = Guarded(
        state, FailurePoint::CheckingIndexLengths,
        kind == FacilityKind::Airport ? loc::kCheckAirportIndexes : loc::kCheckWaypointIndexes,
        [&] { length = OpenAndMeasure(DataPath(state, NameIndexFileName(kind))); });
    // A file that cannot even be measured is left as it is.
    if (!measured) continue;
    const int64_t tableBytes = 2 * static_cast<int64_t>(FileSlots(state));
    if (length == 0) {
      RebuildIndex(state, kind);
      continue;
    } else if (length - kImageHeaderBytes < tableBytes) {
      // The slots the shorter files never held are saved as 0, not as whatever the other
      // kind's pass left in the tables.
      CreateIndexTables(state);
      LoadIndexes(state, kind);
      SaveIndexes(state, kind);
    } else if (length - kImageHeaderBytes > tableBytes) {
      RebuildIndex(state, kind);
      continue;
    }
    // The lengths say nothing of keys that never reached the files.
    KeyRecordsTheIndexesLack(state, kind);
  }
}

}  // namespace skyplot
