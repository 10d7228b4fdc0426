// The screens of the name and identifier indexes: loading, saving and rebuilding the kind's
// key tables and index files through its store (stores/FacilityStore.h), with their
// messages and the error trap, and the start-up check of the files.
#pragma once

#include <cstdint>
#include <string>

#include "shell/FacilityState.h"

namespace skyplot {

struct ProgramState;

// NameIndex and IdentIndex with slots 0..maxRecords, all 0 (start-up; a negative limit
// gives slot 0 only). Storing, deleting and scanning keys are the store's (FacilityStore).
void CreateIndexTables(ProgramState& state);

// The store made the kind's in the data folder, its record file left open when it is the
// kind's already: the index steps below work on it.
void SelectKind(ProgramState& state, FacilityKind kind);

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
