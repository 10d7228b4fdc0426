// The name and identifier indexes: one key per record number in two 16-bit tables, kept in
// memory for the kind in use and stored in four memory-image files (INDEX1.IDX, INDEX2.IDX
// for waypoints, INDEX1A.IDX, INDEX2A.IDX for airports) of exactly 7 + 2 x maxRecords bytes,
// the key of record r at byte 7 + 2 x (r - 1). A lookup scans a table for the key of the
// typed text and confirms each candidate against its record.
#pragma once

#include <cstdint>
#include <string>

#include "facilities/FacilityState.h"

namespace skyplot {

struct ProgramState;

enum class IndexTable { Name, Ident };

// The index files of a kind, under the data drive.
const char* NameIndexFileName(FacilityKind kind);
const char* IdentIndexFileName(FacilityKind kind);

// NameIndex and IdentIndex with slots 0..maxRecords, all 0 (start-up; a negative limit
// gives slot 0 only).
void CreateIndexTables(ProgramState& state);

// The keys of the padded Name and Ident fields of RecordBuffer into slot r of both tables.
// A slot outside the tables throws SubscriptOutOfRange (9).
void StoreKeys(ProgramState& state, int16_t r);
// True when record r has a slot in both tables (1 <= r <= the tables' last slot).
bool HasIndexSlot(const ProgramState& state, int16_t r);
// Both slots of record r set to the blank key (a deleted record). Bounds as StoreKeys.
void StoreBlankKeys(ProgramState& state, int16_t r);

// The lowest record r with first <= r <= RecordCount whose slot in `table` holds `key`,
// or 0 when there is none. Slots beyond the table are never looked at.
int16_t ScanIndex(const ProgramState& state, IndexTable table, int16_t key, int16_t first);

// Both index files of the kind into the tables from slot 1 on, with the "LOADING ..."
// screens. Only as many slots as the file's count, the file and the tables hold are filled;
// the others keep their values. A name index that cannot be read goes to the error trap,
// which saves the tables and restarts; an identifier index that cannot be read is reported
// and the table is left as it was.
void LoadIndexes(ProgramState& state, FacilityKind kind);

// Both tables to the kind's files, with the "SAVING ..." screens: header counting
// 2 x maxRecords bytes, then slots 1 to maxRecords. Both files are written and synced beside
// their targets before either is renamed into place, and the two renames follow each other
// with the stop signals held back: the pair is replaced together or not at all. A failure
// is reported by the error trap; the result is then false.
bool SaveIndexes(ProgramState& state, FacilityKind kind);

// Slot r of both tables into the kind's two existing files at 7 + 2 x (r - 1), nothing else
// rewritten. A failure is reported by the error trap.
void WriteIndexEntries(ProgramState& state, FacilityKind kind, int16_t r);

// Recomputes slots 1..RecordCount (at most maxRecords) from the kind's record file, showing
// "REBUILDING ... INDEX" and a "Checking Record ##,###" line, then saves both files and
// closes the record file. Slots above RecordCount are not changed. A record file that
// cannot be opened, counted or read is reported by the error trap and leaves the tables and
// the index files as they were; the result is then false, as it is when the save fails.
bool RebuildIndex(ProgramState& state, FacilityKind kind);

// The rebuild's progress line for record r (1..32767), "Checking Record ##,###" as the
// output template gives it, written into `line`; CheckingRecordNumber gives its last six
// characters, the "##,###".
void CheckingRecordLine(int r, std::string& line);
void CheckingRecordNumber(int r, char (&field)[6]);

// The start-up check, waypoints then airports, on the length n of the name index file
// (created empty when missing): n = 0 rebuilds; a file shorter than the tables is loaded into
// cleared tables and saved again (new slots 0); a longer one rebuilds; the right length is
// left alone. A file that cannot be opened or measured is passed over without a word. Index
// files that were not rebuilt are then compared with the keys of the records 1..RecordCount:
// the keys of records they lack (an entry loop stopped before its keys were written) are
// added and both files saved.
void CheckIndexesAtStartup(ProgramState& state);

}  // namespace skyplot
