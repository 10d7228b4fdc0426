// The record steps every facility screen is built from, each the store's step under the
// error trap: open and count (with the counting line for a huge file), read, store with the
// keys, delete, and the number for a new record; and the values a form edits.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "shell/FacilityState.h"
#include "stores/FacilityLayout.h"

namespace skyplot {

struct ProgramState;

// The values under edit on a form, one per record field (EditCopy).
using FacilityValues = std::vector<std::string>;

// Every field of `record`, trailing spaces included.
FacilityValues ValuesOf(const FacilityRecord& record);
// A record of `kind` from `values`, each padded with spaces or cut to its field.
FacilityRecord RecordOf(FacilityKind kind, const FacilityValues& values);
// Every value of the kind empty (before entering a new facility).
FacilityValues EmptyValues(FacilityKind kind);
// A name typed on the form: a record brings its padded name, so only a form that was left
// on an empty name has none.
bool NameEntered(const FacilityValues& values);

// The kind of the store, open or last opened.
FacilityKind CurrentKind(const ProgramState& state);

// Closes the facility file that is open, if any, and opens the kind's file in the data
// folder (created empty when missing), counting its records; a count that looks at a huge
// file says so on the bottom row meanwhile. A failure goes to the error trap and leaves no
// file open.
void OpenFacilityFile(ProgramState& state, FacilityKind kind);
// Closes the facility file, if one is open.
void CloseFacilityFile(ProgramState& state);

// Record r (r >= 1) of the open file; past the end it reads as zero bytes. CurrentRecord
// becomes r. A failure goes to the error trap and gives a record of zero bytes, never the
// record read before.
FacilityRecord ReadRecord(ProgramState& state, int16_t r);
// `record` as record r with its keys in both tables and both index files; each failing
// write goes to the error trap (the record, then each index file). CurrentRecord becomes r
// once it is written. A record beyond the key tables is refused before anything is written
// (RecordLimitError, thrown for the caller's trap). True when the record was written.
bool StoreRecord(ProgramState& state, int16_t r, const FacilityRecord& record);
// Record r blanked and its keys the blank key, reported and refused as StoreRecord is.
void DeleteRecord(ProgramState& state, int16_t r);

// The number for a new record (the store's Allocate; for a waypoint never a number a saved
// routing of the data folder names), which becomes CurrentRecord. A number
// above maxRecords writes nothing: the record-limit message is shown and the program
// restarts (RestartRequest).
int16_t NewRecordNumber(ProgramState& state);

}  // namespace skyplot
