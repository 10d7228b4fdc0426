// The waypoint and airport record files: the two fixed-length text layouts, and the few
// record steps every facility screen is built from: open and count, read, write, the edit
// copy in and out, blank, and the choice of the number for a new record. The position texts
// the records carry are read and written by core/Position.h.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "facilities/FacilityState.h"
#include "stores/FacilityLayout.h"

namespace skyplot {

struct ProgramState;

// Field `field` of RecordBuffer as stored, filling spaces included (empty when the buffer
// is shorter than the layout, which a buffer of the open file never is).
std::string_view RecordFieldText(const ProgramState& state, int field);
// Stores `text` into field `field` of RecordBuffer, padded with spaces or cut to its width.
void SetRecordField(ProgramState& state, int field, std::string_view text);

// Closes the facility file that is open, if any, and opens the kind's file (created empty
// when missing) for records of the kind's length; the kind becomes the current kind,
// RecordBuffer a blank record of its layout, RecordCount the records up to the last one
// that was ever written (a trailing partial record and trailing records whose first byte
// is 0 are not counted). A failure goes to the error trap and leaves no file open.
void OpenFacilityFile(ProgramState& state, FacilityKind kind);
// Closes the facility file, if one is open.
void CloseFacilityFile(ProgramState& state);

// Record r (r >= 1) of the open file into RecordBuffer; past the end it reads as zero bytes.
// CurrentRecord becomes r. A failure goes to the error trap.
void ReadRecord(ProgramState& state, int16_t r);
// RecordBuffer as record r (r >= 1); one past the last record appends. CurrentRecord
// becomes r, and RecordCount grows to r when r lies beyond it. A failure goes to the trap;
// a new record it kept from the file is not counted. True when the record was written.
bool WriteRecord(ProgramState& state, int16_t r);

// Every field of RecordBuffer into EditCopy, trailing spaces included.
void RecordToEditCopy(ProgramState& state);
// Every EditCopy value into its RecordBuffer field, padded with spaces or cut.
void EditCopyToRecord(ProgramState& state);
// Every EditCopy value of the current kind empty (before entering a new facility).
void ClearEditCopy(ProgramState& state);
// Every field of RecordBuffer spaces (deleting a record).
void BlankRecord(ProgramState& state);

// The number for a new record: 1 in an empty file; else the lowest free record among
// 1..RecordCount (blank name key); else RecordCount + 1, which raises RecordCount. Sets
// CurrentRecord. A number above maxRecords writes nothing: the record-limit message is
// shown and the program restarts (RestartRequest).
int16_t NewRecordNumber(ProgramState& state);

}  // namespace skyplot
