#include "facilities/FacilityRecords.h"

#include <set>

#include "core/Error.h"
#include "core/Numbers.h"
#include "facilities/RecordLimit.h"
#include "shell/ErrorTrap.h"
#include "shell/Locations.h"
#include "shell/ProgramState.h"
#include "shell/Settings.h"
#include "stores/RoutingFile.h"
#include "terminal/Console.h"

namespace skyplot {

FacilityValues ValuesOf(const FacilityRecord& record) {
  const size_t fields = RecordFields(record.Kind()).size();
  FacilityValues values(fields);
  for (size_t i = 0; i < fields; ++i) values[i] = std::string(record.Field(static_cast<int>(i)));
  return values;
}

FacilityRecord RecordOf(FacilityKind kind, const FacilityValues& values) {
  FacilityRecord record(kind);
  const size_t fields = RecordFields(kind).size();
  for (size_t i = 0; i < fields; ++i)
    record.SetField(static_cast<int>(i), i < values.size() ? values[i] : std::string());
  return record;
}

FacilityValues EmptyValues(FacilityKind kind) {
  return FacilityValues(RecordFields(kind).size());
}

bool NameEntered(const FacilityValues& values) {
  return !values.empty() && !values[WaypointRecord::Name].empty();
}

FacilityKind CurrentKind(const ProgramState& state) {
  return state.facilities.store.Kind();
}

namespace {

// A count that looks at more bytes than this shows how far it has come on the bottom row.
constexpr int64_t kCountShownFromBytes = int64_t{8} << 20;

}  // namespace

void OpenFacilityFile(ProgramState& state, FacilityKind kind) {
  FacilityState& facilities = state.facilities;
  Console& console = state.console();
  Screen& screen = console.screen;
  // A huge file is looked at from its tail in large blocks, its holes skipped; while that
  // takes long the bottom row says so, and is given back as it was afterwards.
  const Screen before = screen;
  bool shown = false;
  int lastPercent = -1;
  auto progress = [&](int64_t done, int64_t total) {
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
  };
  facilities.store.Close();
  Guarded(state, FailurePoint::Other, loc::kOpenFacilityFile, [&] {
    try {
      facilities.store.Open(kind, DataFolder(state.platform->workDir, state.settings.dataDrive),
                            facilities.keys, progress);
    } catch (const SkyError&) {
      if (shown) screen.cells = before.cells;
      // The kind stays the current one, as the file that could not be opened was its.
      facilities.store.Select(kind, facilities.store.Folder(), facilities.keys);
      throw;
    }
    if (shown) screen.cells = before.cells;
  });
}

void CloseFacilityFile(ProgramState& state) {
  state.facilities.store.Close();
}

FacilityRecord ReadRecord(ProgramState& state, int16_t r) {
  FacilityState& facilities = state.facilities;
  FacilityRecord record;
  const bool read = Guarded(state, FailurePoint::Other, loc::kReadRecord, [&] {
    record = facilities.store.Read(r);
    facilities.currentRecord = r;
  });
  if (read) return record;
  // A record that could not be read stands as an empty one.
  const FacilityKind kind = facilities.store.Kind();
  return FacilityRecord::FromBytes(kind,
                                   std::string(static_cast<size_t>(RecordLength(kind)), '\0'));
}

namespace {

// Each failing write of a store or a delete at its own location of the trap.
FacilityStore::StepFailure Reported(ProgramState& state) {
  return [&state](StoreStep step, const SkyError& error) {
    const int16_t location = step == StoreStep::Record      ? loc::kWriteRecord
                             : step == StoreStep::NameEntry ? loc::kWriteIndexEntries
                                                            : loc::kWriteIdentIndexEntry;
    HandleError(state, error.code, FailurePoint::Other, location);
  };
}

}  // namespace

bool StoreRecord(ProgramState& state, int16_t r, const FacilityRecord& record) {
  const bool written = state.facilities.store.Store(r, record, Reported(state));
  if (written) state.facilities.currentRecord = r;
  return written;
}

void DeleteRecord(ProgramState& state, int16_t r) {
  if (state.facilities.store.Delete(r, Reported(state))) state.facilities.currentRecord = r;
}

int16_t NewRecordNumber(ProgramState& state) {
  FacilityStore& store = state.facilities.store;
  // A blank waypoint record a saved routing still names stays blank: reused, it would put
  // another point into that routing without a word.
  const std::optional<int16_t> number = store.Allocate(
      store.Kind() == FacilityKind::Waypoint ? WaypointsNamedByRoutings(store.Folder())
                                             : std::set<int16_t>{});
  // Nothing is written or counted for a record beyond the limit.
  if (!number) RecordLimitReached(state);
  state.facilities.currentRecord = *number;
  return *number;
}

}  // namespace skyplot
