#include "facilities/FacilityRecords.h"

#include <limits>

#include "core/Error.h"
#include "core/Numbers.h"
#include "facilities/Indexes.h"
#include "facilities/RecordLimit.h"
#include "files/RecordFile.h"
#include "shell/ErrorTrap.h"
#include "shell/Locations.h"
#include "shell/ProgramState.h"
#include "shell/Settings.h"
#include "stores/FacilityKey.h"
#include "terminal/Console.h"

namespace skyplot {

std::string_view RecordFieldText(const ProgramState& state, int field) {
  std::span<const RecordField> fields = RecordFields(state.facilities.kind);
  if (field < 0 || field >= static_cast<int>(fields.size())) return {};
  const RecordField& f = fields[static_cast<size_t>(field)];
  std::string_view buffer = state.facilities.recordBuffer;
  if (buffer.size() < static_cast<size_t>(f.offset + f.width)) return {};
  return buffer.substr(static_cast<size_t>(f.offset), static_cast<size_t>(f.width));
}

void SetRecordField(ProgramState& state, int field, std::string_view text) {
  FacilityState& facilities = state.facilities;
  std::span<const RecordField> fields = RecordFields(facilities.kind);
  if (field < 0 || field >= static_cast<int>(fields.size())) return;
  const RecordField& f = fields[static_cast<size_t>(field)];
  std::string& buffer = facilities.recordBuffer;
  // A buffer not yet laid out for the kind becomes a blank record of it first.
  if (buffer.size() != static_cast<size_t>(RecordLength(facilities.kind)))
    buffer.assign(static_cast<size_t>(RecordLength(facilities.kind)), ' ');
  buffer.replace(static_cast<size_t>(f.offset), static_cast<size_t>(f.width),
                 PadField(text, static_cast<size_t>(f.width)));
}

namespace {

// A count that looks at more bytes than this shows how far it has come on the bottom row.
constexpr int64_t kCountShownFromBytes = int64_t{8} << 20;

// RecordCount of an open file: whole records, less the trailing ones never written. A huge
// file is looked at from its tail in large blocks, its holes skipped; while that takes long
// the bottom row says so, and is given back as it was afterwards.
int16_t CountRecords(ProgramState& state, FacilityKind kind) {
  Console& console = state.console();
  Screen& screen = console.screen;
  const Screen before = screen;
  bool shown = false;
  int lastPercent = -1;
  const int64_t n = state.facilities.file.LastWrittenRecord([&](int64_t done, int64_t total) {
    if (total < kCountShownFromBytes) return;
    const int percent = static_cast<int>(done * 100 / total);
    if (percent == lastPercent) return;
    lastPercent = percent;
    shown = true;
    const std::string line =
        PadField(std::string("Counting the records of ") + FacilityFileName(kind) + "  " +
                     std::to_string(percent) + "%",
                 kScreenColumns);
    for (int c = 1; c <= kScreenColumns; ++c) {
      Cell& cell = screen.At(kScreenRows, c);
      cell = Cell{static_cast<uint8_t>(line[static_cast<size_t>(c - 1)]), screen.foreground,
                  screen.background};
    }
    ConsoleIdle(console);
  });
  if (shown) screen.cells = before.cells;
  // Record numbers are 16-bit: a file with more records cannot be addressed.
  if (n > std::numeric_limits<int16_t>::max())
    Fail(ErrorCode::Overflow, "more records than a record number can reach");
  return static_cast<int16_t>(n);
}

}  // namespace

void OpenFacilityFile(ProgramState& state, FacilityKind kind) {
  FacilityState& facilities = state.facilities;
  facilities.file.Close();
  facilities.kind = kind;
  facilities.recordBuffer.assign(static_cast<size_t>(RecordLength(kind)), ' ');
  facilities.recordCount = 0;
  bool opened = Guarded(state, FailurePoint::Other, loc::kOpenFacilityFile, [&] {
    facilities.file.Open(DataPath(state, FacilityFileName(kind)), RecordLength(kind));
    facilities.recordCount = CountRecords(state, kind);
  });
  if (!opened) facilities.file.Close();
}

void CloseFacilityFile(ProgramState& state) {
  state.facilities.file.Close();
}

void ReadRecord(ProgramState& state, int16_t r) {
  FacilityState& facilities = state.facilities;
  const bool read = Guarded(state, FailurePoint::Other, loc::kReadRecord, [&] {
    facilities.recordBuffer = facilities.file.Read(r);
    facilities.currentRecord = r;
  });
  // A record that could not be read stands as an empty one, never as the record read before
  // it under the new number.
  if (!read)
    facilities.recordBuffer.assign(static_cast<size_t>(RecordLength(facilities.kind)), '\0');
}

bool WriteRecord(ProgramState& state, int16_t r) {
  FacilityState& facilities = state.facilities;
  const bool written = Guarded(state, FailurePoint::Other, loc::kWriteRecord, [&] {
    facilities.file.Write(r, facilities.recordBuffer);
    facilities.currentRecord = r;
    if (r > facilities.recordCount) facilities.recordCount = r;
  });
  // A new record that did not reach the file (a full disk cut it back) is not counted: the
  // number NewRecordNumber took for it is the next one's again.
  if (!written && r == facilities.recordCount && facilities.file.IsOpen()) {
    int64_t whole = 0;
    try {
      whole = facilities.file.LastWrittenRecord();
    } catch (const SkyError&) {
      whole = r - 1;
    }
    if (whole < r) facilities.recordCount = static_cast<int16_t>(std::max<int64_t>(whole, 0));
  }
  return written;
}

void RecordToEditCopy(ProgramState& state) {
  std::span<const RecordField> fields = RecordFields(state.facilities.kind);
  std::vector<std::string>& copy = state.facilities.editCopy;
  copy.assign(fields.size(), std::string());
  for (size_t i = 0; i < fields.size(); ++i)
    copy[i] = std::string(RecordFieldText(state, static_cast<int>(i)));
}

void EditCopyToRecord(ProgramState& state) {
  FacilityState& facilities = state.facilities;
  std::span<const RecordField> fields = RecordFields(facilities.kind);
  for (size_t i = 0; i < fields.size(); ++i) {
    std::string_view value;
    if (i < facilities.editCopy.size()) value = facilities.editCopy[i];
    SetRecordField(state, static_cast<int>(i), value);
  }
}

void ClearEditCopy(ProgramState& state) {
  state.facilities.editCopy.assign(RecordFields(state.facilities.kind).size(), std::string());
}

void BlankRecord(ProgramState& state) {
  state.facilities.recordBuffer.assign(static_cast<size_t>(RecordLength(state.facilities.kind)),
                                       ' ');
}

int16_t NewRecordNumber(ProgramState& state) {
  FacilityState& facilities = state.facilities;
  int32_t number = 1;
  if (facilities.recordCount >= 1) {
    int16_t free = ScanIndex(state, IndexTable::Name, kBlankKey, 1);
    number = free > 0 ? free : facilities.recordCount + 1;
  }
  // Nothing is written or counted for a record beyond the limit.
  if (number > state.settings.maxRecords) RecordLimitReached(state);
  auto chosen = static_cast<int16_t>(number);
  if (chosen > facilities.recordCount) facilities.recordCount = chosen;
  facilities.currentRecord = chosen;
  return chosen;
}

}  // namespace skyplot
